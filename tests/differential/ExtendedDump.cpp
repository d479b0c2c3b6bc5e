// Prints the results of every extended-format operation the program uses,
// in hexadecimal, one case a line, for the implementation it is built
// with; a test compares the outputs of the implementations line by line.
//
//   extended_dump              fixed pseudo-random operands, the boundary
//                              tables and both indices for every typed
//                              temperature and humidity
//   extended_dump sweep N      N pseudo-random cases for each operation
//
// The last line says how many lines came before it, so that a comparison
// can tell a whole dump from an empty or cut-short one.
#include "engine/DiscomfortIndex.h"
#include "engine/Extended.h"
#include "engine/FireDangerIndex.h"
#include "engine/FloatingPointError.h"
#include "engine/RainCorrectionTable.h"
#include "engine/WindAllowanceTable.h"
#include "tests/differential/ExactDecimal.h"
#include "tests/differential/RandomOperands.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using veldra::Extended;
using veldra::ExtendedConstant;
using veldra::FromConstant;
using veldra::HexText;
using veldra::WeatherReadings;

// GCC checks these formats as the C library of the build reads them: with
// MinGW, its own standard one (__USE_MINGW_ANSI_STDIO) rather than msvcrt's.
#if defined(__clang__)
#define VELDRA_PRINTF_LIKE __attribute__((format(printf, 1, 2)))
#else
#define VELDRA_PRINTF_LIKE __attribute__((format(gnu_printf, 1, 2)))
#endif

long linesWritten = 0;

// std::printf that counts the lines it ends, for the dump's last line.
VELDRA_PRINTF_LIKE void Print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    char shortText[512];
    const int length = std::vsnprintf(shortText, sizeof shortText, format, arguments);
    va_end(arguments);
    std::string text;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof shortText) {
        text.assign(shortText, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.pop_back();
    }
    va_end(again);
    std::fputs(text.c_str(), stdout);
    linesWritten += std::count(text.begin(), text.end(), '\n');
}

// A double as its bits: C libraries differ in how "%a" spells subnormals.
std::string DoubleText(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[24];
    std::snprintf(text, sizeof text, "d%016llX", static_cast<unsigned long long>(bits));
    return text;
}

std::string Stored(const Extended& value) {
    try {
        return DoubleText(veldra::StoreAsDouble(value));
    } catch (const veldra::FloatingPointError& error) {
        return error.what();
    }
}

void PrintOperations(const Extended& a, const Extended& b) {
    Print("%s %s: + %s - %s * %s / %s cmp %d%d%d store %s\n", HexText(a).c_str(),
          HexText(b).c_str(), HexText(a + b).c_str(), HexText(a - b).c_str(),
          HexText(a * b).c_str(), HexText(a / b).c_str(), a < b, a == b, a <= b, Stored(a).c_str());
}

void PrintDecimal(const std::string& text) {
    const std::optional<Extended> value = veldra::ParseDecimal(text);
    Print("%s -> %s\n", text.c_str(), value ? HexText(*value).c_str() : "out of range");
}

void PrintConstant(ExtendedConstant constant) {
    Print("constant %016llX p%d -> %s\n", static_cast<unsigned long long>(constant.significand),
          constant.exponent, HexText(FromConstant(constant)).c_str());
}

void PrintReadings(const WeatherReadings& readings) {
    Print("fdi %s %s %s %s %s %s\n", DoubleText(readings.temperature).c_str(),
          DoubleText(readings.humidity).c_str(), DoubleText(readings.windSpeed).c_str(),
          DoubleText(readings.daysSinceRain).c_str(), DoubleText(readings.rainfall).c_str(),
          DoubleText(veldra::ComputeFireDangerIndex(readings)).c_str());
}

// Significands and exponents (of the leading bit) where rounding changes
// its character: ties, carries into the next binade, the double's and the
// extended format's normal, subnormal and overflow edges.
const std::uint64_t kEdgeSignificands[] = {
    0x8000000000000000, 0x8000000000000001, 0x8000000000000003, 0xFFFFFFFFFFFFFFFF,
    0xFFFFFFFFFFFFFFFE, 0xC000000000000000, 0xAAAAAAAAAAAAAAAB, 0x8000000080000000,
    0xFFFFFFFF00000000, 0x8000000000000400, 0x8000000000000C00, 0xFFFFFFFFFFFFF800,
};
const int kEdgeExponents[] = {0,     1,     -1,     63,     64,     -64,    -65,
                              1023,  1024,  -1022,  -1023,  -1074,  -1075,  16383,
                              16382, 16384, -16382, -16383, -16444, -16445, -16446};

