// Quitting on SIGINT and SIGTERM through a self-pipe, and by the signal itself when the loop is
// busy for too long to take the quit.
#include "platform/framework/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/framework/Backend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/ModalLoop.h"

namespace plat {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// A loop busy with a long operation does not read the pipe: past this many seconds the signal
// ends the program as it ends any command-line program.
constexpr unsigned kQuitGraceSeconds = 3;

int pipeEnds[2] = {-1, -1};
struct sigaction previous[2];
struct sigaction previousAlarm;
bool handlersInstalled = false;
volatile sig_atomic_t pendingSignal = 0;

void OnSignal(int signal) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a quit.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    if (pendingSignal == 0) {
        pendingSignal = signal;
        ::alarm(kQuitGraceSeconds);
    }
    errno = saved;
}

// The quit was not taken in time: the signal's own action ends the program.
void OnQuitOverdue(int) {
    const int signal = pendingSignal;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

}  // namespace

bool QuitSignalArrived() {
    return pendingSignal != 0;
}

bool QuitOnSignals(MessageQueue& queue, int32_t exitCode) {
    StopQuitOnSignals();
    Backend* backend = CurrentBackend();
    if (backend == nullptr || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    const int readEnd = pipeEnds[0];
    if (!backend->WatchReadable(readEnd, [&queue, exitCode, readEnd] {
            char bytes[16];
            while (::read(readEnd, bytes, sizeof bytes) > 0) {
            }
            // The loop took the quit: the shut-down that follows is not a busy loop.
            ::alarm(0);
            queue.PostQuit(exitCode);
            // A dialog that waits for the user ends as cancelled, and so does each around it,
            // so that the program reaches its main loop and shuts down from there.
            UnwindModalLoops();
        })) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        pipeEnds[0] = pipeEnds[1] = -1;
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < 2; ++i) {
        ::sigaction(kSignals[i], &action, &previous[i]);
    }
    struct sigaction overdue = {};
    overdue.sa_handler = OnQuitOverdue;
    sigemptyset(&overdue.sa_mask);
    ::sigaction(SIGALRM, &overdue, &previousAlarm);
    pendingSignal = 0;
    handlersInstalled = true;
    return true;
}

void StopQuitOnSignals() {
    if (!handlersInstalled) {
        return;
    }
    for (size_t i = 0; i < 2; ++i) {
        ::sigaction(kSignals[i], &previous[i], nullptr);
    }
    ::alarm(0);
    ::sigaction(SIGALRM, &previousAlarm, nullptr);
    pendingSignal = 0;
    if (Backend* backend = CurrentBackend()) {
        backend->Unwatch(pipeEnds[0]);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    handlersInstalled = false;
}

}  // namespace plat
