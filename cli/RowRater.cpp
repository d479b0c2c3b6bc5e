#include "RowRater.h"

#include "ConversionError.h"
#include "FloatingPointError.h"

#include <charconv>
#include <cstddef>
#include <stdexcept>

namespace veldra {

namespace {

// The discomfort display reads "<index> - <class>"; the table gives the two
// parts their own columns.
constexpr std::string_view kDiscomfortSeparator = " - ";

std::string_view ShortestRoundTrip(double value, std::array<char, 32>& digits) {
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), static_cast<std::size_t>(result.ptr - digits.data())};
}

} // namespace

RowRater::RowRater() : action_(fields_, warning_, ".") {}

void RowRater::Refuse(const ReadingTexts& texts, std::string_view message, RowRating& out) {
    for (std::size_t i = 0; i < kReadingCount; ++i) {
        out.readings[i].assign(texts[i]);
    }
    out.fdi.clear();
    out.rating.clear();
    out.dangerClass.clear();
    out.discomfort.clear();
    out.comfortClass.clear();
    out.error.assign(message);
}

void RowRater::Rate(const ReadingTexts& texts, RowRating& out) {
    for (std::size_t i = 0; i < kReadingCount; ++i) {
        fields_.edits[i].assign(texts[i]);
    }
    warning_.text.reset();
    try {
        action_.Run();
    } catch (const ConversionError& error) {
        return Refuse(texts, error.what(), out);
    } catch (const FloatingPointError& error) {
        return Refuse(texts, error.what(), out);
    }
    if (warning_.text) {
        return Refuse(texts, *warning_.text, out);
    }

    // A completed Run has set the rating, the class (cleared for a negative
    // rating) and the discomfort display.
    const std::optional<double> index = action_.UnroundedIndex();
    if (!index) {
        throw std::logic_error("the Calculate action completed without an index");
    }
    for (std::size_t i = 0; i < kReadingCount; ++i) {
        out.readings[i] = fields_.edits[i];
    }
    std::array<char, 32> digits{};
    out.fdi.assign(ShortestRoundTrip(*index, digits));
    out.rating = fields_.label1Caption;
    out.dangerClass = fields_.label13Caption;
    const std::string_view discomfort = fields_.label15Caption;
    const std::size_t split = discomfort.find(kDiscomfortSeparator);
    out.discomfort.assign(discomfort.substr(0, split));
    out.comfortClass.assign(split == std::string_view::npos
                                ? std::string_view{}
                                : discomfort.substr(split + kDiscomfortSeparator.size()));
    out.error.clear();
}

} // namespace veldra
