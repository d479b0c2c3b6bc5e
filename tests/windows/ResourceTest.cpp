// Reads the version record, icon and manifest back from this executable,
// into which the program's resource script is compiled.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Returns an empty vector when the executable has no version record or it can't be read, so each
// caller asserts on empty() first. The pointers VerQueryValueW hands out later point into this
// buffer, so the vector must outlive them and stay unresized.
std::vector<unsigned char> OwnVersionRecord() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    std::vector<unsigned char> record(size);
    // The size is tested first, so a size of 0 never leads to a read into an empty buffer.
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data())) {
        record.clear();
    }
    return record;
}

// Looks up one string of the record and copies it out. "<missing>" keeps an absent name apart from
// one that is present but empty, which LegalTrademarks is expected to be.
std::wstring Text(std::vector<unsigned char>& record, const wchar_t* name) {
    // The block name is language then code page in hex: 1C09 is English (South Africa) and 04E4 is
    // 1252, the same pair the Translation entry must hold.
    std::wstring query = std::wstring(L"\\StringFileInfo\\1C0904E4\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), query.c_str(), &value, &length)) {
        return L"<missing>";
    }
    return length == 0 ? std::wstring() : std::wstring(static_cast<const wchar_t*>(value));
}

TEST(Resources, VersionRecordCarriesVersionTwoPointZeroPointZeroPointOne) {
    std::vector<unsigned char> record = OwnVersionRecord();
    ASSERT_FALSE(record.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each DWORD packs two version parts, high word first: 0x00020000 is 2.0 and 0x00000001 is
    // 0.1, together 2.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
}

TEST(Resources, VersionTextsAreEnglishSouthAfrica) {
    std::vector<unsigned char> record = OwnVersionRecord();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(Text(record, L"FileDescription"), L"Veldra Calculator");
    EXPECT_EQ(Text(record, L"InternalName"), L"Veldra Calculator");
    EXPECT_EQ(Text(record, L"ProductName"), L"Veldra Calculator");
    EXPECT_EQ(Text(record, L"FileVersion"), L"2.0.0.1");
    EXPECT_EQ(Text(record, L"ProductVersion"), L"2.0.0.0");
    EXPECT_EQ(Text(record, L"OriginalFilename"), L"veldracalculator.exe");
    EXPECT_EQ(Text(record, L"LegalTrademarks"), L"");

    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes here: 4 cover the two WORDs read below, language and code page.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x1C09);
    EXPECT_EQ(translation[1], 1252);
}

TEST(Resources, IconAndManifestArePresent) {
    HMODULE self = GetModuleHandleW(nullptr);
    // Type 14 is RT_GROUP_ICON; type 24 below is RT_MANIFEST, with ID 1 the one Windows reads when
    // it starts a program.
    EXPECT_NE(FindResourceW(self, L"MAINICON", MAKEINTRESOURCEW(14)), nullptr) << "icon group";
    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(self, manifest)));
    // Resource data has no terminating null, so its length must come from SizeofResource.
    const std::string xml(text, SizeofResource(self, manifest));
    EXPECT_NE(xml.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(xml.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(xml.find("version=\"6.0.0.0\""), std::string::npos);
    // These searches match exact text, so other spacing or quotes in the manifest would fail them.
    EXPECT_NE(xml.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                       "WindowsSettings\">true</longPathAware>"),
              std::string::npos);
    // Drawn at each monitor's own DPI: Windows 10 1703 on reads the first
    // line, Windows 8.1 and 10 before it the second.
    EXPECT_NE(xml.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                       "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(xml.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                       "WindowsSettings\">true/pm</dpiAware>"),
              std::string::npos);
}

} // namespace
