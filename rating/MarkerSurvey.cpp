/*
 * Counts the cells that equal one of a few marker values and reports the columns where one of them
 * is frequent enough. CountRow passes each cell that gets through its first-character test to
 * CountCell, which trims it and has IsMarkerValue decide which value it is, mostly from its digits
 * and by conversion only where those leave it open. Add merges the counts of another survey, and
 * Findings reads them without changing them.
 */
#include "rating/MarkerSurvey.h"

#include "platform/ConversionError.h"

#include <algorithm>

namespace veldra {

namespace {

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

} // namespace

std::string DescribeLikelyMarker(const LikelyMarker& marker) {
    std::string text = "'";
    text += kReadingColumnNames[marker.reading];
    text += "' holds " + std::to_string(marker.value) + " in " + std::to_string(marker.count) +
            " of " + std::to_string(marker.rows) + " rows";
    return text;
}

MarkerSurvey::MarkerSurvey(std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator) {
    // Converted once here, so that IsMarkerValue can compare extended values directly.
    for (std::size_t i = 0; i < kCommonMarkerValues.size(); ++i) {
        markerValues_[i] = static_cast<Extended>(kCommonMarkerValues[i]);
    }
    const auto separator = static_cast<unsigned char>(
        decimalSeparator_.empty() ? kDefaultDecimalSeparator[0] : decimalSeparator_[0]);
    // One bit per character code: 0 is there for leading zeros (0999), and the separator is added
    // below for texts such as .999e3.
    for (const unsigned char c : {' ', '+', '-', '0', '9'}) {
        mayStartBelow64_ |= std::uint64_t{1} << c;
    }
    if (separator < 64) {
        mayStartBelow64_ |= std::uint64_t{1} << separator;
    } else {
        // Shifting a 64-bit mask by 64 or more is undefined, so such a separator is kept apart.
        // Left at 0 it matches nothing, as only characters from 64 up are compared with it.
        separatorAbove64_ = separator;
    }
}

void MarkerSurvey::CountCell(std::string_view cell, MarkerCounts& counts) const {
    std::size_t which = 0;
    // front() and back() need a cell that is not empty; CountRow's test has already left out those
    // under three characters.
    const bool spaced = cell.front() == ' ' || cell.back() == ' ';
    if (IsMarkerValue(spaced ? WithoutSurroundingSpaces(cell) : cell, which)) {
        ++counts[which];
    }
}

// Most texts are settled by their digits, unconverted: every text of one of
// the values has 9 as its first significant digit and 2 to 4 digits before
// a separator (-999, 0999, 998.99999999999999999999), unless an exponent
// moves the point (-9.99e2), and a whole number is its digits.
bool MarkerSurvey::IsMarkerValue(std::string_view text, std::size_t& which) const {
    const std::string_view separator =
        decimalSeparator_.empty() ? kDefaultDecimalSeparator : std::string_view(decimalSeparator_);
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    while (i < text.size() && text[i] == '0') {
        ++i;
    }
    const std::size_t digitsFrom = i;
    int whole = 0;
    // Five digits are enough to tell that a number is too long, and they keep `whole` at 99999 at
    // most, so that it cannot overflow.
    while (i < text.size() && IsDigit(text[i]) && i - digitsFrom < 5) {
        whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    const std::size_t digits = i - digitsFrom;
    if (digits > 0 && text[digitsFrom] != '9') {
        return false;
    }
    // The text was digits to its end, so `whole` is its exact value: -999 gives 3 digits and -999,
    // the second marker, while 99 matches nothing because only -99 is listed.
    if (i == text.size()) {
        for (std::size_t v = 0; v < kCommonMarkerValues.size(); ++v) {
            if (kCommonMarkerValues[v] == (negative ? -whole : whole) && digits > 0) {
                which = v;
                return true;
            }
        }
        return false;
    }
    const bool exponent = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                                      [](char c) { return c == 'e' || c == 'E'; });
    // With an exponent the count of leading digits says nothing about the size: -9.99e2 has one
    // digit before the point and is still -999. Such texts go straight on to the conversion.
    if (!exponent) {
        // A fraction: the whole part must be 98 to 9999 (more digits were not read).
        if ((digits < 2 || digits > 4) || text.substr(i, separator.size()) != separator) {
            return false;
        }
    }
    if (!IsFloatText(text, decimalSeparator_)) {
        return false;
    }
    Extended value;
    try {
        value = TextToFloat(text, decimalSeparator_);
    } catch (const ConversionError&) {
        return false; // beyond the extended range
    }
    for (std::size_t v = 0; v < markerValues_.size(); ++v) {
        if (value == markerValues_[v]) {
            which = v;
            return true;
        }
    }
    return false;
}

void MarkerSurvey::Add(const MarkerSurvey& other) {
    rows_ += other.rows_;
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        for (std::size_t i = 0; i < kCommonMarkerValues.size(); ++i) {
            markers_[reading][i] += other.markers_[reading][i];
        }
    }
}

// The separator and what was derived from it stay, so the survey can count another table at once.
void MarkerSurvey::Clear() {
    rows_ = 0;
    markers_ = {};
}

std::vector<LikelyMarker> MarkerSurvey::Findings(const MissingMarkers& given) const {
    std::vector<LikelyMarker> findings;
    // At least 1 % of the rows, rounded up.
    const std::uint64_t fewest = rows_ / 100 + (rows_ % 100 != 0 ? 1 : 0);
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        const MarkerCounts& counts = markers_[reading];
        // The most frequent value not named already (the first of a tie).
        std::size_t best = counts.size();
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // Values already given drop out before the comparison, so a column with 12 cells of a
            // given -999 and 5 of -99 can still report -99.
            if (counts[i] > 0 && !given.MatchesValue(markerValues_[i]) &&
                (best == counts.size() || counts[i] > counts[best])) {
                best = i;
            }
        }
        if (best < counts.size() && counts[best] >= fewest) {
            findings.push_back({reading, kCommonMarkerValues[best], counts[best], rows_});
        }
    }
    return findings;
}

} // namespace veldra
