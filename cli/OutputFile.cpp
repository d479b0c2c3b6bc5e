/*
 * Opens the output directly or as a temporary file, and temporaryPath_ carries that choice to
 * Commit and the destructor. While it is set, the rename has not succeeded, and destruction
 * removes the file.
 */
#include "cli/OutputFile.h"

#include "cli/SystemFiles.h"
#include "table/BufferedOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace veldra {

namespace {

std::string Failure(const std::string& what, const std::string& path) {
    // Reads the last system failure, so it must be called before another call can replace that.
    return what + " '" + path + "': " + system_files::LastFailure();
}

} // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (system_files::KindOf(path_) == system_files::FileKind::Other) {
        fd_ = system_files::OpenExistingForWriting(path_);
        if (fd_ < 0) {
            throw OutputError(Failure("cannot open", path_));
        }
        return;
    }
    fd_ = system_files::CreateTemporaryBeside(path_, temporaryPath_);
    if (fd_ < 0) {
        throw OutputError(Failure("cannot create a file beside", path_));
    }
    system_files::RemoveOnInterrupt(temporaryPath_);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporaryPath_.empty()) {
        system_files::Remove(temporaryPath_);
        system_files::KeepOnInterrupt();
    }
}

void OutputFile::Commit() {
    // Gives up the descriptor before closing it, so that after a failed close the destructor does
    // not close the same number again.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        throw OutputError("cannot write '" + path_ + "': " + std::strerror(errno));
    }
    if (temporaryPath_.empty()) {
        return;
    }
    if (!system_files::Replace(temporaryPath_, path_)) {
        throw OutputError(Failure("cannot replace", path_));
    }
    temporaryPath_.clear();
    system_files::KeepOnInterrupt();
}

} // namespace veldra
