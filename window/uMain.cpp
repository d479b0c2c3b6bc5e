/*
 * Builds the calculator window in code and ties it to the calculation. The constructor creates the
 * controls, connects their clicks, and then hands the window itself to a CalculateAction as its
 * set of fields. A click on Calculate runs that action, which reaches the edits, captions, colours
 * and memo through the text, caption and colour methods near the end. The widgets themselves hold
 * the readings and results, so Clear just writes the starting values back into them. Click
 * handlers run inside one wrapper that turns a standard exception into an error box.
 */
#include "uMain.h"

#include "EmbeddedPictures.h"
#include "SupportSite.h"
#include "TooltipTimingStyle.h"
#include "WindowFonts.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

#include <array>
#include <cstddef>
#include <exception>

namespace veldra {

namespace {

constexpr int kClientWidth = 530;
constexpr int kClientHeight = 382;
constexpr auto kCaption = "Veldra Calculator V2.0 - Fire Danger Rating";

// The length is passed along because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One reading's caption, edit box and unit. The position in the table decides which members are
// filled: row 0 makes Label2, Edit1 and Label7.
struct InputRow {
    const char* captionName;
    int captionTop;
    const char* caption;
    const char* editName;
    int editTop;
    // Counts characters, not digits, so a decimal separator uses one up: a limit of 5 admits
    // "12.75" but not "112.75".
    int maxLength;
    // btnClearClick repeats these values as literals, so a change here must be made there too.
    const char* startText;
    const char* unitName;
    int unitTop;
    const char* unit;
};

// Caption labels at left 14, edit boxes at left 148 (65 x 21), unit labels
// at left 219.
constexpr std::array<InputRow, 5> kInputRows{{
    {"Label2", 35, "Dry Bulb Temperature:", "Edit1", 32, 2, "0", "Label7", 35, "C"},
    {"Label3", 69, "Relative Humidity:", "Edit2", 64, 3, "0", "Label8", 67, "%"},
    {"Label4", 101, "Wind Speed Average:", "Edit3", 96, 5, "0", "Label9", 100, "Kph"},
    {"Label5", 133, "No of Days Since Rain:", "Edit4", 128, 3, "10", "Label10", 132, "days"},
    {"Label6", 165, "Rainfall:", "Edit5", 160, 5, "1", "Label11", 165, "mm"},
}};
constexpr int kCaptionLeft = 14;
constexpr int kEditLeft = 148;
constexpr int kEditWidth = 65;
constexpr int kEditHeight = 21;
constexpr int kUnitLeft = 219;

// Right edges that the two display labels keep as their texts change.
constexpr int kLabel1Right = 357;
// Bevel1 ends at 289 + 232 = 521, so this text stops 7 pixels inside the frame and grows to the
// left.
constexpr int kLabel13Right = 514;

} // namespace

// CustomizeWindowHint drops the default title bar buttons, leaving just those listed: a system
// menu and a close button, with no minimise or maximise. The tooltip style is made in the
// initialiser list because CreateControls already uses it.
TfrmMain::TfrmMain(WarningBox& warnings, ErrorBox& errors, AddressOpener& opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      warnings_(warnings), errors_(errors), opener_(opener),
      tooltipStyle_(std::make_unique<TooltipTimingStyle>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);
    // Set before the children exist; the edits, buttons and memo get no font of their own and
    // inherit this one.
    setFont(WindowFont());
    CreateControls();
    ConnectHandlers();
    const QString separator = QLocale::system().decimalPoint();
    // Comes after CreateControls, since the action works through this window's control pointers.
    // The separator is read once, so a change of the system's regional settings does not reach an
    // open window.
    action_ = std::make_unique<CalculateAction>(*this, warnings_, separator.toStdString());
}

// Defined here, where the full style type is known; the class declaration has just a forward
// declaration of QProxyStyle, which a unique_ptr cannot delete.
TfrmMain::~TfrmMain() = default;

// Creation order is also stacking order among these siblings, so each frame is made before the
// controls that lie inside it. Moving a bevel below its contents would draw it over them.
void TfrmMain::CreateControls() {
    // One style object serves all the controls with tooltips. setStyle does not take ownership, so
    // the window keeps it in tooltipStyle_.
    auto withTooltip = [this](QWidget* control, const char* tooltip) {
        control->setToolTip(QString::fromLatin1(tooltip));
        control->setToolTipDuration(TooltipTimingStyle::kShowDurationMs);
        control->setStyle(tooltipStyle_.get());
    };
    auto bevel = [this](const char* name, int left, int top, int width, int height) {
        auto* frame = new TBevel(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(left, top, width, height);
        return frame;
    };
    // anchorX means the edge that the anchor names: 14 is the left edge of Label2, while 357 is
    // the right edge of Label1.
    auto label = [this](const char* name, TAnchoredLabel::Anchor anchor, const QFont& font,
                        const char* text, int anchorX, int top) {
        auto* caption = new TAnchoredLabel(anchor, this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setFont(font);
        caption->setText(QString::fromLatin1(text));
        caption->Place(anchorX, top);
        return caption;
    };
    using Anchor = TAnchoredLabel::Anchor;
    const QFont windowFont = WindowFont();
    const QFont headingFont = HeadingFont();
    const QFont displayFont = DisplayFont();

    Bevel1 = bevel("Bevel1", 289, 33, 232, 32);
    Bevel4 = bevel("Bevel4", 48, 240, 141, 131);
    Bevel3 = bevel("Bevel3", 288, 256, 233, 25);
    withTooltip(Bevel3, "Discomfort Index");

    Label1 = label("Label1", Anchor::Right, displayFont, "0", kLabel1Right, 35);
    withTooltip(Label1, "Danger Rating");
    // Addresses of the members, so that the loops can fill the named pointers. The order must
    // match kInputRows.
    std::array<TAnchoredLabel**, 5> captions{&Label2, &Label3, &Label4, &Label5, &Label6};
    std::array<TAnchoredLabel**, 5> units{&Label7, &Label8, &Label9, &Label10, &Label11};
    for (std::size_t row = 0; row < kInputRows.size(); ++row) {
        const InputRow& r = kInputRows[row];
        *captions[row] =
            label(r.captionName, Anchor::Left, windowFont, r.caption, kCaptionLeft, r.captionTop);
    }
    // A second loop, not part of the first, so that Label2 to Label6 all exist before Label7 and
    // the creation order follows the numbering.
    for (std::size_t row = 0; row < kInputRows.size(); ++row) {
        const InputRow& r = kInputRows[row];
        *units[row] = label(r.unitName, Anchor::Left, windowFont, r.unit, kUnitLeft, r.unitTop);
    }
    Label12 = label("Label12", Anchor::Left, headingFont, "Danger Rating:", 288, 16);
    Label13 = label("Label13", Anchor::Right, displayFont, "", kLabel13Right, 35);
    withTooltip(Label13, "Dnager rating colour code");

    Bevel2 = bevel("Bevel2", 289, 96, 232, 135);
    Label14 = label("Label14", Anchor::Left, headingFont, "Control Guide:", 291, 82);

    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setFont(headingFont);
    // Keeps text that looks like markup from being interpreted as rich text.
    Label15->setTextFormat(Qt::PlainText);
    Label15->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label15->setGeometry(294, 262, 219, 13);
    withTooltip(Label15, "Discomfort Index");

    Label16 = label("Label16", Anchor::Left, headingFont, "Discomfort Index:", 290, 240);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // One pixel inside Bevel4 on each side: the frame spans 48 to 189 across, the picture 49 to
    // 188.
    Image1->setGeometry(49, 241, 139, 129);
    // The picture stretched to the control, rendered from the 512 x 512
    // drawing when the assets are made (tools/render-assets.sh).
    Image1->SetPicture(embedded::kPicture.Image());
    Image1->setStatusTip(QStringLiteral("visit support website")); // a hint, never a tooltip

    std::array<TEdit**, 5> edits{&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (std::size_t row = 0; row < kInputRows.size(); ++row) {
        const InputRow& r = kInputRows[row];
        auto* edit = new TEdit(this);
        edit->setObjectName(QString::fromLatin1(r.editName));
        edit->setGeometry(kEditLeft, r.editTop, kEditWidth, kEditHeight);
        edit->setMaxLength(r.maxLength);
        edit->setText(QString::fromLatin1(r.startText));
        *edits[row] = edit;
    }

    auto button = [this](const char* name, const char* caption, int left, int top, int width) {
        auto* push = new TButton(this);
        push->setObjectName(QString::fromLatin1(name));
        push->setText(QString::fromLatin1(caption));
        push->setGeometry(left, top, width, 25);
        // With the focus on such a button, Enter presses that button instead of the dialog's
        // default one.
        push->setAutoDefault(true);
        return push;
    };
    btnCalc = button("btnCalc", "Calculate Rating", 130, 200, 113);
    // Enter in an edit box therefore calculates.
    btnCalc->setDefault(true);
    withTooltip(btnCalc, "Calculate the Danger Rating");
    btnClear = button("btnClear", "Clear Values", 14, 200, 89);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(296, 101, 217, 124);
    withTooltip(Memo1, "Action that should be taken");

    btnClose = button("btnClose", "&Close", 430, 345, 83);
    btnClose->setIcon(QIcon(QPixmap::fromImage(embedded::kCloseGlyph.Image())));
    btnClose->setIconSize(QSize(16, 16));

    // Tab order: the five edits, Calculate, Clear, Close, and round again.
    QWidget::setTabOrder(Edit1, Edit2);
    // Each call puts its second control right after its first, so the calls have to follow the
    // chain from start to end. The memo stands between Clear and Close.
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit4);
    QWidget::setTabOrder(Edit4, Edit5);
    QWidget::setTabOrder(Edit5, btnCalc);
    QWidget::setTabOrder(btnCalc, btnClear);
    QWidget::setTabOrder(btnClear, Memo1);
    QWidget::setTabOrder(Memo1, btnClose);
    Edit1->setFocus(Qt::OtherFocusReason);
}

// Each click goes through RunHandler, because Qt does not support exceptions that leave a slot and
// pass through its signal code.
void TfrmMain::ConnectHandlers() {
    connect(btnCalc, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnCalcClick(btnCalc); }); });
    connect(btnClear, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnClearClick(btnClear); }); });
    connect(btnClose, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnCloseClick(btnClose); }); });
    connect(Image1, &TImage::clicked, this,
            [this] { RunHandler([this] { Image1Click(Image1); }); });
}

