/*
 * Runs the calculation on a row's reading texts and turns its outcome into a rated or a refused
 * row. Rate passes a warning or a known error to Refuse, and otherwise fills in substituted
 * readings and writes the numbers as text.
 */
#include "RowRater.h"

#include "ConversionError.h"
#include "DangerClass.h"
#include "DiscomfortIndex.h"
#include "FloatingPointError.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace veldra {

namespace {

constexpr std::string_view kDecimalSeparator = ".";

// `value` written into `buffer` as the window writes whole numbers.
template <std::size_t N, typename Number>
std::string_view Written(std::array<char, N>& buffer, Number value) {
    // The text gets no terminating null, so its length comes from the end pointer.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

} // namespace

void RowRater::Refuse(const ReadingTexts& texts, std::string_view message, RowRating& out) {
    error_.assign(message);
    // Clears results left by an earlier row, since a caller may reuse `out`.
    out = RowRating{};
    out.readings = texts;
    out.error = error_;
}

void RowRater::Rate(const ReadingTexts& texts, RowRating& out) {
    const CalculationOutcome outcome = CalculateOutcome(texts, kDecimalSeparator);
    // Tested first, so a warning wins over an error in the same outcome.
    if (!outcome.warning.empty()) {
        return Refuse(texts, outcome.warning, out);
    }
    if (!outcome.Completed()) {
        try {
            // Rethrown to sort errors by type: the two caught here refuse the row, and others
            // leave Rate.
            std::rethrow_exception(outcome.error);
        } catch (const ConversionError& error) {
            return Refuse(texts, error.what(), out);
        } catch (const FloatingPointError& error) {
            return Refuse(texts, error.what(), out);
        }
    }

    // The fields as the window shows them after the action.
    out.readings = texts;
    // Replaced rainfall resets the days as well, even if daysReplaced is false; replaced days
    // alone leave the rainfall as read.
    if (outcome.daysReplaced || outcome.rainfallReplaced) {
        out.readings[static_cast<std::size_t>(InputField::Edit4)] = kDefaultDaysSinceRain;
    }
    if (outcome.rainfallReplaced) {
        out.readings[static_cast<std::size_t>(InputField::Edit5)] = kDefaultRainfall;
    }
    out.fdi = Written(fdi_, *outcome.unroundedIndex); // shortest text that reads back
    out.rating = Written(rating_, *outcome.rating);
    const std::optional<DangerClass> danger = ClassifyDanger(*outcome.rating);
    out.dangerClass = danger ? ColourCodeText(*danger) : std::string_view{}; // none when negative
    out.discomfort = Written(discomfort_, *outcome.discomfortIndex);
    out.comfortClass = DiscomfortClassName(ClassifyDiscomfort(*outcome.discomfortIndex));
    // An empty error is what makes Rated() true.
    out.error = {};
}

} // namespace veldra
