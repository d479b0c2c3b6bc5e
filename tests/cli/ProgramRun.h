#pragma once
// Runs the built veldra-rate as a separate process, as a user would.

#include "tests/cli/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace veldra {

struct ProgramRun {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program once in `scratch` with `arguments`, `input` as its
// standard input, and standard output and error captured in files of
// `scratch`.
inline ProgramRun RunVeldraRateOnce(const ScratchFolder& scratch,
                                    const std::vector<std::string>& arguments,
                                    const std::string& input = "") {
    const std::string inPath = scratch.Write(".stdin", input);
    const std::string outPath = (scratch.Path() / ".stdout").string();
    const std::string errPath = (scratch.Path() / ".stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Relative names in `arguments` are in the scratch folder.
    posix_spawn_file_actions_addchdir_np(&actions, scratch.Path().c_str());
    std::vector<std::string> all{VELDRA_RATE_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + all[0]);
    }
    int wait = 0;
    ::waitpid(child, &wait, 0);

    ProgramRun run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.out = ScratchFolder::Read(outPath);
    run.err = ScratchFolder::Read(errPath);
    std::filesystem::remove(inPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

// Runs the program as RunVeldraRateOnce does with one job, and again with
// 2 and 7 jobs and with the default, and checks that every run writes the
// same bytes, says the same and exits alike. Returns the run with one job.
inline ProgramRun RunVeldraRate(const ScratchFolder& scratch,
                                const std::vector<std::string>& arguments,
                                const std::string& input = "") {
    const auto withJobs = [&](std::vector<std::string> jobs) {
        jobs.insert(jobs.end(), arguments.begin(), arguments.end());
        return jobs;
    };
    const ProgramRun one = RunVeldraRateOnce(scratch, withJobs({"--jobs", "1"}), input);
    for (const std::vector<std::string>& jobs :
         {std::vector<std::string>{"--jobs", "2"}, std::vector<std::string>{"-j", "7"},
          std::vector<std::string>{}}) {
        const ProgramRun other = RunVeldraRateOnce(scratch, withJobs(jobs), input);
        const std::string what = jobs.empty() ? "the default jobs" : jobs[0] + " " + jobs[1];
        EXPECT_EQ(other.status, one.status) << what;
        EXPECT_EQ(other.err, one.err) << what;
        EXPECT_TRUE(other.out == one.out) << what << " writes other bytes than one job";
    }
    return one;
}

} // namespace veldra
