#include "platform/ErrorBoxText.h"

namespace veldra {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Compare as unsigned so that a UTF-8 byte counts as above '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace veldra
