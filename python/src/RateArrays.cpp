#include "RateArrays.h"

#include "CalculationOutcome.h"
#include "DangerClass.h"
#include "DiscomfortIndex.h"
#include "Extended.h"
#include "RowRater.h"
#include "TextToFloat.h"

#include <limits>
#include <optional>
#include <string>

namespace veldra {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

std::string_view TextOf(const ReadingTexts& texts, InputField field) {
    return texts[static_cast<std::size_t>(field)];
}

// The value the engine reads from a text.
double ReadValue(std::string_view text) {
    const ExtendedArithmeticScope scope;
    return StoreAsDouble(TextToFloat(text));
}

// The value a field holds once the outcome is on show, as the engine reads
// it: the default that replaced the reading, or the reading as typed. The
// last typed text's value is kept, since days and rainfall repeat a lot.
class ValueUsed {
public:
    ValueUsed(InputField field, std::string_view replacement)
        : field_(field), replacementValue_(ReadValue(replacement)) {}

    double Of(const CalculationOutcome& outcome, std::string_view typed) {
        if (ReplacementText(outcome, field_)) {
            return replacementValue_;
        }
        if (!haveLast_ || typed != lastText_) {
            lastText_.assign(typed);
            lastValue_ = ReadValue(typed);
            haveLast_ = true;
        }
        return lastValue_;
    }

private:
    InputField field_;
    double replacementValue_;
    bool haveLast_ = false;
    std::string lastText_;
    double lastValue_ = 0;
};

// Rates one element and writes its results at `index`.
class ElementRater {
public:
    ElementRater(const RatingArrays& out, std::vector<Refusal>& refusals)
        : out_(out), refusals_(refusals) {}

    void Rate(const ReadingTexts& texts, std::size_t index) {
        const CalculationOutcome outcome = CalculateOutcome(texts, ".");
        if (!outcome.warning.empty() || !outcome.Completed()) {
            return Refuse(texts, index);
        }
        const std::int32_t rating = *outcome.rating;
        const std::optional<DangerClass> danger = ClassifyDanger(rating);
        out_.fdi[index] = *outcome.unroundedIndex;
        out_.rating[index] = rating;
        out_.dangerClass[index] = danger ? static_cast<std::int8_t>(*danger) : kNoClass;
        out_.discomfort[index] = *outcome.discomfortIndex;
        out_.comfortClass[index] =
            static_cast<std::int8_t>(ClassifyDiscomfort(*outcome.discomfortIndex));
        out_.daysSinceRain[index] = daysUsed_.Of(outcome, TextOf(texts, InputField::DaysSinceRain));
        out_.rainfall[index] = rainfallUsed_.Of(outcome, TextOf(texts, InputField::Rainfall));
        out_.rated[index] = 1;
        out_.replaced[index] = outcome.rainfallReplaced ? 2 : (outcome.daysReplaced ? 1 : 0);
    }

private:
    // The message comes from veldra-rate's own row rater, so that it reads
    // the same everywhere.
    void Refuse(const ReadingTexts& texts, std::size_t index) {
        rowRater_.Rate(texts, row_);
        refusals_.push_back({index, std::string(row_.error)});
        out_.fdi[index] = kMissing;
        out_.rating[index] = 0;
        out_.dangerClass[index] = kNoClass;
        out_.discomfort[index] = 0;
        out_.comfortClass[index] = kNoClass;
        out_.daysSinceRain[index] = kMissing;
        out_.rainfall[index] = kMissing;
        out_.rated[index] = 0;
        out_.replaced[index] = 0;
    }

    const RatingArrays& out_;
    std::vector<Refusal>& refusals_;
    RowRater rowRater_;
    RowRating row_;
    ValueUsed daysUsed_{InputField::DaysSinceRain, kDefaultDaysSinceRain};
    ValueUsed rainfallUsed_{InputField::Rainfall, kDefaultRainfall};
};

} // namespace

std::vector<Refusal> RateArrays(const std::array<ReadingArray, kReadingCount>& readings,
                                std::span<const std::size_t> shape, const RatingArrays& out) {
    std::vector<Refusal> refusals;
    std::size_t total = 1;
    for (const std::size_t extent : shape) {
        total *= extent;
    }
    if (total == 0) {
        return refusals;
    }
    std::array<ReadingText, kReadingCount> makers{
        ReadingText(readings[0].kind, readings[0].itemSize),
        ReadingText(readings[1].kind, readings[1].itemSize),
        ReadingText(readings[2].kind, readings[2].itemSize),
        ReadingText(readings[3].kind, readings[3].itemSize),
        ReadingText(readings[4].kind, readings[4].itemSize)};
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
    for (std::size_t index = 0; index < total;) {
        std::array<std::ptrdiff_t, kReadingCount> offset = rowOffset;
        for (std::size_t i = 0; i < inner; ++i, ++index) {
            for (std::size_t r = 0; r < kReadingCount; ++r) {
                texts[r] = makers[r].Of(readings[r].data + offset[r]);
                offset[r] += innerStride[r];
            }
            rater.Rate(texts, index);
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
