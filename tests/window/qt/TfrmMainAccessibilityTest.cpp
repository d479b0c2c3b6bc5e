/*
 * Checks the window as assistive technology meets it, through Qt's accessibility interfaces and
 * not through the widgets' own properties. A table gives the role, name and description expected
 * for each listed control, a second test compares the values of the result displays with their
 * visible text after a calculation, and a third presses the picture link through its accessible
 * action. Controls in the table are looked up by object name, so renaming one in the window breaks
 * its row.
 */
#include "tests/window/qt/WindowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace veldra {
namespace {

using AccessibilityTest = WindowTest;

// One expected announcement; control is the widget's object name, the key for the lookup, and is
// not itself announced.
struct Announced {
    const char* control;
    QAccessible::Role role;
    QString name;
    QString description;
};

// What a screen reader announces for each control it can reach: the fields
// by their captions with their units, the displays by their headings.
const Announced kAnnounced[] = {
    {"Edit1", QAccessible::EditableText, "Dry Bulb Temperature", "degrees Celsius"},
    {"Edit2", QAccessible::EditableText, "Relative Humidity", "percent"},
    {"Edit3", QAccessible::EditableText, "Wind Speed Average", "kilometres per hour"},
    {"Edit4", QAccessible::EditableText, "No of Days Since Rain", "days"},
    {"Edit5", QAccessible::EditableText, "Rainfall", "millimetres"},
    {"Label1", QAccessible::StaticText, "Danger Rating", "Danger Rating"},
    {"Label13", QAccessible::StaticText, "Danger Rating colour code", "Dnager rating colour code"},
    {"Label15", QAccessible::StaticText, "Discomfort Index", "Discomfort Index"},
    {"Memo1", QAccessible::EditableText, "Control Guide", "Action that should be taken"},
    {"Image1", QAccessible::Link, "visit support website", ""},
    {"btnCalc", QAccessible::Button, "Calculate Rating", "Calculate the Danger Rating"},
    {"btnClear", QAccessible::Button, "Clear Values", ""},
    {"btnClose", QAccessible::Button, "Close", ""},
    {"Label2", QAccessible::StaticText, "Dry Bulb Temperature:", ""},
    {"Label12", QAccessible::StaticText, "Danger Rating:", ""},
};

// Gives null both when no child has that object name and when Qt has no interface for it, so
// callers assert before they use the result.
QAccessibleInterface* Interface(QWidget* window, const char* name) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
}

TEST_F(AccessibilityTest, EveryControlIsAnnouncedByNameAndRole) {
    for (const Announced& a : kAnnounced) {
        QAccessibleInterface* control = Interface(window.get(), a.control);
        ASSERT_NE(control, nullptr) << a.control;
        EXPECT_EQ(control->role(), a.role) << a.control;
        EXPECT_EQ(control->text(QAccessible::Name), a.name) << a.control;
        EXPECT_EQ(control->text(QAccessible::Description), a.description) << a.control;
    }
}

TEST_F(AccessibilityTest, DisplaysReadTheirHeadingThenWhatTheyShow) {
    // Readings that produce a danger class; with a negative rating Label13 would stay empty and
    // the check below would fail.
    SetInputs({"35", "10", "40", "20", "0"});
    window->btnCalc->click();
    // A braced list needs one element type, hence the casts to the common base TLabel.
    for (TLabel* display : {static_cast<TLabel*>(window->Label1),
                            static_cast<TLabel*>(window->Label13), window->Label15}) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(display);
        ASSERT_NE(shown, nullptr);
        // Without this, an empty display and an empty accessible value would agree and prove
        // nothing.
        EXPECT_FALSE(display->text().isEmpty()) << display->objectName().toStdString();
        EXPECT_EQ(shown->text(QAccessible::Value), display->text())
            << display->objectName().toStdString();
    }
}

TEST_F(AccessibilityTest, PressingTheLinkOpensTheSupportSite) {
    QAccessibleInterface* link = Interface(window.get(), "Image1");
    ASSERT_NE(link, nullptr);
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Compares the whole list, so press must be the only action offered.
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], std::string(SupportSiteAddress));
    // TabFocus is one bit of the policy; masking it leaves the picture free to take focus in other
    // ways.
    EXPECT_FALSE(window->Image1->focusPolicy() & Qt::TabFocus) << "still out of the tab order";
}

} // namespace
} // namespace veldra
