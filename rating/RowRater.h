#pragma once

#include "platform/DoubleToText.h"
#include "rating/CalculationOutcome.h"
#include "rating/ConversionMemo.h"
#include "rating/MarkerSurvey.h"
#include "rating/MissingMarkers.h"
#include "rating/RememberedSteps.h"
#include "rating/ResultTexts.h"
#include "rating/RowRating.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

using ReadingTexts = InputTexts;

// Rates one row with the very steps of the window's Calculate action
// (CalculateOutcome), and writes its results as the window would show
// them. The decimal separator is "." unless a table's maker chose another
// (",", as the window's conversion takes it where the user's settings say so).
// A reading that matches one of `missing` (see MissingMarkers, with the same
// separator) is refused as missing, before any step is taken.
class RowRater {
public:
    explicit RowRater(std::string_view decimalSeparator = ".",
                      std::span<const std::string> missing = {});
    RowRater(const RowRater&) = delete;
    RowRater& operator=(const RowRater&) = delete;

    // Fills `out` with the results for `texts`, given in the window's field
    // order. `out` refers to `texts` and to this rater: it stays valid until
    // the next call, and only while `texts` do. `after` says what may be
    // read past the end of each text.
    void Rate(const ReadingTexts& texts, RowRating& out,
              ReadableAfter after = ReadableAfter::Nothing);

    // The same for a table row given as its cells. A row with more or fewer
    // cells than the header's columns is refused with a message that says
    // so. `out` stays valid until the next call, and only while `fields` do.
    // The row's readings are counted into `survey`, when one is given. A
    // CsvReader's cells are followed by a word that may be read.
    void RateRow(std::span<const std::string_view> fields, const ReadingColumns& columns,
                 RowRating& out, MarkerSurvey* survey = nullptr,
                 ReadableAfter after = ReadableAfter::Nothing);

    const MissingMarkers& Missing() const { return missing_; }

private:
    void RateWithMarkers(const ReadingTexts& texts, RowRating& out);
    // Adds the remembered conversions of `texts` to `known`.
    void AddRemembered(const ReadingTexts& texts, KnownConversions& known);
    void RateReadings(const ReadingTexts& texts, const KnownConversions& known, RowRating& out);
    void Rated(const ReadingTexts& texts, const CompletedSteps& steps, RowRating& out);
    void Refuse(const ReadingTexts& texts, Refusal refusal, std::string_view message,
                std::optional<std::size_t> reading, RowRating& out);

    std::string decimalSeparator_;
    MissingMarkers missing_;
    bool anyMarker_;
    RememberedSteps remembered_;
    std::vector<ConversionMemo> conversions_; // one for each field
    std::string error_;
    DoubleTextBuffer fdi_{};
    ResultTexts resultTexts_;
};

} // namespace veldra
