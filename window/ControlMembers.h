#pragma once
// Both windows keep a named member for each control of the layout table.

#include "window/WindowLayout.h"

namespace veldra {

// Calls bind(member, id) for each control's member of `form`, in creation
// order, so that a window fills its members from the controls it made.
template <typename Form, typename Bind> void BindControlMembers(Form& form, Bind&& bind) {
    using enum layout::ControlId;
    bind(form.Bevel1, Bevel1);
    bind(form.Bevel4, Bevel4);
    bind(form.Bevel3, Bevel3);
    bind(form.Label1, Label1);
    bind(form.Label2, Label2);
    bind(form.Label3, Label3);
    bind(form.Label4, Label4);
    bind(form.Label5, Label5);
    bind(form.Label6, Label6);
    bind(form.Label7, Label7);
    bind(form.Label8, Label8);
    bind(form.Label9, Label9);
    bind(form.Label10, Label10);
    bind(form.Label11, Label11);
    bind(form.Label12, Label12);
    bind(form.Label13, Label13);
    bind(form.Bevel2, Bevel2);
    bind(form.Label14, Label14);
    bind(form.Label15, Label15);
    bind(form.Label16, Label16);
    bind(form.Image1, Image1);
    bind(form.Edit1, Edit1);
    bind(form.Edit2, Edit2);
    bind(form.Edit3, Edit3);
    bind(form.Edit4, Edit4);
    bind(form.Edit5, Edit5);
    bind(form.btnCalc, btnCalc);
    bind(form.btnClear, btnClear);
    bind(form.Memo1, Memo1);
    bind(form.btnClose, btnClose);
}

} // namespace veldra
