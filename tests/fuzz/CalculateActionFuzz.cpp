// Runs the Calculate action on plain fields holding arbitrary texts.
//
// Input: lines separated by "\n". Lines 1 to 5 are the five input fields
// (temperature, humidity, wind, days since rain, rainfall); a missing line
// is an empty field. A sixth line, when present and not empty, is the
// decimal separator; otherwise it is ".".
//
// The displays start out holding texts and colours no calculation can
// produce, so that every write is seen. The expected outcome is worked out
// from the action's rules, independently of its code: the checks on the
// limits, the substitutions for days and rainfall, the conversion errors and
// the readings beyond a double. Past that point the engine's index is not
// recomputed exactly; instead the outcome must have one of the allowed
// shapes, and the numbers shown are held against a long double estimate of
// the same formulas where the readings are small enough for it to be close.

#include "engine/DangerClass.h"
#include "engine/FloatingPointError.h"
#include "platform/ConversionError.h"
#include "platform/TextToFloat.h"
#include "rating/CalculateAction.h"
#include "rating/PlainCalculatorFields.h"
#include "tests/fuzz/ExtendedValue.h"
#include "tests/fuzz/FuzzCheck.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldra::fuzz {
namespace {

constexpr std::string_view kConversionSuffix = "' is not a valid floating point value";
constexpr long double kDoubleMax = std::numeric_limits<double>::max();
constexpr long double kInt32Limit = 0x1p31L;

constexpr Rgb kStaleColour{1, 2, 3};

PlainCalculatorFields StaleDisplays() {
    PlainCalculatorFields fields;
    fields.ratingCaption = "stale rating";
    fields.ratingColour = kStaleColour;
    fields.colourCodeCaption = "stale code";
    fields.colourCodeColour = kStaleColour;
    fields.controlGuideLines = {"stale guide"};
    fields.discomfortCaption = "stale discomfort";
    return fields;
}

enum class Kind { Completed, Warning, Conversion, FloatingPoint };

struct Outcome {
    Kind kind = Kind::Completed;
    std::string message; // the warning or the error text
};

struct Expected {
    // Set when the rules alone decide the outcome.
    std::optional<Outcome> decided;
    PlainCalculatorFields fields; // inputs after any substitution
    std::array<double, 5> readings{};
    std::array<long double, 5> extended{};
};

// The message as what() carries it: a text holding a NUL is cut there.
std::string ConversionMessage(std::string_view text) {
    const std::string message = "'" + std::string(text) + std::string(kConversionSuffix);
    return message.c_str();
}

Expected WorkOut(const std::array<std::string, 5>& inputs, const std::string& separator) {
    Expected expected;
    expected.fields = StaleDisplays();
    expected.fields.inputs = inputs;
    auto& edits = expected.fields.inputs;

    auto convert = [&](std::size_t i) -> std::optional<long double> {
        try {
            return ToLongDouble(TextToFloat(edits[i], separator));
        } catch (const ConversionError&) {
            expected.decided = Outcome{Kind::Conversion, ConversionMessage(edits[i])};
            return std::nullopt;
        }
    };

    const struct {
        std::size_t field;
        long double limit;
        std::string_view warning;
    } limits[] = {
        {0, 70, "Please enter a valid temperature value."},
        {1, 100, "Please enter a valid humidity value."},
        {2, 200, "Please enter a valid wind value."},
    };
    for (const auto& limit : limits) {
        const auto value = convert(limit.field);
        if (!value) {
            return expected;
        }
        if (*value > limit.limit) {
            expected.decided = Outcome{Kind::Warning, std::string(limit.warning)};
            return expected;
        }
    }
    const auto days = convert(3);
    if (!days) {
        return expected;
    }
    if (!(*days > 0)) {
        edits[3] = "10";
    }
    const auto rainfall = convert(4);
    if (!rainfall) {
        return expected;
    }
    if (!(*rainfall > 0)) {
        edits[3] = "10";
        edits[4] = "1";
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const auto value = convert(i);
        if (!value) {
            return expected;
        }
        expected.extended[i] = *value;
        expected.readings[i] = static_cast<double>(*value);
        if (std::isinf(expected.readings[i])) {
            expected.decided = Outcome{Kind::FloatingPoint, "Floating point overflow"};
            return expected;
        }
    }
    return expected;
}

std::string ClassName(std::int32_t rating) {
    if (rating < 0) {
        return "";
    }
    if (rating <= 20) {
        return "Blue";
    }
    if (rating <= 45) {
        return "Green";
    }
    if (rating <= 60) {
        return "Yellow";
    }
    if (rating <= 75) {
        return "Orange";
    }
    return "Red";
}

DangerClass ClassOf(std::string_view name) {
    if (name == "Blue") {
        return DangerClass::Blue;
    }
    if (name == "Green") {
        return DangerClass::Green;
    }
    if (name == "Yellow") {
        return DangerClass::Yellow;
    }
    if (name == "Orange") {
        return DangerClass::Orange;
    }
    return DangerClass::Red;
}

Rgb ClassColour(std::string_view name) {
    if (name == "Blue") {
        return {0, 0, 255};
    }
    if (name == "Green") {
        return {0, 128, 0};
    }
    if (name == "Yellow") {
        return {255, 255, 0};
    }
    if (name.empty()) {
        return {0, 0, 0};
    }
    return {255, 0, 0}; // Orange and Red alike
}

std::string ComfortName(std::int32_t index) {
    if (index <= 26) {
        return "Comfortable";
    }
    if (index <= 31) {
        return "Moderate Uncomfortable";
    }
    if (index <= 37) {
        return "Very Uncomfortable";
    }
    if (index <= 60) {
        return "Extremely Uncomfortable";
    }
    return "Extremely Dangerous";
}

// A 32-bit integer written the one way IntToText writes it.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < INT32_MIN ||
        value > INT32_MAX || std::to_string(value) != text) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Estimates of the two indices in long double, with a bound on how far the
