#include "python/src/RateArrays.h"

#include "rating/CalculationOutcome.h"
#include "rating/RowRater.h"

#include <limits>
#include <string>

namespace veldra {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// A result column's array, of the element type of its kind.
template <ResultKind Kind> struct ArrayColumn {
    double (*value)(const CalculationOutcome& completed);
    ResultElement<Kind>* data;

    void Put(std::size_t index, double number) const {
        data[index] = static_cast<ResultElement<Kind>>(number);
    }
};

// Rates one element and writes its results at `index`.
class ElementRater {
public:
    ElementRater(const RatingArrays& out, std::vector<RefusedElement>& refusals)
        : out_(out), refusals_(refusals) {
        const auto columns = ResultColumns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            void* const data = out.columns[c];
            switch (columns[c].kind) {
            case ResultKind::Number:
                numbers_.push_back({columns[c].value, static_cast<double*>(data)});
                break;
            case ResultKind::WholeNumber:
                wholeNumbers_.push_back({columns[c].value, static_cast<std::int32_t*>(data)});
                break;
            case ResultKind::Class:
                classes_.push_back({columns[c].value, static_cast<std::int8_t*>(data)});
                break;
            case ResultKind::Text:
                texts_.push_back(c);
                break;
            }
        }
    }

    void Rate(const ReadingTexts& texts, const KnownConversions& known, std::size_t index) {
        const CalculationOutcome outcome = CalculateOutcome(texts, ".", known);
        if (!outcome.warning.empty() || !outcome.Completed()) {
            return Refuse(texts, index);
        }
        for (const auto& column : numbers_) {
            column.Put(index, column.value(outcome));
        }
        for (const auto& column : wholeNumbers_) {
            column.Put(index, column.value(outcome));
        }
        for (const auto& column : classes_) {
            column.Put(index, column.value(outcome));
        }
        out_.daysSinceRain[index] = outcome.readings->daysSinceRain;
        out_.rainfall[index] = outcome.readings->rainfall;
        out_.rated[index] = 1;
        out_.replaced[index] = outcome.rainfallReplaced ? 2 : (outcome.daysReplaced ? 1 : 0);
    }

private:
    // The texts come from veldra-rate's own row rater, so that they read
    // the same everywhere.
    void Refuse(const ReadingTexts& texts, std::size_t index) {
        rowRater_.Rate(texts, row_);
        RefusedElement& refused = refusals_.emplace_back();
        refused.index = index;
        for (const std::size_t c : texts_) {
            refused.texts[c] = row_.*ResultColumns()[c].text;
        }
        for (const auto& column : numbers_) {
            column.Put(index, kMissing);
        }
        for (const auto& column : wholeNumbers_) {
            column.Put(index, 0);
        }
        for (const auto& column : classes_) {
            column.Put(index, kNoClass);
        }
        out_.daysSinceRain[index] = kMissing;
        out_.rainfall[index] = kMissing;
        out_.rated[index] = 0;
        out_.replaced[index] = 0;
    }

    const RatingArrays& out_;
    std::vector<RefusedElement>& refusals_;
    std::vector<ArrayColumn<ResultKind::Number>> numbers_;
    std::vector<ArrayColumn<ResultKind::WholeNumber>> wholeNumbers_;
    std::vector<ArrayColumn<ResultKind::Class>> classes_;
    std::vector<std::size_t> texts_; // the Text columns
    RowRater rowRater_;
    RowRating row_;
};

} // namespace

std::vector<RefusedElement> RateArrays(const std::array<ReadingArray, kReadingCount>& readings,
                                       std::span<const std::size_t> shape,
                                       const RatingArrays& out) {
    std::vector<RefusedElement> refusals;
    std::size_t total = 1;
    for (const std::size_t extent : shape) {
        total *= extent;
    }
    if (total == 0) {
        return refusals;
    }
    std::array<ReadingText, kReadingCount> makers{
        ReadingText(readings[0].kind, readings[0].itemSize, total),
        ReadingText(readings[1].kind, readings[1].itemSize, total),
        ReadingText(readings[2].kind, readings[2].itemSize, total),
        ReadingText(readings[3].kind, readings[3].itemSize, total),
        ReadingText(readings[4].kind, readings[4].itemSize, total)};
    ElementRater rater(out, refusals);

    // The elements in C order: the last dimension in an inner loop, the
    // others counted like the digits of a number.
    const std::size_t dims = shape.size();
    const std::size_t inner = dims == 0 ? 1 : shape[dims - 1];
    std::array<std::ptrdiff_t, kReadingCount> innerStride{};
    for (std::size_t r = 0; r < kReadingCount; ++r) {
        innerStride[r] = dims == 0 ? 0 : readings[r].strides[dims - 1];
    }
    std::array<std::ptrdiff_t, kReadingCount> rowOffset{};
    std::vector<std::size_t> position(dims == 0 ? 0 : dims - 1, 0);
    ReadingTexts texts{};
    KnownConversions known{};
    for (std::size_t index = 0; index < total;) {
        std::array<std::ptrdiff_t, kReadingCount> offset = rowOffset;
        for (std::size_t i = 0; i < inner; ++i, ++index) {
            for (std::size_t r = 0; r < kReadingCount; ++r) {
                const TypedReading reading = makers[r].Of(readings[r].data + offset[r]);
                texts[r] = reading.text;
                known[r] = reading.value;
                offset[r] += innerStride[r];
            }
            rater.Rate(texts, known, index);
        }
        // The next row: carry through the outer dimensions.
        for (std::size_t d = position.size(); d-- > 0;) {
            if (++position[d] < shape[d]) {
                for (std::size_t r = 0; r < kReadingCount; ++r) {
                    rowOffset[r] += readings[r].strides[d];
                }
                break;
            }
            for (std::size_t r = 0; r < kReadingCount; ++r) {
                rowOffset[r] -= static_cast<std::ptrdiff_t>(shape[d] - 1) * readings[r].strides[d];
            }
            position[d] = 0;
        }
    }
    return refusals;
}

} // namespace veldra
