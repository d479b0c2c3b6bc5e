// The rating of R vectors: each reading as the text it would be typed as,
// through the rating library's element rater, into the columns of a data
// frame.
#include "RString.h"

#include "rating/ElementRater.h"
#include "rating/MissingMarkers.h"
#include "rating/ReadingColumns.h"
#include "rating/ReadingText.h"
#include "rating/Refusal.h"
#include "rating/ResultColumns.h"

#include <Rcpp.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using veldra::kReadingCount;

// One reading's vector: doubles (integers come as doubles, which hold them
// exactly) or strings. NA is a missing reading.
class ReadingVector {
public:
    ReadingVector(SEXP vector, std::size_t count)
        : vector_(vector), numbers_(TYPEOF(vector) == REALSXP),
          text_(veldra::ElementKind::Float64, sizeof(double), count) {}

    // The reading at `i`, or nothing where it is NA.
    std::optional<veldra::TypedReading> At(std::size_t i) {
        if (numbers_) {
            const double* element = REAL(vector_) + i;
            if (R_IsNA(*element)) {
                return std::nullopt;
            }
            return text_.Of(reinterpret_cast<const char*>(element));
        }
        const SEXP string = STRING_ELT(vector_, static_cast<R_xlen_t>(i));
        if (string == NA_STRING) {
            return std::nullopt;
        }
        return veldra::TypedReading{veldra::r::Utf8Of(string)};
    }

private:
    SEXP vector_;
    bool numbers_;
    veldra::ReadingText text_;
};

} // namespace

