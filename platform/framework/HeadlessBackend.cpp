// The headless backend.
#include "platform/framework/HeadlessBackend.h"

#include <algorithm>

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Input.h"
#include "platform/framework/InputTap.h"

namespace plat {
namespace {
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
    if (CurrentBackend() == this) {
        SetBackend(previous_);
    }
}

bool HeadlessBackend::WaitForEvents(MessageQueue& queue) {
    const std::optional<int64_t> due = queue.NextTimerDue();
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
}

void HeadlessBackend::PointerWarped(const Point& screen) {
    // The program's own move: no user input, so no tap sees it.
    SetPointerPosition(screen);
    Window* target = CaptureWindow() != nullptr ? CaptureWindow() : WindowAt(screen);
    if (target != nullptr && target->IsEnabled()) {
        const Point client = target->ScreenToClient(screen);
        target->Post(kMsgMouseMove, HeldMouseFlags(), PackPoint(client.x, client.y));
    }
}

void HeadlessBackend::MouseDown(MouseButton button, Point screen) {
    SetHeadlessKeyDown(ButtonKey(button), true);
    const uint32_t id = button == MouseButton::Left    ? kMsgLeftDown
                        : button == MouseButton::Right ? kMsgRightDown
                                                       : kMsgMiddleDown;
    PostMouse(id, 0, screen);
}

void HeadlessBackend::MouseUp(MouseButton button, Point screen) {
    SetHeadlessKeyDown(ButtonKey(button), false);
    const uint32_t id = button == MouseButton::Left    ? kMsgLeftUp
                        : button == MouseButton::Right ? kMsgRightUp
                                                       : kMsgMiddleUp;
    PostMouse(id, 0, screen);
}

void HeadlessBackend::DoubleClick(Point screen) {
    PostMouse(kMsgLeftDoubleClick, 0, screen);
}

void HeadlessBackend::Wheel(int16_t delta, Point screen) {
    const uint64_t packedDelta = static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16;
    PostMouse(kMsgMouseWheel, packedDelta, screen);
}

void HeadlessBackend::KeyDown(int32_t virtualKey) {
    SetHeadlessKeyDown(virtualKey, true);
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

void HeadlessBackend::Char(uint32_t code) {
    if (Window* focus = FocusWindow()) {
        DeliverUserInput(*focus, kMsgChar, code, 0);
    }
}

}  // namespace plat
