/*
 * Drives the window's buttons and its picture with simulated mouse input and checks everything the
 * user would see: captions, colours, guide lines, focus and selection. Warnings, errors and opened
 * addresses land in recorders instead of modal boxes or a browser, so a test can compare them as
 * lists and never blocks. Several tests calculate first, so that a later step that should clear or
 * keep the results has something to act on.
 */
#include "engine/DangerClass.h"
#include "tests/window/qt/WindowFixture.h"

namespace veldra {
namespace {

using ActionsTest = WindowTest;

const QColor kDarkGreen(0, 128, 0);
const QColor kBlackColour(0, 0, 0);

// The start values are 0, 0, 0, 10 and 1; their index of about 32.41 rounds to 32, which is Green.
TEST_F(ActionsTest, CalculateWithTheStartValues) {
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    EXPECT_EQ(window->Label1->text(), "32");
    EXPECT_EQ(FontColour(window->Label1), kDarkGreen);
    EXPECT_EQ(window->Label13->text(), "Green");
    EXPECT_EQ(FontColour(window->Label13), kDarkGreen);
    // Pointer and size are passed together because a view need not end in a terminator. Comparing
    // whole lists also proves that Green shows exactly one line.
    EXPECT_EQ(window->Memo1->Lines(),
              QStringList{QString::fromLatin1(GuideLines(DangerClass::Green)[0].data(),
                                              GuideLines(DangerClass::Green)[0].size())});
    EXPECT_EQ(window->Label15->text(), "-4 - Comfortable");
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(ActionsTest, OrangeShowsTwoGuideLinesInPureRed) {
    SetInputs({"30", "20", "20", "10", "1"});
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    EXPECT_EQ(window->Label1->text(), "70");
    EXPECT_EQ(window->Label13->text(), "Orange");
    EXPECT_EQ(FontColour(window->Label13), QColor(255, 0, 0));
    // Asserted, not merely expected, because the next check indexes the second line.
    ASSERT_EQ(window->Memo1->Lines().size(), 2);
    EXPECT_TRUE(window->Memo1->Lines()[1].startsWith(' '));
    EXPECT_EQ(window->Label15->text(), "32 - Very Uncomfortable");
}

TEST_F(ActionsTest, WarningLeavesEverythingAsItWas) {
    // A first calculation fills the displays, so that "unchanged" differs from "empty" in the
    // checks below.
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    SetInputs({"0", "101", "", "0", "0"});
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    // The wind field is empty as well, but the humidity is refused first, so this warning is the
    // only one recorded.
    ASSERT_EQ(warnings.shown, std::vector<std::string>{"Please enter a valid humidity value."});
    EXPECT_EQ(window->Edit3->text(), "");
    // Days and rainfall stay at 0: a warning must come before any default is written into the
    // fields.
    EXPECT_EQ(window->Edit4->text(), "0");
    EXPECT_EQ(window->Edit5->text(), "0");
    EXPECT_EQ(window->Label1->text(), "32");
    EXPECT_EQ(window->Label13->text(), "Green");
    EXPECT_EQ(window->Memo1->Lines().size(), 1);
    EXPECT_EQ(window->Label15->text(), "-4 - Comfortable");
}

TEST_F(ActionsTest, ConversionErrorShowsTheErrorBoxAndTheWindowCarriesOn) {
    window->Edit2->clear();
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    // The recorder keeps the text as the error box would show it, which ends in a full stop that
    // the rater's own error text lacks.
    EXPECT_EQ(errors.shown, std::vector<std::string>{"'' is not a valid floating point value."});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Label1->text(), "0");
    EXPECT_TRUE(window->Label15->text().isEmpty());

    window->Edit2->setText("0");
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    EXPECT_EQ(window->Label1->text(), "32") << "the next calculation works";
}

TEST_F(ActionsTest, OverflowIsReportedAfterTheSubstitutions) {
    // 1e400 reads as a number but is too large for a double, so it fails when stored and not when
    // converted.
    SetInputs({"0", "0", "0", "0", "1e400"});
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    EXPECT_EQ(errors.shown, std::vector<std::string>{"Floating point overflow."});
    // The default for 0 days was written before the rainfall overflowed, and the failure does not
    // take it back.
    EXPECT_EQ(window->Edit4->text(), "10");
}

TEST_F(ActionsTest, NegativeRatingShowsNoClass) {
    // Red comes first so that there are a class, a colour and guide lines for the negative rating
    // to remove.
    SetInputs({"35", "10", "30", "10", "1"});
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    ASSERT_EQ(window->Label13->text(), "Red");
    SetInputs({"0", "100", "0", "10", "1"});
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    EXPECT_EQ(window->Label1->text(), "-7");
    EXPECT_EQ(FontColour(window->Label1), kBlackColour);
    EXPECT_EQ(window->Label13->text(), "");
    EXPECT_TRUE(window->Memo1->Lines().isEmpty());
    EXPECT_EQ(window->Label15->text(), "-4 - Comfortable");
}

TEST_F(ActionsTest, ClearAfterACalculationRestoresTheStartValues) {
    SetInputs({"35", "10", "30", "3", "40"});
    QTest::mouseClick(window->btnCalc, Qt::LeftButton);
    ASSERT_EQ(window->Label1->text(), "34");
    // Set directly, since typing would refuse letters. Clear must replace the text without trying
    // to convert it, so no error may be recorded.
    window->Edit2->setText("abc");
    QTest::mouseClick(window->btnClear, Qt::LeftButton);

    EXPECT_EQ(window->Edit1->text(), "0");
    EXPECT_EQ(window->Edit2->text(), "0");
    EXPECT_EQ(window->Edit3->text(), "0");
    EXPECT_EQ(window->Edit4->text(), "10");
    EXPECT_EQ(window->Edit5->text(), "1");
    EXPECT_EQ(window->Label1->text(), "0");
    EXPECT_EQ(FontColour(window->Label1), kBlackColour);
    EXPECT_EQ(FontColour(window->Label13), kBlackColour);
    EXPECT_EQ(window->Label13->text(), "");
    // QRect's right() is the last column inside the rectangle, so one is added to get the edge.
    // The emptied label must still end at 514.
    EXPECT_EQ(window->Label13->geometry().right() + 1, 514);
    EXPECT_TRUE(window->Memo1->Lines().isEmpty());
    EXPECT_EQ(window->Label15->text(), "");
    EXPECT_EQ(Focused(), window->Edit1);
    EXPECT_EQ(window->Edit1->selectedText(), "0");
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_TRUE(errors.shown.empty());

    Type("7");
    EXPECT_EQ(window->Edit1->text(), "7") << "typing replaces the selected 0";
}

TEST_F(ActionsTest, ClearRightAfterStartOnlyBlackensAndRefocuses) {
    // Moves the focus away from Edit1; otherwise its return there would prove nothing.
    window->btnCalc->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(window->btnClear, Qt::LeftButton);
    EXPECT_EQ(window->Label1->text(), "0");
    EXPECT_EQ(FontColour(window->Label1), kBlackColour);
    EXPECT_EQ(Focused(), window->Edit1);
    EXPECT_EQ(window->Edit1->selectedText(), "0");
}

TEST_F(ActionsTest, CloseButtonEndsTheWindow) {
    // None of these texts would convert, so an attempt to read the fields on closing would show up
    // as an error.
    SetInputs({"", "x", "", "", ""});
    QTest::mouseClick(window->btnClose, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(ActionsTest, EachClickOnThePictureSendsOneRequest) {
    // Mouse input goes through the window system, which turns a quick
    // second press into press + double-click as on a real desktop.
    QWindow* handle = window->windowHandle();
    // Events are sent to the window handle, so points within the picture are mapped to window
    // coordinates first. The expected counts below add up over the whole test.
    const QPoint inside = window->Image1->mapTo(window.get(), QPoint(70, 60));
    const QPoint corner = window->Image1->mapTo(window.get(), QPoint(5, 5));
    const QPoint outside = window->Image1->mapTo(window.get(), QPoint(200, 60));

    QTest::mouseClick(handle, Qt::LeftButton, {}, inside);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], std::string(SupportSiteAddress));

    QTest::mouseClick(handle, Qt::LeftButton, {}, corner);
    EXPECT_EQ(opener.opened.size(), 2u) << "two separate clicks, two requests";

    // Press and release are sent apart so that the button goes down on the picture and comes up
    // beside it; the count must stay at 2.
    QTest::mousePress(handle, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, outside);
    EXPECT_EQ(opener.opened.size(), 2u) << "released outside the picture";

    // The second press of a double click must not send a request of its own, so the count goes
    // from 2 to 3 and not to 4.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, inside);
    EXPECT_EQ(opener.opened.size(), 3u) << "a double click is one click";

    QTest::mouseClick(handle, Qt::RightButton, {}, inside);
    EXPECT_EQ(opener.opened.size(), 3u) << "right button";
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace veldra
