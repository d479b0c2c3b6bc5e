#pragma once

#include "platform/IntToText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldra {

// The texts of a rating and of a discomfort index as a row shows them: the
// number and its class's name ("" for a negative rating). Made once, for
// the whole program, for each of the small values a table comes to over
// and over; every time for the others. Valid until the next call for the
// same kind of result.
class ResultTexts {
public:
    struct Texts {
        std::string_view number;
        std::string_view className;
    };

    ResultTexts();

    // Inline: for a small value, this is all there is to do. The texts are
    // copied from where they lie, whole, never pieced together on the way.
    const Texts& Rating(std::int32_t rating) {
        return Small(rating) ? small_->ratings[static_cast<std::size_t>(rating)]
                             : MakeRating(rating);
    }
    const Texts& Discomfort(std::int32_t index) {
        return Small(index) ? small_->discomforts[static_cast<std::size_t>(index)]
                            : MakeDiscomfort(index);
    }

private:
    static constexpr std::int32_t kSmall = 256;
    struct SmallValues {
        SmallValues();
        // The texts point into the numbers.
        SmallValues(const SmallValues&) = delete;
        SmallValues& operator=(const SmallValues&) = delete;

        std::array<IntTextBuffer, kSmall> numbers{};
        std::array<Texts, kSmall> ratings{};
        std::array<Texts, kSmall> discomforts{};
    };
    static const SmallValues& MadeOnce();
    static bool Small(std::int32_t value) { return value >= 0 && value < kSmall; }

    const Texts& MakeRating(std::int32_t rating);
    const Texts& MakeDiscomfort(std::int32_t index);

    const SmallValues* small_;
    IntTextBuffer ratingNumber_{};
    IntTextBuffer discomfortNumber_{};
    Texts rating_;
    Texts discomfort_;
};

} // namespace veldra
