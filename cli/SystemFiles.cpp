#include "cli/SystemFiles.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include "platform/win32/WideText.h"

#include <io.h>
#include <windows.h>

#include <random>
#include <string_view>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace veldra::system_files {

namespace {

#ifdef _WIN32

// Read by the console's control handler, which runs on a thread of its own.
std::array<wchar_t, 4096> pendingRemoval{};
volatile LONG removalArmed = 0;

BOOL WINAPI RemoveOnControl(DWORD /*event*/) {
    if (removalArmed != 0) {
        DeleteFileW(pendingRemoval.data());
    }
    return FALSE; // and end as usual
}

#else

// A fixed array, because a signal handler may not allocate.
std::array<char, 4096> pendingRemoval{};
volatile std::sig_atomic_t removalArmed = 0;
constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (removalArmed) {
        ::unlink(pendingRemoval.data());
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#endif

} // namespace

#ifdef _WIN32

namespace {

// The error of the Windows function that failed last here, or 0 when a C
// library function failed last (errno then says why).
thread_local DWORD lastWindowsError = 0;

int FailedInCLibrary() {
    lastWindowsError = 0;
    return -1;
}

int FailedInWindows() {
    lastWindowsError = GetLastError();
    return -1;
}

wchar_t UpperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Whether `path` names a device by name: its last part is a device name in
// any case, perhaps with a colon or trailing spaces ("NUL", "nul",
// "C:\data\COM1:"), or it is in the device namespace ("\\.\COM10"). Other
// names that a version of Windows takes for a device ("nul.csv") exist as
// such, and stat says so.
bool NamesDevice(std::wstring_view path) {
    if (path.starts_with(L"\\\\.\\") || path.starts_with(L"//./")) {
        return path.find_first_of(L"/\\", 4) == std::wstring_view::npos;
    }
    const std::size_t slash = path.find_last_of(L"/\\");
    std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    if (name.size() >= 2 && name[1] == L':' && slash == std::wstring_view::npos) {
        name.remove_prefix(2); // a drive, as in "C:NUL"
    }
    while (!name.empty() && name.back() == L' ') {
        name.remove_suffix(1);
    }
    if (!name.empty() && name.back() == L':') {
        name.remove_suffix(1);
    }
    std::wstring upper(name);
    for (wchar_t& c : upper) {
        c = UpperAscii(c);
    }
    if (upper == L"CON" || upper == L"PRN" || upper == L"AUX" || upper == L"NUL" ||
        upper == L"CONIN$" || upper == L"CONOUT$") {
        return true;
    }
    return upper.size() == 4 && (upper.starts_with(L"COM") || upper.starts_with(L"LPT")) &&
           upper[3] >= L'1' && upper[3] <= L'9';
}

// A descriptor for a handle from CreateFileW, or -1.
int DescriptorOf(HANDLE handle, int flags) {
    if (handle == INVALID_HANDLE_VALUE) {
        return FailedInWindows();
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        return FailedInCLibrary();
    }
    return fd;
}

} // namespace

FileKind KindOf(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    if (NamesDevice(wide)) {
        return FileKind::Other;
    }
    struct _stat64 existing {};
    if (_wstat64(wide.c_str(), &existing) != 0) {
        return FileKind::Missing;
    }
    return (existing.st_mode & _S_IFMT) == _S_IFREG ? FileKind::Regular : FileKind::Other;
}

int OpenForReading(const std::string& path) {
    const int fd = _wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    return fd >= 0 ? fd : FailedInCLibrary();
}

int OpenExistingForWriting(const std::string& path) {
    // A device or pipe: nothing to truncate, and no new file where it is missing.
    return DescriptorOf(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr),
                        _O_WRONLY | _O_BINARY);
}

int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    const std::wstring target = WideFromUtf8(path);
    const std::size_t slash = target.find_last_of(L"/\\");
    const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring candidate =
            folder + L"." + name + L"." + std::to_wstring(entropy() % 1000000000u);
        // Shared for deletion, so that Ctrl+C can remove it while it is
        // open; not inherited by other programs.
        const HANDLE handle = CreateFileW(candidate.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
            continue;
        }
        const int fd = DescriptorOf(handle, _O_WRONLY | _O_BINARY);
        if (fd >= 0) {
            temporaryPath = Utf8FromWide(candidate);
        }
        return fd;
    }
    return FailedInWindows();
}

bool Replace(const std::string& from, const std::string& to) {
    if (MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING) == 0) {
        FailedInWindows();
        return false;
    }
    return true;
}

void Remove(const std::string& path) {
    DeleteFileW(WideFromUtf8(path).c_str());
}

std::string LastFailure() {
    if (lastWindowsError == 0) {
        return std::strerror(errno);
    }
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, lastWindowsError, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) {
        return "Windows error " + std::to_string(lastWindowsError);
    }
    std::string message = Utf8FromWide(std::wstring_view(text, length));
    LocalFree(text);
    // Windows ends its messages with a full stop and a line break.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

void RemoveOnInterrupt(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    if (wide.size() >= pendingRemoval.size()) {
        return; // too long to hold; an interrupted run may then leave it
    }
    std::wmemcpy(pendingRemoval.data(), wide.c_str(), wide.size() + 1);
    removalArmed = 1;
    SetConsoleCtrlHandler(RemoveOnControl, TRUE);
}

void KeepOnInterrupt() {
    SetConsoleCtrlHandler(RemoveOnControl, FALSE);
    removalArmed = 0;
}

bool IsTerminal(int fd) {
    // _isatty also says yes for NUL; only a console is a terminal here.
    DWORD mode = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool InputReady(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return true;
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        // A pipe whose writer has gone reads its end at once.
        return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) == 0 ||
               available > 0;
    }
    default:
        return false;
    }
}

void UseBinaryStandardStreams() {
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

#else

FileKind KindOf(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) {
        return FileKind::Missing;
    }
    return S_ISREG(existing.st_mode) ? FileKind::Regular : FileKind::Other;
}

int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int OpenExistingForWriting(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}

int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return fd;
    }
    temporaryPath = pattern;
    // mkstemp makes the file private; give it the mode the target has, or
    // the one a new file would get.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    return fd;
}

bool Replace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void Remove(const std::string& path) {
    ::unlink(path.c_str());
}

std::string LastFailure() {
    return std::strerror(errno);
}

void RemoveOnInterrupt(const std::string& path) {
    if (path.size() >= pendingRemoval.size()) {
        return; // too long to hold; an interrupted run may then leave it
    }
    std::memcpy(pendingRemoval.data(), path.c_str(), path.size() + 1);
    removalArmed = 1;
    for (const int signal : kEndingSignals) {
        std::signal(signal, RemoveTemporaryAndEnd);
    }
}

void KeepOnInterrupt() {
    for (const int signal : kEndingSignals) {
        std::signal(signal, SIG_DFL);
    }
    removalArmed = 0;
}

bool IsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool InputReady(int fd) {
    pollfd input{fd, POLLIN, 0};
    return ::poll(&input, 1, 0) != 0; // an error, too, is at hand
}

void UseBinaryStandardStreams() {}

#endif

} // namespace veldra::system_files
