#pragma once
// The exact decimal text of an odd whole number times a power of two, by
// schoolbook arithmetic on decimal digits, for the texts that lie exactly
// half-way between two neighbouring extended values.

#include <algorithm>
#include <cstdint>
#include <string>

namespace veldra::dump {

// digits (most significant first) x factor + carry, in place.
inline void MultiplyDigits(std::string& digits, std::uint64_t factor, std::uint64_t carry = 0) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const std::uint64_t product = static_cast<std::uint64_t>(*it - '0') * factor + carry;
        *it = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// (2 x m + 1) x 2^exponent as "<digits>e<decimal exponent>".
inline std::string HalfwayText(std::uint64_t m, int exponent) {
    std::string digits = std::to_string(m);
    MultiplyDigits(digits, 2, 1);
    for (int i = 0; i < exponent; ++i) {
        MultiplyDigits(digits, 2);
    }
    for (int i = 0; i < -exponent; i += 13) { // x 5 / 10, up to 13 times a pass
        std::uint64_t factor = 1;
        for (int k = i; k < i + 13 && k < -exponent; ++k) {
            factor *= 5;
        }
        MultiplyDigits(digits, factor);
    }
    return digits + "e" + std::to_string(std::min(exponent, 0));
}

// A text just above and one just below a half-way text: a further digit 1,
// and the digits lowered by one in the last place with nines after them.
inline std::string JustAbove(const std::string& halfway) {
    const std::size_t marker = halfway.find('e');
    return halfway.substr(0, marker) + "1" + "e" +
           std::to_string(std::stol(halfway.substr(marker + 1)) - 1);
}

inline std::string JustBelow(const std::string& halfway) {
    const std::size_t marker = halfway.find('e');
    std::string digits = halfway.substr(0, marker);
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '0') {
            --*it;
            break;
        }
        *it = '9'; // borrow
    }
    return digits + "99" + "e" + std::to_string(std::stol(halfway.substr(marker + 1)) - 2);
}

} // namespace veldra::dump
