#pragma once
// The calculator window's one description: every control with its kind,
// place, font, start text, tooltip and tab order, in the order the window
// creates them. The Qt window and the Windows window both build from it, so
// a position or a text is written here and nowhere else.

#include "rating/CalculatorFields.h"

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

// Where Tab takes the focus. A control without a place is out of the tab
// order. One that Tab passes by keeps its place in the order, but takes the
// focus only from a click.
struct TabOrder {
    int place = -1;
    bool passedBy = false;
};

struct ControlEntry {
    ControlId id;
    std::string_view name;
    ControlKind kind;
    Bounds bounds;
    FontRole font = FontRole::Window;
    std::string_view text = {};    // start text or caption; "&" marks an access key
    std::string_view tooltip = {}; // empty: none
    TabOrder tab = {};
    int maxLength = 0;                       // edit boxes: characters at most
    LabelSizing sizing = LabelSizing::Fixed; // labels only
    // What a screen reader announces for the control. An empty name leaves
    // the toolkit's own: a label's or a button's text.
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
};

inline constexpr int kClientWidth = 530;
inline constexpr int kClientHeight = 382;
inline constexpr std::string_view kApplicationTitle = "Veldra Calculator";
inline constexpr std::string_view kCaption = "Veldra Calculator V2.0 - Fire Danger Rating";

// Tooltips show after the pointer has rested this long on a control, and
// hide again after the show duration.
inline constexpr int kTooltipWakeUpDelayMs = 500;
inline constexpr int kTooltipShowDurationMs = 2500;

// btnClose's glyph, left of its caption.
inline constexpr int kCloseGlyphSize = 16;

inline constexpr ControlId kDefaultButton = ControlId::btnCalc;

inline constexpr std::array<FontRole, 3> kFontRoles{FontRole::Window, FontRole::Heading,
                                                    FontRole::Display};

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

