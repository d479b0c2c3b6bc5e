// The window's texts for the page, from the window's one description:
// captions, units, accessible names and descriptions, start values,
// tooltips, the support address, and the danger classes with their colours.
#include "engine/DangerClass.h"
#include "web/module/WindowStateValue.h"
#include "window/SupportSite.h"
#include "window/WindowLayout.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <limits>
#include <string>

namespace veldra {

namespace {

using emscripten::val;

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
val DangerClassesValue() {
    val classes = val::array();
    for (const DangerClassAttributes& danger : DangerClasses()) {
        val entry = val::object();
        entry.set("name", std::string(danger.colourCode));
        entry.set("colour", ColourText(danger.colour));
        entry.set("lowest", danger.lowestIncluded);
        entry.set("highest", danger.highestIncluded == std::numeric_limits<std::int32_t>::max()
                                 ? val::null()
                                 : val(danger.highestIncluded));
        classes.call<void>("push", entry);
    }
    return classes;
}

} // namespace

EMSCRIPTEN_BINDINGS(veldra_window_texts) {
    emscripten::function("windowTexts", &WindowTexts);
    emscripten::function("dangerClasses", &DangerClassesValue);
}

} // namespace veldra
