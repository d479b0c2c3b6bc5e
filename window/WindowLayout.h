#pragma once
// The calculator window's one description: every control with its kind,
// place, font, start text, tooltip and tab order, in the order the window
// creates them. The Qt window and the Windows window both build from it, so
// a position or a text is written here and nowhere else.

#include "CalculatorFields.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace veldra::layout {

// Every control, in the order of declaration and creation. Where frames,
// labels and the picture overlap, the one created later is drawn on top.
enum class ControlId {
    Bevel1,
    Bevel4,
    Bevel3,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Label12,
    Label13,
    Bevel2,
    Label14,
    Label15,
    Label16,
    Image1,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    btnCalc,
    btnClear,
    Memo1,
    btnClose,
};
inline constexpr std::size_t kControlCount = 30;

enum class ControlKind {
    Bevel,  // sunken frame
    Label,  // static text
    Edit,   // single-line edit box, digits only when typed
    Button, // push button
    Memo,   // read-only, borderless, word-wrapping multi-line text
    Image,  // clickable picture, stretched to the control
};

// How a label takes its size. An auto-sized label keeps its left edge, a
// right-aligned one its right edge, and grows or shrinks with its text.
enum class LabelSizing { AutoSize, AutoSizeRightAligned, Fixed };

enum class FontRole { Window, Heading, Display };

struct FontFace {
    std::string_view family;
    int pixelHeight; // character height at 96 dots per inch
    bool bold;
};

// At 96 dots per inch; left and top from the client area's top-left corner.
// The width and height of an auto-sized label are those of its start text.
struct Bounds {
    int left;
    int top;
    int width;
    int height;

    constexpr int Right() const { return left + width; }
    constexpr int Bottom() const { return top + height; }
};

struct ControlEntry {
    ControlId id;
    std::string_view name;
    ControlKind kind;
    Bounds bounds;
    FontRole font;
    std::string_view text;    // start text or caption; "&" marks an access key
    std::string_view tooltip; // empty: none
    int tabOrder;             // -1: not in the tab order
    bool tabStop;             // reached by Tab
    int maxLength;            // edit boxes: characters at most
    LabelSizing sizing;       // labels only
    // What a screen reader announces for the control. An empty name leaves
    // the toolkit's own: a label's or a button's text.
    std::string_view accessibleName;
    std::string_view accessibleDescription;
};

inline constexpr int kClientWidth = 530;
inline constexpr int kClientHeight = 382;
inline constexpr std::string_view kApplicationTitle = "Veldra Calculator";
inline constexpr std::string_view kCaption = "Veldra Calculator V2.0 - Fire Danger Rating";

// Tooltips show after the pointer has rested this long on a control, and
// hide again after the show duration.
inline constexpr int kTooltipWakeUpDelayMs = 500;
inline constexpr int kTooltipShowDurationMs = 2500;

// btnClose's glyph, left of the caption, the two centred as a group.
inline constexpr int kCloseGlyphSize = 16;
inline constexpr int kCloseGlyphSpacing = 4;

inline constexpr ControlId kDefaultButton = ControlId::btnCalc;

constexpr FontFace Font(FontRole role) {
    switch (role) {
    case FontRole::Heading:
        return {"MS Sans Serif", 11, true};
    case FontRole::Display:
        return {"MS Sans Serif", 24, true};
    case FontRole::Window:
        break;
    }
    return {"Tahoma", 11, false};
}

namespace detail {

using enum ControlId;
using enum ControlKind;
using enum FontRole;
using enum LabelSizing;

constexpr ControlEntry Frame(ControlId id, std::string_view name, Bounds at,
                             std::string_view tooltip = {}) {
    return {id, name, Bevel, at, Window, {}, tooltip, -1, false, 0, Fixed, {}, {}};
}

constexpr ControlEntry Caption(ControlId id, std::string_view name, Bounds at, FontRole font,
                               std::string_view text, LabelSizing sizing = AutoSize,
                               std::string_view tooltip = {},
                               std::string_view accessibleName = {}) {
    return {id, name, Label, at, font, text, tooltip, -1, false, 0, sizing, accessibleName, {}};
}

// Edit boxes: left 148, 65 x 21. Each is announced by its caption, its
// unit spelt out as the description.
constexpr ControlEntry Input(ControlId id, std::string_view name, int top, int maxLength,
                             std::string_view startText, int tabOrder,
                             std::string_view accessibleName, std::string_view unit) {
    return {id,   name,      Edit,  {148, top, 65, 21}, Window, startText, {}, tabOrder,
            true, maxLength, Fixed, accessibleName,     unit};
}

// Buttons: 25 high.
constexpr ControlEntry Push(ControlId id, std::string_view name, int left, int top, int width,
                            std::string_view caption, int tabOrder, std::string_view tooltip = {}) {
    return {
        id,    name, Button, {left, top, width, 25}, Window, caption, tooltip, tabOrder, true, 0,
        Fixed, {},   {}};
}

} // namespace detail

