#pragma once
// The few file operations veldra-rate needs, on UTF-8 paths, alike on POSIX
// systems and on Windows (where paths are handed to the wide-character
// functions, so that any name works). LastFailure says why one failed.

#include <string>

namespace veldra::system_files {

enum class FileKind { Missing, Regular, Other };

// What, if anything, exists under `path`: a regular file, or something
// else (a device such as /dev/null or NUL, a pipe). On Windows the device
// names (NUL, CON, COM1 and the like, in any folder and case) are devices
// whether or not the device is there.
FileKind KindOf(const std::string& path);

// A file descriptor, or -1.
int OpenForReading(const std::string& path);
// Something other than a regular file that exists: opened for writing.
int OpenExistingForWriting(const std::string& path);
// A new file in the folder of `path`, named after it, with the permissions
// `path` has or a new file would get; its name goes to `temporaryPath`.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath);
// Puts `from` in the place of `to`, replacing it. Neither may be open (on
// Windows a file still open cannot be replaced).
bool Replace(const std::string& from, const std::string& to);
void Remove(const std::string& path);

// While armed, an interrupt or termination of the process (SIGINT, SIGTERM
// and SIGHUP; Ctrl+C, Ctrl+Break or a closed console window on Windows)
// removes `path` before the process ends, even while it is open (on
// Windows, if it was made by CreateTemporaryBeside). One path at a time.
void RemoveOnInterrupt(const std::string& path);
void KeepOnInterrupt();

// Why the last of the calls above that failed on this thread failed, in the
// system's words: strerror's, or on Windows the system's own message for a
// Windows function's error.
std::string LastFailure();

bool IsTerminal(int fd);

// Whether reading `fd` would return at once, with bytes or at the end: true
// for a file, false for a pipe or terminal whose writer has paused.
bool InputReady(int fd);

// Standard input and output as plain bytes (no line-end translation on
// Windows), messages on a Windows console in UTF-8.
void UseBinaryStandardStreams();

} // namespace veldra::system_files