// Caption labels stand at left 14, unit labels at left 219; edit boxes at
// left 148, 65 x 21, each announced by its caption with its unit spelt out
// as the description; buttons are 25 high.
constexpr std::array<ControlEntry, kControlCount> Controls() {
    using enum ControlId;
    using enum ControlKind;
    using enum FontRole;
    using enum LabelSizing;
    return {{
        {.id = Bevel1,
         .name = "Bevel1",
         .kind = Bevel,
         .bounds = {.left = 289, .top = 33, .width = 232, .height = 32}},
        {.id = Bevel4,
         .name = "Bevel4",
         .kind = Bevel,
         .bounds = {.left = 48, .top = 240, .width = 141, .height = 131}},
        {.id = Bevel3,
         .name = "Bevel3",
         .kind = Bevel,
         .bounds = {.left = 288, .top = 256, .width = 233, .height = 25},
         .tooltip = "Discomfort Index"},
        {.id = Label1,
         .name = "Label1",
         .kind = Label,
         .bounds = {.left = 342, .top = 35, .width = 15, .height = 29},
         .font = Display,
         .text = kRatingStartText,
         .tooltip = "Danger Rating",
         .sizing = AutoSizeRightAligned,
         .accessibleName = "Danger Rating"},
        {.id = Label2,
         .name = "Label2",
         .kind = Label,
         .bounds = {.left = 14, .top = 35, .width = 109, .height = 13},
         .text = "Dry Bulb Temperature:",
         .sizing = AutoSize},
        {.id = Label3,
         .name = "Label3",
         .kind = Label,
         .bounds = {.left = 14, .top = 69, .width = 87, .height = 13},
         .text = "Relative Humidity:",
         .sizing = AutoSize},
        {.id = Label4,
         .name = "Label4",
         .kind = Label,
         .bounds = {.left = 14, .top = 101, .width = 105, .height = 13},
         .text = "Wind Speed Average:",
         .sizing = AutoSize},
        {.id = Label5,
         .name = "Label5",
         .kind = Label,
         .bounds = {.left = 14, .top = 133, .width = 109, .height = 13},
         .text = "No of Days Since Rain:",
         .sizing = AutoSize},
        {.id = Label6,
         .name = "Label6",
         .kind = Label,
         .bounds = {.left = 14, .top = 165, .width = 39, .height = 13},
         .text = "Rainfall:",
         .sizing = AutoSize},
        {.id = Label7,
         .name = "Label7",
         .kind = Label,
         .bounds = {.left = 219, .top = 35, .width = 7, .height = 13},
         .text = "C",
         .sizing = AutoSize},
        {.id = Label8,
         .name = "Label8",
         .kind = Label,
         .bounds = {.left = 219, .top = 67, .width = 11, .height = 13},
         .text = "%",
         .sizing = AutoSize},
        {.id = Label9,
         .name = "Label9",
         .kind = Label,
         .bounds = {.left = 219, .top = 100, .width = 18, .height = 13},
         .text = "Kph",
         .sizing = AutoSize},
        {.id = Label10,
         .name = "Label10",
         .kind = Label,
         .bounds = {.left = 219, .top = 132, .width = 23, .height = 13},
         .text = "days",
         .sizing = AutoSize},
        {.id = Label11,
         .name = "Label11",
         .kind = Label,
         .bounds = {.left = 219, .top = 165, .width = 16, .height = 13},
         .text = "mm",
         .sizing = AutoSize},
        {.id = Label12,
         .name = "Label12",
         .kind = Label,
         .bounds = {.left = 288, .top = 16, .width = 87, .height = 13},
         .font = Heading,
         .text = "Danger Rating:",
         .sizing = AutoSize},
        {.id = Label13,
         .name = "Label13",
         .kind = Label,
         .bounds = {.left = 506, .top = 35, .width = 8, .height = 29},
         .font = Display,
         // "Dnager" is the program's own text, kept as users know it.
         .tooltip = "Dnager rating colour code",
         .sizing = AutoSizeRightAligned,
         .accessibleName = "Danger Rating colour code"},
        {.id = Bevel2,
         .name = "Bevel2",
         .kind = Bevel,
         .bounds = {.left = 289, .top = 96, .width = 232, .height = 135}},
        {.id = Label14,
         .name = "Label14",
         .kind = Label,
         .bounds = {.left = 291, .top = 82, .width = 82, .height = 13},
         .font = Heading,
         .text = "Control Guide:",
         .sizing = AutoSize},
        {.id = Label15,
         .name = "Label15",
         .kind = Label,
         .bounds = {.left = 294, .top = 262, .width = 219, .height = 13},
         .font = Heading,
         .tooltip = "Discomfort Index",
         .sizing = Fixed,
         .accessibleName = "Discomfort Index"},
        {.id = Label16,
         .name = "Label16",
         .kind = Label,
         .bounds = {.left = 290, .top = 240, .width = 100, .height = 13},
         .font = Heading,
         .text = "Discomfort Index:",
         .sizing = AutoSize},
        // A link to the support site for screen readers; out of the tab
        // order, as for the mouse.
        {.id = Image1,
         .name = "Image1",
         .kind = Image,
         .bounds = {.left = 49, .top = 241, .width = 139, .height = 129},
         .accessibleName = "visit support website"},
        {.id = Edit1,
         .name = "Edit1",
         .kind = Edit,
         .bounds = {.left = 148, .top = 32, .width = 65, .height = 21},
         .text = kInputStartTexts[0],
         .tab = {.place = 0},
         .maxLength = 2,
         .accessibleName = "Dry Bulb Temperature",
         .accessibleDescription = "degrees Celsius"},
        {.id = Edit2,
         .name = "Edit2",
         .kind = Edit,
         .bounds = {.left = 148, .top = 64, .width = 65, .height = 21},
         .text = kInputStartTexts[1],
         .tab = {.place = 1},
         .maxLength = 3,
         .accessibleName = "Relative Humidity",
         .accessibleDescription = "percent"},
        {.id = Edit3,
         .name = "Edit3",
         .kind = Edit,
         .bounds = {.left = 148, .top = 96, .width = 65, .height = 21},
         .text = kInputStartTexts[2],
         .tab = {.place = 2},
         .maxLength = 5,
         .accessibleName = "Wind Speed Average",
         .accessibleDescription = "kilometres per hour"},
        {.id = Edit4,
         .name = "Edit4",
         .kind = Edit,
         .bounds = {.left = 148, .top = 128, .width = 65, .height = 21},
         .text = kInputStartTexts[3],
         .tab = {.place = 3},
         .maxLength = 3,
         .accessibleName = "No of Days Since Rain",
         .accessibleDescription = "days"},
        {.id = Edit5,
         .name = "Edit5",
         .kind = Edit,
         .bounds = {.left = 148, .top = 160, .width = 65, .height = 21},
         .text = kInputStartTexts[4],
         .tab = {.place = 4},
         .maxLength = 5,
         .accessibleName = "Rainfall",
         .accessibleDescription = "millimetres"},
        {.id = btnCalc,
         .name = "btnCalc",
         .kind = Button,
         .bounds = {.left = 130, .top = 200, .width = 113, .height = 25},
         .text = "Calculate Rating",
         .tooltip = "Calculate the Danger Rating",
         .tab = {.place = 5}},
        {.id = btnClear,
         .name = "btnClear",
         .kind = Button,
         .bounds = {.left = 14, .top = 200, .width = 89, .height = 25},
         .text = "Clear Values",
         .tab = {.place = 6}},
        {.id = Memo1,
         .name = "Memo1",
         .kind = Memo,
         .bounds = {.left = 296, .top = 101, .width = 217, .height = 124},
         .tooltip = "Action that should be taken",
         .tab = {.place = 7, .passedBy = true},
         .accessibleName = "Control Guide"},
        {.id = btnClose,
         .name = "btnClose",
         .kind = Button,
         .bounds = {.left = 430, .top = 345, .width = 83, .height = 25},
         .text = "&Close",
         .tab = {.place = 8}},
    }};
}

} // namespace detail

