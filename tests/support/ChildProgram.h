// A program as it ships, started as a child process with the arguments, the commands on its
// standard input and the settings in the folders' config home; no display, so it cannot reach
// a window system. It runs in the folders' "run" folder, where what it writes beside itself
// (its crash log) stays.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScopedTempConfig.h"

extern char** environ;

namespace test {

struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The program runs with the test's environment less any display, plus the entries added
// ("NAME=value"); one still running after the time allowed is killed (exit code 128 + 9).
inline ChildRun RunChildProgram(const std::string& program, const ScopedTempConfig& folders,
                                const std::vector<std::string>& arguments,
                                const std::string& commands,
                                const std::vector<std::string>& added = {},
                                int secondsAllowed = 300) {
    const std::filesystem::path in = folders.WriteFile("run/in.txt", commands);
    const std::filesystem::path out = folders.Folder("run") / "out.txt";
    const std::filesystem::path err = folders.Folder("run") / "err.txt";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            text.rfind("QT_QPA_PLATFORM=", 0) == 0) {
            continue;
        }
        environment.push_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& text : argv) {
        args.push_back(text.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string runFolder = folders.Folder("run").string();
    posix_spawn_file_actions_addchdir_np(&actions, runFolder.c_str());
    pid_t pid = 0;
    ChildRun run;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << args[0];
        return run;
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited >= secondsAllowed * 20) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << args[0] << " still ran after " << secondsAllowed << " s";
            break;
        }
        usleep(50000);
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFileText(out);
    run.err = ReadFileText(err);
    return run;
}

// A start-up that reaches an assertion reports it as an internal error on either stream.
inline testing::AssertionResult WritesNoInternalError(const ChildRun& run) {
    for (const std::string* text : {&run.out, &run.err}) {
        if (text->find("Internal Error") != std::string::npos) {
            return testing::AssertionFailure() << *text;
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace test
