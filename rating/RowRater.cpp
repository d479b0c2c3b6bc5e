/*
 * Rates a row by the cheapest path that can answer it. Without missing markers it first tries the
 * steps remembered for the same texts, then calculates with whatever single conversions are
 * remembered; with markers, it looks for a missing reading before it calculates. A row ends in
 * either Rated or Refuse, which fill in the result. The views they store point into the caller's
 * texts and into this object's buffers, so the next row overwrites what they show.
 */
#include "rating/RowRater.h"

#include "platform/DoubleToText.h"

#include <cstddef>
#include <string>

namespace veldra {

// anyMarker_ reads missing_, so missing_ must stay declared before it in the class.
RowRater::RowRater(std::string_view decimalSeparator, std::span<const std::string> missing)
    : decimalSeparator_(decimalSeparator), missing_(missing, decimalSeparator),
      anyMarker_(!missing_.Empty()), remembered_(decimalSeparator),
      conversions_(kInputFieldCount, ConversionMemo(decimalSeparator)) {}

void RowRater::Refuse(const ReadingTexts& texts, Refusal refusal, std::string_view message,
                      std::optional<std::size_t> reading, RowRating& out) {
    // The message is copied first because the result holds only a view, and the caller's text may
    // be a temporary. Resetting the result then drops whatever an earlier row left in it.
    error_.assign(message);
    out = RowRating{};
    out.readings = texts;
    out.error = error_;
    out.refusal = refusal;
    out.refusedReading = reading;
}

void RowRater::RateRow(std::span<const std::string_view> fields, const ReadingColumns& columns,
                       RowRating& out, MarkerSurvey* survey, ReadableAfter after) {
    ReadingTexts texts{};
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        const std::size_t column = columns.IndexOf(reading);
        // A short row gives empty texts for the columns it lacks, so the refusal below can still
        // show the readings it has.
        texts[reading] = column < fields.size() ? fields[column] : std::string_view{};
    }
    // Counted before the width check, so rows of the wrong width take part in the survey too.
    if (survey != nullptr) {
        survey->CountRow(texts);
    }
    if (fields.size() == columns.ColumnCount()) {
        return Rate(texts, out, after);
    }
    Refuse(texts, Refusal::WrongWidth, WrongWidthMessage(fields.size(), columns.ColumnCount()),
           std::nullopt, out);
}

namespace {

// The page's module leaves the remembered steps out: they would add 4 KB to
// the page's first load, held to 150 KB, and a page's tables are small.
#if defined(__EMSCRIPTEN__)
constexpr bool kRemembersSteps = false;
#else
constexpr bool kRemembersSteps = true;
#endif

} // namespace

void RowRater::Rate(const ReadingTexts& texts, RowRating& out, ReadableAfter after) {
    // Without markers, the rating is all there is to do, and most rows take
    // every step with readings met before.
    if (!anyMarker_) {
        CompletedSteps steps;
        // Where the constant is false, the lookup is never made and the row goes on to the
        // calculation.
        if (kRemembersSteps && remembered_.Rate(texts, steps, after)) {
            return Rated(texts, steps, out);
        }
        KnownConversions known{};
        AddRemembered(texts, known);
        return RateReadings(texts, known, out);
    }
    RateWithMarkers(texts, out);
}

void RowRater::AddRemembered(const ReadingTexts& texts, KnownConversions& known) {
    for (std::size_t field = 0; field < kInputFieldCount; ++field) {
        // A conversion already found by the marker search is kept, and only the gaps are looked
        // up. With a memo for each field, a lookup for one field does not replace an entry of
        // another.
        if (known[field] == nullptr) {
            known[field] = conversions_[field].Find(texts[field]);
        }
    }
}

void RowRater::RateWithMarkers(const ReadingTexts& texts, RowRating& out) {
    MissingMarkers::Conversions converted;
    // The search also hands back conversions in `converted`, which are passed on below so that the
    // calculation need not repeat them.
    if (const std::optional<std::size_t> reading = missing_.FirstMissing(texts, converted)) {
        return Refuse(texts, Refusal::Missing, MissingReadingMessage(*reading), reading, out);
    }
    AddRemembered(texts, converted.known);
    RateReadings(texts, converted.known, out);
}

void RowRater::RateReadings(const ReadingTexts& texts, const KnownConversions& known,
                            RowRating& out) {
    const CalculationOutcome outcome = CalculateOutcome(texts, decimalSeparator_, known);
    // The results are read from their optionals below without a check, so an outcome that did not
    // complete has to leave here.
    if (!outcome.Completed()) {
        const RefusalReason reason = WhyRefused(outcome);
        return Refuse(texts, reason.refusal, reason.message, reason.reading, out);
    }

    CompletedSteps steps;
    steps.unroundedIndex = *outcome.unroundedIndex;
    steps.rating = *outcome.rating;
    steps.discomfortIndex = *outcome.discomfortIndex;
    steps.daysReplaced = outcome.daysReplaced;
    steps.rainfallReplaced = outcome.rainfallReplaced;
    Rated(texts, steps, out);
}

void RowRater::Rated(const ReadingTexts& texts, const CompletedSteps& steps, RowRating& out) {
    // The fields as the window shows them after the action.
    out.readings = texts;
    // Both flags go to ReplacementText, which decides for each of the two fields whether its text
    // changes; the others keep the text as read.
    if (steps.daysReplaced || steps.rainfallReplaced) {
        for (const InputField field : {InputField::DaysSinceRain, InputField::Rainfall}) {
            if (const auto replacement =
                    ReplacementText(steps.daysReplaced, steps.rainfallReplaced, field)) {
                out.readings[static_cast<std::size_t>(field)] = *replacement;
            }
        }
    }
    // The shortest text that reads back as the same double.
    out.fdi = DoubleToText(steps.unroundedIndex, fdi_);
    const ResultTexts::Texts& rating = resultTexts_.Rating(steps.rating);
    out.rating = rating.number;
    out.dangerClass = rating.className;
    const ResultTexts::Texts& discomfort = resultTexts_.Discomfort(steps.discomfortIndex);
    out.discomfort = discomfort.number;
    out.comfortClass = discomfort.className;
    // `out` may be reused from a refused row. RowRating::Rated() goes by an empty error, so an old
    // message left here would make this row count as refused.
    out.error = {};
    out.refusal = Refusal::None;
    out.refusedReading = std::nullopt;
}

} // namespace veldra