// exact steps (each rounded to a double) can be from them.
struct Estimate {
    long double value;
    long double error;
    bool overflows; // some step certainly leaves the double range
    bool mayOverflow;
};

// Fire danger index before the wind and rain corrections.
Estimate BurningEstimate(const std::array<double, 5>& r) {
    const long double t = (static_cast<long double>(r[0]) - 3) * 6.7L;
    const long double h = (90 - static_cast<long double>(r[1])) * 2.6L;
    const long double largest = std::fmax(std::fabs(t), std::fabs(h));
    const long double difference = std::fabs(t - h);
    return {(t + h) / 6.6L, largest * 0x1p-48L + 1e-9L,
            largest > 1.01L * kDoubleMax || difference > 1.01L * kDoubleMax,
            largest > 0.99L * kDoubleMax || difference > 0.99L * kDoubleMax};
}

// ((T * RH / 100 + 2T + 24) - 32) * 5/9 from the extended readings.
Estimate DiscomfortEstimate(const std::array<long double, 5>& e) {
    const long double p = e[0] * (e[1] / 100); // the steps' order
    const long double t = 2 * e[0];
    const long double s = p + t + 24;
    const long double largest = std::fmax(std::fmax(std::fabs(p), std::fabs(t)), std::fabs(s));
    return {(s - 32) * 5 / 9, largest * 0x1p-48L + 1e-9L, largest > 1.01L * kDoubleMax,
            largest > 0.99L * kDoubleMax};
}

// The index can only fail to round when it may be 2^31 or more in size
// (the 32 bits the rating is held in); the rain factor (0 to 1) only makes
// it smaller, and the wind adds 0 to 40.
bool FireMayFail(const Estimate& burning) {
    return burning.mayOverflow ||
           std::fabs(burning.value) + 40 + burning.error >= 0.99L * kInt32Limit;
}

// A step overflows before the rain is applied, or, past 20 days since rain
// (no reduction), the index is certainly beyond the 32-bit range.
bool FireMustFail(const Estimate& burning, const Expected& expected) {
    return burning.overflows ||
           (expected.readings[3] > 20 &&
            std::fabs(burning.value) - 40 - burning.error >= 1.01L * kInt32Limit);
}

bool DiscomfortMayFail(const Estimate& discomfort) {
    return discomfort.mayOverflow ||
           std::fabs(discomfort.value) + discomfort.error >= 0.99L * kInt32Limit;
}

bool DiscomfortMustFail(const Estimate& discomfort) {
    // Huge terms can cancel (T x RH/100 against 2T), so only a value beyond
    // the range by more than the estimate's error is certain to fail.
    return discomfort.overflows ||
           std::fabs(discomfort.value) - discomfort.error >= 1.01L * kInt32Limit;
}

