// The real warning and error boxes, owned by the window: however a box is
// closed, the window is active again with the focus where it was, and the
// keyboard goes on working without a click.
#include "platform/win32/Win32MessageBoxes.h"
#include "tests/window/win32/WindowFixture.h"
#include "window/WindowLayout.h"

#include <atomic>
#include <string>
#include <thread>

namespace veldra {
namespace {

enum class Dismissal { Enter, Escape, Click };

const char* NameOf(Dismissal how) {
    switch (how) {
    case Dismissal::Enter:
        return "Enter";
    case Dismissal::Escape:
        return "Escape";
    case Dismissal::Click:
        break;
    }
    return "a click on OK";
}

class MessageBoxFocusTest : public WindowTest {
protected:
    void SetUp() override {
        form =
            std::make_unique<TfrmMain>(GetModuleHandleW(nullptr), realWarnings, realErrors, opener);
        realWarnings.SetOwner(form->Handle());
        realErrors.SetOwner(form->Handle());
        form->Show();
        Pump();
        ASSERT_EQ(GetForegroundWindow(), form->Handle()) << "keys need the window in front";
    }

    // Presses Enter for Calculate while another thread waits for the box
    // titled `title` and closes it as a user would; true when it was seen.
    bool CalculateAndDismiss(const std::wstring& title, Dismissal how) {
        std::atomic<bool> seen{false};
        std::thread user([&] {
            HWND box = nullptr;
            for (int tries = 0; tries < 1000 && box == nullptr; ++tries) {
                box = FindWindowW(L"#32770", title.c_str());
                if (box == nullptr) {
                    Sleep(10);
                }
            }
            if (box == nullptr) {
                return;
            }
            seen = true;
            Sleep(200); // let it take the keyboard
            switch (how) {
            case Dismissal::Enter:
            case Dismissal::Escape: {
                const WORD key = how == Dismissal::Enter ? VK_RETURN : VK_ESCAPE;
                INPUT keys[] = {Key(key, false), Key(key, true)};
                SendInput(2, keys, sizeof(INPUT));
                break;
            }
            case Dismissal::Click:
                SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                break;
            }
            // Nothing may stay open for the test's main thread to wait on.
            for (int tries = 0; tries < 300 && IsWindow(box); ++tries) {
                Sleep(10);
            }
            if (IsWindow(box)) {
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        });
        Press(VK_RETURN);
        user.join();
        Pump();
        return seen;
    }

    Win32WarningBox realWarnings;
    Win32ErrorBox realErrors{layout::kApplicationTitle};
};

TEST_F(MessageBoxFocusTest, TheKeyboardWorksAfterAWarningHoweverItIsClosed) {
    for (const Dismissal how : {Dismissal::Enter, Dismissal::Escape, Dismissal::Click}) {
        SCOPED_TRACE(NameOf(how));
        Focus(form->Edit1);
        SetTextOf(form->Edit1, L"99");
        ASSERT_TRUE(CalculateAndDismiss(L"Warning", how)) << "no warning box";
        EXPECT_EQ(GetForegroundWindow(), form->Handle());
        EXPECT_EQ(GetFocus(), form->Edit1) << "the focus is back where it was";
        // Typed straight on, without a click.
        SendMessageW(form->Edit1, EM_SETSEL, 2, 2);
        Press(VK_BACK);
        Press(VK_BACK);
        Type(L"30");
        Press(VK_RETURN);
        EXPECT_EQ(TextOf(form->Edit1), "30");
        EXPECT_EQ(TextOf(form->Label1), "63") << "Calculate ran from the keyboard";
        SendMessageW(form->btnClear, BM_CLICK, 0, 0);
        Pump();
    }
}

TEST_F(MessageBoxFocusTest, TheKeyboardWorksAfterAnErrorHoweverItIsClosed) {
    for (const Dismissal how : {Dismissal::Enter, Dismissal::Escape, Dismissal::Click}) {
        SCOPED_TRACE(NameOf(how));
        Focus(form->Edit2);
        SetTextOf(form->Edit2, L"");
        ASSERT_TRUE(CalculateAndDismiss(std::wstring(L"Veldra Calculator"), how)) << "no error box";
        EXPECT_EQ(GetForegroundWindow(), form->Handle());
        EXPECT_EQ(GetFocus(), form->Edit2) << "the focus is back where it was";
        Type(L"20");
        Press(VK_RETURN);
        EXPECT_EQ(TextOf(form->Edit2), "20");
        EXPECT_EQ(TextOf(form->Label1), "25") << "Calculate ran from the keyboard";
        SendMessageW(form->btnClear, BM_CLICK, 0, 0);
        Pump();
    }
}

} // namespace
} // namespace veldra
