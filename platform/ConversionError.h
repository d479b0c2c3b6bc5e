#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace veldra {

// Raised by TextToFloat for a text that is not a number; the window's error
// box shows the message as it stands.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text)
        : std::runtime_error("'" + std::string(text) + "' is not a valid floating point value") {}
};

} // namespace veldra