void CheckRating(std::int32_t rating, const Expected& expected, std::string_view where) {
    const Estimate burning = BurningEstimate(expected.readings);
    if (burning.mayOverflow || std::fabs(burning.value) + 40 >= 0.5L * kInt32Limit) {
        return; // beyond what the estimate bounds closely
    }
    // Rain only scales the index down towards 0; wind adds 0 to 40.
    const long double tolerance = 0.5L + burning.error;
    const long double low = std::fmin(0, burning.value) - tolerance;
    const long double high = std::fmax(0, burning.value + 40) + tolerance;
    Check(rating >= low && rating <= high, "rating outside what the readings allow", where);
    // Past 20 days since rain no band reduces the index, and below 3 km/h
    // the wind adds nothing.
    if (expected.readings[3] > 20 && expected.readings[2] < 3) {
        Check(std::fabs(rating - burning.value) <= tolerance,
              "rating is not the rounded index for calm, long-dry weather", where);
    }
}

void CheckDiscomfort(std::string_view caption, const Expected& expected, std::string_view where) {
    const std::size_t dash = caption.find(" - ");
    Check(dash != std::string_view::npos, "discomfort text has no ' - '", where);
    const auto index = ParseInteger(caption.substr(0, dash));
    Check(index.has_value(), "discomfort index is not an integer text", where);
    Check(caption.substr(dash + 3) == ComfortName(*index),
          "discomfort class does not fit its index", where);
    const Estimate discomfort = DiscomfortEstimate(expected.extended);
    if (!discomfort.mayOverflow && std::fabs(discomfort.value) < 0.5L * kInt32Limit) {
        Check(std::fabs(*index - discomfort.value) <= 0.5L + discomfort.error,
              "discomfort index is not the rounded formula", where);
    }
}

struct Actual {
    Outcome outcome;
    std::vector<std::string> warnings;
    PlainCalculatorFields fields;
    std::optional<double> unroundedIndex;
};

struct CountingWarningBox final : WarningBox {
    std::vector<std::string> shown;
    void ShowWarning(std::string_view text) override { shown.emplace_back(text); }
};

Actual RunAction(const std::array<std::string, 5>& inputs, const std::string& separator) {
    Actual actual;
    actual.fields = StaleDisplays();
    actual.fields.inputs = inputs;
    CountingWarningBox warnings;
    CalculateAction action(actual.fields, warnings, separator);
    try {
        action.Run();
        actual.outcome.kind = warnings.shown.empty() ? Kind::Completed : Kind::Warning;
    } catch (const ConversionError& error) {
        actual.outcome = {Kind::Conversion, error.what()};
    } catch (const FloatingPointError& error) {
        actual.outcome = {Kind::FloatingPoint, error.what()};
    } catch (const std::exception& error) {
        Fail("unexpected exception", error.what());
    }
    actual.warnings = std::move(warnings.shown);
    // The index the action worked out, which the window does not show.
    actual.unroundedIndex =
        CalculateOutcome({inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]}, separator)
            .unroundedIndex;
    return actual;
}

// Whether `index` rounds (halves to even, the default rounding of
// nearbyint) into the 32 bits a rating or discomfort index is held in.
bool RoundsIntoThirtyTwoBits(long double index) {
    const long double rounded = std::nearbyint(index);
    return rounded >= INT32_MIN && rounded <= INT32_MAX;
}

// The rating shown is the unrounded index rounded to the nearest whole
// number, halves to even, never cut: an index beyond 32 bits is refused.
std::int32_t RoundedRating(const Actual& actual, std::string_view where) {
    Check(actual.unroundedIndex.has_value(), "no unrounded index after the rating", where);
    const double index = *actual.unroundedIndex;
    Check(RoundsIntoThirtyTwoBits(index), "rating shown for an index beyond 32 bits", where);
    const auto rating = ParseInteger(actual.fields.ratingCaption);
    Check(rating.has_value(), "rating is not an integer text", where);
    Check(*rating == static_cast<std::int64_t>(std::nearbyint(index)),
          "rating is not the unrounded index rounded half to even", where);
    return *rating;
}

