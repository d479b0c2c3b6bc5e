#pragma once
// Stand-ins for the error box and the shell that remember what the user
// would have seen, so that window tests never block on a modal box.

#include "platform/AddressOpener.h"
#include "platform/ErrorBox.h"
#include "platform/ErrorBoxText.h"

#include <string>
#include <vector>

namespace veldra {

// Records the text the standard error box would show.
struct RecordingErrors final : ErrorBox {
    std::vector<std::string> shown;
    void ShowError(std::string_view message) override { shown.push_back(ErrorBoxText(message)); }
};

struct RecordingOpener final : AddressOpener {
    std::vector<std::string> opened;
    void Open(std::string_view address) override { opened.emplace_back(address); }
};

} // namespace veldra
