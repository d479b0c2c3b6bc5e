// The window at the screen's DPI: run at 96, 144 and 192 dpi (the test
// list sets VELDRA_TEST_DPI; see WindowTestMain.cpp).
#include "tests/window/win32/WindowFixture.h"

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"
#include "window/WindowLayout.h"
#include "window/win32/TImage.h"

#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace veldra {
namespace {

using DpiTest = WindowTest;
using layout::ControlId;
using layout::ControlKind;

// The extent belongs to one text and gives its width; the metrics belong to the font and give the
// line height and the real weight. The fit tests compare extent.cx with a control's width and
// tmHeight with its height.
struct TextMeasure {
    SIZE extent;
    TEXTMETRICW metrics;
};

// The text as the control's own font draws it.
TextMeasure Measure(HWND control, std::wstring_view text) {
    HDC context = GetDC(control);
    // A context from GetDC starts with the system font, not the control's, so the control's font
    // has to be selected before measuring. The previous object goes back before the context is
    // released.
    HGDIOBJ previous =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TextMeasure measure{};
    GetTextExtentPoint32W(context, text.data(), static_cast<int>(text.size()), &measure.extent);
    GetTextMetricsW(context, &measure.metrics);
    SelectObject(context, previous);
    ReleaseDC(control, context);
    return measure;
}

// Returns the description the font was created from. The face name in it is the one asked for,
// which need not be the font Windows found; Measure tells about the latter. Without a font the
// zeroed structure comes back.
LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

SIZE ClientSize(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    // A client rectangle begins at 0, 0, so its right and bottom are the width and height.
    return {client.right, client.bottom};
}

// The pixels of a 24-bit or 32-bit device context or bitmap, top row first,
// as 0x00RRGGBB.
std::vector<std::uint32_t> PixelsOf(HDC context, HBITMAP bitmap, int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height asks for the rows from the top down; a positive one would give the bottom
    // row first. At 32 bits a pixel the rows need no padding, so the pixel at x, y is element y *
    // width + x.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    GetDIBits(context, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format,
              DIB_RGB_COLORS);
    for (std::uint32_t& pixel : pixels) {
        // The top byte of a 32-bit BI_RGB pixel carries no colour and can differ between sources.
        // Clearing it lets two pixel lists be compared element by element.
        pixel &= 0xFFFFFFu;
    }
    return pixels;
}

