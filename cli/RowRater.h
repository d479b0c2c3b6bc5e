#pragma once

#include "CalculateAction.h"
#include "RowRating.h"
#include "TableFields.h"
#include "WarningBox.h"

#include <array>
#include <string>
#include <string_view>

namespace veldra {

using ReadingTexts = TableFields::Texts;

// Rates one row by typing its readings into window fields and running the
// window's Calculate action on them, so that a row's results are the
// window's by construction. The decimal separator is always ".".
class RowRater {
public:
    RowRater();
    RowRater(const RowRater&) = delete;
    RowRater& operator=(const RowRater&) = delete;

    // Fills `out` with the results for `texts`, given in the window's field
    // order. `out` refers to `texts` and to this rater: it stays valid until
    // the next call, and only while `texts` do.
    void Rate(const ReadingTexts& texts, RowRating& out);

private:
    // Keeps the warning instead of showing a box; the action stops after it.
    struct KeptWarning final : WarningBox {
        bool shown = false;
        std::string text;
        void ShowWarning(std::string_view warning) override {
            shown = true;
            text.assign(warning);
        }
    };

    void Refuse(const ReadingTexts& texts, std::string_view message, RowRating& out);

    TableFields fields_;
    KeptWarning warning_;
    CalculateAction action_;
    std::string error_;
    std::array<char, 32> fdi_{};
};

} // namespace veldra
