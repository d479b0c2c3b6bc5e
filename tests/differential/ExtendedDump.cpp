// Prints the results of every extended-format operation the program uses
// on fixed pseudo-random and boundary operands, and both indices for every typed
// temperature and humidity, in hexadecimal. Built once per backend; a test
// compares the outputs line by line.
#include "DiscomfortIndex.h"
#include "Extended.h"
#include "FireDangerIndex.h"
#include "FloatingPointError.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using veldra::Extended;
using veldra::ExtendedConstant;
using veldra::FromConstant;
using veldra::HexText;

std::string Stored(const Extended& value) {
    try {
        char text[40];
        std::snprintf(text, sizeof text, "%a", veldra::StoreAsDouble(value));
        return text;
    } catch (const veldra::FloatingPointError& error) {
        return error.what();
    }
}

Extended RandomOperand(std::mt19937_64& random) {
    // Mostly ordinary magnitudes, some near the double and extended limits.
    static const int ranges[][2] = {{-70, 70},        {-1140, -1000}, {960, 1030},
                                    {-16520, -16370}, {16250, 16321}, {-130, -60}};
    const auto& range = ranges[random() % 6];
    std::uniform_int_distribution<int> exponent(range[0], range[1]);
    std::uint64_t significand = random() | 0x8000000000000000ULL;
    if (random() % 4 == 0) {
        significand &= ~0xFFFFFFFFULL; // short significands make exact cases and ties
    }
    Extended value = FromConstant({significand, exponent(random) - 63});
    if (random() % 2) {
        value = Extended{0} - value;
    }
    return value;
}

std::string RandomDecimal(std::mt19937_64& random) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < digits; ++i) {
        text += static_cast<char>('0' + random() % 10);
        if (i == 0 && random() % 2) {
            text += '.';
        }
    }
    static const int exponents[] = {0, 5, -5, 20, -20, 300, -300, 4930, -4930, -4950, 4940};
    text += "e" + std::to_string(exponents[random() % 11] + static_cast<int>(random() % 21) - 10);
    return text;
}

} // namespace

int main() {
    std::printf("backend-independent dump\n");
    std::mt19937_64 random(20261215);

    for (int i = 0; i < 20000; ++i) {
        const Extended a = RandomOperand(random);
        const Extended b = RandomOperand(random);
        std::printf("%s %s: + %s - %s * %s / %s cmp %d%d%d store %s\n", HexText(a).c_str(),
                    HexText(b).c_str(), HexText(a + b).c_str(), HexText(a - b).c_str(),
                    HexText(a * b).c_str(), HexText(a / b).c_str(), a < b, a == b, a <= b,
                    Stored(a).c_str());
    }

    for (int i = 0; i < 5000; ++i) {
        const std::string text = RandomDecimal(random);
        const std::optional<Extended> value = veldra::ParseDecimal(text);
        std::printf("%s -> %s\n", text.c_str(), value ? HexText(*value).c_str() : "out of range");
    }

    // Every temperature and humidity the window's fields can hold within
    // the limits, with calm wind and no rain reduction, then with a few
    // wind and rain readings.
    for (int temperature = 0; temperature <= 70; ++temperature) {
        for (int humidity = 0; humidity <= 100; ++humidity) {
            const double index = veldra::ComputeFireDangerIndex(
                {static_cast<double>(temperature), static_cast<double>(humidity), 0, 10, 1});
            std::printf("fdi %d %d %a discomfort %d\n", temperature, humidity, index,
                        veldra::ComputeDiscomfortIndex(temperature, humidity));
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const veldra::WeatherReadings readings{
            static_cast<double>(random() % 71), static_cast<double>(random() % 101),
            static_cast<double>(random() % 201), static_cast<double>(1 + random() % 25),
            static_cast<double>(1 + random() % 120) / (random() % 2 ? 1 : 10)};
        std::printf("fdi %g %g %g %g %g %a\n", readings.temperature, readings.humidity,
                    readings.windSpeed, readings.daysSinceRain, readings.rainfall,
                    veldra::ComputeFireDangerIndex(readings));
    }
    return 0;
}
