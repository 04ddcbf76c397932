// Process handles are pidfds; a child's state is asked with waitid without reaping it.
#include "platform/system/ProcessWatch.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

// Handles are the descriptor plus one, so that 0 stays "no handle".
int32_t OpenProcessHandle(int32_t pid) {
    if (pid <= 0) {
        return 0;
    }
    const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
    return fd >= 0 ? static_cast<int32_t>(fd) + 1 : 0;
}

bool CloseProcessHandle(int32_t handle) {
    return handle > 0 && ::close(handle - 1) == 0;
}

bool IsProcessHandleRunning(int32_t handle, int32_t pid) {
    if (handle <= 0) {
        return false;
    }
    siginfo_t info{};
    if (pid > 0 &&
        ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
        return info.si_pid == 0;
    }
    // Not our child: the descriptor becomes readable when the process ends.
    pollfd entry{handle - 1, POLLIN, 0};
    const int ready = ::poll(&entry, 1, 0);
    return ready == 0;
}

bool ProcessExists(int32_t pid) {
    if (pid <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace plat
