// The window system without a display: time is the queue's virtual clock, input is injected by
// tests or scripts, and windows are only the framework's model.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framework/Backend.h"
#include "platform/framework/Window.h"
#include "platform/ipc/DescriptorWatcher.h"

namespace plat {

enum class MouseButton { Left, Right, Middle };

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Advances the virtual clock to the next timer that falls due no later than the clock
    // limit; false when there is none, since nothing else can come. Watched descriptors are
    // served first; with a descriptor wait set, the clock follows real time instead and the
    // backend waits for them (below).
    bool WaitForEvents(MessageQueue& queue) override;
    void SetClockLimit(int64_t milliseconds) { clockLimit_ = milliseconds; }

    // Descriptors are polled in WaitForEvents.
    bool WatchReadable(int fd, std::function<void()> readable) override;
    void Unwatch(int fd) override;
    // How long WaitForEvents waits for a watched descriptor when no timer falls due: 0 (the
    // default) does not wait, -1 waits without end (a program that serves others until it is
    // told to quit). A wait makes timers fall due in real time.
    void SetDescriptorWait(int32_t milliseconds) { descriptorWait_ = milliseconds; }
    // A program run without a display: nobody looks at the windows' model, so the menus and
    // bars are not updated at idle. Tests look at it, and leave it seen.
    void SetWindowsUnseen() { windowsSeen_ = false; }
    bool WindowsAreSeen() const override { return windowsSeen_; }

    void WindowCreated(const Window& window) override;
    void WindowDestroyed(const Window& window) override;
    // A window that became top-level (a bar floated) or stopped being one.
    void WindowChanged(const Window& window) override;

    // Injected input, posted to the window it reaches: the capture window or the window under
    // the point (screen coordinates, converted to the target's client coordinates) for the
    // mouse, the focus window for keys. The key state (Input.h) follows at once, and the tips
    // (ToolTips.h) hear of each move and press.
    void MouseMove(Point screen);
    void MouseDown(MouseButton button, Point screen);
    void MouseUp(MouseButton button, Point screen);
    void DoubleClick(Point screen);
    void Wheel(int16_t delta, Point screen);
    void KeyDown(int32_t virtualKey);
    void KeyUp(int32_t virtualKey);
    void Char(uint32_t code);

    // The top-level window under a screen point: the most recently created one on top.
    Window* WindowAt(const Point& screen) const override;
    // A warp moves the pointer like the user would: a move message follows.
    void PointerWarped(const Point& screen) override;

private:
    bool PostMouse(uint32_t id, uint64_t extra, Point screen);
    bool WaitInRealTime(MessageQueue& queue);

    std::vector<WindowId> topLevel_;
    int64_t clockLimit_ = INT64_MAX;
    PollSet watched_;
    int32_t descriptorWait_ = 0;
    bool windowsSeen_ = true;
    Backend* previous_ = nullptr;
};

}  // namespace plat
