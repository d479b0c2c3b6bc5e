/*
 * Checks the shown Qt window against fixed expectations: its frame, the order, place, text and
 * fonts of its controls, its tooltips and its pictures. The LayoutTest cases get a fresh, active
 * window from the fixture; two of them also fill in the inputs and click Calculate to see how
 * labels and memo hold real results. Control positions are compared exactly, but text sizes only
 * as bounds measured from the font in use, since installed fonts differ between machines. The last
 * two tests do without the fixture: one compares built-in pictures with the resources folder, the
 * other resolves font family names.
 */
#include "tests/window/qt/WindowFixture.h"

#include "platform/qt/WindowsFontSubstitutes.h"
#include "window/qt/ApplicationIcon.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QToolTip>

namespace veldra {
namespace {

using LayoutTest = WindowTest;

// Pictures in one pixel format, so that they compare by what they show.
QImage Pixels(const QImage& image) {
    // Premultiplying also zeroes the colour of fully transparent pixels, so a difference nobody
    // could see does not make two pictures unequal.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
QImage Pixels(const QPixmap& pixmap) {
    return Pixels(pixmap.toImage());
}

TEST_F(LayoutTest, FixedSizeDialogWithCloseBoxOnly) {
    EXPECT_EQ(window->size(), QSize(530, 382));
    // Equal minimum and maximum sizes leave the user nothing to drag, whatever the window flags
    // say.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Only the start of the title is fixed; what follows the trailing space is free to change.
    EXPECT_TRUE(window->windowTitle().startsWith("Veldra Calculator V2.0 "));
}

TEST_F(LayoutTest, ControlsAreCreatedInDeclarationOrder) {
    // Qt lists children in the order they were added and moves a widget within that list when it
    // is raised or lowered. The comparison therefore pins the stacking order too: a later name is
    // drawn over an earlier one where they overlap.
    const QStringList expected{"Bevel1",  "Bevel4",  "Bevel3",  "Label1",   "Label2", "Label3",
                               "Label4",  "Label5",  "Label6",  "Label7",   "Label8", "Label9",
                               "Label10", "Label11", "Label12", "Label13",  "Bevel2", "Label14",
                               "Label15", "Label16", "Image1",  "Edit1",    "Edit2",  "Edit3",
                               "Edit4",   "Edit5",   "btnCalc", "btnClear", "Memo1",  "btnClose"};
    QStringList created;
    for (QObject* child : window->children()) {
        // Children that are not widgets, and widgets without an object name, are passed over, so
        // helper objects do not upset the expected list.
        if (child->isWidgetType() && !child->objectName().isEmpty()) {
            created << child->objectName();
        }
    }
    EXPECT_EQ(created, expected);
}

struct FixedControl {
    const char* name;
    QRect geometry;
    QString text;
    QString tooltip;
};

// Tries each kind of control that carries text in turn. A control of no listed kind gives an empty
// string, the same as an empty one, so a table row can use "" for both.
QString TextOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        return memo->toPlainText();
    }
    return {};
}

TEST_F(LayoutTest, FixedSizeControlsTakeTheirPlaceTextAndTooltip) {
    // Some rows nest and have to move together. Image1 sits one pixel inside Bevel4 on each side:
    // 48 + 1 = 49 on the left, and 141 - 2 = 139 wide. Memo1 lies within Bevel2 and Label15 within
    // Bevel3.
    const FixedControl controls[] = {
        {"Edit1", {148, 32, 65, 21}, "0", ""},
        {"Edit2", {148, 64, 65, 21}, "0", ""},
        {"Edit3", {148, 96, 65, 21}, "0", ""},
        {"Edit4", {148, 128, 65, 21}, "10", ""},
        {"Edit5", {148, 160, 65, 21}, "1", ""},
        {"btnClear", {14, 200, 89, 25}, "Clear Values", ""},
        {"btnCalc", {130, 200, 113, 25}, "Calculate Rating", "Calculate the Danger Rating"},
        {"btnClose", {430, 345, 83, 25}, "&Close", ""},
        {"Bevel1", {289, 33, 232, 32}, "", ""},
        {"Bevel2", {289, 96, 232, 135}, "", ""},
        {"Bevel3", {288, 256, 233, 25}, "", "Discomfort Index"},
        {"Bevel4", {48, 240, 141, 131}, "", ""},
        {"Memo1", {296, 101, 217, 124}, "", "Action that should be taken"},
        {"Label15", {294, 262, 219, 13}, "", "Discomfort Index"},
        {"Image1", {49, 241, 139, 129}, "", ""},
    };
    for (const FixedControl& c : controls) {
        auto* control = window->findChild<QWidget*>(c.name);
        // A missing control ends the test here, before the null pointer is used below; the rows
        // after it are then not checked.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        EXPECT_EQ(TextOf(control), c.text) << c.name;
        EXPECT_EQ(control->toolTip(), c.tooltip) << c.name;
    }
}

// A label whose width follows its text, so only one edge and the top can be given as fixed
// numbers. The size is checked against the label's own font instead.
struct AutoSizedLabel {
    const char* name;
    int left; // for right-aligned labels: the right edge
    int top;
    QString text;
    QString tooltip;
    bool rightAligned;
};

TEST_F(LayoutTest, AutoSizedLabelsFitTheirTextAtTheirAnchor) {
    const AutoSizedLabel labels[] = {
        {"Label2", 14, 35, "Dry Bulb Temperature:", "", false},
        {"Label3", 14, 69, "Relative Humidity:", "", false},
        {"Label4", 14, 101, "Wind Speed Average:", "", false},
        {"Label5", 14, 133, "No of Days Since Rain:", "", false},
        {"Label6", 14, 165, "Rainfall:", "", false},
        {"Label7", 219, 35, "C", "", false},
        {"Label8", 219, 67, "%", "", false},
        {"Label9", 219, 100, "Kph", "", false},
        {"Label10", 219, 132, "days", "", false},
        {"Label11", 219, 165, "mm", "", false},
        {"Label12", 288, 16, "Danger Rating:", "", false},
        {"Label14", 291, 82, "Control Guide:", "", false},
        {"Label16", 290, 240, "Discomfort Index:", "", false},
        {"Label1", 357, 35, "0", "Danger Rating", true},
        {"Label13", 514, 35, "", "Dnager rating colour code", true},
    };
    for (const AutoSizedLabel& l : labels) {
        auto* label = window->findChild<QLabel*>(l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.text) << l.name;
        EXPECT_EQ(label->toolTip(), l.tooltip) << l.name;
        EXPECT_EQ(label->y(), l.top) << l.name;
        // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge
        // itself. A label 8 pixels wide ending at 357 has x 349 and right() 356, and 356 + 1
        // matches the table.
        EXPECT_EQ(l.rightAligned ? label->geometry().right() + 1 : label->x(), l.left) << l.name;
        const QFontMetrics metrics(label->font());
        // An empty label is measured as if it held one space, so Label13 must keep at least that
        // width and a full line's height before there is a result to show.
        const QString shown = l.text.isEmpty() ? QStringLiteral(" ") : l.text;
        EXPECT_GE(label->width(), metrics.horizontalAdvance(shown)) << l.name << " is clipped";
        EXPECT_GE(label->height(), metrics.height()) << l.name << " is clipped";
    }
}

TEST_F(LayoutTest, FontsAreRequestedAtTheirPixelHeights) {
    // Each font draws with the face the system's own substitution would
    // give for the family the window asks for.
    const QString windowFace = QFontInfo(QFont(QStringLiteral("Tahoma"))).family();
    const QString headingFace = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family();
    EXPECT_EQ(QFontInfo(window->font()).family(), windowFace);
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(window->Edit1->font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(window->Label1->font()).family(), headingFace);
    for (QWidget* heading :
         {static_cast<QWidget*>(window->Label12), static_cast<QWidget*>(window->Label15)}) {
        EXPECT_EQ(QFontInfo(heading->font()).family(), headingFace);
        EXPECT_EQ(heading->font().pixelSize(), 11);
        EXPECT_TRUE(heading->font().bold());
    }
    EXPECT_EQ(window->Label1->font().pixelSize(), 24);
    EXPECT_TRUE(window->Label13->font().bold());
}

TEST_F(LayoutTest, LongestTextsFitWithTheSubstitutedFonts) {
    // Whatever font the system substitutes, the fixed-size discomfort
    // display must hold its longest possible text, and the memo the
    // longest guide without scrolling.
    const QFontMetrics heading(window->Label15->font());
    EXPECT_LE(heading.horizontalAdvance("112 - Extremely Dangerous"), window->Label15->width());
    EXPECT_LE(heading.horizontalAdvance("60 - Extremely Uncomfortable"), window->Label15->width());
    // One pixel of excess is allowed: with the label 13 pixels high, a font up to 14 pixels high
    // passes.
    EXPECT_LE(heading.height(), window->Label15->height() + 1);

    SetInputs({"35", "10", "30", "10", "1"});
    window->btnCalc->click();
    // A plain text document gives its height in lines, not pixels, wrapped lines included, which
    // is why it is multiplied by the line spacing below. In a viewport 124 pixels high with a
    // spacing of 13, nine lines (117) fit and ten (130) do not.
    const QSizeF document = window->Memo1->document()->size();
    const QFontMetrics memoFont(window->Memo1->font());
    EXPECT_LE(document.height() * memoFont.lineSpacing(), window->Memo1->viewport()->height())
        << "the Red guide needs " << document.height() << " lines";
}

TEST_F(LayoutTest, DisplayLabelsKeepTheirRightEdge) {
    SetInputs({"70", "0", "200", "10", "1"});
    window->btnCalc->click();
    EXPECT_EQ(window->Label1->text(), "143");
    EXPECT_EQ(window->Label1->geometry().right() + 1, 357);
    // The right edge stays at 357, so an x below 342 means the label has become more than 357 -
    // 342 = 15 pixels wide.
    EXPECT_LT(window->Label1->x(), 342) << "a three-digit rating grows to the left";
    EXPECT_EQ(window->Label13->text(), "Red");
    EXPECT_EQ(window->Label13->geometry().right() + 1, 514);

    // A second calculation replaces texts already shown, so the right edges must hold when a label
    // changes from one result to another, not only when it is first filled.
    SetInputs({"25", "40", "10", "10", "1"});
    window->btnCalc->click();
    EXPECT_EQ(window->Label13->text(), "Yellow");
    EXPECT_EQ(window->Label13->geometry().right() + 1, 514);
    EXPECT_EQ(window->Label1->geometry().right() + 1, 357);
}

TEST_F(LayoutTest, MemoIsReadOnlyBorderlessAndNeverTabbedTo) {
    TMemo* memo = window->Memo1;
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    // With both scroll bars off, nothing would tell the user that a guide runs past the memo, so
    // the longest one has to fit, as LongestTextsFitWithTheSubstitutedFonts checks.
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // A click can still focus the memo, for selecting and copying text, but Tab skips it.
    EXPECT_EQ(memo->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(memo->palette().color(QPalette::Base), window->palette().color(QPalette::Button));
}

TEST_F(LayoutTest, PictureIsStretchedUnderAPointingHand) {
    EXPECT_EQ(window->Image1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window->Image1->Picture().size(), QSize(139, 129));
    // The drawing it is rendered from: 512 x 512, 8-bit RGB, no alpha.
    const QImage drawing(QStringLiteral(VELDRA_SOURCE_DIR "/resources/picture.png"));
    EXPECT_EQ(drawing.size(), QSize(512, 512));
    EXPECT_FALSE(drawing.hasAlphaChannel());
    EXPECT_TRUE(window->Image1->toolTip().isEmpty());
    const QImage shown = window->Image1->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(139, 129));
    // The picture's blue background reaches every corner: stretched, not fitted.
    for (QPoint corner : {QPoint(1, 1), QPoint(137, 1), QPoint(1, 127), QPoint(137, 127)}) {
        const QColor colour = shown.pixelColor(corner);
        EXPECT_GT(colour.blue(), colour.red()) << corner.x() << "," << corner.y();
    }
}

TEST_F(LayoutTest, TooltipsWakeAfterHalfASecondAndSleepAfterTwoAndAHalf) {
    for (QWidget* control :
         {static_cast<QWidget*>(window->Label1), static_cast<QWidget*>(window->Label13),
          static_cast<QWidget*>(window->Label15), static_cast<QWidget*>(window->Bevel3),
          static_cast<QWidget*>(window->btnCalc), static_cast<QWidget*>(window->Memo1)}) {
        const std::string name = control->objectName().toStdString();
        EXPECT_FALSE(control->toolTip().isEmpty()) << name;
        EXPECT_EQ(control->toolTipDuration(), 2500) << name;
        // The wake-up delay is not a widget property but a hint of the style, in milliseconds, so
        // it is asked of the style this control uses, with the control passed along.
        EXPECT_EQ(control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, control),
                  500)
            << name;
    }
    EXPECT_TRUE(window->toolTip().isEmpty()) << "the window itself shows none";
}

