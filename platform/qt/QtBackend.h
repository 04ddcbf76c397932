// The window system with a display, over Qt 6 Widgets: every framework window is mirrored by a
// native widget (QtMirror), what the user does comes back as the framework's messages and
// calls, the framework's queue runs inside Qt's event loop, and windows paint on raster
// surfaces that their widgets show. Qt's offscreen platform runs it without a display.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/framework/Backend.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Paint.h"
#include "platform/framework/Window.h"
#include "platform/qt/QtDescriptorWatcher.h"

class QApplication;
class QWidget;
class QKeyEvent;
class QPoint;

namespace plat {

class DialogPolicy;
class MessageBoxPolicy;
class PopupMenuPolicy;
class QtMirror;
class QtClipboard;
class QtCloseRequests;
class QtDragDrop;
class QtPolicies;
class QtToolTips;
class RasterDc;

class QtBackend : public Backend, public WindowSurfaces {
public:
    // Uses the process's QApplication, or makes one from the arguments (kept by the backend;
    // argc and argv must outlive it).
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // Runs Qt's event loop until the framework's queue has work; the virtual clock follows
    // real time, so that timers fall due as they would. False when no window is shown and no
    // timer is set, since nothing can come any more.
    bool WaitForEvents(MessageQueue& queue) override;
    void WindowCreated(const Window& window) override;
    void WindowDestroyed(const Window& window) override;
    void WindowChanged(const Window& window) override;
    Window* WindowAt(const Point& screen) const override;
    void PointerWarped(const Point& screen) override;
    // A QDrag of the session's data; the drop targets hear Qt's drag events.
    bool RunDrag(DragSession& session) override;
    // Sleeps in real time; the virtual clock catches up at the next wait.
    void Sleep(MessageQueue& queue, int64_t milliseconds) override;
    // A socket notifier per descriptor; the callback runs from the loop, not inside Qt's
    // handler, and the notifier rests until it has run.
    bool WatchReadable(int fd, std::function<void()> readable) override;
    void Unwatch(int fd) override;

    Dc* AcquireDc(const Window& window) override;
    bool ReleaseDc(const Window& window, Dc* dc) override;
    // The raster a window painted on; null before it painted.
    const RasterDc* SurfaceOf(WindowId window) const;

    // Brings the widgets up to date with the models.
    void Flush();
    // Handles what Qt and the framework have waiting, without waiting for more, until both
    // are quiet (before a test looks, or a window is grabbed).
    void Settle();
    // One step of a nested loop (a modal dialog): waits for Qt's events (and the next timer),
    // runs what they asked for and the framework's posted messages. The loop ends when done
    // answers true.
    void RunNestedStep(const std::function<bool()>& done);

    // The widget of a window, once flushed; null for a window without one.
    QWidget* WidgetOf(const Window& window) const;
    // The widget of the window or of its nearest parent that has one; null for none.
    QWidget* ShownWidgetOf(const Window* window) const;
    QtMirror* MirrorOf(WindowId window) const;

    // While the widgets are being brought in line with the models (or taken down), their
    // signals report no user action.
    bool IsApplyingModels() const { return flushing_ || releasing_ > 0; }

    // Runs the action from the loop, after the Qt event at hand: framework code never runs
    // inside a Qt handler, so that it may take down the very widget that reported.
    void Defer(std::function<void()> action);

    // Input from a widget that mirrors the window, at a point of its client area; while a
    // window has the capture, it gets the message instead. Qt's own grab while a button is
    // held brings the moves outside the widget, as the capture does.
    void PostMouse(WindowId window, uint32_t message, uint64_t extra, const QPoint& client);
    // A key from a widget of the window: the key state follows, the window hears of it, and a
    // pressed key's characters follow.
    void PostKey(WindowId window, const QKeyEvent& event, bool down, bool withChars);
    // A key or button is down or up as of the user's event at hand. The framework's key state
    // changes when its queue comes to this point, not before: the messages posted for the
    // event find the keys as they were when the user gave it, however far behind the program
    // is (Ctrl+Page Down is still that when Ctrl came up before the program got to it).
    void NoteKey(int32_t key, bool down);
    // The mouse flags (kMouseFlag*) and modifiers of the keys noted last.
    uint64_t NotedMouseFlags() const;
    uint32_t NotedModifiers() const;
    // A move that a warp of the pointer made; it is reported once already.
    bool IsWarpEcho(const QPoint& global);
    // The event filter of native controls: their keys and focus as the framework's.
    QObject& ControlInput();

private:
    friend class QtMirror;
    struct Surface {
        std::unique_ptr<RasterDc> dc;
        int32_t acquired = 0;
    };

    QtMirror* Ensure(Window& window);
    void Place(QtMirror& mirror, Window& window);
    void SyncFocus();
    void SyncCursor();
    void SyncDropTargets();
    bool RunDeferred();
    // Moves the virtual clock on by the real time gone since the last call; timers that fall
    // due fire. The clock starts with the first loop, so that timers set while the program
    // started fall due after their period in the loop, not at once.
    void FollowClock(MessageQueue& queue);
    void StartClock();
    int32_t MillisecondsToNextTimer(const MessageQueue& queue) const;
    void WaitForQt(int32_t timeoutMs);
    bool AnyWindowShown() const;

    std::unique_ptr<QApplication> ownApplication_;
    std::unordered_map<WindowId, std::unique_ptr<QtMirror>> mirrors_;
    // The mirrors that look again at every flush what changes without a report.
    struct Refreshed {
        WindowId id;
        Window* window;
        QtMirror* mirror;
    };
    std::vector<Refreshed> refreshed_;
    std::vector<WindowId> dirty_;
    std::unordered_set<WindowId> dirtySet_;
    std::vector<WindowId> topLevel_;
    std::deque<std::function<void()>> deferred_;
    std::unordered_map<WindowId, Surface> surfaces_;
    // Declared after the application, so that the notifiers go before it.
    QtDescriptorWatcher descriptors_;
    bool flushing_ = false;
    int32_t releasing_ = 0;

    QElapsedTimer realTime_;
    int64_t realTimeSeen_ = 0;
    bool clockStarted_ = false;
    QTimer wake_;
    // When the wake-up falls due, on the real-time clock.
    int64_t wakeDue_ = 0;

    WindowId focusShown_ = 0;
    // The framework's focus has yet to reach Qt's.
    bool focusPending_ = false;
    WindowId pointerWindow_ = 0;
    Point pointerScreen_;
    Cursor cursorShown_;
    int32_t cursorCountShown_ = 0;
    WindowId cursorWindow_ = 0;
    bool warpPending_ = false;
    int32_t warpX_ = 0;
    int32_t warpY_ = 0;

    // The key state as noted, ahead of the framework's, and the handler through whose
    // messages the framework's follows.
    std::bitset<256> noted_;
    std::unique_ptr<MessageHandler> keyState_;
    WindowId keyStateId_ = 0;
    // Notes the buttons of the mouse events of every widget of the application.
    std::unique_ptr<QObject> buttonWatch_;

    std::unique_ptr<QtPolicies> policies_;
    std::unique_ptr<QtToolTips> toolTips_;
    std::unique_ptr<QtDragDrop> dragDrop_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<QtCloseRequests> closeRequests_;
    std::unique_ptr<QObject> controlInput_;
    Backend* previousBackend_ = nullptr;
    WindowSurfaces* previousSurfaces_ = nullptr;
};

}  // namespace plat
