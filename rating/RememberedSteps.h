#pragma once

#include "engine/Extended.h"
#include "rating/CalculationOutcome.h"
#include "rating/CompactExtended.h"
#include "rating/TextsMemo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veldra {

// What the Calculate action comes to for a row that takes every step.
struct CompletedSteps {
    double unroundedIndex = 0;
    std::int32_t rating = 0;
    std::int32_t discomfortIndex = 0;
    bool daysReplaced = false;     // the days field shows kDefaultDaysSinceRain
    bool rainfallReplaced = false; // the days and rainfall fields show the defaults
};

// The steps of CalculateOutcome for the rows that take them all, put together
// from results that depend on fewer readings, remembered by their texts: the
// burning and discomfort indexes by temperature and humidity, the wind
// allowance by wind, the rain factor and the defaults' substitutions by days
// and rainfall. A station's table repeats these few thousand pairs over and
// over. Each remembered result is the very value the step computes from those
// texts, so the row comes out as CalculateOutcome makes it.
class RememberedSteps {
public:
    explicit RememberedSteps(std::string_view decimalSeparator);

    // The outcome of `texts` when every step completes without a warning or
    // an error; false for any other row (a text that does not convert, a
    // reading beyond its limit, an arithmetic fault), which is for
    // CalculateOutcome to rate and explain.
    // `after` says what may be read past the end of each text.
    bool Rate(const InputTexts& texts, CompletedSteps& out,
              ReadableAfter after = ReadableAfter::Nothing);

private:
    // The values are laid out so that each place of the pair memos, key
    // and value, takes 32 bytes: two to a cache line.
    struct TemperatureAndHumidity {
        double burningIndex = 0;
        std::int32_t discomfortIndex = 0;
        bool completes = false;
    };
    struct Wind {
        std::int32_t allowance = 0;
        bool completes = false;
    };
    struct DaysAndRainfall {
        CompactExtended factor;
        bool completes = false;
        bool daysReplaced = false;
        bool rainfallReplaced = false;
    };

    void Make(const std::array<std::string_view, 2>& texts, TemperatureAndHumidity& out) const;
    void Make(const std::array<std::string_view, 1>& texts, Wind& out) const;
    void Make(const std::array<std::string_view, 2>& texts, DaysAndRainfall& out) const;

    std::string decimalSeparator_;
    // 8,192 pairs of temperature and humidity, 1,024 winds and 4,096 pairs
    // of days and rainfall: 400 KB in all.
    TextsMemo<2, TemperatureAndHumidity, 12> temperatureAndHumidity_;
    TextsMemo<1, Wind, 9> wind_;
    TextsMemo<2, DaysAndRainfall, 11> daysAndRainfall_;
};

} // namespace veldra