TEST_F(LayoutTest, CloseButtonCarriesItsGlyph) {
    EXPECT_EQ(window->btnClose->iconSize(), QSize(16, 16));
    EXPECT_TRUE(Pixels(window->btnClose->icon().pixmap(16, 16)) ==
                Pixels(QImage(QStringLiteral(VELDRA_SOURCE_DIR "/resources/close-glyph.png"))));
    EXPECT_TRUE(window->btnCalc->isDefault());
}

TEST(ShippedPictures, WindowShowsThePicturesOfTheResourcesFolder) {
    // The program carries its pictures as ready pixels made at build time;
    // they must be the very pictures of resources/.
    const QString resources = QStringLiteral(VELDRA_SOURCE_DIR "/resources/");
    RecordingWarningBox warnings;
    RecordingErrors errors;
    RecordingOpener opener;
    // The window is given the three recorders above, which are declared first so that they outlive
    // it. It is never shown, as only its picture is read.
    TfrmMain window(warnings, errors, opener);
    EXPECT_TRUE(Pixels(window.Image1->Picture()) ==
                Pixels(QImage(resources + QStringLiteral("picture-139x129.png"))));

    const QIcon icon = ApplicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // The whole list is compared, so a missing, extra or reordered size fails as well.
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    for (const QSize& size : sizes) {
        // The width picks the file: 32 x 32 is compared with icons/veldra-calculator-32.png. A
        // file that cannot be read gives a null image, which equals no real picture.
        const QString file =
            resources + QStringLiteral("icons/veldra-calculator-%1.png").arg(size.width());
        EXPECT_TRUE(Pixels(icon.pixmap(size)) == Pixels(QImage(file))) << file.toStdString();
    }
}