inline constexpr std::array<ControlEntry, kControlCount> kControls = detail::Controls();

constexpr const ControlEntry& Control(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}

// The edit box that holds each input field.
constexpr ControlId InputControl(InputField field) {
    return static_cast<ControlId>(static_cast<int>(ControlId::Edit1) + static_cast<int>(field));
}
static_assert(InputControl(InputField::Rainfall) == ControlId::Edit5);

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

// Whether Tab reaches the control.
constexpr bool IsTabStop(const ControlEntry& entry) {
    return entry.tab.place >= 0 && !entry.tab.passedBy;
}

// The controls with a place in the tab order, in that order.
constexpr std::size_t kTabOrderLength = [] {
    std::size_t length = 0;
    for (const ControlEntry& entry : kControls) {
        length += entry.tab.place >= 0 ? 1 : 0;
    }
    return length;
}();
inline constexpr std::array<ControlId, kTabOrderLength> kTabOrder = [] {
    std::array<ControlId, kTabOrderLength> order{};
    for (const ControlEntry& entry : kControls) {
        if (entry.tab.place >= 0) {
            order.at(static_cast<std::size_t>(entry.tab.place)) = entry.id;
        }
    }
    return order;
}();

// The places run from 0 without a gap or a place taken twice.
constexpr bool TabPlacesAreDistinct() {
    for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
        if (Control(kTabOrder[i]).tab.place != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(TabPlacesAreDistinct());

// The key that, pressed with Alt, presses the control: the letter after
// "&" in its caption, in upper case; 0 for none.
constexpr char AccessKey(const ControlEntry& entry) {
    const std::size_t marker = entry.text.find('&');
    if (marker == std::string_view::npos || marker + 1 >= entry.text.size()) {
        return 0;
    }
    const char key = entry.text[marker + 1];
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

// The control whose access key is `key` (either case), if any.
constexpr const ControlEntry* ControlWithAccessKey(char key) {
    if (key >= 'a' && key <= 'z') {
        key = static_cast<char>(key - 'a' + 'A');
    }
    for (const ControlEntry& entry : kControls) {
        if (key != 0 && AccessKey(entry) == key) {
            return &entry;
        }
    }
    return nullptr;
}
static_assert(ControlWithAccessKey('c') == &Control(ControlId::btnClose));

} // namespace veldra::layout
