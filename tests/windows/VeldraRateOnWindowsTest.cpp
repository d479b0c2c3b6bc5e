// veldra-rate.exe run as a Windows user runs it: Ctrl+C on its console,
// -o onto its input or onto a device, paths rooted at "\" or "/", and paths
// longer than MAX_PATH. Each run is a process of its own, started through
// the Windows API with its standard streams in files.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// veldra-rate.exe, where the build tree has it: cli\ beside tests\windows\.
std::wstring ProgramPath() {
    std::wstring own(32768, L'\0');
    own.resize(GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size())));
    return own.substr(0, own.find_last_of(L'\\') + 1) + L"..\\..\\cli\\veldra-rate.exe";
}

// Whether this runs in 32-bit Wine under qemu-i386 (tools/lib/wine32), which
// loses a program's second thread.
bool Emulated() {
    return std::getenv("VELDRA_WINE32_EMULATED") != nullptr;
}

// The test and the programs it starts share a console, as in a Command
// Prompt. Wine gives a program started from a script none, only a handle
// that must be let go before a console of its own can be made.
bool HasConsole() {
    DWORD processes[4];
    if (GetConsoleProcessList(processes, 4) > 0) {
        return true;
    }
    FreeConsole();
    return AllocConsole() != 0;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

// The system's message for `error`, as veldra-rate shows it: without the
// full stop and line break Windows ends it with.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = Utf8(std::wstring(text, length));
    LocalFree(text);
    while (!message.empty() &&
           std::string_view("\r\n .").find(message.back()) != std::string::npos) {
        message.pop_back();
    }
    return message;
}

// Paths here go to the wide functions with the "\\?\" prefix, which lifts
// MAX_PATH from the test's own file handling.
std::wstring Extended(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(Extended(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<no file>";
    }
    std::string bytes;
    char part[65536];
    DWORD got = 0;
    while (ReadFile(file, part, sizeof part, &got, nullptr) && got > 0) {
        bytes.append(part, got);
    }
    CloseHandle(file);
    return bytes;
}

// A fresh folder in the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() : ScratchFolder(TemporaryFolder()) {}
    // A name no folder has yet: one left by a run that was stopped stays.
    explicit ScratchFolder(const std::wstring& parent) {
        do {
            path_ = parent + L"veldra-rate-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(next_++);
        } while (!CreateDirectoryW(path_.c_str(), nullptr) &&
                 GetLastError() == ERROR_ALREADY_EXISTS);
    }
    // A program stopped by Ctrl+C may hold its files a moment after it has
    // ended, under Wine: a few tries.
    ~ScratchFolder() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            RemoveTree(path_);
            if (GetFileAttributesW(Extended(path_).c_str()) == INVALID_FILE_ATTRIBUTES) {
                return;
            }
            Sleep(100);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

    // The names in the folder, sorted.
    std::vector<std::wstring> Names() const { return NamesIn(path_); }

    static std::vector<std::wstring> NamesIn(const std::wstring& folder) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(Extended(folder + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The current folder, ending with a backslash.
    static std::wstring CurrentFolder() {
        std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
        folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
        return folder.ends_with(L'\\') ? folder : folder + L"\\";
    }

private:
    static std::wstring TemporaryFolder() {
        wchar_t temporary[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temporary);
        return temporary;
    }

    static void RemoveTree(const std::wstring& folder) {
        for (const std::wstring& name : NamesIn(folder)) {
            const std::wstring path = folder + L"\\" + name;
            const DWORD attributes = GetFileAttributesW(Extended(path).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                RemoveTree(path);
            } else {
                DeleteFileW(Extended(path).c_str());
            }
        }
        RemoveDirectoryW(Extended(folder).c_str());
    }

    std::wstring path_;
    static inline int next_ = 0;
};

struct ProgramRun {
    DWORD status = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

// One argument as the C runtime splits a command line.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

class RunningProgram {
public:
    // Starts veldra-rate.exe in `folder` with `arguments`, standard input
    // from NUL and its output and messages in files of `streams`, a folder
    // apart from the one the run writes in.
    RunningProgram(const ScratchFolder& streams, const std::wstring& folder,
                   const std::vector<std::wstring>& arguments)
        : outPath_(streams / L"stdout"), errPath_(streams / L"stderr") {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const auto open = [&](const std::wstring& path, DWORD access, DWORD disposition) {
            return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                               disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = open(L"NUL", GENERIC_READ, OPEN_EXISTING);
        startup.hStdOutput = open(outPath_, GENERIC_WRITE, CREATE_ALWAYS);
        startup.hStdError = open(errPath_, GENERIC_WRITE, CREATE_ALWAYS);
        std::wstring commandLine = Quoted(ProgramPath());
        // Emulated 32-bit Wine (tools/lib/wine32) loses programs that start
        // a second thread: there the rows are rated on one.
        if (Emulated()) {
            commandLine += L" --jobs 1";
        }
        for (const std::wstring& argument : arguments) {
            commandLine += L" " + Quoted(argument);
        }
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  folder.c_str(), &startup, &process_) != 0;
        for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
            CloseHandle(handle);
        }
    }
    ~RunningProgram() {
        if (started_) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started_; }
    bool Ended() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

    // Waits for the end of the run, at most a few minutes (emulated Wine is slow).
    ProgramRun Finish() {
        ProgramRun run;
        if (!started_ || WaitForSingleObject(process_.hProcess, 300000) != WAIT_OBJECT_0) {
            run.err = "<did not end>";
            return run;
        }
        GetExitCodeProcess(process_.hProcess, &run.status);
        run.out = ReadFileBytes(outPath_);
        // Messages go out in text mode, their lines ended by CR LF.
        for (const char c : ReadFileBytes(errPath_)) {
            if (c != '\r') {
                run.err += c;
            }
        }
        return run;
    }

private:
    std::wstring outPath_;
    std::wstring errPath_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

ProgramRun RunVeldraRate(const std::wstring& folder, const std::vector<std::wstring>& arguments) {
    const ScratchFolder streams;
    RunningProgram program(streams, folder, arguments);
    EXPECT_TRUE(program.Started());
    return program.Finish();
}

const std::string kTable = "station,temperature,humidity,wind,days_since_rain,rainfall\r\n"
                           "Vale,30,20,20,0,0\r\n"
                           "Ridge,72,20,20,3,5\r\n";
const std::string kRated =
    "station,temperature,humidity,wind,days_since_rain,rainfall,fdi,rating,danger_class,"
    "discomfort,comfort_class,error\n"
    "Vale,30,20,20,10,1,69.98484848484848,70,Orange,32,Very Uncomfortable,\n"
    "Ridge,72,20,20,3,5,,,,,,Please enter a valid temperature value.\n";
const std::string kRefused = "veldra-rate: 1 of 2 rows could not be rated (line 3)\n";

TEST(VeldraRateOnWindows, OutputOntoTheInputRewritesItInPlace) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / L"self.csv", kTable));
    const ProgramRun run = RunVeldraRate(folder.Path(), {L"self.csv", L"-o", L"self.csv"});
    EXPECT_EQ(run.err, kRefused);
    EXPECT_EQ(run.status, 1u);
    EXPECT_EQ(ReadFileBytes(folder / L"self.csv"), kRated);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"self.csv"});
}

