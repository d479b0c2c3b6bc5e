/*
 * Computes a whole-number index from temperature and humidity, and separately turns such an index
 * into a class and a text. The text derives its class from the same integer it prints, so the two
 * agree.
 */
#include "engine/DiscomfortIndex.h"

#include "engine/Rounding.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace veldra {

std::int32_t ComputeDiscomfortIndex(Extended temperature, Extended humidity) {
    // Must precede the first operation, since the steps below round under the state it sets.
    const ExtendedArithmeticScope scope;
    const Extended q = humidity / 100;
    const double p = StoreAsDouble(temperature * q);
    const double t = StoreAsDouble(temperature * 2);
    // For 30 and 50: q 0.5, p 15, t 60, s 99, d about 37.22, result 37.
    const double s = StoreAsDouble((Extended{p} + Extended{t}) + 24);
    const double d = StoreAsDouble((Extended{s} - 32) * FromConstant(kDiscomfortFactor));
    return RoundHalfToEven32(d);
}

DiscomfortClass ClassifyDiscomfort(std::int32_t index) {
    if (index >= 27 && index < 32) {
        return DiscomfortClass::ModerateUncomfortable;
    }
    if (index >= 32 && index < 38) {
        return DiscomfortClass::VeryUncomfortable;
    }
    if (index >= 38 && index <= 60) {
        return DiscomfortClass::ExtremelyUncomfortable;
    }
    if (index >= 61) {
        return DiscomfortClass::ExtremelyDangerous;
    }
    return DiscomfortClass::Comfortable;
}

// The enum value indexes the name array unchecked, so both need equal length and order.
static_assert(kDiscomfortClassNames.size() ==
              static_cast<std::size_t>(DiscomfortClass::ExtremelyDangerous) + 1);

std::string_view DiscomfortClassName(DiscomfortClass comfort) {
    return kDiscomfortClassNames[static_cast<std::size_t>(comfort)];
}

std::string DiscomfortText(std::int32_t index) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot fail.
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), index);
    std::string text(digits.data(), result.ptr);
    text += " - ";
    text += DiscomfortClassName(ClassifyDiscomfort(index));
    return text;
}

} // namespace veldra
