// veldra-rate's progress line on a real (pseudo) terminal: shown only where
// it cannot mix with the rated rows, and cleared before any message.
#include "tests/cli/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace veldra {
namespace {

std::string Rows(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += std::to_string(i % 40) + ",20,20,3,5\n";
    }
    return text;
}

void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        ASSERT_GT(written, 0);
        done += static_cast<std::size_t>(written);
    }
}

// Runs veldra-rate with standard error on a new terminal, and standard
// output on that terminal too or, given `outputFile`, in that file. The
// table comes through a pipe in two parts more than a second apart, so
// that the run lasts long enough to show progress. Returns what the
// terminal showed.
std::string RunOnTerminal(const std::string& outputFile, int& status) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
    EXPECT_EQ(::grantpt(terminal), 0);
    EXPECT_EQ(::unlockpt(terminal), 0);
    const std::string terminalName = ::ptsname(terminal);
    int input[2];
    EXPECT_EQ(::pipe(input), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addclose(&actions, input[0]);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, terminal);
    if (outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, terminalName.c_str(), O_WRONLY | O_NOCTTY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, terminalName.c_str(), O_WRONLY | O_NOCTTY, 0);
    std::string program = VELDRA_RATE_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);

    // The terminal holds little; it is read while the program runs, until
    // the program's end closes it (EIO).
    std::string shown;
    std::atomic<bool> anythingShown = false;
    std::thread reader([&] {
        char block[4096];
        for (;;) {
            const ssize_t got = ::read(terminal, block, sizeof block);
            if (got > 0) {
                shown.append(block, static_cast<std::size_t>(got));
                anythingShown = true;
            } else if (got == 0 || errno != EINTR) {
                break;
            }
        }
    });
    // Progress is looked at every 4096 rows and shown after a second; rows
    // are written out in blocks of 256 KiB.
    WriteAll(input[1], "temperature,humidity,wind,days_since_rain,rainfall\n" + Rows(2 * 4096));
    // Once the first rows are out (the program has started rating, however
    // slowly the machine runs), more than a second passes before the rest.
    const auto rowsOut = [&] {
        std::error_code noFileYet;
        return outputFile.empty() ? anythingShown.load()
                                  : std::filesystem::file_size(outputFile, noFileYet) > 0;
    };
    for (int wait = 0; wait < 3000 && !rowsOut(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    WriteAll(input[1], Rows(3 * 4096) + "71,20,20,3,5\n"); // one row refused
    ::close(input[1]);
    int wait = 0;
    ::waitpid(child, &wait, 0);
    reader.join();
    ::close(terminal);
    status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return shown;
}

TEST(ProgressOnTerminal, NotShownAmongTheRowsOnTheSameTerminal) {
    int status = -1;
    const std::string shown = RunOnTerminal("", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(shown.find("rows/s"), std::string::npos) << shown.substr(0, 2000);
    EXPECT_NE(shown.find("3,5,,,,,,Please enter a valid temperature value."), std::string::npos);
}

TEST(ProgressOnTerminal, ShownWhenTheRowsGoElsewhereAndClearedBeforeTheSummary) {
    ScratchFolder scratch;
    const std::string rated = (scratch.Path() / "rated.csv").string();
    int status = -1;
    const std::string shown = RunOnTerminal(rated, status);
    EXPECT_EQ(status, 1);
    // The terminal turns each line feed into CR LF.
    const std::regex expected("(\\rveldra-rate: [0-9]+ rows, [0-9]+ rows/s *)+\\r +\\r"
                              "veldra-rate: 1 of 20481 rows could not be rated \\(line 20482\\)"
                              "\\r\\n");
    EXPECT_TRUE(std::regex_match(shown, expected)) << shown;
    const std::string rows = ScratchFolder::Read(rated);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 20482);
}

} // namespace
} // namespace veldra
