/*
 * Supplies the numbers behind the column table in the header, which points at these value
 * functions, and looks up columns and kind names. The value functions read the outcome's optionals
 * without a check, so a caller must know that the outcome completed.
 */
#include "rating/ResultColumns.h"

#include <optional>

namespace veldra {

namespace result_values {

double Index(const CalculationOutcome& completed) {
    return *completed.unroundedIndex;
}

double Rating(const CalculationOutcome& completed) {
    return *completed.rating;
}

double DangerClassPlace(const CalculationOutcome& completed) {
    const std::optional<DangerClass> danger = ClassifyDanger(*completed.rating);
    // The enumerator's own value serves as the place, so the enum and kDangerClassNames must keep
    // the same order.
    return danger ? static_cast<double>(*danger) : -1.0; // none below 0
}

double Discomfort(const CalculationOutcome& completed) {
    return *completed.discomfortIndex;
}

double ComfortClassPlace(const CalculationOutcome& completed) {
    return static_cast<double>(ClassifyDiscomfort(*completed.discomfortIndex));
}

} // namespace result_values

std::string_view ResultKindName(ResultKind kind) {
    switch (kind) {
    case ResultKind::Number:
        return "number";
    case ResultKind::WholeNumber:
        return "whole_number";
    case ResultKind::Class:
        return "class";
    case ResultKind::Text:
        return "text";
    }
    // Reached only by a value outside the enum.
    return "";
}

const ResultColumn* ResultColumnNamed(std::string_view name) {
    for (const ResultColumn& column : kResultColumns) {
        if (column.name == name) {
            // Points into the constant table, so it stays valid for the whole run.
            return &column;
        }
    }
    return nullptr;
}

} // namespace veldra