// Another program holds the target open without sharing it: the message
// says so in the system's words, and the target and folder stay as they were.
TEST(VeldraRateOnWindows, AFailedReplacementSaysWhy) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / L"table.csv", kTable));
    ASSERT_TRUE(WriteFileBytes(folder / L"held.csv", "earlier\n"));
    const HANDLE held = CreateFileW((folder / L"held.csv").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // What the system says when the held file is replaced.
    ASSERT_TRUE(WriteFileBytes(folder / L"probe.csv", ""));
    ASSERT_FALSE(MoveFileExW((folder / L"probe.csv").c_str(), (folder / L"held.csv").c_str(),
                             MOVEFILE_REPLACE_EXISTING));
    const DWORD reason = GetLastError();
    DeleteFileW((folder / L"probe.csv").c_str());

    const ProgramRun run = RunVeldraRate(folder.Path(), {L"table.csv", L"-o", L"held.csv"});
    CloseHandle(held);
    EXPECT_EQ(run.err, "veldra-rate: cannot replace 'held.csv': " + SystemMessage(reason) + "\n");
    EXPECT_EQ(run.status, 2u);
    EXPECT_EQ(ReadFileBytes(folder / L"held.csv"), "earlier\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"held.csv", L"table.csv"}));
}

// NUL discards the output, as /dev/null does on Linux: no file is made, by
// that name or beside it, whatever the case or the folder named.
TEST(VeldraRateOnWindows, OutputToADeviceIsWrittenStraightToIt) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / L"table.csv", kTable));
    for (const std::wstring& device :
         std::vector<std::wstring>{L"NUL", L"nul", L"Nul:", folder / L"NUL"}) {
        const ProgramRun run = RunVeldraRate(folder.Path(), {L"table.csv", L"-o", device});
        EXPECT_EQ(run.err, kRefused) << Utf8(device);
        EXPECT_EQ(run.status, 1u) << Utf8(device);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"table.csv"}) << Utf8(device);
    }
    // The console, as on Linux -o /dev/tty. (Emulated Wine, which loses
    // threads, is not given a console to tear down.)
    if (!Emulated()) {
        ASSERT_TRUE(HasConsole());
        const ProgramRun run = RunVeldraRate(folder.Path(), {L"table.csv", L"-o", L"CON"});
        EXPECT_EQ(run.err, kRefused);
        EXPECT_EQ(run.status, 1u);
    }
    // A serial port or printer that is not there cannot be opened; nothing
    // is made in its stead. (Wine maps COM1 to the host's first serial
    // port, which a test should not write to.)
    for (const std::wstring device : {L"COM9", L"lpt9"}) {
        const ProgramRun run = RunVeldraRate(folder.Path(), {L"table.csv", L"-o", device});
        if (run.status == 1u) {
            EXPECT_EQ(run.err, kRefused) << Utf8(device);
        } else {
            EXPECT_EQ(run.status, 2u) << Utf8(device);
            EXPECT_EQ(run.err.rfind("veldra-rate: cannot open '" + Utf8(device) + "': ", 0), 0u)
                << run.err;
        }
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"table.csv"}) << Utf8(device);
    }
}

