/*
 * Reads the Win32 window's controls through Active Accessibility and checks what a screen reader
 * would be told. Accessible fetches the IAccessible object of one control and turns its properties
 * into plain strings and numbers; the tests compare these with a table, with the text on display,
 * or with what the opener recorded. Reached() has to be true before anything else is asked,
 * because the other calls use the object without checking it. Actions started this way take effect
 * only once the message queue is pumped.
 */
#include "tests/window/win32/WindowFixture.h"
#include "window/SupportSite.h"

#include <oleacc.h>

namespace veldra {
namespace {

using AccessibilityTest = WindowTest;

// A screen reader's view of one control, asked for as a screen reader asks:
// through WM_GETOBJECT and Active Accessibility.
class Accessible {
public:
    // On success the call hands over a reference that this object owns and releases in its
    // destructor. On failure object_ stays null, which Reached() reports.
    explicit Accessible(HWND control) {
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object_));
    }
    ~Accessible() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would release it twice.
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    bool Reached() const { return object_ != nullptr; }
    std::string Name() const { return Text(&IAccessible::get_accName); }
    std::string Description() const { return Text(&IAccessible::get_accDescription); }
    std::string Value() const { return Text(&IAccessible::get_accValue); }
    std::string DefaultAction() const { return Text(&IAccessible::get_accDefaultAction); }
    // A failed call, or a role not given as an integer, becomes -1, which no row of the table
    // expects.
    long Role() const {
        VARIANT role;
        VariantInit(&role);
        if (FAILED(object_->get_accRole(Self(), &role)) || role.vt != VT_I4) {
            return -1;
        }
        return role.lVal;
    }
    HRESULT DoDefaultAction() { return object_->accDoDefaultAction(Self()); }

private:
    // Active Accessibility names its target by a child number; CHILDID_SELF means the object
    // itself and not one of its parts.
    static VARIANT Self() {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }
    // The four text properties share one signature, so a pointer to member picks which to read.
    // The caller owns the returned BSTR, so it is converted first and then freed. Failure and a
    // null string both come back empty, and a test cannot tell them from a property that is really
    // empty.
    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, BSTR*)) const {
        BSTR text = nullptr;
        if (FAILED((object_->*property)(Self(), &text)) || text == nullptr) {
            return {};
        }
        std::string utf8 = Utf8FromWide(text);
        SysFreeString(text);
        return utf8;
    }

    IAccessible* object_ = nullptr;
};

struct Announced {
    // A pointer to member instead of a handle, because the table is built before any window
    // exists; each test applies it to its own form.
    HWND TfrmMain::*control;
    const char* name;
    long role;
    const char* accessibleName;
    // Null means the description is not checked, while "" demands an empty one: btnClear is left
    // open, Image1 must have none.
    const char* description;
};

// The fields by their captions with their units, the displays by their
// headings, the picture as a link.
const Announced kAnnounced[] = {
    {&TfrmMain::Edit1, "Edit1", ROLE_SYSTEM_TEXT, "Dry Bulb Temperature", "degrees Celsius"},
    {&TfrmMain::Edit2, "Edit2", ROLE_SYSTEM_TEXT, "Relative Humidity", "percent"},
    {&TfrmMain::Edit3, "Edit3", ROLE_SYSTEM_TEXT, "Wind Speed Average", "kilometres per hour"},
    {&TfrmMain::Edit4, "Edit4", ROLE_SYSTEM_TEXT, "No of Days Since Rain", "days"},
    {&TfrmMain::Edit5, "Edit5", ROLE_SYSTEM_TEXT, "Rainfall", "millimetres"},
    {&TfrmMain::Label1, "Label1", ROLE_SYSTEM_STATICTEXT, "Danger Rating", "Danger Rating"},
    {&TfrmMain::Label13, "Label13", ROLE_SYSTEM_STATICTEXT, "Danger Rating colour code",
     "Dnager rating colour code"},
    {&TfrmMain::Label15, "Label15", ROLE_SYSTEM_STATICTEXT, "Discomfort Index", "Discomfort Index"},
    {&TfrmMain::Memo1, "Memo1", ROLE_SYSTEM_TEXT, "Control Guide", "Action that should be taken"},
    {&TfrmMain::Image1, "Image1", ROLE_SYSTEM_LINK, "visit support website", ""},
    {&TfrmMain::btnCalc, "btnCalc", ROLE_SYSTEM_PUSHBUTTON, "Calculate Rating",
     "Calculate the Danger Rating"},
    {&TfrmMain::btnClear, "btnClear", ROLE_SYSTEM_PUSHBUTTON, "Clear Values", nullptr},
    {&TfrmMain::btnClose, "btnClose", ROLE_SYSTEM_PUSHBUTTON, "Close", nullptr},
    {&TfrmMain::Label2, "Label2", ROLE_SYSTEM_STATICTEXT, "Dry Bulb Temperature:", nullptr},
    {&TfrmMain::Label12, "Label12", ROLE_SYSTEM_STATICTEXT, "Danger Rating:", nullptr},
};

TEST_F(AccessibilityTest, EveryControlIsAnnouncedByNameAndRole) {
    for (const Announced& a : kAnnounced) {
        Accessible control((*form).*a.control);
        ASSERT_TRUE(control.Reached()) << a.name;
        EXPECT_EQ(control.Role(), a.role) << a.name;
        if (a.accessibleName != nullptr) {
            EXPECT_EQ(control.Name(), a.accessibleName) << a.name;
        }
        if (a.description != nullptr) {
            EXPECT_EQ(control.Description(), a.description) << a.name;
        }
    }
}

TEST_F(AccessibilityTest, DisplaysReadTheirHeadingThenWhatTheyShow) {
    SetTextOf(form->Edit1, L"35");
    SetTextOf(form->Edit2, L"10");
    SetTextOf(form->Edit3, L"40");
    SetTextOf(form->Edit4, L"20");
    SetTextOf(form->Edit5, L"0");
    ClickCalculate();
    // The accessible name of a display is its fixed heading, so the result itself has to be found
    // in the value.
    for (HWND display : {form->Label1, form->Label13, form->Label15}) {
        Accessible shown(display);
        ASSERT_TRUE(shown.Reached());
        // Without this check an empty display would match the empty string that Value() returns on
        // failure, and the comparison below would prove nothing.
        EXPECT_FALSE(TextOf(display).empty());
        EXPECT_EQ(shown.Value(), TextOf(display));
    }
}

TEST_F(AccessibilityTest, TheLinksDefaultActionOpensTheSupportSite) {
    Accessible link(form->Image1);
    ASSERT_TRUE(link.Reached());
    EXPECT_EQ(link.DefaultAction(), "Jump");
    EXPECT_EQ(link.DoDefaultAction(), S_OK);
    EXPECT_TRUE(opener.opened.empty()) << "the action is posted, not run inside the call";
    Pump();
    // Pumping delivers the posted action. The list must hold the address exactly once, so a second
    // opening would fail too.
    EXPECT_EQ(opener.opened, std::vector<std::string>{std::string(SupportSiteAddress)});
    EXPECT_EQ(GetWindowLongW(form->Image1, GWL_STYLE) & WS_TABSTOP, 0) << "not a tab stop";
}

} // namespace
} // namespace veldra