// Shows the message of a std::exception and returns to the event loop; anything else thrown passes
// through. Changes the handler made before it threw stay on the controls.
void TfrmMain::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        errors_.ShowError(error.what());
    }
}

void TfrmMain::btnCalcClick(QObject* /*Sender*/) {
    action_->Run();
}

void TfrmMain::ShowDiscomfortIndex() {
    action_->ShowDiscomfortIndex();
}

// Puts back the starting texts and empties the results without running a calculation.
void TfrmMain::btnClearClick(QObject* /*Sender*/) {
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("10"));
    Edit5->setText(QStringLiteral("1"));
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll(); // also when it had the focus already
    // The colour lives in the label's palette, not its text, so without this the "0" would keep
    // the colour of the last rating.
    SetLabel1Colour(kBlack);
    SetLabel13Colour(kBlack);
    Label13->SetCaption(QString());
    Label1->SetCaption(QStringLiteral("0"));
    Memo1->clear();
    Label15->clear();
}

// Takes the same route as the title bar's close button, through a close event.
void TfrmMain::btnCloseClick(QObject* /*Sender*/) {
    close();
}

void TfrmMain::Image1Click(QObject* /*Sender*/) {
    opener_.Open(SupportSiteAddress);
}

// Receives the keys that the focused control left unhandled. Escape is swallowed because QDialog
// would otherwise reject and close the window.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // there is no cancel button
        return;
    }
    // Shift is left out of the mask, so Shift+C counts as plain C, while Ctrl+C does not.
    const auto chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_C && chord == Qt::NoModifier &&
        qobject_cast<QPushButton*>(focusWidget()) != nullptr) {
        // On a button the access key works without Alt.
        event->accept();
        // Emits clicked as a mouse press would, so closing still passes through RunHandler.
        btnClose->click();
        return;
    }
    // QDialog's own handling is what makes Enter press the default button.
    QDialog::keyPressEvent(event);
}

