/*
 * Sorts markers, as they are added, into numbers and texts, using the same conversion readings go
 * through. A reading is tested against the text markers first, which needs no conversion, and is
 * converted only when a number marker exists. FirstMissing runs that test along a row, stops at
 * the first hit and hands back the conversions it made.
 */
#include "rating/MissingMarkers.h"

#include "platform/ConversionError.h"

#include <algorithm>

namespace veldra {

namespace {

// What TextToFloat makes of `text`, or nullopt where it refuses it.
std::optional<Extended> Converted(std::string_view text, std::string_view separator) {
    try {
        return TextToFloat(text, separator);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace

std::string_view WithoutSurroundingSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        // Text made only of spaces becomes empty, so an empty marker matches a blank cell of any
        // width.
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

MissingMarkers::MissingMarkers(std::span<const std::string> markers,
                               std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator) {
    // Add reads the separator to tell a number from a text, so it has to be set before this loop;
    // the initialiser above does that.
    for (const std::string& marker : markers) {
        Add(marker);
    }
}

void MissingMarkers::Add(std::string_view marker) {
    if (const std::optional<Extended> value = Converted(marker, decimalSeparator_)) {
        numbers_.push_back(*value);
    } else {
        texts_.emplace_back(WithoutSurroundingSpaces(marker));
    }
}

bool MissingMarkers::Matches(std::string_view text, const Extended* converted) const {
    if (MatchesText(text)) {
        return true;
    }
    if (numbers_.empty()) {
        return false;
    }
    if (converted != nullptr) {
        return MatchesValue(*converted);
    }
    // Null `converted` leads here: the text is converted on the spot, and one that is refused
    // matches no number marker.
    const std::optional<Extended> value = Converted(text, decimalSeparator_);
    return value && MatchesValue(*value);
}

bool MissingMarkers::MatchesText(std::string_view text) const {
    return !texts_.empty() &&
           std::find(texts_.begin(), texts_.end(), WithoutSurroundingSpaces(text)) != texts_.end();
}

bool MissingMarkers::MatchesValue(const Extended& value) const {
    // std::find, not std::ranges::find: Emscripten's C++ library has no ranges.
    return std::find(numbers_.begin(), numbers_.end(), value) != numbers_.end();
}

std::optional<std::size_t> MissingMarkers::FirstMissing(const InputTexts& texts,
                                                        Conversions& converted) const {
    // Drops pointers left from an earlier row; readings after the first missing one stay null.
    converted.known = {};
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        if (MatchesText(texts[reading])) {
            return reading;
        }
        if (numbers_.empty()) {
            continue;
        }
        // Each reading is converted once: the rating reuses the value.
        if (const std::optional<Extended> value = Converted(texts[reading], decimalSeparator_)) {
            converted.values[reading] = *value;
            // Points into `converted` itself, so a copied Conversions would still refer to the
            // original's values.
            converted.known[reading] = &converted.values[reading];
            if (MatchesValue(*value)) {
                return reading;
            }
        }
    }
    return std::nullopt;
}

} // namespace veldra
