// The headless backend.
#include "platform/framework/HeadlessBackend.h"

#include <algorithm>

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Input.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/ToolTips.h"
#include "platform/ipc/LocalSocket.h"

namespace plat {
namespace {
// Stands in for a window system by turning injected mouse and key calls into messages for the
// framework's windows, and by moving the queue's clock when the program waits. Mouse input goes to
// the capture window, else to the one found through topLevel_; keys go to the focus window.
// WaitForEvents jumps the clock to the next timer or, with a descriptor wait set and something
// watched, waits in real time and moves the clock by the time that passed.
int32_t ButtonKey(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return kKeyLeftButton;
        case MouseButton::Right:
            return kKeyRightButton;
        case MouseButton::Middle:
            return kKeyMiddleButton;
    }
    return kKeyLeftButton;
}
}  // namespace

HeadlessBackend::HeadlessBackend() {
    previous_ = SetBackend(this);
}

HeadlessBackend::~HeadlessBackend() {
    ResetToolTips();
    // Puts the earlier backend back only while this one is current; one installed since then
    // stays.
    if (CurrentBackend() == this) {
        SetBackend(previous_);
    }
}

bool HeadlessBackend::WatchReadable(int fd, std::function<void()> readable) {
    return watched_.WatchReadable(fd, std::move(readable));
}

void HeadlessBackend::Unwatch(int fd) {
    watched_.Unwatch(fd);
}

// Waits for a descriptor or the next timer, whichever comes first, then moves the virtual clock by
// the real time spent. False means a limited wait ended with nothing served, queued or due to
// come.
bool HeadlessBackend::WaitInRealTime(MessageQueue& queue) {
    const std::optional<int64_t> due = queue.NextTimerDue();
    int32_t timeout = descriptorWait_;
    if (due) {
        const int64_t left = std::max<int64_t>(0, *due - queue.Now());
        // A negative wait has no limit of its own, so the timer alone sets it. With a wait of 100
        // and a timer due in 40 the poll gets 40; with a timer due in 500 it gets 100.
        timeout = timeout < 0 ? static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX))
                              : static_cast<int32_t>(std::min<int64_t>(left, timeout));
    }
    const int64_t before = MonotonicMilliseconds();
    const bool served = watched_.PollOnce(timeout);
    const int64_t gone = MonotonicMilliseconds() - before;
    if (due && queue.Now() + gone >= *due) {
        queue.AdvanceClock(std::max<int64_t>(gone, *due - queue.Now()));
        return true;
    }
    if (gone > 0) {
        queue.AdvanceClock(gone);
    }
    // A program that serves others waits on for them.
    return descriptorWait_ < 0 || served || !queue.IsEmpty() || queue.IsQuitting() ||
           due.has_value();
}

bool HeadlessBackend::WaitForEvents(MessageQueue& queue) {
    if (!watched_.Empty()) {
        if (descriptorWait_ != 0) {
            return WaitInRealTime(queue);
        }
        // A served descriptor counts only if its callback left a message or a quit; otherwise the
        // timers below decide.
        if (watched_.PollOnce(0) && (!queue.IsEmpty() || queue.IsQuitting())) {
            return true;
        }
    }
    const std::optional<int64_t> due = queue.NextTimerDue();
    // A timer beyond the limit ends the wait without moving the clock: with a limit of 1000, one
    // due at 1200 gives false.
    if (!due || *due > clockLimit_) {
        return false;
    }
    queue.AdvanceClock(*due - queue.Now());
    return true;
}

void HeadlessBackend::WindowCreated(const Window& window) {
    if (window.Parent() == nullptr) {
        topLevel_.push_back(window.Id());
    }
}

void HeadlessBackend::WindowDestroyed(const Window& window) {
    std::erase(topLevel_, window.Id());
}

void HeadlessBackend::WindowChanged(const Window& window) {
    // Asked first so that a repeated notice neither lists a window twice nor removes one that is
    // not there. A window that becomes top-level goes to the end, which WindowAt treats as the
    // top.
    const bool listed =
        std::find(topLevel_.begin(), topLevel_.end(), window.Id()) != topLevel_.end();
    if (window.Parent() == nullptr && !listed) {
        topLevel_.push_back(window.Id());
    } else if (window.Parent() != nullptr && listed) {
        std::erase(topLevel_, window.Id());
    }
}