// What the control shows on the screen.
std::vector<std::uint32_t> ShownPixels(HWND control) {
    // Paints at once instead of waiting for a WM_PAINT from the message queue, so the copy below
    // finds the finished control.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const SIZE size = ClientSize(control);
    HDC screen = GetDC(control);
    HDC copy = CreateCompatibleDC(screen);
    // Made to match the screen context and not the memory context: a new memory context holds a
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP target = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ previous = SelectObject(copy, target);
    BitBlt(copy, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a context, so the target is taken out
    // before PixelsOf reads it. This also lets it be deleted afterwards.
    SelectObject(copy, previous);
    std::vector<std::uint32_t> pixels = PixelsOf(copy, target, size.cx, size.cy);
    DeleteObject(target);
    DeleteDC(copy);
    ReleaseDC(control, screen);
    return pixels;
}

TEST_F(DpiTest, WindowIsLaidOutAtTheScreensDpi) {
    // Without the variable the test accepts whatever DPI the screen has and checks just that the
    // form agrees with it. With it, a run meant for 144 dpi fails if the screen stayed at 96.
    if (const char* asked = std::getenv("VELDRA_TEST_DPI"); asked != nullptr) {
        EXPECT_EQ(dpi, std::atoi(asked)) << "the screen at the DPI the test run asked for";
    }
    EXPECT_EQ(form->Dpi(), static_cast<UINT>(dpi));
}

TEST_F(DpiTest, EveryTextFitsItsControl) {
    // The widest texts each control can be given.
    const struct {
        HWND control;
        std::vector<std::wstring> texts;
    } cases[] = {
        {form->Label1, {L"0", L"143", L"-7"}},
        {form->Label13, {L"Blue", L"Green", L"Yellow", L"Orange", L"Red"}},
        {form->Label15,
         {WideFromUtf8(DiscomfortText(-18)), WideFromUtf8(DiscomfortText(29)),
          WideFromUtf8(DiscomfortText(36)), WideFromUtf8(DiscomfortText(60)),
          WideFromUtf8(DiscomfortText(73))}},
    };
    for (const auto& shown : cases) {
        for (const std::wstring& text : shown.texts) {
            SetWindowTextW(shown.control, text.c_str());
            // The captions go through the form's own setters because these also fit the labels to
            // the text. Label1 and Label13 grow leftwards from a fixed right edge, so a wide
            // caption could leave the frame on the left.
            if (shown.control == form->Label1) {
                form->SetRatingCaption(Utf8FromWide(text));
            } else if (shown.control == form->Label13) {
                form->SetColourCodeCaption(Utf8FromWide(text));
            } else {
                form->SetDiscomfortCaption(Utf8FromWide(text));
            }
            // Measured after the setter has run, so text and client size belong to the same state.
            const TextMeasure measure = Measure(shown.control, text);
            const SIZE room = ClientSize(shown.control);
            EXPECT_LE(measure.extent.cx, room.cx) << Utf8FromWide(text);
            EXPECT_LE(measure.metrics.tmHeight, room.cy) << Utf8FromWide(text);
            // The displays stay inside their frames.
            const RECT frame =
                shown.control == form->Label15 ? form->Bevel3.bounds : form->Bevel1.bounds;
            // Label1 and Label13 share the frame Bevel1, while Label15 has Bevel3. Bounds of
            // labels and bevels are in the form's client coordinates and can be compared directly.
            const RECT bounds = BoundsOf(shown.control);
            EXPECT_GE(bounds.left, frame.left) << Utf8FromWide(text);
            EXPECT_LE(bounds.right, frame.right) << Utf8FromWide(text);
        }
    }

    for (const layout::ControlEntry& entry : layout::kControls) {
        HWND control = form->ControlHandle(entry.id);
        SCOPED_TRACE(std::string(entry.name));
        const SIZE room = ClientSize(control);
        // Labels that start empty are the displays, which the cases above have tried with their
        // widest texts.
        if (entry.kind == ControlKind::Label && !entry.text.empty()) {
            const TextMeasure measure = Measure(control, WindowText(control));
            EXPECT_LE(measure.extent.cx, room.cx);
            EXPECT_LE(measure.metrics.tmHeight, room.cy);
        } else if (entry.kind == ControlKind::Edit) {
            // As many of the widest digit as the box takes, inside its
            // margins.
            const std::wstring full(static_cast<std::size_t>(entry.maxLength), L'0');
            const TextMeasure measure = Measure(control, full);
            // The edit packs both margins into one value, the left in the low word and the right
            // in the high word. They take room from the text, so they are added to its width.
            const auto margins = static_cast<DWORD>(SendMessageW(control, EM_GETMARGINS, 0, 0));
            EXPECT_LE(measure.extent.cx + LOWORD(margins) + HIWORD(margins), room.cx);
            EXPECT_LE(measure.metrics.tmHeight, room.cy);
        } else if (entry.kind == ControlKind::Button) {
            std::wstring caption = WideFromUtf8(entry.text);
            // The ampersand marks the access key and is not drawn: "&Close" is measured as
            // "Close".
            std::erase(caption, L'&');
            const TextMeasure measure = Measure(control, caption);
            int width = measure.extent.cx;
            if (control == form->btnClose) {
                // The Close button shows its glyph beside the caption, so the glyph and a gap of 4
                // layout pixels count towards the width.
                width += Px(layout::kCloseGlyphSize) + Px(4);
            }
            // Inside the button's edges and focus rectangle.
            EXPECT_LE(width + 2 * Px(4), room.cx);
            EXPECT_LE(measure.metrics.tmHeight + 2 * Px(3), room.cy);
        }
    }

    // The longest control guide, wrapped by the memo itself, fits its height.
    for (const DangerClass danger : {DangerClass::Blue, DangerClass::Green, DangerClass::Yellow,
                                     DangerClass::Orange, DangerClass::Red}) {
        // Appending adds to what is there, so without clearing, each class would be measured
        // together with those before it.
        form->ClearControlGuide();
        for (std::string_view line : GuideLines(danger)) {
            form->AppendControlGuideLine(line);
        }
        // This counts rows after wrapping, so the result depends on the memo's width and font at
        // this DPI, not just on the number of guide lines.
        const auto lines = SendMessageW(form->Memo1, EM_GETLINECOUNT, 0, 0);
        RECT text{};
        // The formatting rectangle is where the memo draws text, and it can be smaller than the
        // client area.
        SendMessageW(form->Memo1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        // The height of a row comes from the font, so a single letter will do.
        const TextMeasure measure = Measure(form->Memo1, L"X");
        EXPECT_LE(lines * measure.metrics.tmHeight, text.bottom - text.top)
            << std::string(ColourCodeText(danger));
    }
}

TEST_F(DpiTest, FontsAreScaledAndHeadingsAndDisplaysBold) {
    for (const layout::ControlEntry& entry : layout::kControls) {
        HWND control = form->ControlHandle(entry.id);
        // Bevels have no window and therefore no handle, and the picture draws no text, so neither
        // has a font to check.
        if (control == nullptr || entry.kind == ControlKind::Image) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.name));
        const layout::FontFace face = layout::Font(entry.font);
        const LOGFONTW font = FontOf(control);
        // A negative lfHeight asks for the height of the characters themselves; a positive one
        // would include the space above them and give smaller letters from the same number.
        EXPECT_EQ(font.lfHeight, -Px(face.pixelHeight));
        EXPECT_EQ(Utf8FromWide(font.lfFaceName), std::string(face.family));
        const TextMeasure measure = Measure(control, L"Danger Rating:");
        if (face.bold) {
            // The weight in the metrics is that of the font actually in use, whereas lfWeight
            // would merely repeat the request.
            EXPECT_GE(measure.metrics.tmWeight, FW_BOLD);
            // Drawn bold, not only called so: wider than the regular face.
            LOGFONTW regular = font;
            // The comparison font differs from the control's in weight alone, so a difference in
            // width comes from the bold face.
            regular.lfWeight = FW_NORMAL;
            HFONT plain = CreateFontIndirectW(&regular);
            HDC context = GetDC(control);
            HGDIOBJ previous = SelectObject(context, plain);
            SIZE plainExtent{};
            // The 14 is the number of characters in the text, the same one Measure was given
            // above.
            GetTextExtentPoint32W(context, L"Danger Rating:", 14, &plainExtent);
            SelectObject(context, previous);
            ReleaseDC(control, context);
            // A font must not be deleted while a context still has it selected, so this comes
            // after the previous one is restored.
            DeleteObject(plain);
            EXPECT_GT(measure.extent.cx, plainExtent.cx);
        } else {
            EXPECT_LT(measure.metrics.tmWeight, FW_BOLD);
        }
    }
}

