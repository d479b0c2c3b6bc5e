/*
 * Rates one set of readings and writes the results at its index in the caller's arrays, one array
 * per result column. The constructor sorts the columns by kind, so that each kind has its own
 * typed list to loop over. A call to Rate ends with the results written, with a missing marker
 * turned away through RefuseBefore, or with a failed calculation turned away through Refuse. Both
 * refusals append to the caller's list and meet in Refused, which fills the same arrays with
 * placeholders.
 */
#include "rating/ElementRater.h"

#include <limits>
#include <utility>

namespace veldra {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// T is deduced from the array and from the value, so both must have exactly the same type: hence
// std::uint8_t{1} below, where a plain 1 would not compile.
template <typename T> void PutIfWanted(T* array, std::size_t index, T value) {
    if (array != nullptr) {
        array[index] = value;
    }
}

} // namespace

// Keeps references to `out` and `refusals`, which must both outlive the rater. The column pointers
// are copied here, while the optional arrays are looked up through `out_` at each call.
ElementRater::ElementRater(const RatingArrays& out, std::vector<RefusedElement>& refusals,
                           MissingMarkers missing)
    : out_(out), refusals_(refusals), missing_(std::move(missing)) {
    const auto columns = ResultColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The pointer carries no type, so the casts below rely on the caller having made each
        // array of its kind's element type.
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

void ElementRater::Rate(const ReadingTexts& texts, const KnownConversions& known,
                        std::size_t index) {
    if (!missing_.Empty()) {
        for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
            if (missing_.Matches(texts[reading], known[reading])) {
                return RefuseBefore(Refusal::Missing, MissingReadingMessage(reading), index,
                                    reading);
            }
        }
    }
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
    // The readings are there to dereference: they are stored in step 4, and a completed outcome
    // has come through step 6.
    PutIfWanted(out_.daysSinceRain, index, outcome.readings->daysSinceRain);
    PutIfWanted(out_.rainfall, index, outcome.readings->rainfall);
    PutIfWanted(out_.rated, index, std::uint8_t{1});
    // Rainfall is asked first, because replacing it puts the default in the days as well: a
    // rainfall of 0 gives 2 whatever the days were.
    PutIfWanted(out_.replaced, index,
                std::uint8_t(outcome.rainfallReplaced ? 2 : (outcome.daysReplaced ? 1 : 0)));
    PutIfWanted(out_.refusal, index, RefusalCode(Refusal::None));
    PutIfWanted(out_.refusedReading, index, kNoReading);
}

// The texts come from veldra-rate's own row rater, so that they read the
// same everywhere.
void ElementRater::Refuse(const ReadingTexts& texts, std::size_t index) {
    // This works the readings out a second time, a cost that only refused ones bear; `row_` is a
    // member so that it can be reused between them.
    rowRater_.Rate(texts, row_);
    RefusedElement& refused = refusals_.emplace_back();
    refused.index = index;
    for (const std::size_t c : texts_) {
        refused.texts[c] = row_.*ResultColumns()[c].text;
    }
    Refused(row_.refusal, row_.refusedReading, index);
}

void ElementRater::RefuseBefore(Refusal refusal, const std::string& message, std::size_t index,
                                std::optional<std::size_t> reading) {
    RefusedElement& refused = refusals_.emplace_back();
    refused.index = index;
    for (const std::size_t c : texts_) {
        refused.texts[c] = message;
    }
    Refused(refusal, reading, index);
}

void ElementRater::Refused(Refusal refusal, std::optional<std::size_t> reading, std::size_t index) {
    for (const auto& column : numbers_) {
        column.Put(index, kMissing);
    }
    // A 32-bit integer has no NaN, so 0 stands here, and only `rated` or `refusal` tells it from a
    // real 0.
    for (const auto& column : wholeNumbers_) {
        column.Put(index, 0);
    }
    for (const auto& column : classes_) {
        column.Put(index, kNoClass);
    }
    PutIfWanted(out_.daysSinceRain, index, kMissing);
    PutIfWanted(out_.rainfall, index, kMissing);
    PutIfWanted(out_.rated, index, std::uint8_t{0});
    PutIfWanted(out_.replaced, index, std::uint8_t{0});
    PutIfWanted(out_.refusal, index, RefusalCode(refusal));
    PutIfWanted(out_.refusedReading, index,
                reading ? static_cast<std::int8_t>(*reading) : kNoReading);
}

} // namespace veldra
