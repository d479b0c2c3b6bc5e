#pragma once
// Unit uMain on Windows: the calculator's one window, on the Windows API.

#include "platform/AddressOpener.h"
#include "platform/ErrorBox.h"
#include "platform/WarningBox.h"
#include "rating/CalculateAction.h"
#include "rating/CalculatorFields.h"
#include "window/WindowLayout.h"
#include "window/win32/GdiObject.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

namespace veldra {

// A sunken frame. It needs no window of its own: the form draws it.
struct TBevel {
    RECT bounds;
};

// The fixed-size dialog on which the user types five readings and reads the
// rating. Its controls hold the program's whole state; the click handlers
// work directly on them.
class TfrmMain final : public CalculatorFields {
public:
    TfrmMain(HINSTANCE instance, WarningBox& warnings, ErrorBox& errors, AddressOpener& opener);
    ~TfrmMain() override;
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    HWND Handle() const { return handle_; }
    // Shows the window centred on the screen with Edit1 focused and its
    // text selected.
    void Show();
    bool Closed() const { return handle_ == nullptr; }

    // The keys whose meaning the window sets itself, looked at before the
    // dialog manager sees them: Enter, Escape, the access keys and Tab out
    // of a control that Tab passes by. Returns whether the message was used
    // up. Mouse messages are shown to the tooltips on the way.
    bool PreTranslateMessage(const MSG& message);

    // Controls, in the order of declaration and creation.
    TBevel Bevel1{};
    TBevel Bevel4{};
    TBevel Bevel3{};
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND Label4 = nullptr;
    HWND Label5 = nullptr;
    HWND Label6 = nullptr;
    HWND Label7 = nullptr;
    HWND Label8 = nullptr;
    HWND Label9 = nullptr;
    HWND Label10 = nullptr;
    HWND Label11 = nullptr;
    HWND Label12 = nullptr;
    HWND Label13 = nullptr;
    TBevel Bevel2{};
    HWND Label14 = nullptr;
    HWND Label15 = nullptr;
    HWND Label16 = nullptr;
    HWND Image1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Edit2 = nullptr;
    HWND Edit3 = nullptr;
    HWND Edit4 = nullptr;
    HWND Edit5 = nullptr;
    HWND btnCalc = nullptr;
    HWND btnClear = nullptr;
    HWND Memo1 = nullptr;
    HWND btnClose = nullptr;

    void btnCalcClick(HWND Sender);
    void btnClearClick(HWND Sender);
    void btnCloseClick(HWND Sender);
    void Image1Click(HWND Sender);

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

    // The control window of a layout entry; nullptr for the frames.
    HWND ControlHandle(layout::ControlId id) const;
    // The tooltips of the controls, made the first time they are needed.
    HWND Tooltips();
    // The dots per inch the window is laid out for: its monitor's.
    UINT Dpi() const { return dpi_; }
    // The font the window gives the controls of a role, at its DPI.
    HFONT FontFor(layout::FontRole role) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(WORD code, HWND control);
    LRESULT OnCtlColorStatic(HDC context, HWND control);
    void OnPaint();
    void OnActivate(WPARAM state);
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    void CreateFonts();
    void CreateControls();
    HWND CreateControl(const layout::ControlEntry& entry);
    void AddTooltip(const layout::ControlEntry& entry, HWND control);
    // The picture and the glyph in the rendition for the window's DPI.
    void LoadPictures();
    // Places every control and frame at the window's DPI.
    void PlaceControls();
    RECT ScaledBounds(const layout::ControlEntry& entry) const;
    void SetCaption(HWND label, std::string_view caption);
    // Where an auto-sized label stands with this text, measured in its font.
    RECT LabelBounds(const layout::ControlEntry& entry, std::wstring_view text) const;
    void FitLabelToText(HWND label);
    void FocusAndSelect(HWND edit);
    void UpdateDefaultButton(HWND focus);
    void Press(HWND button);
    // The layout entry of one of the window's controls; nullptr for any
    // other window.
    const layout::ControlEntry* EntryOf(HWND control) const;
    bool IsKind(HWND control, layout::ControlKind kind) const;
    bool PressAccessKey(WPARAM key);
    HWND EditFor(InputField field) const;

    HINSTANCE instance_;
    WarningBox& warnings_;
    ErrorBox& errors_;
    AddressOpener& opener_;
    HWND handle_ = nullptr;
    HWND tooltips_ = nullptr;
    HWND lastFocus_ = nullptr;
    UINT dpi_ = 96;
    HDC measuring_ = nullptr; // a memory context to measure label texts on
    std::array<HWND, layout::kControlCount> controls_{};
    std::array<GdiObject<HFONT>, layout::kFontRoles.size()> fonts_; // by role
    GdiObject<HBITMAP> picture_;
    HICON closeGlyph_ = nullptr; // made for the window's DPI: destroyed with it
    // No value: the system window-text colour the labels start in.
    std::optional<COLORREF> label1Colour_;
    std::optional<COLORREF> label13Colour_;
    std::optional<CalculateAction> action_;
};

} // namespace veldra
