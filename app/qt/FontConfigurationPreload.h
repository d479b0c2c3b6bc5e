#pragma once

#include <thread>

namespace veldra {

// Reads the desktop's font configuration (a few milliseconds of parsing
// configuration files) on a second thread while the application connects
// to the display. Qt reads it when it first needs a font and then finds it
// already loaded. Call Finish() before anything asks Qt for a font.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

    // Waits until the configuration is loaded.
    void Finish();

private:
    std::thread loader_;
};

} // namespace veldra
