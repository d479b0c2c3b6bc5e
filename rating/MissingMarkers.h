#pragma once

#include "engine/Extended.h"
#include "platform/TextToFloat.h"
#include "rating/CalculationOutcome.h"
#include "rating/ReadingColumns.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// The texts a user says stand for a missing reading (`--missing -999`,
// `missing=("NA",)`), and the rule every front end matches readings by:
//   - a marker that is a number (it converts with TextToFloat and the
//     table's decimal separator) matches a reading that converts to the
//     same value: -999 matches "-999.0", " -999 " and "-9.99e2";
//   - any other marker ("NA", "n/a", "") matches a reading whose text,
//     without the spaces TextToFloat skips around a number, is the
//     marker's (without them too), case and all.
// With no markers nothing matches, and nothing is converted.
class MissingMarkers {
public:
    MissingMarkers() = default;
    explicit MissingMarkers(std::span<const std::string> markers,
                            std::string_view decimalSeparator = kDefaultDecimalSeparator);

    void Add(std::string_view marker);

    bool Empty() const { return numbers_.empty() && texts_.empty(); }
    std::string_view DecimalSeparator() const { return decimalSeparator_; }

    // Whether a reading given as `text` is missing.
    bool Matches(std::string_view text) const { return Matches(text, nullptr); }

    // The same, where the caller already holds what TextToFloat makes of
    // `text` (with this decimal separator), or null when it does not
    // convert or was not converted: no conversion is made again.
    bool Matches(std::string_view text, const Extended* converted) const;

    // Whether a reading that is the number `value` is missing: a number
    // marker of that value. For numbers held as numbers (an array of
    // floats), which no text marker can match.
    bool MatchesValue(const Extended& value) const;

    // The conversions made while matching a row, for its rating to reuse.
    struct Conversions {
        std::array<Extended, kReadingCount> values{};
        KnownConversions known{}; // null where a text was not converted or does not convert
    };

    // The first of the five readings (in the window's field order) that is
    // missing, if any. Texts converted on the way are left in `converted`.
    std::optional<std::size_t> FirstMissing(const InputTexts& texts, Conversions& converted) const;

private:
    bool MatchesText(std::string_view text) const;

    std::string decimalSeparator_{kDefaultDecimalSeparator};
    std::vector<Extended> numbers_;
    std::vector<std::string> texts_; // without their surrounding spaces
};

// `text` without the spaces (U+0020) TextToFloat skips around a number.
std::string_view WithoutSurroundingSpaces(std::string_view text);

} // namespace veldra
