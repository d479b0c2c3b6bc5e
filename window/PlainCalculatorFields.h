/*
 * Holds the calculator's fields in memory, so the Calculate action can run without real controls.
 * The setters store what the action writes, for the caller to read back or compare as a whole with
 * operator==.
 */
#pragma once

#include "CalculatorFields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace veldra {

// The window fields held as plain values, starting as the window starts.
// A colour of nullopt is the system window-text colour the labels start in.
struct PlainCalculatorFields final : CalculatorFields {
    // In InputField order, since Edit and Text use the enum value as index: Edit4 is element 3 and
    // starts as "10".
    std::array<std::string, 5> edits{"0", "0", "0", "10", "1"};
    std::string label1Caption = "0";
    // SetLabel1Colour can only store a colour, so nullopt lasts until the first call; black set
    // explicitly does not equal it.
    std::optional<Rgb> label1Colour;
    std::string label13Caption;
    std::optional<Rgb> label13Colour;
    std::vector<std::string> memo1Lines;
    std::string label15Caption;

    std::string& Edit(InputField field) { return edits[static_cast<std::size_t>(field)]; }

    std::string Text(InputField field) const override {
        return edits[static_cast<std::size_t>(field)];
    }
    void SetText(InputField field, std::string_view text) override { Edit(field) = text; }
    void SetLabel1Caption(std::string_view caption) override { label1Caption = caption; }
    void SetLabel1Colour(Rgb colour) override { label1Colour = colour; }
    void SetLabel13Caption(std::string_view caption) override { label13Caption = caption; }
    void SetLabel13Colour(Rgb colour) override { label13Colour = colour; }
    void ClearMemo1() override { memo1Lines.clear(); }
    void AppendMemo1Line(std::string_view line) override { memo1Lines.emplace_back(line); }
    void SetLabel15Caption(std::string_view caption) override { label15Caption = caption; }

    // A field added to the struct must be compared here too, or two differing states count as
    // equal.
    friend bool operator==(const PlainCalculatorFields& a, const PlainCalculatorFields& b) {
        return a.edits == b.edits && a.label1Caption == b.label1Caption &&
               a.label1Colour == b.label1Colour && a.label13Caption == b.label13Caption &&
               a.label13Colour == b.label13Colour && a.memo1Lines == b.memo1Lines &&
               a.label15Caption == b.label15Caption;
    }
};

} // namespace veldra