// Rates five vectors of `count` elements each (numeric or character,
// recycled already). `cells`, where not NULL, gives the number of cells of
// each table row, refused when it is not `headerCells`. Returns the result
// columns by name (class columns as their 1-based places, NA for none) and
// `refusal`, the refusal code of each element. Without `withTexts`, the Text
// columns are NULL. A reading that matches one of `missing` (the rating
// library's rule for missing-value markers) is refused as missing.
// [[Rcpp::export(name = ".rate_vectors")]]
Rcpp::List RateVectors(Rcpp::List readings, Rcpp::Nullable<Rcpp::IntegerVector> cells,
                       int headerCells, bool withTexts, Rcpp::CharacterVector missing) {
    if (readings.size() != static_cast<R_xlen_t>(kReadingCount)) {
        Rcpp::stop("five readings are needed");
    }
    const auto count = static_cast<std::size_t>(Rf_xlength(readings[0]));
    std::vector<ReadingVector> vectors;
    vectors.reserve(kReadingCount);
    for (std::size_t r = 0; r < kReadingCount; ++r) {
        const SEXP vector = readings[static_cast<R_xlen_t>(r)];
        if ((TYPEOF(vector) != REALSXP && TYPEOF(vector) != STRSXP) ||
            static_cast<std::size_t>(Rf_xlength(vector)) != count) {
            Rcpp::stop("the readings must be double or character vectors of one length");
        }
        vectors.emplace_back(vector, count);
    }
    const int* rowCells = nullptr;
    Rcpp::IntegerVector cellCounts;
    if (cells.isNotNull()) {
        cellCounts = Rcpp::IntegerVector(cells);
        if (static_cast<std::size_t>(cellCounts.size()) != count) {
            Rcpp::stop("one cell count per row is needed");
        }
        rowCells = cellCounts.begin();
    }

    // The numbers go straight into R's vectors (int is R's integer); the
    // classes, a byte each, are turned into factor codes after.
    const auto columns = veldra::ResultColumns();
    const auto length = static_cast<R_xlen_t>(count);
    std::vector<SEXP> made(columns.size(), R_NilValue);
    std::vector<std::vector<std::int8_t>> classes(columns.size());
    std::vector<std::uint8_t> refusal(count);
    Rcpp::List result(columns.size() + 1);
    Rcpp::CharacterVector names(columns.size() + 1);
    veldra::RatingArrays out;
    out.refusal = refusal.data();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        names[static_cast<R_xlen_t>(c)] = std::string(columns[c].name);
        switch (columns[c].kind) {
        case veldra::ResultKind::Number:
            result[c] = Rcpp::NumericVector(length);
            out.columns[c] = REAL(result[c]);
            break;
        case veldra::ResultKind::WholeNumber:
            static_assert(sizeof(int) == sizeof(std::int32_t));
            result[c] = Rcpp::IntegerVector(length);
            out.columns[c] = INTEGER(result[c]);
            break;
        case veldra::ResultKind::Class:
            classes[c].resize(count);
            out.columns[c] = classes[c].data();
            break;
        case veldra::ResultKind::Text:
            break;
        }
    }

    veldra::MissingMarkers markers;
    for (R_xlen_t m = 0; m < missing.size(); ++m) {
        if (missing[m] == NA_STRING) {
            continue; // NA is missing whatever the markers
        }
        markers.Add(veldra::r::Utf8Of(missing[m]));
    }
    std::vector<veldra::RefusedElement> refusals;
    veldra::ElementRater rater(out, refusals, std::move(markers));
    veldra::ReadingTexts texts{};
    veldra::KnownConversions known{};
    for (std::size_t i = 0; i < count; ++i) {
        if ((i & 0xFFFFF) == 0xFFFFF) {
            Rcpp::checkUserInterrupt();
        }
        if (rowCells != nullptr && rowCells[i] != headerCells) {
            rater.RefuseBefore(veldra::Refusal::WrongWidth,
                               veldra::WrongWidthMessage(static_cast<std::size_t>(rowCells[i]),
                                                         static_cast<std::size_t>(headerCells)),
                               i);
            continue;
        }
        std::optional<std::size_t> missing;
        for (std::size_t r = 0; r < kReadingCount; ++r) {
            const std::optional<veldra::TypedReading> reading = vectors[r].At(i);
            if (!reading) {
                missing = r;
                break;
            }
            texts[r] = reading->text;
            known[r] = reading->value;
        }
        if (missing) {
            rater.RefuseBefore(veldra::Refusal::Missing, veldra::MissingReadingMessage(*missing),
                               i);
            continue;
        }
        rater.Rate(texts, known, i);
    }

    for (std::size_t c = 0; c < columns.size(); ++c) {
        switch (columns[c].kind) {
        case veldra::ResultKind::Number:
        case veldra::ResultKind::WholeNumber:
            break;
        case veldra::ResultKind::Class: {
            Rcpp::IntegerVector codes(length);
            for (std::size_t i = 0; i < count; ++i) {
                const std::int8_t place = classes[c][i];
                codes[static_cast<R_xlen_t>(i)] = place < 0 ? NA_INTEGER : place + 1;
            }
            result[c] = codes;
            break;
        }
        case veldra::ResultKind::Text: {
            if (!withTexts) {
                result[c] = R_NilValue;
                break;
            }
            Rcpp::CharacterVector messages(length, std::string());
            for (const veldra::RefusedElement& refused : refusals) {
                SET_STRING_ELT(messages, static_cast<R_xlen_t>(refused.index),
                               veldra::r::MakeString(refused.texts[c]));
            }
            result[c] = messages;
            break;
        }
        }
    }
    // A refused element has no numbers: NA, where the arrays hold 0 or NaN.
    Rcpp::IntegerVector codes(length);
    for (std::size_t i = 0; i < count; ++i) {
        codes[static_cast<R_xlen_t>(i)] = refusal[i];
        if (refusal[i] == veldra::RefusalCode(veldra::Refusal::None)) {
            continue;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].kind == veldra::ResultKind::Number) {
                REAL(result[c])[i] = NA_REAL;
            } else if (columns[c].kind == veldra::ResultKind::WholeNumber) {
                INTEGER(result[c])[i] = NA_INTEGER;
            }
        }
    }
    result[columns.size()] = codes;
    names[static_cast<R_xlen_t>(columns.size())] = "refusal";
    result.names() = names;
    return result;
}

// The texts numbers are rated as: the shortest decimal that reads back as
// each double ("nan", "inf" and "-inf" for those), NA for NA.
// [[Rcpp::export(name = ".reading_texts")]]
Rcpp::CharacterVector ReadingTexts(Rcpp::NumericVector numbers) {
    Rcpp::CharacterVector texts(numbers.size());
    veldra::ReadingText text(veldra::ElementKind::Float64, sizeof(double), 0);
    for (R_xlen_t i = 0; i < numbers.size(); ++i) {
        const double* element = &numbers[i];
        if (R_IsNA(*element)) {
            SET_STRING_ELT(texts, i, NA_STRING);
            continue;
        }
        SET_STRING_ELT(texts, i,
                       veldra::r::MakeString(text.Of(reinterpret_cast<const char*>(element)).text));
    }
    return texts;
}