std::vector<Extended> EdgeValues() {
    std::vector<Extended> values;
    for (const std::uint64_t significand : kEdgeSignificands) {
        for (const int exponent : kEdgeExponents) {
            values.push_back(FromConstant({significand, exponent - 63}));
        }
    }
    values.push_back(Extended{DBL_MAX});
    values.push_back(Extended{DBL_MIN});
    values.push_back(Extended{DBL_TRUE_MIN});
    values.push_back(Extended{std::numeric_limits<double>::infinity()});
    values.push_back(Extended{0});
    return values;
}

void PrintBoundaryTables() {
    // Every pair of edge values, every other one negated.
    const std::vector<Extended> edges = EdgeValues();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = 0; j < edges.size(); ++j) {
            PrintOperations(edges[i], j % 2 == 0 ? edges[j] : -edges[j]);
        }
    }
    // Constants rounded into the format: ties at the subnormal places, into
    // the normals, to zero and to infinity.
    for (const std::uint64_t significand : kEdgeSignificands) {
        for (int exponent = -16520; exponent <= -16440; ++exponent) {
            PrintConstant({significand, exponent});
        }
        for (int exponent = 16310; exponent <= 16325; ++exponent) {
            PrintConstant({significand, exponent});
        }
        for (const std::uint64_t small : {1ULL, 3ULL, 5ULL, 0x7FFFFFFFFFFFFFFFULL}) {
            PrintConstant({small, -16446});
            PrintConstant({small, -16447});
        }
    }
    // Decimal texts exactly half-way between neighbouring extended values,
    // and just above and below them, at ordinary magnitudes, between the
    // subnormals and between zero and the smallest subnormal.
    const std::uint64_t lows[] = {0x8000000000000000, 0x8000000000000001, 0xFFFFFFFFFFFFFFFE,
                                  0xCCCCCCCCCCCCCCCC, 0xD666666666666666};
    for (const std::uint64_t m : lows) {
        for (int exponent = -140; exponent <= 70; exponent += 7) {
            const std::string halfway = veldra::dump::HalfwayText(m, exponent);
            PrintDecimal(halfway);
            PrintDecimal(veldra::dump::JustAbove(halfway));
            PrintDecimal(veldra::dump::JustBelow(halfway));
        }
    }
    for (const std::uint64_t m : {0ULL, 1ULL, 0x7FFFFFFFFFFFFFFFULL}) {
        const std::string halfway = veldra::dump::HalfwayText(m, -16446);
        PrintDecimal(halfway);
        PrintDecimal(veldra::dump::JustAbove(halfway));
        PrintDecimal(veldra::dump::JustBelow(halfway));
    }
    for (const char* text :
         {"1.18973149535723176502e4932", "1.18973149535723176508e4932",
          "1.1897314953572317651e4932", "3.64519953188247460252e-4951",
          "1.82259976594123730126e-4951", "1.82259976594123730127e-4951", "2.7",
          "2.69999999999999999999", "2.70000000000000000001", "5.3", "38.5",
          "38.49999999999999999999", "76.6", "6.7", "2.6", "3.3", "0.55555555555555555556"}) {
        PrintDecimal(text);
    }
    // Each bound of the engine's tables, met exactly and by the doubles on
    // either side of it.
    for (const veldra::RainBand& band : veldra::RainCorrectionTable) {
        for (const ExtendedConstant bound : {band.lowerExcluded, band.upperExcluded}) {
            const double nearest = veldra::StoreAsDouble(FromConstant(bound));
            for (const double rainfall :
                 {std::nextafter(nearest, 0.0), nearest, std::nextafter(nearest, 1000.0)}) {
                for (int days = 1; days <= 21; ++days) {
                    PrintReadings({30, 30, 30, static_cast<double>(days), rainfall});
                }
                PrintReadings({30, 30, 30, 2.5, rainfall});
            }
        }
    }
    for (const veldra::WindAllowanceRow& row : veldra::WindAllowanceTable) {
        const double bound = row.lowerIncluded;
        for (const double wind : {std::nextafter(bound, -1.0), bound, std::nextafter(bound, 1e9)}) {
            PrintReadings({25, 40, wind, 10, 1});
        }
    }
}

