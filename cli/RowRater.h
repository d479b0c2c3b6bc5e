#pragma once

#include "CalculateAction.h"
#include "PlainCalculatorFields.h"
#include "RowRating.h"
#include "WarningBox.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veldra {

using ReadingTexts = std::array<std::string_view, kReadingCount>;

// Rates one row by typing its readings into plain window fields and running
// the window's Calculate action on them, so that a row's results are the
// window's by construction. The decimal separator is always ".".
class RowRater {
public:
    RowRater();
    RowRater(const RowRater&) = delete;
    RowRater& operator=(const RowRater&) = delete;

    // Fills `out` (reusing its strings' storage) with the results for
    // `texts`, given in the window's field order.
    void Rate(const ReadingTexts& texts, RowRating& out);

private:
    // Keeps the warning instead of showing a box; the action stops after it.
    struct KeptWarning final : WarningBox {
        std::optional<std::string> text;
        void ShowWarning(std::string_view warning) override { text.emplace(warning); }
    };

    void Refuse(const ReadingTexts& texts, std::string_view message, RowRating& out);

    PlainCalculatorFields fields_;
    KeptWarning warning_;
    CalculateAction action_;
};

} // namespace veldra
