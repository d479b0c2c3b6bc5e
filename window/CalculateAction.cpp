#include "CalculateAction.h"

#include "DangerClass.h"
#include "DiscomfortIndex.h"
#include "FireDangerIndex.h"
#include "IntToText.h"
#include "Rounding.h"
#include "TextToFloat.h"

#include <cstdint>
#include <utility>

namespace veldra {

namespace {

struct UpperLimit {
    InputField field;
    int highestAccepted;
    std::string_view warning;
};

constexpr UpperLimit kUpperLimits[] = {
    {InputField::Edit1, 70, kTemperatureWarning},
    {InputField::Edit2, 100, kHumidityWarning},
    {InputField::Edit3, 200, kWindWarning},
};

constexpr std::string_view kDefaultDaysSinceRain = "10";
constexpr std::string_view kDefaultRainfall = "1";

} // namespace

CalculateAction::CalculateAction(CalculatorFields& fields, WarningBox& warnings,
                                 std::string decimalSeparator)
    : fields_(fields), warnings_(warnings), decimalSeparator_(std::move(decimalSeparator)) {}

double CalculateAction::ReadStored(InputField field) const {
    return StoreAsDouble(TextToFloat(fields_.Text(field), decimalSeparator_));
}

void CalculateAction::Run() {
    unroundedIndex_.reset();
    for (const UpperLimit& limit : kUpperLimits) {
        if (TextToFloat(fields_.Text(limit.field), decimalSeparator_) >
            static_cast<Extended>(limit.highestAccepted)) {
            warnings_.ShowWarning(limit.warning);
            return;
        }
    }
    if (!(TextToFloat(fields_.Text(InputField::Edit4), decimalSeparator_) > Extended{0})) {
        fields_.SetText(InputField::Edit4, kDefaultDaysSinceRain);
    }
    if (!(TextToFloat(fields_.Text(InputField::Edit5), decimalSeparator_) > Extended{0})) {
        // No rain on record: the days field goes back to its default too.
        fields_.SetText(InputField::Edit4, kDefaultDaysSinceRain);
        fields_.SetText(InputField::Edit5, kDefaultRainfall);
    }

    WeatherReadings readings{};
    readings.temperature = ReadStored(InputField::Edit1);
    readings.humidity = ReadStored(InputField::Edit2);
    readings.windSpeed = ReadStored(InputField::Edit3);
    readings.daysSinceRain = ReadStored(InputField::Edit4);
    readings.rainfall = ReadStored(InputField::Edit5);

    const double index = ComputeFireDangerIndex(readings);
    unroundedIndex_ = index;
    const auto rating = static_cast<std::int32_t>(RoundHalfToEven(index));

    fields_.ClearMemo1();
    fields_.SetLabel1Caption(IntToText(rating));
    ShowDiscomfortIndex();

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
    const Extended humidity = TextToFloat(fields_.Text(InputField::Edit2), decimalSeparator_);
    const Extended temperature = TextToFloat(fields_.Text(InputField::Edit1), decimalSeparator_);
    fields_.SetLabel15Caption(DiscomfortText(ComputeDiscomfortIndex(temperature, humidity)));
}

} // namespace veldra
