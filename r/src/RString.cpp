/*
 * Moves text between R strings and UTF-8 views. Incoming strings are translated to UTF-8 unless
 * marked as bytes; outgoing text has its NULs replaced first and is then checked, and that check
 * alone picks the encoding mark.
 */
#include "RString.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace veldra::r {

namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            lowest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before its missing bytes
        // could be read.
        if (size - i < length) {
            return false;
        }
        // The shift leaves the lead byte's payload bits: for 0xE2, length 3, the mask is 0x0F and
        // gives 2.
        std::uint32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms fail the first test: C0 80 decodes to 0, below 0x80.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace

std::string_view Utf8Of(SEXP string) {
    // R raises an error when asked to translate a string marked as bytes.
    const char* text =
        Rf_getCharCE(string) == CE_BYTES ? CHAR(string) : Rf_translateCharUTF8(string);
    return {text, std::strlen(text)};
}

SEXP MakeString(std::string_view text) {
    std::string replaced;
    if (text.find('\0') != std::string_view::npos) {
        for (const char c : text) {
            replaced += c == '\0' ? std::string_view(kNulReplacement) : std::string_view(&c, 1);
        }
        // `text` now views the local `replaced`, which lives until R has copied the bytes.
        text = replaced;
    }
    return Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()),
                          IsUtf8(text) ? CE_UTF8 : CE_NATIVE);
}

} // namespace veldra::r
