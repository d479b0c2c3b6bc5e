#include "DoubleToText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace veldra {

namespace {

std::string_view Copy(const std::string& text, DoubleTextBuffer& buffer) {
    const std::size_t size = std::min(text.size(), buffer.size());
    std::memcpy(buffer.data(), text.data(), size);
    return std::string_view(buffer.data(), size);
}

} // namespace

std::string_view DoubleToTextByPrintf(double value, DoubleTextBuffer& buffer) {
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return Copy(text + "nan", buffer);
    }
    if (std::isinf(value)) {
        return Copy(text + "inf", buffer);
    }
    if (value == 0) {
        return Copy(text + "0", buffer);
    }
    // The fewest significant digits that read back. The decimal nearest the
    // value at that many digits is the one to try, and once some number of
    // digits reads back every larger one does, so the count is searched by
    // halves: 17 always reads back.
    const auto write = [magnitude = std::fabs(value)](char(&into)[40], int digits) {
        std::snprintf(into, sizeof into, "%.*e", digits - 1, magnitude);
        return std::strtod(into, nullptr) == magnitude;
    };
    char scientific[40];
    int fewest = 1;
    int most = 17;
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (write(scientific, middle)) {
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    write(scientific, most);
    // "d.ddde+XX": the digits without the point, and the exponent.
    const char* exponentMark = std::strchr(scientific, 'e');
    std::string digits(static_cast<const char*>(scientific), exponentMark);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(exponentMark + 1);
    const int count = static_cast<int>(digits.size());

    std::string exponentForm = digits.substr(0, 1);
    if (count > 1) {
        exponentForm += "." + digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    exponentForm += exponentText;

    std::string fixedForm;
    if (exponent >= count - 1) {
        // A whole number is written with its exact digits, as many as the
        // shortest form has: the double is that whole number.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixedForm = whole;
    } else if (exponent >= 0) {
        fixedForm = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixedForm = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return Copy(text + (fixedForm.size() <= exponentForm.size() ? fixedForm : exponentForm),
                buffer);
}

std::string_view DoubleToText(double value, DoubleTextBuffer& buffer) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
#else
    return DoubleToTextByPrintf(value, buffer);
#endif
}

} // namespace veldra
