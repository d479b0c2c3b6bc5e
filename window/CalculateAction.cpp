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

Extended CalculateAction::Read(InputField field) {
    std::optional<Extended>& converted = converted_[static_cast<std::size_t>(field)];
    if (!converted) {
        converted = TextToFloat(fields_.Text(field), decimalSeparator_);
    }
    return *converted;
}

double CalculateAction::ReadStored(InputField field) {
    return StoreAsDouble(Read(field));
}

void CalculateAction::Write(InputField field, std::string_view text) {
    fields_.SetText(field, text);
    converted_[static_cast<std::size_t>(field)].reset();
}

void CalculateAction::Run() {
    unroundedIndex_.reset();
    converted_ = {};
    for (const UpperLimit& limit : kUpperLimits) {
        if (Read(limit.field) > static_cast<Extended>(limit.highestAccepted)) {
            warnings_.ShowWarning(limit.warning);
            return;
        }
    }
    if (!(Read(InputField::Edit4) > Extended{0})) {
        Write(InputField::Edit4, kDefaultDaysSinceRain);
    }
    if (!(Read(InputField::Edit5) > Extended{0})) {
        // No rain on record: the days field goes back to its default too.
        Write(InputField::Edit4, kDefaultDaysSinceRain);
        Write(InputField::Edit5, kDefaultRainfall);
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
    ShowDiscomfortIndexOfFields();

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
    converted_ = {};
    ShowDiscomfortIndexOfFields();
}

void CalculateAction::ShowDiscomfortIndexOfFields() {
    const Extended humidity = Read(InputField::Edit2);
    const Extended temperature = Read(InputField::Edit1);
    fields_.SetLabel15Caption(DiscomfortText(ComputeDiscomfortIndex(temperature, humidity)));
}

} // namespace veldra
