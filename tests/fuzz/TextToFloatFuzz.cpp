// Feeds arbitrary bytes to the text-to-number conversion.
//
// Input: the first byte picks the decimal separator (its value modulo 4:
// "." , "," , the Arabic decimal separator U+066B, or none given, which means
// "."); the remaining bytes are the text. A starting input "0 12.5" is the text
// " 12.5" with "." as the separator.
//
// For every text the conversion returns a value or raises ConversionError
// naming the text exactly. The grammar is checked by a second, separately
// written parser: a text it accepts must convert to what strtold makes of
// the same number in the "C" locale; a text it refuses must be refused.

#include "platform/ConversionError.h"
#include "platform/TextToFloat.h"
#include "tests/fuzz/ExtendedValue.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace veldra::fuzz {
namespace {

constexpr std::string_view kSeparators[] = {".", ",", "\xd9\xab", ""};

bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The number in the "C" locale's spelling, or nullopt when `text` is not of
// the form: spaces, sign, digits with at most one separator (one digit at
// least), optional exponent with its own sign and digits, spaces.
std::optional<std::string> CSpelling(std::string_view text, std::string_view separator) {
    if (separator.empty()) {
        separator = ".";
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view body = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::string spelling;
    if (body.front() == '+' || body.front() == '-') {
        spelling += body.front();
        body.remove_prefix(1);
    }
    const std::size_t exponentAt = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, exponentAt);

    const std::size_t separatorAt = mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, separatorAt);
    const std::string_view fraction = separatorAt == std::string_view::npos
                                          ? std::string_view{}
                                          : mantissa.substr(separatorAt + separator.size());
    // A second separator is not a digit, so it fails here.
    if (!AllDigits(whole) || !AllDigits(fraction) || (whole.empty() && fraction.empty())) {
        return std::nullopt;
    }
    spelling.append(whole);
    spelling += '.';
    spelling.append(fraction);

    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = body.substr(exponentAt + 1);
        spelling += 'e';
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            spelling += exponent.front();
            exponent.remove_prefix(1);
        }
        if (exponent.empty() || !AllDigits(exponent)) {
            return std::nullopt;
        }
        spelling.append(exponent);
    }
    return spelling;
}

std::string Shown(std::string_view text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xf];
        }
    }
    return shown;
}

// Forms that must never pass, checked without any parser: a character
// other than digits, signs, "e", "E", spaces and one separator (tabs, "inf",
// "nan", "0x", grouping marks), a second separator, or a space between
// characters.
bool HasForbiddenForm(std::string_view text, std::string_view separator) {
    if (separator.empty()) {
        separator = ".";
    }
    std::string rest(text);
    const std::size_t at = rest.find(separator);
    if (at != std::string::npos) {
        rest.erase(at, separator.size());
        if (rest.find(separator) != std::string::npos) {
            return true;
        }
    }
    if (rest.find_first_not_of("0123456789+-eE ") != std::string::npos) {
        return true;
    }
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string_view::npos &&
           text.substr(first, text.find_last_not_of(' ') - first + 1).find(' ') !=
               std::string_view::npos;
}

} // namespace
} // namespace veldra::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veldra;
    using namespace veldra::fuzz;

    const std::string_view separator = size == 0 ? "." : kSeparators[data[0] % 4];
    const std::string text = size == 0 ? std::string()
                                       : std::string(reinterpret_cast<const char*>(data) + 1,
                                                     reinterpret_cast<const char*>(data) + size);

    std::optional<long double> converted;
    try {
        converted = ToLongDouble(TextToFloat(text, separator));
    } catch (const ConversionError& error) {
        // what() is a C string, so a text holding a NUL is cut there.
        const std::string message = "'" + text + "' is not a valid floating point value";
        Check(std::string_view(error.what()) == message.c_str(),
              "message does not quote the text exactly", Shown(error.what()));
    }

    if (HasForbiddenForm(text, separator)) {
        Check(!converted, "accepted a forbidden form", Shown(text));
    }

    const std::optional<std::string> spelling = CSpelling(text, separator);
    Check(IsFloatText(text, separator) == spelling.has_value(),
          "IsFloatText disagrees with the grammar", Shown(text));
    if (!spelling) {
        Check(!converted, "accepted a text outside the grammar", Shown(text));
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const long double reference = std::strtold(spelling->c_str(), &end);
    Check(end == spelling->c_str() + spelling->size(), "reference did not read the whole number",
          Shown(*spelling));
    if (errno == ERANGE && std::isinf(reference)) {
        Check(!converted, "accepted a magnitude beyond the extended range", Shown(text));
        return 0;
    }
    Check(converted.has_value(), "refused a text of the grammar", Shown(text));
    // The sign of a zero is not compared: nothing shown depends on it.
    Check(*converted == reference, "value differs from the reference conversion", Shown(text));
    return 0;
}
