#pragma once

#include "engine/Colour.h"
#include "rating/CalculatorFields.h"
#include "window/WindowLayout.h"

#include <cstddef>

namespace veldra {

// What "Clear Values" does to the fields: the inputs and the rating back to
// their start texts, the colours to black, the colour code, control guide
// and discomfort index emptied. The window then gives the temperature field
// the focus with its text selected.
inline void ClearValues(CalculatorFields& fields) {
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        const auto field = static_cast<InputField>(i);
        fields.SetText(field, layout::Control(layout::InputControl(field)).text);
    }
    fields.SetRatingColour(kBlack);
    fields.SetColourCodeColour(kBlack);
    fields.SetColourCodeCaption("");
    fields.SetRatingCaption(layout::Control(layout::ControlId::Label1).text);
    fields.ClearControlGuide();
    fields.SetDiscomfortCaption("");
}

} // namespace veldra