std::string Describe(const std::array<std::string, 5>& inputs, const std::string& separator) {
    std::string text;
    for (const std::string& input : inputs) {
        text += "'" + input + "' ";
    }
    return text + "separator '" + separator + "'";
}

void CheckCase(const std::array<std::string, 5>& inputs, const std::string& separator) {
    const std::string where = Describe(inputs, separator);
    const Expected expected = WorkOut(inputs, separator);
    const Actual actual = RunAction(inputs, separator);

    if (expected.decided) {
        const Outcome& want = *expected.decided;
        Check(actual.outcome.kind == want.kind, "wrong kind of outcome", where);
        if (want.kind == Kind::Warning) {
            Check(actual.warnings.size() == 1 && actual.warnings[0] == want.message,
                  "wrong warning", where);
        } else {
            Check(actual.warnings.empty(), "warning shown beside an error", where);
            Check(actual.outcome.message == want.message, "wrong error message", where);
        }
        Check(actual.fields == expected.fields, "fields differ from the rules after a stop", where);
        Check(!actual.unroundedIndex, "unrounded index kept after a stop before it", where);
        return;
    }

    Check(actual.warnings.empty(), "warning for readings within the limits", where);
    Check(actual.fields.inputs == expected.fields.inputs, "inputs changed beyond the substitutions",
          where);
    const Estimate burning = BurningEstimate(expected.readings);
    const Estimate discomfort = DiscomfortEstimate(expected.extended);

    if (actual.outcome.kind == Kind::FloatingPoint) {
        Check(actual.outcome.message == "Floating point overflow" ||
                  actual.outcome.message == "Invalid floating point operation",
              "unknown floating-point message", where);
        if (actual.fields == expected.fields) {
            // Stopped while computing the fire danger index.
            Check(FireMayFail(burning), "index step failed on readings it can handle", where);
            // Either a step failed, or the index was computed but its
            // rounding leaves the 32 bits the rating is held in.
            Check(!actual.unroundedIndex || !RoundsIntoThirtyTwoBits(*actual.unroundedIndex),
                  "index failed to round although it fits", where);
            return;
        }
        // Stopped in the discomfort step: the guide is cleared and the
        // rating written; nothing else has been touched yet.
        PlainCalculatorFields partial = expected.fields;
        partial.controlGuideLines.clear();
        partial.ratingCaption = actual.fields.ratingCaption;
        Check(actual.fields == partial, "a failed discomfort step left other changes", where);
        Check(!FireMustFail(burning, expected), "rating shown for an index beyond range", where);
        CheckRating(RoundedRating(actual, where), expected, where);
        Check(DiscomfortMayFail(discomfort), "discomfort step failed on readings it can handle",
              where);
        return;
    }

    Check(actual.outcome.kind == Kind::Completed, "conversion error after every field converted",
          where);
    Check(!FireMustFail(burning, expected), "completed although the index cannot fit", where);
    Check(!DiscomfortMustFail(discomfort), "completed although the discomfort index cannot fit",
          where);
    const std::int32_t rating = RoundedRating(actual, where);
    CheckRating(rating, expected, where);
    const std::string name = ClassName(rating);
    Check(actual.fields.colourCodeCaption == name, "colour code does not fit the rating", where);
    Check(actual.fields.ratingColour == ClassColour(name) &&
              actual.fields.colourCodeColour == ClassColour(name),
          "colour does not fit the rating", where);
    std::vector<std::string> guide;
    if (!name.empty()) {
        for (std::string_view line : GuideLines(ClassOf(name))) {
            guide.emplace_back(line);
        }
        const std::size_t lines = (name == "Orange" || name == "Red") ? 2 : 1;
        Check(guide.size() == lines, "guide has the wrong number of lines", where);
    }
    Check(actual.fields.controlGuideLines == guide, "guide does not fit the rating", where);
    CheckDiscomfort(actual.fields.discomfortCaption, expected, where);
}

} // namespace
} // namespace veldra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string, 5> fields;
    std::string separator = ".";
    std::size_t start = 0;
    for (std::size_t line = 0; line < 6 && start <= input.size(); ++line) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string_view text = input.substr(start, end - start);
        if (line < 5) {
            fields[line] = text;
        } else if (!text.empty()) {
            separator = text;
        }
        start = end + 1;
    }
    veldra::fuzz::CheckCase(fields, separator);
    return 0;
}
