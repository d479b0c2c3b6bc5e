#include "rating/ResultColumns.h"

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"

#include <array>
#include <optional>

namespace veldra {

namespace {

double IndexValue(const CalculationOutcome& outcome) {
    return *outcome.unroundedIndex;
}

double RatingValue(const CalculationOutcome& outcome) {
    return *outcome.rating;
}

double DangerClassValue(const CalculationOutcome& outcome) {
    const std::optional<DangerClass> danger = ClassifyDanger(*outcome.rating);
    return danger ? static_cast<double>(*danger) : -1.0; // none below 0
}

double DiscomfortValue(const CalculationOutcome& outcome) {
    return *outcome.discomfortIndex;
}

double ComfortClassValue(const CalculationOutcome& outcome) {
    return static_cast<double>(ClassifyDiscomfort(*outcome.discomfortIndex));
}

std::array<ResultColumn, kResultColumnCount> MakeResultColumns() {
    return {{
        {"fdi",
         &RowRating::fdi,
         ResultKind::Number,
         "fire danger index, unrounded",
         "1",
         {},
         &IndexValue},
        {"rating",
         &RowRating::rating,
         ResultKind::WholeNumber,
         "fire danger rating",
         "1",
         {},
         &RatingValue},
        {"danger_class", &RowRating::dangerClass, ResultKind::Class, "fire danger colour class", "",
         DangerClassNames(), &DangerClassValue},
        {"discomfort",
         &RowRating::discomfort,
         ResultKind::WholeNumber,
         "discomfort index",
         "1",
         {},
         &DiscomfortValue},
        {"comfort_class", &RowRating::comfortClass, ResultKind::Class,
         "comfort class of the discomfort index", "", DiscomfortClassNames(), &ComfortClassValue},
        {"error",
         &RowRating::error,
         ResultKind::Text,
         "why the readings could not be rated; empty where rated",
         "",
         {},
         nullptr},
    }};
}

} // namespace

std::span<const ResultColumn, kResultColumnCount> ResultColumns() {
    static const std::array<ResultColumn, kResultColumnCount> columns = MakeResultColumns();
    return columns;
}

const ResultColumn* ResultColumnNamed(std::string_view name) {
    for (const ResultColumn& column : ResultColumns()) {
        if (column.name == name) {
            return &column;
        }
    }
    return nullptr;
}

} // namespace veldra
