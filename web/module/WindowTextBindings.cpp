// The window's texts for the page, from the window's one description:
// captions, units, accessible names and descriptions, start values,
// tooltips, the support address, and the danger classes with their colours.
#include "DangerClass.h"
#include "SupportSite.h"
#include "WindowLayout.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace veldra {

namespace {

using emscripten::val;

std::string ColourText(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// { title, caption, supportAddress, controls: { Name: { kind, text,
// tooltip, accessibleName, accessibleDescription, maxLength, tabPlace } } }
val WindowTexts() {
    static constexpr const char* kKinds[] = {"bevel", "label", "edit", "button", "memo", "image"};
    val controls = val::object();
    for (const layout::ControlEntry& entry : layout::kControls) {
        val control = val::object();
        control.set("kind", std::string(kKinds[static_cast<int>(entry.kind)]));
        control.set("text", std::string(entry.text));
        control.set("tooltip", std::string(entry.tooltip));
        control.set("accessibleName", std::string(entry.accessibleName));
        control.set("accessibleDescription", std::string(entry.accessibleDescription));
        control.set("maxLength", entry.maxLength);
        control.set("tabPlace", entry.tab.place);
        controls.set(std::string(entry.name), control);
    }
    val texts = val::object();
    texts.set("title", std::string(layout::kApplicationTitle));
    texts.set("caption", std::string(layout::kCaption));
    texts.set("supportAddress", std::string(SupportSiteAddress));
    texts.set("controls", controls);
    return texts;
}

// The danger classes, lowest first: { name, colour, lowest, highest }, the
// highest of the last class null (no upper limit).
val DangerClasses() {
    val classes = val::array();
    std::optional<DangerClass> previous;
    val current = val::null();
    constexpr std::int32_t kHighestScanned = 1000;
    for (std::int32_t rating = 0; rating <= kHighestScanned; ++rating) {
        const std::optional<DangerClass> danger = ClassifyDanger(rating);
        if (danger == previous) {
            continue;
        }
        if (!current.isNull()) {
            current.set("highest", rating - 1);
        }
        current = val::object();
        current.set("name", std::string(ColourCodeText(*danger)));
        current.set("colour", ColourText(FontColour(*danger)));
        current.set("lowest", rating);
        current.set("highest", val::null());
        classes.call<void>("push", current);
        previous = danger;
    }
    return classes;
}

} // namespace

EMSCRIPTEN_BINDINGS(veldra_window_texts) {
    emscripten::function("windowTexts", &WindowTexts);
    emscripten::function("dangerClasses", &DangerClasses);
}

} // namespace veldra
