// The calculator window's actions for the page: Calculate Rating and Clear
// Values on the window's fields, with the very code the windows run.
#include "platform/ErrorBoxText.h"
#include "rating/CalculateAction.h"
#include "rating/CalculationOutcome.h"
#include "web/module/RecordedWarnings.h"
#include "web/module/WindowStateValue.h"
#include "window/ClearValues.h"

#include <emscripten/bind.h>

#include <exception>
#include <string>

namespace veldra {

namespace {

using emscripten::val;

// Calculate Rating on the fields `state` holds. Returns
//   { state, warning, error, fdi, discomfortIndex, refusedField }
// where `state` is what the window shows afterwards, `warning` the warning
// box's text, `error` the error box's text (each empty when not shown),
// and `fdi` (the unrounded index) and `discomfortIndex` the numbers behind
// the captions, null where the steps did not reach them; `refusedField` is
// the field (0 = temperature ... 4 = rainfall) whose reading the warning or
// error is about, or null.
val Calculate(const val& state) {
    PlainCalculatorFields fields = StateFromValue(state);
    InputTexts texts;
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        texts[i] = fields.inputs[i];
    }
    const CalculationOutcome outcome = CalculateOutcome(texts, ".");

    RecordedWarnings warnings;
    std::string error;
    try {
        CalculateAction(fields, warnings, ".").Run();
    } catch (const std::exception& failure) {
        // As the window's handlers show it: the error box's text.
        error = ErrorBoxText(failure.what());
    }
    val result = val::object();
    result.set("state", StateToValue(fields));
    result.set("warning", warnings.Text());
    result.set("error", error);
    result.set("fdi", outcome.unroundedIndex ? val(*outcome.unroundedIndex) : val::null());
    result.set("discomfortIndex",
               outcome.discomfortIndex ? val(*outcome.discomfortIndex) : val::null());
    result.set("refusedField",
               outcome.refusedField ? val(static_cast<int>(*outcome.refusedField)) : val::null());
    return result;
}

// The fields as the window starts.
val StartState() {
    return StateToValue(PlainCalculatorFields{});
}

// The fields after Clear Values.
val Clear() {
    PlainCalculatorFields fields;
    ClearValues(fields);
    return StateToValue(fields);
}

} // namespace

EMSCRIPTEN_BINDINGS(veldra_calculator) {
    emscripten::function("calculate", &Calculate);
    emscripten::function("startState", &StartState);
    emscripten::function("clear", &Clear);
}

} // namespace veldra
