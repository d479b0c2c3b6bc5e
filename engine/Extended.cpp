#include "Extended.h"

#include <cstdio>
#include <limits>

namespace veldra {

std::string HexText(const Extended& value) {
    if (!(value == value)) {
        return "nan"; // the sign of a NaN carries no meaning
    }
    const ExtendedParts parts = Decompose(value);
    if (parts.exponent == std::numeric_limits<int>::max()) {
        return parts.negative ? "-inf" : "inf";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%s0x%016llXp%d", parts.negative ? "-" : "",
                  static_cast<unsigned long long>(parts.significand), parts.exponent);
    return text;
}

} // namespace veldra