TEdit* TfrmMain::EditFor(InputField field) const {
    switch (field) {
    case InputField::Edit1:
        return Edit1;
    case InputField::Edit2:
        return Edit2;
    case InputField::Edit3:
        return Edit3;
    case InputField::Edit4:
        return Edit4;
    case InputField::Edit5:
        return Edit5;
    }
    // Reached just for a value outside the five enumerators.
    return Edit1;
}

// Returns the text as typed, in UTF-8 and unchecked; an empty box gives an empty string.
std::string TfrmMain::Text(InputField field) const {
    return EditFor(field)->text().toStdString();
}

void TfrmMain::SetText(InputField field, std::string_view text) {
    EditFor(field)->setText(FromUtf8(text));
}

namespace {

// Changes a copy of the control's palette and sets it back, leaving its other colours alone.
// Without a colour group, setColor covers the active, inactive and disabled states together.
void SetFontColour(QWidget* control, Rgb colour) {
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    control->setPalette(colours);
}

} // namespace

void TfrmMain::SetLabel1Caption(std::string_view caption) {
    Label1->SetCaption(FromUtf8(caption));
}

void TfrmMain::SetLabel1Colour(Rgb colour) {
    SetFontColour(Label1, colour);
}

void TfrmMain::SetLabel13Caption(std::string_view caption) {
    Label13->SetCaption(FromUtf8(caption));
}

void TfrmMain::SetLabel13Colour(Rgb colour) {
    SetFontColour(Label13, colour);
}

// Has to come before a new guide is appended, or the lines would follow the old ones.
void TfrmMain::ClearMemo1() {
    Memo1->clear();
}

// Starts a new paragraph itself, so the line needs no line break at its end.
void TfrmMain::AppendMemo1Line(std::string_view line) {
    Memo1->appendPlainText(FromUtf8(line));
}

// Label15 has a fixed box and no word wrap, so text wider than its 219 pixels is cut off.
void TfrmMain::SetLabel15Caption(std::string_view caption) {
    Label15->setText(FromUtf8(caption));
}

} // namespace veldra
