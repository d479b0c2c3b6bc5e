/*
 * Builds a fixed-size dialog from the layout table and connects its buttons and picture to their
 * handlers. The constructor creates the controls, binds them to named members, connects the clicks
 * and last makes the action that btnCalc runs. The array controls_, indexed by control id, is
 * shared by the tab order, the access keys and the input boxes. The calculating action and
 * ClearValues are both handed the window itself, whose text, caption, colour and guide methods
 * read and change what it shows.
 */
#include "window/qt/uMain.h"

#include "window/ClearValues.h"
#include "window/ControlMembers.h"
#include "window/HandlerGuard.h"
#include "window/SupportSite.h"
#include "window/WindowLayout.h"
#include "window/qt/EmbeddedPictures.h"
#include "window/qt/TooltipTimingStyle.h"
#include "window/qt/WindowFonts.h"
#include "window/qt/controls/ControlAccessibility.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

#include <array>
#include <cstddef>
#include <exception>

namespace veldra {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The order counts: tooltipStyle_ is made in the initialiser list because CreateControl hands it
// to controls, and ConnectHandlers uses the members that CreateControls binds.
TfrmMain::TfrmMain(WarningBox& warnings, ErrorBox& errors, AddressOpener& opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      warnings_(warnings), errors_(errors), opener_(opener),
      tooltipStyle_(std::make_unique<TooltipTimingStyle>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(FromUtf8(layout::kCaption));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setSizeGripEnabled(false);
    setFont(WindowFont());
    // Comes before the controls because Qt keeps the accessible interface it first makes for a
    // widget; a label made earlier could keep the default one.
    InstallControlAccessibility();
    CreateControls();
    ConnectHandlers();
    // Read once for each window, so a later change of the system's locale does not reach the
    // action.
    const QString separator = QLocale::system().decimalPoint();
    action_ = std::make_unique<CalculateAction>(*this, warnings_, separator.toStdString());
}

TfrmMain::~TfrmMain() = default;

// Makes the widget for one layout entry as a child of the window, which owns it. The switch does
// what differs by kind; the steps after it apply to every kind and need a widget, so a new kind
// needs its own case here.
QWidget* TfrmMain::CreateControl(const layout::ControlEntry& entry) {
    using layout::ControlKind;
    const layout::Bounds& at = entry.bounds;
    QWidget* control = nullptr;
    switch (entry.kind) {
    case ControlKind::Bevel:
        control = new TBevel(this);
        control->setGeometry(at.left, at.top, at.width, at.height);
        break;
    case ControlKind::Label:
        if (entry.sizing == layout::LabelSizing::Fixed) {
            auto* label = new TLabel(this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFont(FontFor(entry.font));
            label->setText(FromUtf8(entry.text));
            label->setGeometry(at.left, at.top, at.width, at.height);
            control = label;
        } else {
            const bool right = entry.sizing == layout::LabelSizing::AutoSizeRightAligned;
            auto* label = new TAnchoredLabel(
                right ? TAnchoredLabel::Anchor::Right : TAnchoredLabel::Anchor::Left, this);
            label->setFont(FontFor(entry.font));
            label->setText(FromUtf8(entry.text));
            // Comes after the font and the text, since Place measures both to size the label. A
            // right-aligned label is anchored at the right edge of its bounds, so its text grows
            // to the left.
            label->Place(right ? at.Right() : at.left, at.top);
            control = label;
        }
        break;
    case ControlKind::Image: {
        auto* image = new TImage(this);
        // The size has to be set before SetPicture, which scales the picture to the control's size
        // at that moment.
        image->setGeometry(at.left, at.top, at.width, at.height);
        // The picture stretched to the control, rendered from its drawing
        // when the assets are made (tools/render-assets.sh), at 100 % and at
        // twice the size for scaled screens.
        image->SetPicture(embedded::kPicture.Image(), embedded::kPicture2x.Image());
        image->setStatusTip(QStringLiteral("visit support website")); // a hint, never a tooltip
        control = image;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new TEdit(this);
        edit->setGeometry(at.left, at.top, at.width, at.height);
        edit->setMaxLength(entry.maxLength);
        edit->setText(FromUtf8(entry.text));
        control = edit;
        break;
    }
    case ControlKind::Button: {
        auto* push = new TButton(this);
        push->setText(FromUtf8(entry.text));
        push->setGeometry(at.left, at.top, at.width, at.height);
        // With this on, a button that has the focus takes Enter itself; otherwise Enter goes to
        // the one marked as default below.
        push->setAutoDefault(true);
        push->setDefault(entry.id == layout::kDefaultButton);
        control = push;
        break;
    }
    case ControlKind::Memo:
        control = new TMemo(this);
        control->setGeometry(at.left, at.top, at.width, at.height);
        break;
    }
    control->setObjectName(FromUtf8(entry.name));
    if (entry.tab.passedBy) {
        control->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
    }
    // For a TLabel a name does more than add a description: the shown text is then reported as its
    // value instead of its name.
    if (!entry.accessibleName.empty()) {
        control->setAccessibleName(FromUtf8(entry.accessibleName));
    }
    if (!entry.accessibleDescription.empty()) {
        control->setAccessibleDescription(FromUtf8(entry.accessibleDescription));
    }
    if (!entry.tooltip.empty()) {
        control->setToolTip(FromUtf8(entry.tooltip));
        control->setToolTipDuration(layout::kTooltipShowDurationMs);
        // setStyle does not take ownership, so tooltipStyle_ keeps the one style object that these
        // controls share.
        control->setStyle(tooltipStyle_.get());
    }
    return control;
}

void TfrmMain::CreateControls() {
    for (const layout::ControlEntry& entry : layout::kControls) {
        // The id's number is the slot, so the order of entries in the table does not matter here,
        // but controls_ must have room for the highest id.
        controls_[static_cast<std::size_t>(entry.id)] = CreateControl(entry);
    }
    // Hands each named member the widget stored under its id. The static_cast checks nothing at
    // run time: a member's type must match the class CreateControl chose for that entry's kind and
    // sizing.
    BindControlMembers(*this, [this]<typename Control>(Control*& member, layout::ControlId id) {
        member = static_cast<Control*>(controls_[static_cast<std::size_t>(id)]);
    });

    // The glyph at 16 and 32 pixels: a scaled screen takes the larger.
    QIcon closeGlyph(QPixmap::fromImage(embedded::kCloseGlyph.Image()));
    closeGlyph.addPixmap(QPixmap::fromImage(embedded::kCloseGlyph2x.Image()));
    btnClose->setIcon(closeGlyph);
    btnClose->setIconSize(QSize(layout::kCloseGlyphSize, layout::kCloseGlyphSize));

    // Tab order as the layout gives it, a control that Tab passes by in its
    // place (its focus policy takes the focus from a click only), and round
    // again.
    for (std::size_t i = 1; i < layout::kTabOrder.size(); ++i) {
        // Linked from the first pair on, since each call puts its second control right behind its
        // first: three entries take two calls, 0 to 1 and then 1 to 2.
        QWidget::setTabOrder(controls_[static_cast<std::size_t>(layout::kTabOrder[i - 1])],
                             controls_[static_cast<std::size_t>(layout::kTabOrder[i])]);
    }
    Edit1->setFocus(Qt::OtherFocusReason);
}

// Reads the bound members as senders, so it must follow CreateControls. Each click runs its
// handler inside RunHandler with errors_, and having the window as context ends the connections
// when it is destroyed.
void TfrmMain::ConnectHandlers() {
    connect(btnCalc, &QPushButton::clicked, this,
            [this] { RunHandler(errors_, [this] { btnCalcClick(btnCalc); }); });
    connect(btnClear, &QPushButton::clicked, this,
            [this] { RunHandler(errors_, [this] { btnClearClick(btnClear); }); });
    connect(btnClose, &QPushButton::clicked, this,
            [this] { RunHandler(errors_, [this] { btnCloseClick(btnClose); }); });
    connect(Image1, &TImage::clicked, this,
            [this] { RunHandler(errors_, [this] { Image1Click(Image1); }); });
}

void TfrmMain::btnCalcClick(QObject* /*Sender*/) {
    action_->Run();
}

void TfrmMain::btnClearClick(QObject* /*Sender*/) {
    ClearValues(*this);
    // This focus reason makes TEdit select its text when the focus arrives; a box that already has
    // the focus gets no such event.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll(); // also when it had the focus already
}

void TfrmMain::btnCloseClick(QObject* /*Sender*/) {
    close();
}

void TfrmMain::Image1Click(QObject* /*Sender*/) {
    opener_.Open(SupportSiteAddress);
}

// Receives the keys that the focused control did not accept. A letter typed in an edit box is
// refused and accepted there, so it never acts as an access key.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Passed on to QDialog, Escape would reject the dialog and so close it.
        event->accept(); // there is no cancel button
        return;
    }
    // Shift is left out, so a capital letter works as an access key too.
    const auto chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The Qt letter codes are consecutive: Key_C lies 2 above Key_A and gives 'C'. Other keys skip
    // the lookup.
    const layout::ControlEntry* accessed =
        event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z
            ? layout::ControlWithAccessKey(static_cast<char>('A' + (event->key() - Qt::Key_A)))
            : nullptr;
    if (accessed != nullptr && chord == Qt::NoModifier &&
        qobject_cast<QPushButton*>(focusWidget()) != nullptr) {
        // On a button an access key works without Alt.
        event->accept();
        // click() emits the same signal as the mouse, so the handler runs through RunHandler as
        // usual. The cast is unchecked: an access key found here must belong to a push button.
        static_cast<QPushButton*>(controls_[static_cast<std::size_t>(accessed->id)])->click();
        return;
    }
    // A plain Enter from an edit box ends up here, and QDialog then clicks the default button.
    QDialog::keyPressEvent(event);
}

// The unchecked cast relies on InputControl naming only controls of the Edit kind.
TEdit* TfrmMain::EditFor(InputField field) const {
    return static_cast<TEdit*>(controls_[static_cast<std::size_t>(layout::InputControl(field))]);
}

std::string TfrmMain::Text(InputField field) const {
    return EditFor(field)->text().toStdString();
}

void TfrmMain::SetText(InputField field, std::string_view text) {
    EditFor(field)->setText(FromUtf8(text));
}

namespace {

// Changes a copy of the control's own palette, so its other colours stay. WindowText is the role a
// label draws its text with, both in QLabel and in TLabel's own painting.
void SetFontColour(QWidget* control, Rgb colour) {
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    control->setPalette(colours);
}

} // namespace

void TfrmMain::SetRatingCaption(std::string_view caption) {
    // SetCaption rather than setText, so that the label is resized and its anchored edge stays in
    // place.
    Label1->SetCaption(FromUtf8(caption));
}

void TfrmMain::SetRatingColour(Rgb colour) {
    SetFontColour(Label1, colour);
}

void TfrmMain::SetColourCodeCaption(std::string_view caption) {
    Label13->SetCaption(FromUtf8(caption));
}

void TfrmMain::SetColourCodeColour(Rgb colour) {
    SetFontColour(Label13, colour);
}

void TfrmMain::ClearControlGuide() {
    Memo1->clear();
}

void TfrmMain::AppendControlGuideLine(std::string_view line) {
    // Adds a paragraph of its own, except in an empty memo, where the text fills the first one;
    // after a clear there is no blank line on top.
    Memo1->appendPlainText(FromUtf8(line));
}

void TfrmMain::SetDiscomfortCaption(std::string_view caption) {
    // Plain setText leaves the label's bounds as they are, unlike the two captions set through
    // SetCaption.
    Label15->setText(FromUtf8(caption));
}

} // namespace veldra
