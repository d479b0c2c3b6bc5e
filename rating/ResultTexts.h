#pragma once

#include "platform/IntToText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldra {

// The texts of a rating and of a discomfort index as a row shows them: the
// number and its class's name ("" for a negative rating). Made once for
// each of the small values a table comes to over and over, every time for
// the others. Valid until the next call for the same kind of result.
class ResultTexts {
public:
    struct Texts {
        std::string_view number;
        std::string_view className;
    };

    // Inline: for a value met before, this is all there is to do.
    Texts Rating(std::int32_t rating) {
        return Kept::Made(ratings_, rating) ? ratings_[static_cast<std::size_t>(rating)].Shown()
                                            : MakeRating(rating);
    }
    Texts Discomfort(std::int32_t index) {
        return Kept::Made(discomforts_, index)
                   ? discomforts_[static_cast<std::size_t>(index)].Shown()
                   : MakeDiscomfort(index);
    }

private:
    static constexpr std::int32_t kKept = 256;
    struct Kept {
        std::array<char, 3> number{};
        std::uint8_t size = 0; // 0: not made yet
        std::string_view className;

        static bool Made(const std::array<Kept, kKept>& kept, std::int32_t value) {
            return value >= 0 && value < kKept && kept[static_cast<std::size_t>(value)].size != 0;
        }
        ResultTexts::Texts Shown() const {
            return {std::string_view(number.data(), size), className};
        }
    };
    Texts MakeRating(std::int32_t rating);
    Texts MakeDiscomfort(std::int32_t index);
    template <typename ClassName>
    static Texts For(std::int32_t value, std::array<Kept, kKept>& kept, IntTextBuffer& buffer,
                     ClassName className);

    std::array<Kept, kKept> ratings_{};
    std::array<Kept, kKept> discomforts_{};
    IntTextBuffer rating_{};
    IntTextBuffer discomfort_{};
};

} // namespace veldra