// Only "-" and "--" start options: "/h", "/version" and "/o:file" are file
// names, and a path rooted at "/" names a file on the current drive. (Wine
// takes such a path for one of its host's, the same file on its drive Z:,
// where the tests run.)
TEST(VeldraRateOnWindows, APathRootedAtASlashIsAFileName) {
    ScratchFolder folder(ScratchFolder::CurrentFolder());
    ASSERT_TRUE(WriteFileBytes(folder / L"table.csv", kTable));
    std::wstring rooted = (folder / L"table.csv").substr(2); // without the drive
    std::replace(rooted.begin(), rooted.end(), L'\\', L'/');
    const ProgramRun run = RunVeldraRate(folder.Path(), {rooted});
    EXPECT_EQ(run.out, kRated);
    EXPECT_EQ(run.err, kRefused);
    EXPECT_EQ(run.status, 1u);

    for (const std::wstring argument : {L"/h", L"/help", L"/version", L"/o:out.csv"}) {
        const ProgramRun named = RunVeldraRate(folder.Path(), {argument});
        EXPECT_EQ(named.status, 2u) << Utf8(argument);
        EXPECT_EQ(named.out, "") << Utf8(argument);
        EXPECT_EQ(named.err,
                  "veldra-rate: cannot open '" + Utf8(argument) + "': No such file or directory\n")
            << Utf8(argument);
    }
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"table.csv"});
}

// Windows lifts MAX_PATH from a program only when its manifest says it is
// long-path aware (and the system allows long paths); Wine never holds to
// MAX_PATH, so the manifest is checked as well as a run.
TEST(VeldraRateOnWindows, ItsManifestDeclaresItLongPathAware) {
    const HMODULE program = LoadLibraryExW(
        ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    const HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(program, manifest)));
    const std::string xml(text, SizeofResource(program, manifest));
    FreeLibrary(program);
    EXPECT_NE(xml.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                       "WindowsSettings\">true</longPathAware>"),
              std::string::npos)
        << xml;
}

// A table in a folder whose path is longer than MAX_PATH is read and its
// output written there.
TEST(VeldraRateOnWindows, ReadsAndWritesUnderAPathLongerThanMaxPath) {
    ScratchFolder scratch;
    std::wstring folder = scratch.Path();
    while (folder.size() <= MAX_PATH + 20) {
        folder += L"\\" + std::wstring(60, L'l');
        ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr));
    }
    const std::wstring table = folder + L"\\table.csv";
    const std::wstring rated = folder + L"\\rated.csv";
    ASSERT_GT(rated.size(), static_cast<std::size_t>(MAX_PATH));
    ASSERT_TRUE(WriteFileBytes(table, kTable));
    const ProgramRun run = RunVeldraRate(scratch.Path(), {table, L"-o", rated});
    EXPECT_EQ(run.err, kRefused);
    EXPECT_EQ(run.status, 1u);
    EXPECT_EQ(ReadFileBytes(rated), kRated);
    EXPECT_EQ(ScratchFolder::NamesIn(folder),
              (std::vector<std::wstring>{L"rated.csv", L"table.csv"}));
}

// Ctrl+C while the rows go to a temporary file beside -o's target: the run
// ends, and neither the temporary file nor the target is left.
TEST(VeldraRateOnWindows, CtrlCLeavesNoFile) {
    if (Emulated()) {
        // Windows runs a console's control handler on a new thread, which
        // emulated Wine loses: the run never sees the Ctrl+C there. (A
        // GTEST_SKIP ends the emulated test program itself.)
        std::fprintf(stderr,
                     "NOT RUN: %s under emulated 32-bit Wine, which runs no console "
                     "control handler\n",
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        return;
    }
    ASSERT_TRUE(HasConsole());
    ScratchFolder folder;
    std::string table = kTable;
    // Long enough to be running when Ctrl+C comes, even natively.
    const std::string rows = "Vale,30,20,20,0,0\r\nHill,25,40,10,3,5\r\n";
    while (table.size() < (std::size_t{16} << 20)) {
        table += rows;
    }
    ASSERT_TRUE(WriteFileBytes(folder / L"table.csv", table));
    table.clear();

    const ScratchFolder streams;
    RunningProgram program(streams, folder.Path(), {L"table.csv", L"-o", L"out.csv"});
    ASSERT_TRUE(program.Started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (folder.Names().size() < 2 && !program.Ended() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(folder.Names().size(), 2u) << "no temporary file appeared";
    ASSERT_FALSE(program.Ended()) << "the run ended before Ctrl+C";

    // Ctrl+C goes to every process on the console: this one lets it pass.
    SetConsoleCtrlHandler(nullptr, TRUE);
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    const ProgramRun run = program.Finish();
    SetConsoleCtrlHandler(nullptr, FALSE);
    // Windows ends the run with STATUS_CONTROL_C_EXIT, Wine with 0; a run
    // that went on to its end would have left out.csv.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"table.csv"});
}

} // namespace
