#include "rating/ResultTexts.h"

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"

#include <algorithm>
#include <optional>

namespace veldra {

template <typename ClassName>
ResultTexts::Texts ResultTexts::For(std::int32_t value, std::array<Kept, kKept>& kept,
                                    IntTextBuffer& buffer, ClassName className) {
    if (value < 0 || value >= kKept) {
        return {IntToText(value, buffer), className(value)};
    }
    Kept& place = kept[static_cast<std::size_t>(value)];
    if (place.size == 0) {
        const std::string_view number = IntToText(value, buffer);
        std::copy(number.begin(), number.end(), place.number.begin());
        place.size = static_cast<std::uint8_t>(number.size());
        place.className = className(value);
    }
    return {std::string_view(place.number.data(), place.size), place.className};
}

ResultTexts::Texts ResultTexts::MakeRating(std::int32_t rating) {
    return For(rating, ratings_, rating_, [](std::int32_t value) {
        const std::optional<DangerClass> danger = ClassifyDanger(value);
        return danger ? ColourCodeText(*danger) : std::string_view{}; // none when negative
    });
}

ResultTexts::Texts ResultTexts::MakeDiscomfort(std::int32_t index) {
    return For(index, discomforts_, discomfort_,
               [](std::int32_t value) { return DiscomfortClassName(ClassifyDiscomfort(value)); });
}

} // namespace veldra
