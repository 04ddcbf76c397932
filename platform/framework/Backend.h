// What the framework asks of a window system: wait for its events, and hear about window
// changes so it can mirror them. Everything else is done by the framework itself.
#pragma once

#include <functional>

#include "platform/framework/MessageQueue.h"
#include "platform/ipc/DescriptorWatcher.h"

namespace plat {

class DragSession;
class Window;
struct Point;

class Backend {
public:
    virtual ~Backend() = default;
    // Waits until something was put into the queue (input, a timer). False when nothing can
    // come any more.
    virtual bool WaitForEvents(MessageQueue& queue) = 0;
    virtual void WindowCreated(const Window& window) {}
    virtual void WindowDestroyed(const Window& window) {}
    // Position, size, visibility, show state, text or parent changed, or what the window
    // shows: a control's items or state, a frame's menu bar, a bar's panes or buttons. The
    // models say what to show (Control, Menu, StatusBar, ToolBar, ...).
    virtual void WindowChanged(const Window& window) {}
    // The window under a screen point; null when the system cannot tell.
    virtual Window* WindowAt(const Point& screen) const { return nullptr; }
    // The program moved the pointer to the screen point.
    virtual void PointerWarped(const Point& screen) {}
    // Runs the drag on the system's drag machinery until it ends; false leaves it to the
    // framework's own drag loop.
    virtual bool RunDrag(DragSession& session) { return false; }
    // Waits the milliseconds without handling anything; a backend on the queue's virtual clock
    // only moves the clock on.
    virtual void Sleep(MessageQueue& queue, int64_t milliseconds) { queue.PassTime(milliseconds); }
    // Calls back from the loop whenever the descriptor has something to read or was closed
    // (the sockets through which other programs reach this one). False when this window
    // system cannot watch descriptors.
    virtual bool WatchReadable(int fd, std::function<void()> readable) { return false; }
    virtual void Unwatch(int fd) {}
    // Somebody can see the windows: their menus and bars are kept up to date at idle.
    virtual bool WindowsAreSeen() const { return true; }
};

// Watches through whichever backend is current when asked, for services that outlive one.
class CurrentBackendWatcher : public DescriptorWatcher {
public:
    bool WatchReadable(int fd, std::function<void()> readable) override;
    void Unwatch(int fd) override;
};

// The backend windows report to; null for none. Returns the previous one.
Backend* SetBackend(Backend* backend);
Backend* CurrentBackend();

}  // namespace plat
