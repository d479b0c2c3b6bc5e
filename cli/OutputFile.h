#pragma once

#include <string>

namespace veldra {

// The file named by -o. A regular file is written under a temporary name in
// the same folder and renamed over the target only by Commit, so that a run
// that fails, or is interrupted by SIGINT, SIGTERM or SIGHUP (Ctrl+C on a
// Windows console), leaves no partial file and any earlier file as it was.
// Anything else that already exists under the name (/dev/null, a pipe), and
// a Windows device name (NUL, CON, COM1), is written directly. The target
// may be the input, if that is closed before Commit. One at a time per
// process.
class OutputFile {
public:
    // Raises OutputError when the file cannot be created.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int Descriptor() const { return fd_; }

    // Whether the target is written directly (a pipe, a device), so that
    // what is written stays even when the run fails.
    bool WritesDirectly() const { return temporaryPath_.empty(); }

    // Closes the file and puts it in place; raises OutputError on failure.
    void Commit();

private:
    std::string path_;
    std::string temporaryPath_; // empty when writing directly
    int fd_ = -1;
};

} // namespace veldra
