// A viewer as it ships, started with --serve as a child process in the folders' "run" folder,
// its commands on standard input (all of them at once, or written while it runs); it says when
// it listens, and stops on SIGTERM.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScopedTempConfig.h"

extern char** environ;

namespace test {

// A viewer started with --serve, its commands on standard input, stopped with SIGTERM.
class ServingViewer {
public:
    // Commands written later with Command, through a pipe.
    struct CommandsLater {};

    ServingViewer(const ScopedTempConfig& folders, const std::string& name,
                  std::vector<std::string> argv, const std::string& commands)
        : ServingViewer(folders, name, std::move(argv), &commands) {}
    ServingViewer(const ScopedTempConfig& folders, const std::string& name,
                  std::vector<std::string> argv, CommandsLater)
        : ServingViewer(folders, name, std::move(argv), nullptr) {}
    // Writes command lines to a viewer started with CommandsLater.
    bool Command(const std::string& lines) {
        return commands_ >= 0 &&
               ::write(commands_, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    }

private:
    ServingViewer(const ScopedTempConfig& folders, const std::string& name,
                  std::vector<std::string> argv, const std::string* commands)
        : out_(folders.Folder("run") / (name + ".out")),
          err_(folders.Folder("run") / (name + ".err")) {
        std::vector<char*> args;
        for (std::string& text : argv) {
            args.push_back(text.data());
        }
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipe[2] = {-1, -1};
        if (commands != nullptr) {
            const std::filesystem::path in = folders.WriteFile("run/" + name + ".in", *commands);
            posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        } else if (::pipe2(pipe, O_CLOEXEC) == 0) {
            posix_spawn_file_actions_adddup2(&actions, pipe[0], 0);
            commands_ = pipe[1];
        }
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string runFolder = folders.Folder("run").string();
        posix_spawn_file_actions_addchdir_np(&actions, runFolder.c_str());
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (pipe[0] >= 0) {
            ::close(pipe[0]);
        }
    }

public:
    ~ServingViewer() {
        Stop();
        if (commands_ >= 0) {
            ::close(commands_);
        }
    }
    ServingViewer(const ServingViewer&) = delete;
    ServingViewer& operator=(const ServingViewer&) = delete;

    // Whether the viewer said it listens, within a minute; false at once when it ended.
    bool Listening() {
        for (int waited = 0; pid_ != 0 && waited < 60000; waited += 20) {
            const std::string said = ReadFileText(out_);
            if (said.rfind("add-on endpoint: ", 0) == 0 && said.find('\n') != std::string::npos) {
                return true;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Its exit code after SIGTERM; -1 when it had to be killed.
    int Stop() {
        if (pid_ == 0) {
            return exitCode_;
        }
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int waited = 0; waited < 10000; waited += 10) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return exitCode_ = -1;
    }
    pid_t Pid() const { return pid_; }
    // The endpoint it said it listens at; empty before it did.
    std::filesystem::path Endpoint() const {
        const std::string said = ReadFileText(out_);
        const std::string prefix = "add-on endpoint: ";
        const size_t end = said.find('\n');
        if (said.rfind(prefix, 0) != 0 || end == std::string::npos) {
            return {};
        }
        return said.substr(prefix.size(), end - prefix.size());
    }
    std::string Said() const { return ReadFileText(out_) + ReadFileText(err_); }

private:
    std::filesystem::path out_;
    std::filesystem::path err_;
    int commands_ = -1;
    pid_t pid_ = 0;
    int exitCode_ = -1;
};

}  // namespace test
