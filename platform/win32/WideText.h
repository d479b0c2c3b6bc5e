#pragma once

#include <string>
#include <string_view>

namespace veldra {

// The Windows API speaks UTF-16, the program UTF-8. Invalid sequences
// become U+FFFD either way.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

} // namespace veldra
