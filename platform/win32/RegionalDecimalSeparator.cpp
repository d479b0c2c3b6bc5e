/*
 * Asks Windows for the user's setting and converts the answer to UTF-8.
 */
#include "platform/win32/RegionalDecimalSeparator.h"

#include "platform/win32/WideText.h"

#include <windows.h>

namespace veldra {

std::string RegionalDecimalSeparator() {
    wchar_t separator[8] = {};
    const int written = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                        static_cast<int>(std::size(separator)));
    // The count includes the terminating null: 0 is a failure, 1 an empty separator.
    if (written <= 1) {
        return ".";
    }
    return Utf8FromWide(separator);
}

} // namespace veldra
