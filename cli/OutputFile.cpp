#include "OutputFile.h"

#include "BufferedOutput.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace veldra {

namespace {

// The temporary file a signal handler must remove. A fixed array, because
// the handler may not allocate.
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

void ArmRemoval(const std::string& path) {
    if (path.size() >= pendingRemoval.size()) {
        return; // too long to hold; an interrupted run may then leave it
    }
    std::memcpy(pendingRemoval.data(), path.c_str(), path.size() + 1);
    removalArmed = 1;
    for (const int signal : kEndingSignals) {
        std::signal(signal, RemoveTemporaryAndEnd);
    }
}

void DisarmRemoval() {
    for (const int signal : kEndingSignals) {
        std::signal(signal, SIG_DFL);
    }
    removalArmed = 0;
}

std::string Failure(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

std::string TemporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

} // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    struct stat existing {};
    const bool exists = ::stat(path_.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) {
            throw OutputError(Failure("cannot open", path_));
        }
        return;
    }

    std::string pattern = TemporaryPattern(path_);
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) {
        throw OutputError(Failure("cannot create a file beside", path_));
    }
    temporaryPath_ = std::move(pattern);
    ArmRemoval(temporaryPath_);
    // mkstemp makes the file private; give it the mode the target has, or
    // the one a new file would get.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        DisarmRemoval();
    }
}

void OutputFile::Commit() {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        throw OutputError(Failure("cannot write", path_));
    }
    if (temporaryPath_.empty()) {
        return;
    }
    if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        throw OutputError(Failure("cannot replace", path_));
    }
    temporaryPath_.clear();
    DisarmRemoval();
}

} // namespace veldra
