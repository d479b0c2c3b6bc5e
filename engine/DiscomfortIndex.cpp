#include "DiscomfortIndex.h"

#include "Rounding.h"

#include <array>
#include <charconv>

namespace veldra {

std::int32_t ComputeDiscomfortIndex(Extended temperature, Extended humidity) {
    const ExtendedArithmeticScope scope;
    const Extended q = humidity / 100;
    const double p = StoreAsDouble(temperature * q);
    const double t = StoreAsDouble(temperature * 2);
    const double s = StoreAsDouble((Extended{p} + Extended{t}) + 24);
    const double d = StoreAsDouble((Extended{s} - 32) * FromConstant(kDiscomfortFactor));
    return static_cast<std::int32_t>(RoundHalfToEven(d));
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

std::string_view DiscomfortClassName(DiscomfortClass comfort) {
    switch (comfort) {
    case DiscomfortClass::Comfortable:
        return "Comfortable";
    case DiscomfortClass::ModerateUncomfortable:
        return "Moderate Uncomfortable";
    case DiscomfortClass::VeryUncomfortable:
        return "Very Uncomfortable";
    case DiscomfortClass::ExtremelyUncomfortable:
        return "Extremely Uncomfortable";
    case DiscomfortClass::ExtremelyDangerous:
        return "Extremely Dangerous";
    }
    return "Comfortable";
}

std::string DiscomfortText(std::int32_t index) {
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), index);
    std::string text(digits.data(), result.ptr);
    text += " - ";
    text += DiscomfortClassName(ClassifyDiscomfort(index));
    return text;
}

} // namespace veldra
