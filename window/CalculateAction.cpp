/*
 * Runs the calculation on the window's fields. Run copies the input texts, lets CalculateOutcome
 * do the computing away from the fields, then replays the outcome onto them in step order, so an
 * error raised midway leaves the earlier writes on show. ShowDiscomfortIndex is a shorter path
 * that reads two fields and writes one label.
 */
#include "CalculateAction.h"

#include "DangerClass.h"
#include "DiscomfortIndex.h"
#include "IntToText.h"
#include "TextToFloat.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace veldra {

CalculateAction::CalculateAction(CalculatorFields& fields, WarningBox& warnings,
                                 std::string decimalSeparator)
    : fields_(fields), warnings_(warnings), decimalSeparator_(std::move(decimalSeparator)) {}

void CalculateAction::Run() {
    // Text returns a string by value; texts keeps the copies alive while views is in use.
    std::array<std::string, kInputFieldCount> texts;
    InputTexts views;
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        texts[i] = fields_.Text(static_cast<InputField>(i));
        views[i] = texts[i];
    }
    const CalculationOutcome outcome = CalculateOutcome(views, decimalSeparator_);

    // Show what the steps came to, in their order, up to an error.
    if (!outcome.warning.empty()) {
        warnings_.ShowWarning(outcome.warning);
        return;
    }
    if (outcome.daysReplaced) {
        fields_.SetText(InputField::Edit4, kDefaultDaysSinceRain);
    }
    if (outcome.rainfallReplaced) {
        fields_.SetText(InputField::Edit4, kDefaultDaysSinceRain);
        fields_.SetText(InputField::Edit5, kDefaultRainfall);
    }
    // No warning and no rating means a step threw; the error goes on to the caller after the
    // default texts are shown.
    if (!outcome.rating) {
        std::rethrow_exception(outcome.error);
    }
    const std::int32_t rating = *outcome.rating;
    // Cleared before the class is known, so a rating without a class leaves the guide empty.
    fields_.ClearMemo1();
    fields_.SetLabel1Caption(IntToText(rating));
    // The discomfort index is computed last, so it can fail with a rating already on show.
    if (!outcome.discomfortIndex) {
        std::rethrow_exception(outcome.error);
    }
    fields_.SetLabel15Caption(DiscomfortText(*outcome.discomfortIndex));

    const std::optional<DangerClass> danger = ClassifyDanger(rating);
    if (!danger) {
        // A negative rating has no class; leaving the previous class on show
        // beside it would tell the user a danger level that does not apply.
        fields_.SetLabel1Colour(kBlack);
        fields_.SetLabel13Colour(kBlack);
        fields_.SetLabel13Caption("");
        return;
    }
    const Rgb colour = FontColour(*danger);
    fields_.SetLabel1Colour(colour);
    fields_.SetLabel13Colour(colour);
    fields_.SetLabel13Caption(ColourCodeText(*danger));
    for (std::string_view line : GuideLines(*danger)) {
        fields_.AppendMemo1Line(line);
    }
}

void CalculateAction::ShowDiscomfortIndex() {
    // If both texts are unusable, the humidity error is the one raised.
    const Extended humidity = TextToFloat(fields_.Text(InputField::Edit2), decimalSeparator_);
    const Extended temperature = TextToFloat(fields_.Text(InputField::Edit1), decimalSeparator_);
    fields_.SetLabel15Caption(DiscomfortText(ComputeDiscomfortIndex(temperature, humidity)));
}

} // namespace veldra