Window* HeadlessBackend::WindowAt(const Point& screen) const {
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it) {
        if (Window* top = Window::FromId(*it)) {
            if (Window* hit = top->WindowAt(screen)) {
                return hit;
            }
        }
    }
    return nullptr;
}

// The pointer position is recorded even when the message goes nowhere. A disabled target swallows
// the input; no window behind it is tried.
bool HeadlessBackend::PostMouse(uint32_t id, uint64_t extra, Point screen) {
    SetPointerPosition(screen);
    Window* target = CaptureWindow();
    if (target == nullptr) {
        target = WindowAt(screen);
    }
    if (target == nullptr || !target->IsEnabled()) {
        return false;
    }
    const Point client = target->ScreenToClient(screen);
    return DeliverUserInput(*target, id, HeldMouseFlags() | extra, PackPoint(client.x, client.y));
}

void HeadlessBackend::MouseMove(Point screen) {
    PostMouse(kMsgMouseMove, 0, screen);
    NoteToolTipPointerMove(screen);
}

void HeadlessBackend::PointerWarped(const Point& screen) {
    // The program's own move: no user input, so no tap sees it.
    SetPointerPosition(screen);
    // The capture window gets the move even when the pointer lands outside it, as with injected
    // moves.
    Window* target = CaptureWindow() != nullptr ? CaptureWindow() : WindowAt(screen);
    if (target != nullptr && target->IsEnabled()) {
        const Point client = target->ScreenToClient(screen);
        target->Post(kMsgMouseMove, HeldMouseFlags(), PackPoint(client.x, client.y));
    }
}

void HeadlessBackend::MouseDown(MouseButton button, Point screen) {
    // Set before the message is built, because PostMouse reads the held flags then; MouseUp clears
    // its button first for the same reason.
    SetHeadlessKeyDown(ButtonKey(button), true);
    const uint32_t id = button == MouseButton::Left    ? kMsgLeftDown
                        : button == MouseButton::Right ? kMsgRightDown
                                                       : kMsgMiddleDown;
    NoteToolTipPress();
    PostMouse(id, 0, screen);
}

void HeadlessBackend::MouseUp(MouseButton button, Point screen) {
    SetHeadlessKeyDown(ButtonKey(button), false);
    const uint32_t id = button == MouseButton::Left    ? kMsgLeftUp
                        : button == MouseButton::Right ? kMsgRightUp
                                                       : kMsgMiddleUp;
    PostMouse(id, 0, screen);
}

// Leaves the key state alone and sends just the one message; a script that wants the presses and
// releases around it injects them itself.
void HeadlessBackend::DoubleClick(Point screen) {
    NoteToolTipPress();
    PostMouse(kMsgLeftDoubleClick, 0, screen);
}

void HeadlessBackend::Wheel(int16_t delta, Point screen) {
    // The delta sits in bits 16 to 31, above the held flags. Going through 16 unsigned bits keeps
    // a negative one there: -120 becomes 0xFF88 and then 0xFF880000, where direct widening would
    // set all the higher bits too.
    const uint64_t packedDelta = static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16;
    NoteToolTipPress();
    PostMouse(kMsgMouseWheel, packedDelta, screen);
}

void HeadlessBackend::KeyDown(int32_t virtualKey) {
    // The key state changes even when no window has the focus; only the message is left out then.
    SetHeadlessKeyDown(virtualKey, true);
    NoteToolTipPress();
    if (Window* focus = FocusWindow()) {
        DeliverUserInput(*focus, kMsgKeyDown, static_cast<uint32_t>(virtualKey), HeldModifiers());
    }
}

void HeadlessBackend::KeyUp(int32_t virtualKey) {
    SetHeadlessKeyDown(virtualKey, false);
    if (Window* focus = FocusWindow()) {
        DeliverUserInput(*focus, kMsgKeyUp, static_cast<uint32_t>(virtualKey), HeldModifiers());
    }
}

// Sends the character alone, without touching the key state; KeyDown and KeyUp do not produce one.
void HeadlessBackend::Char(uint32_t code) {
    if (Window* focus = FocusWindow()) {
        DeliverUserInput(*focus, kMsgChar, code, 0);
    }
}

}  // namespace plat
