/*
 * Pairs a number's text with its class name. Values from 0 to 255 come from one table that all
 * ResultTexts objects share; others are written into the object's own buffers, which the next such
 * value of the same kind overwrites.
 */
#include "rating/ResultTexts.h"

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"

#include <optional>

namespace veldra {

namespace {

std::string_view DangerClassText(std::int32_t rating) {
    const std::optional<DangerClass> danger = ClassifyDanger(rating);
    return danger ? ColourCodeText(*danger) : std::string_view{}; // none when negative
}

std::string_view ComfortClassText(std::int32_t index) {
    return DiscomfortClassName(ClassifyDiscomfort(index));
}

} // namespace

ResultTexts::ResultTexts() : small_(&MadeOnce()) {}

ResultTexts::SmallValues::SmallValues() {
    for (std::int32_t value = 0; value < kSmall; ++value) {
        const auto at = static_cast<std::size_t>(value);
        // One number text serves both tables: ratings[12] and discomforts[12] view the same
        // characters in numbers[12].
        const std::string_view number = IntToText(value, numbers[at]);
        ratings[at] = {number, DangerClassText(value)};
        discomforts[at] = {number, ComfortClassText(value)};
    }
}

const ResultTexts::SmallValues& ResultTexts::MadeOnce() {
    // Built on the first call; the language makes other threads wait until it is complete.
    static const SmallValues made;
    return made;
}

const ResultTexts::Texts& ResultTexts::MakeRating(std::int32_t rating) {
    rating_ = {IntToText(rating, ratingNumber_), DangerClassText(rating)};
    return rating_;
}

// Has its own buffer, apart from the rating's, so a row can hold both results at once.
const ResultTexts::Texts& ResultTexts::MakeDiscomfort(std::int32_t index) {
    discomfort_ = {IntToText(index, discomfortNumber_), ComfortClassText(index)};
    return discomfort_;
}

} // namespace veldra
