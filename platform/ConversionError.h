#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace veldra {

// Raised by TextToFloat for a text that is not a number; the window's error
// box shows the message as it stands.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text)
        : ConversionError(std::make_shared<const std::string>(MessageFor(text))) {}

    // The whole message. what() ends at the first NUL byte, which the text
    // may hold; this does not.
    std::string_view Message() const noexcept { return *message_; }

private:
    explicit ConversionError(std::shared_ptr<const std::string> message)
        : std::runtime_error(*message), message_(std::move(message)) {}

    static std::string MessageFor(std::string_view text) {
        std::string message = "'";
        message.append(text).append("' is not a valid floating point value");
        return message;
    }

    // Shared, so that copying the error cannot fail.
    std::shared_ptr<const std::string> message_;
};

} // namespace veldra
