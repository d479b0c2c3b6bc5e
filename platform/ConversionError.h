#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace veldra {

// Raised by TextToFloat for a text that is not a number; the window's error
// box shows the message as it stands.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text) : std::runtime_error(Message(text)) {}

private:
    static std::string Message(std::string_view text) {
        std::string message = "'";
        message.append(text).append("' is not a valid floating point value");
        return message;
    }
};

} // namespace veldra
