// The stack of running modal loops and their unwinding.
#include "platform/framework/ModalLoop.h"

#include <utility>
#include <vector>

#include "platform/framework/MessageQueue.h"

namespace plat {
namespace {

struct Running {
    const ModalLoop* loop;
    std::function<void()> end;
    bool ended;
};

std::vector<Running> running;
bool unwinding = false;
WindowId closeWaiting = 0;

}  // namespace

ModalLoop::ModalLoop(std::function<void()> end) {
    running.push_back(Running{this, std::move(end), false});
}

ModalLoop::~ModalLoop() {
    // Loops end in the reverse order of their start; the search only guards a misuse.
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        if (it->loop == this) {
            running.erase(std::next(it).base());
            break;
        }
    }
    if (!running.empty() || !unwinding) {
        return;
    }
    unwinding = false;
    if (const WindowId window = std::exchange(closeWaiting, 0); window != 0) {
        TheMessageQueue().Post(window, kMsgClose);
    }
}

size_t ModalLoopDepth() {
    return running.size();
}

void UnwindModalLoops() {
    if (running.empty()) {
        return;
    }
    unwinding = true;
    EndModalLoopIfUnwinding();
}

bool ModalLoopsUnwinding() {
    return unwinding;
}

bool EndModalLoopIfUnwinding() {
    if (!unwinding || running.empty() || running.back().ended) {
        return false;
    }
    running.back().ended = true;
    // The end may run the dialog's own code, which may start or end loops: a copy is called.
    const std::function<void()> end = running.back().end;
    if (end) {
        end();
    }
    return true;
}

void CloseAfterModalLoops(WindowId window) {
    if (running.empty()) {
        TheMessageQueue().Post(window, kMsgClose);
        return;
    }
    closeWaiting = window;
    UnwindModalLoops();
}

void ResetModalLoops() {
    running.clear();
    unwinding = false;
    closeWaiting = 0;
}

}  // namespace plat