void PrintFixedDump() {
    Print("backend-independent dump\n");
    std::mt19937_64 random(20261215);

    for (int i = 0; i < 20000; ++i) {
        const Extended a = veldra::dump::RandomOperand(random);
        const Extended b = veldra::dump::RandomOperand(random);
        PrintOperations(a, b);
    }
    for (int i = 0; i < 5000; ++i) {
        PrintDecimal(veldra::dump::RandomDecimal(random));
    }

    // Every temperature and humidity the window's fields can hold within
    // the limits, with calm wind and no rain reduction, then with a few
    // wind and rain readings.
    for (int temperature = 0; temperature <= 70; ++temperature) {
        for (int humidity = 0; humidity <= 100; ++humidity) {
            const double index = veldra::ComputeFireDangerIndex(
                {static_cast<double>(temperature), static_cast<double>(humidity), 0, 10, 1});
            Print("fdi %d %d %s discomfort %d\n", temperature, humidity, DoubleText(index).c_str(),
                  veldra::ComputeDiscomfortIndex(temperature, humidity));
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const veldra::WeatherReadings readings{
            static_cast<double>(random() % 71), static_cast<double>(random() % 101),
            static_cast<double>(random() % 201), static_cast<double>(1 + random() % 25),
            static_cast<double>(1 + random() % 120) / (random() % 2 ? 1 : 10)};
        PrintReadings(readings);
    }

    PrintBoundaryTables();
}

// `count` cases of each operation: the arithmetic with its comparisons and
// store, constants, loads of doubles and integers, the short-decimal
// shortcut, the general decimal conversion, and ratings of typed readings.
void PrintSweep(long count) {
    std::mt19937_64 random(count);
    static const int constantRanges[][2] = {{-16520, -16380}, {16300, 16400}, {-80, 80}};
    for (long i = 0; i < count; ++i) {
        const Extended a = veldra::dump::RandomOperand(random);
        const Extended b = veldra::dump::RandomOperand(random);
        PrintOperations(a, b);

        const auto& range = constantRanges[random() % 3];
        const std::uint64_t significand = random() >> (random() % 64);
        PrintConstant({significand, veldra::dump::Between(random, range[0], range[1])});

        const double d = veldra::dump::RandomDouble(random);
        const auto n = static_cast<int>(static_cast<std::uint32_t>(random()));
        Print("load %s %d -> %s %s\n", DoubleText(d).c_str(), n, HexText(Extended{d}).c_str(),
              HexText(Extended(n)).c_str());

        const bool negative = random() % 2 != 0;
        std::uint64_t digits = 0;
        for (int k = static_cast<int>(random() % 20); k > 0; --k) {
            digits = digits * 10 + random() % 10;
        }
        const long places = static_cast<long>(random() % 61) - 40;
        const std::optional<Extended> shortcut =
            veldra::ExactlyRoundedDecimal(negative, digits, places);
        Print("shortcut %d %llu %ld -> %s\n", negative, static_cast<unsigned long long>(digits),
              places, shortcut ? HexText(*shortcut).c_str() : "none");

        PrintDecimal(veldra::dump::RandomDecimal(random));

        const WeatherReadings typed{
            static_cast<double>(random() % 71), static_cast<double>(random() % 101),
            static_cast<double>(random() % 201), static_cast<double>(1 + random() % 99),
            static_cast<double>(1 + random() % 999)};
        Print("discomfort %d ", veldra::ComputeDiscomfortIndex(static_cast<int>(typed.temperature),
                                                               static_cast<int>(typed.humidity)));
        PrintReadings(typed);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        PrintFixedDump();
    } else if (argc == 3 && std::string(argv[1]) == "sweep") {
        PrintSweep(std::atol(argv[2]));
    } else {
        std::fprintf(stderr, "usage: %s [sweep COUNT]\n", argv[0]);
        return 2;
    }
    std::printf("end of dump: %ld lines\n", linesWritten);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
