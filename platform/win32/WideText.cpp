/*
 * Both conversions call the Windows API twice, first to measure the result and then to fill a
 * string of exactly that size.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

namespace veldra {

std::wstring WideFromUtf8(std::string_view text) {
    // The API treats a length of 0 as an error, so empty text never reaches it.
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), wide);
    return result;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    // With the length passed, the view needs no terminating null and none is counted in the
    // result.
    const int length = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}

} // namespace veldra
