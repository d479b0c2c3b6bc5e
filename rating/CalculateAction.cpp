/*
 * Runs one calculation from the window's fields and shows its results step by step. The field
 * texts go to CalculateOutcome, which computes without touching the window and returns results, a
 * warning or a stored error. The outcome is then written back in the order of the steps, so an
 * error is rethrown only after what preceded it is on show.
 */
#include "rating/CalculateAction.h"

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"
#include "platform/IntToText.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace veldra {

CalculateAction::CalculateAction(CalculatorFields& fields, WarningBox& warnings,
                                 std::string decimalSeparator)
    : fields_(fields), warnings_(warnings), decimalSeparator_(std::move(decimalSeparator)) {}

void CalculateAction::Run() {
    // `views` points into these strings, so they must outlive the calculation.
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
    // Replacements come before the error check: with days "0" and a rainfall that does not
    // convert, the days field still gets its default before the error is raised.
    for (const InputField field : {InputField::DaysSinceRain, InputField::Rainfall}) {
        if (const auto replacement = ReplacementText(outcome, field)) {
            fields_.SetText(field, *replacement);
        }
    }
    // With warnings already returned, a missing rating means a step threw, so `error` is set.
    if (!outcome.rating) {
        std::rethrow_exception(outcome.error);
    }
    const std::int32_t rating = *outcome.rating;
    // Guide lines are appended below, so the previous ones must go first.
    fields_.ClearControlGuide();
    fields_.SetRatingCaption(IntToText(rating));
    if (!outcome.discomfortIndex) {
        std::rethrow_exception(outcome.error);
    }
    fields_.SetDiscomfortCaption(DiscomfortText(*outcome.discomfortIndex));

    const std::optional<DangerClass> danger = ClassifyDanger(rating);
    if (!danger) {
        // A negative rating has no class; leaving the previous class on show
        // beside it would tell the user a danger level that does not apply.
        fields_.SetRatingColour(kBlack);
        fields_.SetColourCodeColour(kBlack);
        fields_.SetColourCodeCaption("");
        return;
    }
    const Rgb colour = FontColour(*danger);
    fields_.SetRatingColour(colour);
    fields_.SetColourCodeColour(colour);
    fields_.SetColourCodeCaption(ColourCodeText(*danger));
    for (std::string_view line : GuideLines(*danger)) {
        fields_.AppendControlGuideLine(line);
    }
}

} // namespace veldra
