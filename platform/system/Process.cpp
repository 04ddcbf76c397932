// Program start through posix_spawnp.
#include "platform/system/Process.h"

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plat {

StartResult StartProgram(const std::vector<std::string>& arguments) {
    StartResult result;
    if (arguments.empty() || arguments[0].empty()) {
        result.error = EINVAL;
        return result;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        result.error = error;
        return result;
    }
    result.started = true;
    result.pid = static_cast<int>(pid);
    return result;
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

}  // namespace plat
