#include "RowRater.h"

#include "ConversionError.h"
#include "FloatingPointError.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace veldra {

namespace {

// The discomfort display reads "<index> - <class>"; the table gives the two
// parts their own columns.
constexpr std::string_view kDiscomfortSeparator = " - ";

} // namespace

RowRater::RowRater() : action_(fields_, warning_, ".") {}

void RowRater::Refuse(const ReadingTexts& texts, std::string_view message, RowRating& out) {
    error_.assign(message);
    out = RowRating{};
    out.readings = texts;
    out.error = error_;
}

void RowRater::Rate(const ReadingTexts& texts, RowRating& out) {
    fields_.Load(texts);
    warning_.shown = false;
    try {
        action_.Run();
    } catch (const ConversionError& error) {
        return Refuse(texts, error.what(), out);
    } catch (const FloatingPointError& error) {
        return Refuse(texts, error.what(), out);
    }
    if (warning_.shown) {
        return Refuse(texts, warning_.text, out);
    }

    // A completed Run has set the rating, the class (cleared for a negative
    // rating) and the discomfort display.
    const std::optional<double> index = action_.UnroundedIndex();
    if (!index) {
        throw std::logic_error("the Calculate action completed without an index");
    }
    out.readings = fields_.Edits();
    const auto fdi = std::to_chars(fdi_.data(), fdi_.data() + fdi_.size(), *index);
    out.fdi = std::string_view(fdi_.data(), static_cast<std::size_t>(fdi.ptr - fdi_.data()));
    out.rating = fields_.Label1Caption();
    out.dangerClass = fields_.Label13Caption();
    const std::string_view discomfort = fields_.Label15Caption();
    const std::size_t split = discomfort.find(kDiscomfortSeparator);
    out.discomfort = discomfort.substr(0, split);
    out.comfortClass = split == std::string_view::npos
                           ? std::string_view{}
                           : discomfort.substr(split + kDiscomfortSeparator.size());
    out.error = {};
}

} // namespace veldra
