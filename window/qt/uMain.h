#pragma once
// Unit uMain: the calculator's one window.

#include "platform/AddressOpener.h"
#include "platform/ErrorBox.h"
#include "platform/WarningBox.h"
#include "rating/CalculateAction.h"
#include "rating/CalculatorFields.h"
#include "window/WindowLayout.h"
#include "window/qt/controls/TAnchoredLabel.h"
#include "window/qt/controls/TBevel.h"
#include "window/qt/controls/TButton.h"
#include "window/qt/controls/TEdit.h"
#include "window/qt/controls/TImage.h"
#include "window/qt/controls/TLabel.h"
#include "window/qt/controls/TMemo.h"

#include <QDialog>
#include <QLabel>

#include <array>
#include <memory>

class QProxyStyle;

namespace veldra {

// The fixed-size dialog on which the user types five readings and reads the
// rating. Its controls hold the program's whole state; the click handlers
// work directly on them.
class TfrmMain : public QDialog, public CalculatorFields {
    Q_OBJECT
public:
    TfrmMain(WarningBox& warnings, ErrorBox& errors, AddressOpener& opener,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Controls, in the order of declaration and creation; later ones are
    // drawn on top where they overlap.
    TBevel* Bevel1;
    TBevel* Bevel4;
    TBevel* Bevel3;
    TAnchoredLabel* Label1;
    TAnchoredLabel* Label2;
    TAnchoredLabel* Label3;
    TAnchoredLabel* Label4;
    TAnchoredLabel* Label5;
    TAnchoredLabel* Label6;
    TAnchoredLabel* Label7;
    TAnchoredLabel* Label8;
    TAnchoredLabel* Label9;
    TAnchoredLabel* Label10;
    TAnchoredLabel* Label11;
    TAnchoredLabel* Label12;
    TAnchoredLabel* Label13;
    TBevel* Bevel2;
    TAnchoredLabel* Label14;
    TLabel* Label15;
    TAnchoredLabel* Label16;
    TImage* Image1;
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TEdit* Edit4;
    TEdit* Edit5;
    TButton* btnCalc;
    TButton* btnClear;
    TMemo* Memo1;
    TButton* btnClose;

    void btnCalcClick(QObject* Sender);
    void btnClearClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void Image1Click(QObject* Sender);

    // CalculatorFields, on the controls.
    std::string Text(InputField field) const override;
    void SetText(InputField field, std::string_view text) override;
    void SetRatingCaption(std::string_view caption) override;
    void SetRatingColour(Rgb colour) override;
    void SetColourCodeCaption(std::string_view caption) override;
    void SetColourCodeColour(Rgb colour) override;
    void ClearControlGuide() override;
    void AppendControlGuideLine(std::string_view line) override;
    void SetDiscomfortCaption(std::string_view caption) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateControl(const layout::ControlEntry& entry);
    void ConnectHandlers();
    TEdit* EditFor(InputField field) const;

    WarningBox& warnings_;
    ErrorBox& errors_;
    AddressOpener& opener_;
    std::unique_ptr<QProxyStyle> tooltipStyle_;
    std::unique_ptr<CalculateAction> action_;
    std::array<QWidget*, layout::kControlCount> controls_{};
};

} // namespace veldra
