// Window tests: each test shows a new window and drives it.
//
// VELDRA_TEST_DPI=N runs them on a screen of N dots per inch. Wine takes the
// screen's DPI from HKCU\Control Panel\Desktop\LogPixels when a process
// starts, so a run asked for another DPI than the screen's sets that value,
// runs the tests in a process of its own, and puts the value back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
// Set in the process that runs the tests at the asked DPI.
constexpr wchar_t kRelaunched[] = L"VELDRA_TEST_DPI_SET";

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

std::optional<DWORD> LogPixels() {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

void SetLogPixels(std::optional<DWORD> value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    if (value) {
        RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value),
                       sizeof *value);
    } else {
        RegDeleteValueW(key, kLogPixels);
    }
    RegCloseKey(key);
}

// This program once more, with the same arguments, handles and console, on a
// screen of `dpi`; its exit code.
int RunAtDpi(int dpi) {
    const std::optional<DWORD> before = LogPixels();
    SetLogPixels(static_cast<DWORD>(dpi));
    SetEnvironmentVariableW(kRelaunched, L"1");
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD exitCode = 1;
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        std::fprintf(stderr, "cannot run the tests again at %d dpi (error %lu)\n", dpi,
                     GetLastError());
    }
    SetLogPixels(before);
    return static_cast<int>(exitCode);
}

} // namespace

int main(int argc, char** argv) {
    if (const char* asked = std::getenv("VELDRA_TEST_DPI"); asked != nullptr) {
        const int dpi = std::atoi(asked);
        if (dpi != ScreenDpi()) {
            if (GetEnvironmentVariableW(kRelaunched, nullptr, 0) != 0) {
                std::fprintf(stderr, "the screen is at %d dpi after LogPixels was set to %d\n",
                             ScreenDpi(), dpi);
                return 1;
            }
            return RunAtDpi(dpi);
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