inline constexpr std::array<ControlEntry, kControlCount> kControls{{
    detail::Frame(ControlId::Bevel1, "Bevel1", {289, 33, 232, 32}),
    detail::Frame(ControlId::Bevel4, "Bevel4", {48, 240, 141, 131}),
    detail::Frame(ControlId::Bevel3, "Bevel3", {288, 256, 233, 25}, "Discomfort Index"),
    detail::Caption(ControlId::Label1, "Label1", {342, 35, 15, 29}, FontRole::Display, "0",
                    LabelSizing::AutoSizeRightAligned, "Danger Rating", "Danger Rating"),
    // Caption labels at left 14, unit labels at left 219.
    detail::Caption(ControlId::Label2, "Label2", {14, 35, 109, 13}, FontRole::Window,
                    "Dry Bulb Temperature:"),
    detail::Caption(ControlId::Label3, "Label3", {14, 69, 87, 13}, FontRole::Window,
                    "Relative Humidity:"),
    detail::Caption(ControlId::Label4, "Label4", {14, 101, 105, 13}, FontRole::Window,
                    "Wind Speed Average:"),
    detail::Caption(ControlId::Label5, "Label5", {14, 133, 109, 13}, FontRole::Window,
                    "No of Days Since Rain:"),
    detail::Caption(ControlId::Label6, "Label6", {14, 165, 39, 13}, FontRole::Window, "Rainfall:"),
    detail::Caption(ControlId::Label7, "Label7", {219, 35, 7, 13}, FontRole::Window, "C"),
    detail::Caption(ControlId::Label8, "Label8", {219, 67, 11, 13}, FontRole::Window, "%"),
    detail::Caption(ControlId::Label9, "Label9", {219, 100, 18, 13}, FontRole::Window, "Kph"),
    detail::Caption(ControlId::Label10, "Label10", {219, 132, 23, 13}, FontRole::Window, "days"),
    detail::Caption(ControlId::Label11, "Label11", {219, 165, 16, 13}, FontRole::Window, "mm"),
    detail::Caption(ControlId::Label12, "Label12", {288, 16, 87, 13}, FontRole::Heading,
                    "Danger Rating:"),
    detail::Caption(ControlId::Label13, "Label13", {506, 35, 8, 29}, FontRole::Display, "",
                    LabelSizing::AutoSizeRightAligned, "Dnager rating colour code",
                    "Danger Rating colour code"),
    detail::Frame(ControlId::Bevel2, "Bevel2", {289, 96, 232, 135}),
    detail::Caption(ControlId::Label14, "Label14", {291, 82, 82, 13}, FontRole::Heading,
                    "Control Guide:"),
    detail::Caption(ControlId::Label15, "Label15", {294, 262, 219, 13}, FontRole::Heading, "",
                    LabelSizing::Fixed, "Discomfort Index", "Discomfort Index"),
    detail::Caption(ControlId::Label16, "Label16", {290, 240, 100, 13}, FontRole::Heading,
                    "Discomfort Index:"),
    {ControlId::Image1,
     "Image1",
     ControlKind::Image,
     {49, 241, 139, 129},
     FontRole::Window,
     {},
     {},
     -1,
     false,
     0,
     LabelSizing::Fixed,
     // A link to the support site for screen readers; still out of the tab
     // order, as for the mouse.
     "visit support website",
     {}},
    detail::Input(ControlId::Edit1, "Edit1", 32, 2, "0", 0, "Dry Bulb Temperature",
                  "degrees Celsius"),
    detail::Input(ControlId::Edit2, "Edit2", 64, 3, "0", 1, "Relative Humidity", "percent"),
    detail::Input(ControlId::Edit3, "Edit3", 96, 5, "0", 2, "Wind Speed Average",
                  "kilometres per hour"),
    detail::Input(ControlId::Edit4, "Edit4", 128, 3, "10", 3, "No of Days Since Rain", "days"),
    detail::Input(ControlId::Edit5, "Edit5", 160, 5, "1", 4, "Rainfall", "millimetres"),
    detail::Push(ControlId::btnCalc, "btnCalc", 130, 200, 113, "Calculate Rating", 5,
                 "Calculate the Danger Rating"),
    detail::Push(ControlId::btnClear, "btnClear", 14, 200, 89, "Clear Values", 6),
    // In the tab order's place 7, but Tab passes it by: it takes the focus
    // only from a click.
    {ControlId::Memo1,
     "Memo1",
     ControlKind::Memo,
     {296, 101, 217, 124},
     FontRole::Window,
     {},
     "Action that should be taken",
     7,
     false,
     0,
     LabelSizing::Fixed,
     "Control Guide",
     {}},
    detail::Push(ControlId::btnClose, "btnClose", 430, 345, 83, "&Close", 8),
}};

constexpr const ControlEntry& Control(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}

// The edit box that holds each input field.
constexpr ControlId InputControl(InputField field) {
    return static_cast<ControlId>(static_cast<int>(ControlId::Edit1) + static_cast<int>(field));
}
static_assert(InputControl(InputField::Edit5) == ControlId::Edit5);

// The rows list the controls in creation order, each at its own id's place.
constexpr bool ListedInCreationOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (static_cast<std::size_t>(kControls[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(ListedInCreationOrder());

// The controls that Tab reaches, in tab order.
inline constexpr std::array<ControlId, 8> kTabStops{
    ControlId::Edit1, ControlId::Edit2,   ControlId::Edit3,    ControlId::Edit4,
    ControlId::Edit5, ControlId::btnCalc, ControlId::btnClear, ControlId::btnClose,
};

constexpr bool TabStopsFollowTabOrder() {
    int previous = -1;
    for (ControlId id : kTabStops) {
        const ControlEntry& entry = Control(id);
        if (!entry.tabStop || entry.tabOrder <= previous) {
            return false;
        }
        previous = entry.tabOrder;
    }
    std::size_t stops = 0;
    for (const ControlEntry& entry : kControls) {
        stops += entry.tabStop ? 1 : 0;
    }
    return stops == kTabStops.size();
}
static_assert(TabStopsFollowTabOrder());

} // namespace veldra::layout
