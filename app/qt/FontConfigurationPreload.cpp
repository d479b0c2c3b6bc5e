#include "app/qt/FontConfigurationPreload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace veldra {

FontConfigurationPreload::FontConfigurationPreload() {
    try {
        loader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No second thread: Qt loads the configuration itself, later.
    }
}

FontConfigurationPreload::~FontConfigurationPreload() {
    Finish();
}

void FontConfigurationPreload::Finish() {
    if (loader_.joinable()) {
        loader_.join();
    }
}

} // namespace veldra
