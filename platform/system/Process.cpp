// Program start through posix_spawnp.
#include "platform/system/Process.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

extern char** environ;

namespace plat {
namespace {

// The zero-ended vector of a spawn call, over the arguments' own texts.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// The children started detached that have not been reaped yet, by id (0 for a free slot). The
// SIGCHLD handler reaps them, so the slots are lock-free atomics.
constexpr size_t kDetachedSlots = 512;
std::atomic<pid_t> detached[kDetachedSlots];
struct sigaction previousChild;
std::atomic<bool> reaperInstalled{false};

// Reaps each detached child that has ended; never waits. Safe inside a signal handler.
void ReapDetached() {
    for (std::atomic<pid_t>& slot : detached) {
        pid_t pid = slot.load();
        if (pid <= 0) {
            continue;
        }
        int status = 0;
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        // ECHILD: reaped already (by another thread's sweep, or by the process's own wait).
        if (waited == pid || (waited < 0 && errno == ECHILD)) {
            slot.compare_exchange_strong(pid, 0);
        }
    }
}

void OnChildEnded(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    ReapDetached();
    errno = saved;
    // Whoever handled the signal before hears of it still.
    if ((previousChild.sa_flags & SA_SIGINFO) != 0) {
        if (previousChild.sa_sigaction != nullptr) {
            previousChild.sa_sigaction(signal, info, context);
        }
    } else if (previousChild.sa_handler != SIG_DFL && previousChild.sa_handler != SIG_IGN &&
               previousChild.sa_handler != nullptr) {
        previousChild.sa_handler(signal);
    }
}

// False when children are not kept at all (SIGCHLD ignored: the system reaps them).
bool InstallReaper() {
    if (reaperInstalled.load()) {
        return true;
    }
    struct sigaction now = {};
    ::sigaction(SIGCHLD, nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN) {
        return false;
    }
    previousChild = now;
    struct sigaction reaper = {};
    reaper.sa_sigaction = OnChildEnded;
    sigemptyset(&reaper.sa_mask);
    reaper.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &reaper, nullptr);
    reaperInstalled.store(true);
    return true;
}

}  // namespace

StartResult StartProgram(const std::vector<std::string>& arguments) {
    return StartProgram(arguments, std::string());
}

StartResult StartProgram(const std::vector<std::string>& arguments,
                         const std::string& workingFolder) {
    StartResult result;
    if (arguments.empty() || arguments[0].empty()) {
        result.error = EINVAL;
        return result;
    }
    std::vector<char*> argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        result.error = error;
        return result;
    }
    result.started = true;
    result.pid = static_cast<int>(pid);
    return result;
}

StartResult StartDetachedProgram(const std::vector<std::string>& arguments,
                                 const std::string& workingFolder) {
    const bool reaped = InstallReaper();
    const StartResult result = StartProgram(arguments, workingFolder);
    if (!result.started || !reaped) {
        return result;
    }
    // A slot is free unless that many detached children run at once: a sweep frees those
    // that ended, and past that the child is left to the end of this process.
    for (int round = 0; round < 2; ++round) {
        for (std::atomic<pid_t>& slot : detached) {
            pid_t free = 0;
            if (slot.compare_exchange_strong(free, result.pid)) {
                // A child that ended before it had its slot was passed over by the handler.
                ReapDetached();
                return result;
            }
        }
        ReapDetached();
    }
    return result;
}

std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            current += '"';
            inArgument = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

int RunProgramForOutput(const std::vector<std::string>& arguments, size_t maxBytes,
                        std::string& output, bool withErrors) {
    output.clear();
    if (arguments.empty() || arguments[0].empty()) {
        return -1;
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return -1;
    }
    std::vector<char*> argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (withErrors) {
        ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    } else {
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        const size_t room = maxBytes > output.size() ? maxBytes - output.size() : 0;
        output.append(buffer, std::min(room, static_cast<size_t>(got)));
    }
    ::close(pipeEnds[0]);
    return WaitForProgram(static_cast<int>(pid));
}

int WaitForProgram(int pid) {
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(static_cast<pid_t>(pid), &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

int WaitForProgramFor(int pid, int64_t timeoutMs, bool* timedOut) {
    if (timedOut != nullptr) {
        *timedOut = false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t waited = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        if (waited < 0 && errno == EINTR) {
            continue;
        }
        if (waited < 0) {
            return -1;
        }
        if (waited != 0) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        // A millisecond's nap: a finished child is seen at once, at little cost while it runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    WaitForProgram(pid);
    if (timedOut != nullptr) {
        *timedOut = true;
    }
    return -1;
}

}  // namespace plat
