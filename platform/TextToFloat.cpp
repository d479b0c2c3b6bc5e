#include "TextToFloat.h"

#include "ConversionError.h"

#include <optional>
#include <string>

namespace veldra {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Builds the same number in the "C" locale's spelling: no spaces, "." as
// the separator. Returns false when `text` is not of the accepted form.
bool Normalise(std::string_view text, std::string_view separator, std::string& out) {
    if (separator.empty()) {
        separator = kDefaultDecimalSeparator;
    }
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        out += text[i++];
    }
    std::size_t mantissaDigits = 0;
    bool seenSeparator = false;
    while (i < n) {
        if (IsDigit(text[i])) {
            out += text[i++];
            ++mantissaDigits;
        } else if (!seenSeparator && text.substr(i, separator.size()) == separator) {
            out += '.';
            i += separator.size();
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            out += text[i++];
        }
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            out += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    return i == n;
}

} // namespace

bool IsFloatText(std::string_view text, std::string_view decimalSeparator) {
    std::string normalised;
    return Normalise(text, decimalSeparator, normalised);
}

Extended TextToFloat(std::string_view text, std::string_view decimalSeparator) {
    std::string normalised;
    normalised.reserve(text.size());
    if (!Normalise(text, decimalSeparator, normalised)) {
        throw ConversionError(text);
    }
    const ExtendedArithmeticScope scope;
    std::optional<Extended> value = ParseDecimal(normalised);
    if (!value) {
        throw ConversionError(text); // beyond the extended range
    }
    return *value;
}

} // namespace veldra
