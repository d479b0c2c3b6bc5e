/*
 * Translates an entry of the layout table into the window class and style bits for creating its
 * Win32 control, starting from bits common to child windows and adding those of its kind.
 */
#include "window/win32/ControlWindowType.h"

#include "window/win32/TImage.h"

#include <commctrl.h>

namespace veldra {

ControlWindowType WindowTypeOf(const layout::ControlEntry& entry) {
    using layout::ControlKind;
    ControlWindowType type;
    type.style = WS_CHILD | WS_VISIBLE | (layout::IsTabStop(entry) ? WS_TABSTOP : 0);
    switch (entry.kind) {
    case ControlKind::Bevel:
        // A fresh value, so the child and visible bits set above are dropped.
        return {}; // drawn by the form
    case ControlKind::Label:
        // SS_NOTIFY: the label takes the mouse, for its tooltip.
        type.className = WC_STATICW;
        type.style |=
            SS_NOPREFIX | SS_NOTIFY |
            (entry.sizing == layout::LabelSizing::AutoSizeRightAligned ? SS_RIGHT : SS_LEFT);
        break;
    case ControlKind::Image:
        // A class of the program's own, which must be registered before such a window can be
        // created.
        type.className = TImage::kClassName;
        break;
    case ControlKind::Edit:
        type.className = WC_EDITW;
        type.style |= ES_AUTOHSCROLL | ES_NUMBER;
        type.exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::Button:
        type.className = WC_BUTTONW;
        type.style |=
            BS_NOTIFY | (entry.id == layout::kDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    case ControlKind::Memo:
        // Read-only, borderless, wrapping at the right edge, no scroll bars.
        type.className = WC_EDITW;
        // Wrapping depends on ES_AUTOHSCROLL being absent here.
        type.style |= ES_MULTILINE | ES_READONLY;
        break;
    }
    return type;
}

} // namespace veldra