TEST(WindowsFontSubstitutes, AskForTheInstalledFamilyOrItsInstalledStandIn) {
    const QStringList installed = QFontDatabase::families();
    // DejaVu Sans is the one family this test needs installed; without it the checks below would
    // mean nothing, so the test stops.
    ASSERT_TRUE(installed.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(InstalledFamilyOrSubstitute(QStringLiteral("DejaVu Sans")), "DejaVu Sans");
    EXPECT_EQ(InstalledFamilyOrSubstitute(QStringLiteral("dejavu sans")), "DejaVu Sans")
        << "family names match whatever their case";

    // The first installed stand-in, past one that is not installed.
    QFont::insertSubstitutions(
        QStringLiteral("Veldra Test Face"),
        {QStringLiteral("Veldra Missing Face"), QStringLiteral("DejaVu Sans")});
    EXPECT_EQ(InstalledFamilyOrSubstitute(QStringLiteral("Veldra Test Face")), "DejaVu Sans");
    // Qt keeps substitutions for the whole process, so each made-up entry is removed again before
    // it can reach other tests.
    QFont::removeSubstitutions(QStringLiteral("Veldra Test Face"));

    // Nothing installed to stand in: the family as asked, for the system
    // to substitute.
    QFont::insertSubstitution(QStringLiteral("Veldra Lone Face"),
                              QStringLiteral("Veldra Missing Face"));
    EXPECT_EQ(InstalledFamilyOrSubstitute(QStringLiteral("Veldra Lone Face")), "Veldra Lone Face");
    QFont::removeSubstitutions(QStringLiteral("Veldra Lone Face"));
    EXPECT_EQ(InstalledFamilyOrSubstitute(QStringLiteral("Veldra Missing Face")),
              "Veldra Missing Face");

    if (installed.contains(QStringLiteral("Tahoma")) &&
        !installed.contains(QStringLiteral("MS Sans Serif"))) {
        EXPECT_EQ(InstalledFamilyOrSubstitute(QStringLiteral("MS Sans Serif")), "Tahoma");
    }
}

} // namespace
} // namespace veldra