TEST_F(DpiTest, PictureAndGlyphComeFromTheRenditionForTheDpi) {
    // At 96 and 144 dpi the 139 by 129 rendition is used, and above that the one of 278 by 258. At
    // 144 dpi the smaller one is therefore stretched.
    const bool twice = dpi > 144;
    const SIZE room = ClientSize(form->Image1);
    // The two edges are scaled separately and then subtracted, as the layout does it. With
    // rounding to the nearest pixel at 144 dpi, 188 becomes 282 and 49 becomes 74, a width of 208;
    // scaling 139 directly would give 209.
    EXPECT_EQ(room.cx, Px(49 + 139) - Px(49));
    EXPECT_EQ(room.cy, Px(241 + 129) - Px(241));
    HBITMAP picture = TImage::Picture(form->Image1);
    BITMAP info{};
    ASSERT_NE(GetObjectW(picture, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, twice ? 278 : 139);
    EXPECT_EQ(info.bmHeight, twice ? 258 : 129);
    // True at 96 dpi, where the picture is 139 by 129, and at 192 dpi, where it is 278 by 258. At
    // 144 dpi the stretched pixels have no exact counterpart, so the comparison is left out.
    if (info.bmWidth == room.cx && info.bmHeight == room.cy) {
        // At 100 % and 200 % the rendition is drawn pixel for pixel.
        HDC context = CreateCompatibleDC(nullptr);
        const std::vector<std::uint32_t> rendition =
            PixelsOf(context, picture, info.bmWidth, info.bmHeight);
        DeleteDC(context);
        const std::vector<std::uint32_t> shown = ShownPixels(form->Image1);
        // Counted instead of expected one by one, so a wrong picture gives a single failure and
        // not thousands.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            differing += shown[i] != rendition[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "of " << shown.size() << " pixels";
    }

    // The message returns the button's own icon handle, so the icon is not destroyed here.
    auto glyph = reinterpret_cast<HICON>(SendMessageW(form->btnClose, BM_GETIMAGE, IMAGE_ICON, 0));
    ICONINFO icon{};
    // GetIconInfo makes new copies of the colour and mask bitmaps, which the caller has to delete,
    // as happens below.
    ASSERT_TRUE(GetIconInfo(glyph, &icon));
    BITMAP glyphInfo{};
    GetObjectW(icon.hbmColor, sizeof glyphInfo, &glyphInfo);
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    EXPECT_EQ(glyphInfo.bmWidth, Px(layout::kCloseGlyphSize));
    EXPECT_EQ(glyphInfo.bmHeight, Px(layout::kCloseGlyphSize));
}

TEST_F(DpiTest, DpiChangeRelaysTheWindowInTheSuggestedRectangle) {
    // As when the window is dragged to a monitor of another scale.
    const int next = dpi == 192 ? 144 : 192;
    // Scales from 96 dpi and rounds to the nearest pixel; the added 48 is half the divisor. At 144
    // dpi a length of 25 gives (3600 + 48) / 96 = 38, where plain division would give 37. It holds
    // for lengths that are not negative.
    auto at = [next](int length) { return (length * next + 48) / 96; };
    HWND window = form->Handle();
    RECT frame;
    GetWindowRect(window, &frame);
    // The rectangle Windows would suggest: around the client area at the new
    // DPI, with this screen's frame, a little moved.
    RECT suggested{0, 0, at(layout::kClientWidth), at(layout::kClientHeight)};
    // Grows the client rectangle outwards by the frame and title bar, which makes left and top
    // negative. The offset below subtracts them again, so the result starts 10 pixels right of and
    // 5 below the present window.
    AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    OffsetRect(&suggested, frame.left + 10 - suggested.left, frame.top + 5 - suggested.top);
    // Given a caption before the change, so Label13 has a real text to measure anew in the larger
    // or smaller font.
    form->SetColourCodeCaption("Orange");
    // The new DPI is passed twice, for x in the low word and y in the high word. Windows sends the
    // suggested rectangle by pointer, so it has to live until the call returns.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(next, next),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();

    EXPECT_EQ(form->Dpi(), static_cast<UINT>(next));
    RECT moved;
    GetWindowRect(window, &moved);
    // The window has to take the suggested rectangle exactly; a size of its own could make it jump
    // between monitors during a drag.
    EXPECT_TRUE(EqualRect(&moved, &suggested));
    EXPECT_EQ(ClientSize(window).cx, at(530));
    EXPECT_EQ(ClientSize(window).cy, at(382));

    for (const layout::ControlEntry& entry : layout::kControls) {
        HWND control = form->ControlHandle(entry.id);
        if (control == nullptr) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.name));
        const layout::Bounds& place = entry.bounds;
        const RECT bounds = BoundsOf(control);
        EXPECT_EQ(bounds.top, at(place.top));
        // A right-aligned label is anchored at its right edge and its left edge follows from the
        // text; for the others the left edge is the fixed one.
        if (entry.sizing == layout::LabelSizing::AutoSizeRightAligned) {
            EXPECT_EQ(bounds.right, at(place.Right()));
        } else {
            EXPECT_EQ(bounds.left, at(place.left));
        }
        if (entry.kind == ControlKind::Label && entry.sizing != layout::LabelSizing::Fixed) {
            // Measured again in the new font.
            const TextMeasure measure =
                Measure(control, TextOf(control).empty() ? L" " : WindowText(control));
            EXPECT_EQ(bounds.right - bounds.left, measure.extent.cx);
        } else {
            EXPECT_EQ(bounds.right, at(place.Right()));
            EXPECT_EQ(bounds.bottom, at(place.Bottom()));
        }
        if (entry.kind != ControlKind::Image) {
            EXPECT_EQ(FontOf(control).lfHeight, -at(layout::Font(entry.font).pixelHeight));
        }
    }
    // The loop skips the bevels, as they have no window, so Bevel3 is checked through the bounds
    // the form keeps.
    EXPECT_EQ(form->Bevel3.bounds.left, at(288));
    EXPECT_EQ(form->Bevel3.bounds.bottom, at(256 + 25));

    // Bevel3's tooltip area has moved with it.
    HWND tips = form->Tooltips();
    const auto count = SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0);
    int frames = 0;
    for (LRESULT i = 0; i < count; ++i) {
        TTTOOLINFOW tool{};
        // The tooltip control tells the version of the structure by this size, so it must be set
        // before the message is sent.
        tool.cbSize = sizeof tool;
        ASSERT_TRUE(SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&tool)));
        // A tool with this flag is a control's window, which the tooltip finds by its handle. One
        // without it is a bare rectangle inside the form, which has to be updated when the layout
        // moves.
        if ((tool.uFlags & TTF_IDISHWND) == 0) {
            ++frames;
            EXPECT_TRUE(EqualRect(&tool.rect, &form->Bevel3.bounds));
        }
    }
    // Makes sure the comparison inside the loop ran, and ran for a single area.
    EXPECT_EQ(frames, 1);

    BITMAP info{};
    GetObjectW(TImage::Picture(form->Image1), sizeof info, &info);
    // The control must hold the rendition for the new DPI, not the one it was created with.
    EXPECT_EQ(info.bmWidth, next > 144 ? 278 : 139);
}

} // namespace
} // namespace veldra
