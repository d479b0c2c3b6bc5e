#pragma once

#include <string>
#include <string_view>

namespace veldra {

// The standard error box shows an error's message with a full stop appended
// when the message's last character has a code above that of the full stop
// (so "...value" gains one, while ".", "!", "," or ")" end it as it is).
std::string ErrorBoxText(std::string_view message);

} // namespace veldra
