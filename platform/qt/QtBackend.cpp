// The Qt backend: the loop, the mirrors' bookkeeping, surfaces and the pointer.
#include "platform/qt/QtBackend.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/DragDrop.h"
#include "platform/framework/Input.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/ModalLoop.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtControlMirrors.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtCloseRequests.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtDragDrop.h"
#include "platform/qt/QtInput.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtMirrors.h"
#include "platform/qt/QtPolicies.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolTips.h"

namespace plat {
namespace {

// Deferred actions may start further ones; a runaway chain still ends.
constexpr int32_t kMaxSettleRounds = 2000;

// The message of the key state's handler: first the key, second 1 for down.
constexpr uint32_t kMsgNoteKey = 1;

// Applies a key change when the message that NoteKey posted is dispatched, so the key state moves
// in queue order and not at the moment of Qt's event.
class KeyStateHandler : public MessageHandler {
public:
    int64_t HandleMessage(const Message& message) override {
        if (message.id == kMsgNoteKey) {
            SetHeadlessKeyDown(static_cast<int32_t>(message.first), message.second != 0);
        }
        return 0;
    }
};

// The buttons of every press and release Qt delivers, to whatever widget. A popup menu opened
// by a press takes the release of that button, a dialog or the menu bar the release of the
// click that opened it: noted only where the surfaces hear of them, the button would stay
// held for the program (and every redraw would stop as if the user had asked it to).
class ButtonWatch : public QObject {
public:
    explicit ButtonWatch(QtBackend& backend) : backend_(backend) {}

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                // buttons() is the state after the event: a release no longer lists the button
                // that went up.
                NoteButtons(backend_, static_cast<QMouseEvent*>(event)->buttons());
                break;
            default:
                break;
        }
        // The event is never consumed, so the widget it was meant for still gets it.
        return false;
    }

private:
    QtBackend& backend_;
};

}  // namespace

// The order matters: the application must exist before screens are read or widgets are made, and
// this object becomes the current backend only at the end, once its parts are there to serve
// calls. The descriptor watcher is handed Defer, so the actions it passes there run from
// RunDeferred and not inside Qt's event handling.
QtBackend::QtBackend(int& argc, char** argv)
    : descriptors_([this](std::function<void()> action) { Defer(std::move(action)); }) {
    // A process can have only one application object. One that exists already is used as it is and
    // stays its maker's to destroy.
    if (QApplication::instance() == nullptr) {
        ownApplication_ = std::make_unique<QApplication>(argc, argv);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect's right and bottom are the last pixel inside, while the framework's edges lie one
        // past it: an area 1920 wide from 0 has right() 1919 and gives 1920. The monitors below
        // are converted in the same way.
        SetScreenSize(area.right() + 1, area.bottom() + 1);
    }
    std::vector<Rect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        monitors.push_back(Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    }
    if (!monitors.empty()) {
        SetMonitors(std::move(monitors));
    }
    wake_.setSingleShot(true);
    realTime_.start();
    keyState_ = std::make_unique<KeyStateHandler>();
    keyStateId_ = TheMessageQueue().Register(keyState_.get());
    // Starts from the keys as they stand, so that a key already held is not taken for a new press.
    for (int32_t key = 0; key < 256; ++key) {
        noted_.set(static_cast<size_t>(key), IsAsyncKeyDown(key));
    }
    buttonWatch_ = std::make_unique<ButtonWatch>(*this);
    QApplication::instance()->installEventFilter(buttonWatch_.get());
    policies_ = std::make_unique<QtPolicies>(*this);
    toolTips_ = std::make_unique<QtToolTips>(*this);
    dragDrop_ = std::make_unique<QtDragDrop>();
    clipboard_ = std::make_unique<QtClipboard>();
    closeRequests_ = QtCloseRequests::Install();
    previousBackend_ = SetBackend(this);
    previousSurfaces_ = SetWindowSurfaces(this);
}

QtBackend::~QtBackend() {
    // The watch refers to this backend, so it goes first; Qt drops a destroyed filter from the
    // application by itself.
    buttonWatch_.reset();
    TheMessageQueue().Unregister(keyStateId_);
    // Puts the earlier backend back only if this one is still current, so that one installed since
    // is not displaced.
    if (CurrentBackend() == this) {
        SetBackend(previousBackend_);
    }
    SetWindowSurfaces(previousSurfaces_);
    closeRequests_.reset();
    policies_.reset();
    toolTips_.reset();
    controlInput_.reset();
    for (auto& [id, mirror] : mirrors_) {
        mirror->Release();
    }
    mirrors_.clear();
    // Carries out pending deleteLater() calls now, while the application still exists; no later
    // loop may come to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool QtBackend::WatchReadable(int fd, std::function<void()> readable) {
    return descriptors_.WatchReadable(fd, std::move(readable));
}

void QtBackend::Unwatch(int fd) {
    descriptors_.Unwatch(fd);
}

void QtBackend::WindowCreated(const Window& window) {
    if (window.Parent() == nullptr) {
        topLevel_.push_back(window.Id());
    }
    WindowChanged(window);
}

// Drops what is kept under the window's id. An entry in the dirty list may stay behind, as Flush
// looks each id up and skips a window that has gone.
void QtBackend::WindowDestroyed(const Window& window) {
    const WindowId id = window.Id();
    std::erase(topLevel_, id);
    surfaces_.erase(id);
    if (auto found = mirrors_.find(id); found != mirrors_.end()) {
        // A count and not a flag, so that a release inside another leaves it raised until the
        // outer one ends.
        ++releasing_;
        found->second->Release();
        mirrors_.erase(found);
        // These entries hold plain pointers to the window and its mirror, and Flush follows them
        // without a lookup, so they must go together with the mirror.
        std::erase_if(refreshed_, [id](const Refreshed& entry) { return entry.id == id; });
        --releasing_;
    }
    if (pointerWindow_ == id) {
        pointerWindow_ = 0;
    }
}

// Only records the change; the widgets follow at the next Flush. A window may also have gained or
// lost its parent, so its place in the top-level list is put right here.
void QtBackend::WindowChanged(const Window& window) {
    const WindowId id = window.Id();
    const bool listed = std::find(topLevel_.begin(), topLevel_.end(), id) != topLevel_.end();
    if (window.Parent() == nullptr && !listed) {
        topLevel_.push_back(id);
    } else if (window.Parent() != nullptr && listed) {
        std::erase(topLevel_, id);
    }
    // The set keeps an id from being listed twice, and the list keeps the order of the first
    // reports: ten changes to a window between two flushes cost one entry.
    if (dirtySet_.insert(id).second) {
        dirty_.push_back(id);
    }
}

QtMirror* QtBackend::MirrorOf(WindowId window) const {
    auto found = mirrors_.find(window);
    return found != mirrors_.end() ? found->second.get() : nullptr;
}

QWidget* QtBackend::WidgetOf(const Window& window) const {
    const QtMirror* mirror = MirrorOf(window.Id());
    return mirror != nullptr ? mirror->Widget() : nullptr;
}

// A window without a widget of its own is shown by an ancestor's, so the walk goes up to the
// nearest one that has a widget.
QWidget* QtBackend::ShownWidgetOf(const Window* window) const {
    for (const Window* w = window; w != nullptr; w = w->Parent()) {
        if (QWidget* widget = WidgetOf(*w)) {
            return widget;
        }
    }
    return nullptr;
}

// Returns the window's mirror, making it if need be. The recursion makes the ancestors' mirrors
// first, since a mirror is placed in its parent's. Null means that the window gets none: its
// parent has none, its parent's mirror shows the children itself, or MakeMirror returned nothing.
QtMirror* QtBackend::Ensure(Window& window) {
    Window* parent = window.Parent();
    const WindowId parentId = parent != nullptr ? parent->Id() : 0;
    if (QtMirror* known = MirrorOf(window.Id())) {
        // The parent has changed since the mirror was placed, so the same mirror is moved and not
        // made anew.
        if (known->PlacedUnder() != parentId) {
            Place(*known, window);
        }
        return known;
    }
    if (parent != nullptr) {
        QtMirror* host = Ensure(*parent);
        if (host == nullptr || host->ShowsChildren()) {
            return nullptr;
        }
    }
    std::unique_ptr<QtMirror> made = MakeMirror(*this, window);
    if (made == nullptr) {
        return nullptr;
    }
    QtMirror* mirror = made.get();
    // Stored before Place and Sync, so that a lookup by id during either finds this mirror. The
    // plain pointer stays good, because moving the unique_ptr does not move the mirror.
    mirrors_[window.Id()] = std::move(made);
    if (mirror->WantsRefresh()) {
        refreshed_.push_back(Refreshed{window.Id(), &window, mirror});
    }
    Place(*mirror, window);
    mirror->Sync(window);
    return mirror;
}

void QtBackend::Place(QtMirror& mirror, Window& window) {
    Window* parent = window.Parent();
    if (parent != nullptr) {
        if (QtMirror* host = MirrorOf(parent->Id())) {
            host->Adopt(mirror);
        }
    } else {
        mirror.BecomeTopLevel();
    }
    // Ensure compares this id with the window's parent to notice a later change; 0 stands for no
    // parent.
    mirror.SetPlacedUnder(parent != nullptr ? parent->Id() : 0);
}

// Brings the widgets in line with the windows. A call made while a flush runs returns at once;
// windows reported during the syncs are picked up by the outer call's loop.
void QtBackend::Flush() {
    if (flushing_) {
        return;
    }
    flushing_ = true;
    const bool reported = !dirty_.empty();
    while (!dirty_.empty()) {
        // Takes the batch out and empties both records before syncing, so that a window reported
        // by a sync can be listed again and gets another round.
        const std::vector<WindowId> ids = std::move(dirty_);
        dirty_.clear();
        dirtySet_.clear();
        for (WindowId id : ids) {
            Window* window = Window::FromId(id);
            if (window == nullptr) {
                continue;
            }
            if (QtMirror* mirror = Ensure(*window)) {
                mirror->Sync(*window);
                continue;
            }
            // A part that its parent's widget shows: the parent syncs.
            for (Window* up = window->Parent(); up != nullptr; up = up->Parent()) {
                if (QtMirror* host = MirrorOf(up->Id())) {
                    host->Sync(*up);
                    break;
                }
            }
        }
    }
    // A refresh may take windows down: each is looked up again, by position.
    for (size_t i = 0; i < refreshed_.size(); ++i) {
        refreshed_[i].mirror->Refresh(*refreshed_[i].window);
    }
    // Focus and cursor come after the syncs, because both need widgets that may only just have
    // been made or shown.
    SyncFocus();
    SyncCursor();
    // Drop targets come and go with a report of their window.
    if (reported) {
        SyncDropTargets();
    }
    flushing_ = false;
}

void QtBackend::SyncDropTargets() {
    for (WindowId id : DropTargetWindows()) {
        if (QtMirror* mirror = MirrorOf(id); mirror != nullptr && mirror->Widget() != nullptr) {
            dragDrop_->AcceptDrops(*mirror->Widget());
        }
    }
}

// Blocks the thread outright: no Qt event is handled until the time is up.
void QtBackend::Sleep(MessageQueue&, int64_t milliseconds) {
    if (milliseconds > 0) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
}

bool QtBackend::RunDrag(DragSession& session) {
    // The drag starts from widgets that show the current state, as no wait that would flush comes
    // in between.
    Flush();
    return dragDrop_->RunDrag(session);
}

// Works in two stages: a change of the framework's focus sets focusPending_, and each flush then
// tries until the widget can take it. With nothing pending it leaves Qt's focus alone.
void QtBackend::SyncFocus() {
    Window* focus = FocusWindow();
    const WindowId id = focus != nullptr ? focus->Id() : 0;
    if (id != focusShown_) {
        focusShown_ = id;
        focusPending_ = focus != nullptr;
    }
    if (!focusPending_) {
        return;
    }
    // A widget that cannot take the focus yet (hidden, or in a frame that a modal dialog holds
    // disabled) takes it at a later flush, once it can.
    QWidget* widget = ShownWidgetOf(focus);
    if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) {
        return;
    }
    QWidget* top = widget->window();
    QWidget* inTop = top->focusWidget();
    // isAncestorOf is false for the widget itself, hence both tests. Focus that is already on the
    // widget, or on a part inside it, is not pulled away.
    if (inTop != widget && (inTop == nullptr || !widget->isAncestorOf(inTop))) {
        widget->setFocus(Qt::OtherFocusReason);
        // Tells the nearest mirror up the chain, which may be an ancestor's, and passes the window
        // that really has the focus.
        for (Window* w = focus; w != nullptr; w = w->Parent()) {
            if (QtMirror* mirror = MirrorOf(w->Id())) {
                mirror->FocusShown(*focus);
                break;
            }
        }
    }
    // The keyboard reaches a window only while its top-level window is the active one: the
    // framework's focus in another top-level window (a dialog's owner once the dialog has
    // gone) asks the window manager to activate that one, unless a modal dialog holds it. The
    // program never takes the keyboard from another program that the user is in.
    if (top != QApplication::activeWindow() &&
        QGuiApplication::applicationState() == Qt::ApplicationActive &&
        (top->windowFlags() & Qt::WindowType_Mask) != Qt::ToolTip &&
        !top->testAttribute(Qt::WA_ShowWithoutActivating)) {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal dialog outside this top-level window's ancestors keeps the keyboard. Returning
        // here leaves focusPending_ set, so a later flush asks again once the dialog has gone.
        if (modal != nullptr && modal != top && !modal->isAncestorOf(top)) {
            return;
        }
        top->activateWindow();
    }
    focusPending_ = false;
}

void QtBackend::SyncCursor() {
    const Cursor& cursor = CurrentCursor();
    const int32_t count = CursorShowCount();
    // A window that holds the capture decides the cursor, wherever the pointer is.
    Window* over = CaptureWindow() != nullptr ? CaptureWindow() : Window::FromId(pointerWindow_);
    const WindowId overId = over != nullptr ? over->Id() : 0;
    // Only the sign of the show count matters: from 0 to 1 nothing changes, from 0 to -1 the
    // cursor is hidden.
    if (cursor == cursorShown_ && (count < 0) == (cursorCountShown_ < 0) &&
        overId == cursorWindow_) {
        return;
    }
    // Takes the cursor off the window the pointer has left, so that its widget falls back to its
    // parent's.
    if (Window* before = Window::FromId(cursorWindow_); before != nullptr && before != over) {
        if (QWidget* widget = WidgetOf(*before)) {
            widget->unsetCursor();
        }
    }
    cursorShown_ = cursor;
    cursorCountShown_ = count;
    cursorWindow_ = overId;
    if (QWidget* widget = over != nullptr ? WidgetOf(*over) : nullptr) {
        widget->setCursor(count < 0 ? QCursor(Qt::BlankCursor) : ToQtCursor(cursor));
    }
}

void QtBackend::Defer(std::function<void()> action) {
    deferred_.push_back(std::move(action));
}

// Runs the queue until it is empty, including what the actions themselves defer, and tells whether
// anything ran.
bool QtBackend::RunDeferred() {
    bool ran = false;
    while (!deferred_.empty()) {
        // Taken off the queue before it runs: the action may defer more, or enter a nested loop
        // that calls RunDeferred again and must not find it there.
        std::function<void()> action = std::move(deferred_.front());
        deferred_.pop_front();
        action();
        ran = true;
    }
    return ran;
}

// Counts real time from the first wait on, so that a slow start does not make the timers overdue.
void QtBackend::StartClock() {
    if (!clockStarted_) {
        clockStarted_ = true;
        realTimeSeen_ = realTime_.elapsed();
    }
}

// Moves the queue's clock on by the real time since the last look. With the clock at 1000, 30 ms
// gone by and a timer due at 1010, it advances by 10 and, if no other timer falls due, then by 20
// to 1030.
void QtBackend::FollowClock(MessageQueue& queue) {
    StartClock();
    const int64_t elapsed = realTime_.elapsed();
    const int64_t target = queue.Now() + std::max<int64_t>(elapsed - realTimeSeen_, 0);
    // Noted before any timer runs: a handler may run a nested loop that follows the clock too, and
    // the same stretch must not count twice.
    realTimeSeen_ = elapsed;
    // One due time at a time: a timer's handler that quits ends the run, however far behind
    // a busy program's clock had fallen.
    for (std::optional<int64_t> due = queue.NextTimerDue();
         due && *due <= target && !queue.IsQuitting(); due = queue.NextTimerDue()) {
        queue.AdvanceClock(*due - queue.Now());
    }
    if (!queue.IsQuitting() && target > queue.Now()) {
        queue.AdvanceClock(target - queue.Now());
    }
}

// Gives -1 when no timer is set and 0 when one is due or overdue. The real time that the queue's
// clock has not yet taken in is subtracted: due at 1050, clock at 1000 and 20 ms since the last
// look leave 30.
int32_t QtBackend::MillisecondsToNextTimer(const MessageQueue& queue) const {
    const std::optional<int64_t> due = queue.NextTimerDue();
    if (!due) {
        return -1;
    }
    const int64_t ahead = *due - queue.Now() - (realTime_.elapsed() - realTimeSeen_);
    return static_cast<int32_t>(std::clamp<int64_t>(ahead, 0, INT32_MAX));
}

void QtBackend::WaitForQt(int32_t timeoutMs) {
    // The wake-up stays set while the timer it waits for is the same one: setting it anew at
    // every wait costs more than the wait for a request from another program.
    if (timeoutMs < 0) {
        // No timer to wait for: only an event from elsewhere ends the wait.
        wake_.stop();
    } else if (const int64_t due = realTime_.elapsed() + timeoutMs;
               !wake_.isActive() || std::abs(due - wakeDue_) > 1) {
        // Reached when the timer is idle or its due time has moved by more than 1 ms. The due time
        // is worked out anew from whole milliseconds at each wait, so a difference of 1 does not
        // mean another timer.
        wake_.start(timeoutMs);
        wakeDue_ = due;
    }
    // Blocks until at least one event arrives; the timeout of wake_ is such an event. The line
    // after sends the deferred deletions by hand, because processEvents leaves them alone when no
    // exec() loop runs.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool QtBackend::AnyWindowShown() const {
    for (WindowId id : topLevel_) {
        if (const QtMirror* mirror = MirrorOf(id);
            mirror != nullptr && mirror->Widget() != nullptr && mirror->Widget()->isVisible()) {
            return true;
        }
    }
    return false;
}

// Returns true when the caller has something to look at: deferred work that ran, a queued message,
// a quit or a timer that came due. False means that there is no timer and no visible top-level
// window, so it does not block.
bool QtBackend::WaitForEvents(MessageQueue& queue) {
    StartClock();
    for (;;) {
        // What the user did first, so that the widgets never show a model that lags behind.
        const bool ran = RunDeferred();
        // Flushes before each possible wait, or the screen would show the old state for as long as
        // the wait lasts.
        Flush();
        if (ran || !queue.IsEmpty() || queue.IsQuitting()) {
            return true;
        }
        const int32_t wait = MillisecondsToNextTimer(queue);
        if (wait == 0) {
            FollowClock(queue);
            return true;
        }
        if (wait < 0 && !AnyWindowShown()) {
            return false;
        }
        WaitForQt(wait);
        FollowClock(queue);
    }
}

// Turns Qt's events, the deferred actions and the queue over until three rounds in a row find no
// work. One quiet round is not enough, as its flush can still cause Qt events for the next. The
// clock is not followed here, so real time passing makes no timer due.
void QtBackend::Settle() {
    MessageQueue& queue = TheMessageQueue();
    int32_t quiet = 0;
    for (int32_t round = 0; round < kMaxSettleRounds && quiet < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bool worked = RunDeferred();
        // Asked before Pump, which takes the messages off the queue.
        if (!queue.IsEmpty()) {
            worked = true;
        }
        queue.Pump();
        Flush();
        quiet = worked ? 0 : quiet + 1;
    }
}

// One turn of a modal loop, to be repeated until done() holds. It returns after each kind of work
// so that the caller can test again, and waits only when there was none.
void QtBackend::RunNestedStep(const std::function<bool()>& done) {
    MessageQueue& queue = TheMessageQueue();
    StartClock();
    const bool ran = RunDeferred();
    // A quit (the clock stands still for it: the loop would only spin) or the main window's
    // close ends the dialog as cancelled, and each around it as its loop comes round.
    if (queue.IsQuitting()) {
        UnwindModalLoops();
    }
    EndModalLoopIfUnwinding();
    Flush();
    // A deferred action may just have ended the dialog; going on to the wait could then block with
    // nothing left to wake it.
    if (ran || done()) {
        return;
    }
    if (!queue.IsEmpty()) {
        // Asks done() before each message, so that those behind the one that ended the dialog stay
        // queued for the loop around it.
        while (!done() && queue.DispatchOne()) {
        }
        return;
    }
    const int32_t wait = MillisecondsToNextTimer(queue);
    // With a timer already due it goes straight to the clock; -1 waits for an event without a time
    // limit.
    if (wait != 0) {
        WaitForQt(wait);
    }
    FollowClock(queue);
}

// Each window has one surface, made at its first use and kept until WindowDestroyed. Acquisitions
// are counted, and each needs its ReleaseDc before the surface can take a new size.
Dc* QtBackend::AcquireDc(const Window& window) {
    Surface& surface = surfaces_[window.Id()];
    const Rect client = window.ClientRect();
    // A client area may be empty, but a surface has at least one pixel each way.
    const int32_t width = std::clamp(client.Width(), 1, RasterDc::kMaxSide);
    const int32_t height = std::clamp(client.Height(), 1, RasterDc::kMaxSide);
    const bool resized =
        surface.dc != nullptr && (surface.dc->Width() != width || surface.dc->Height() != height);
    // A surface in use keeps its size until the last drawing on it ends.
    if (surface.dc == nullptr || (resized && surface.acquired == 0)) {
        std::unique_ptr<RasterDc> made = RasterDc::Create(width, height);
        if (made == nullptr) {
            return surface.dc.get();
        }
        if (surface.dc != nullptr) {
            // Keeps the drawing that both sizes share, from the top left: going from 100x50 to
            // 80x60 copies 80x50.
            made->BitBlt(0, 0, std::min(width, surface.dc->Width()),
                         std::min(height, surface.dc->Height()), surface.dc.get(), 0, 0,
                         BlitOp::SourceCopy);
        }
        surface.dc = std::move(made);
    }
    ++surface.acquired;
    return surface.dc.get();
}

bool QtBackend::ReleaseDc(const Window& window, Dc* dc) {
    auto found = surfaces_.find(window.Id());
    // Refuses a surface that is not this window's current one, so that the count cannot be lowered
    // for another.
    if (found == surfaces_.end() || found->second.dc.get() != dc || dc == nullptr) {
        return false;
    }
    found->second.acquired = std::max(found->second.acquired - 1, 0);
    if (QtMirror* mirror = MirrorOf(window.Id())) {
        mirror->SurfacePainted();
    }
    return true;
}

const RasterDc* QtBackend::SurfaceOf(WindowId window) const {
    auto found = surfaces_.find(window);
    return found != surfaces_.end() ? found->second.dc.get() : nullptr;
}

// Takes the point in the coordinates of the window whose widget got the event and goes through the
// screen to those of the receiver. With the source at (100, 50) and a capturing window at (200,
// 50), (10, 10) becomes screen (110, 60) and then (-90, 10), assuming client areas start at those
// corners.
void QtBackend::PostMouse(WindowId window, uint32_t message, uint64_t extra, const QPoint& client) {
    Window* source = Window::FromId(window);
    if (source == nullptr) {
        return;
    }
    const Point screen = source->ClientToScreen(Point{client.x(), client.y()});
    // The pointer is recorded before the test for a disabled window, so its position stays right
    // even where no message is sent.
    SetPointerPosition(screen);
    pointerWindow_ = window;
    pointerScreen_ = screen;
    Window* target = CaptureWindow() != nullptr ? CaptureWindow() : source;
    if (!target->IsEnabled()) {
        return;
    }
    const Point at = target->ScreenToClient(screen);
    DeliverUserInput(*target, message, NotedMouseFlags() | extra, PackPoint(at.x, at.y));
}

// Two records are kept: noted_ is what Qt has reported so far, while the program's key state
// follows when the posted message is dispatched.
void QtBackend::NoteKey(int32_t key, bool down) {
    if (key <= 0 || key >= 256) {
        return;
    }
    const auto index = static_cast<size_t>(key);
    // Skips only when both records agree. noted_ alone would miss a key state that was changed
    // elsewhere.
    if (noted_.test(index) == down && IsAsyncKeyDown(key) == down) {
        return;
    }
    noted_.set(index, down);
    if (!TheMessageQueue().Post(keyStateId_, kMsgNoteKey, static_cast<uint64_t>(key),
                                down ? 1 : 0)) {
        // The queue did not take the message, so the state is set directly and the change is not
        // lost.
        SetHeadlessKeyDown(key, down);
    }
}

// Reads noted_ and not the program's key state, which lags behind until the key messages are
// dispatched, so the flags match the event being delivered.
uint64_t QtBackend::NotedMouseFlags() const {
    uint64_t flags = 0;
    flags |= noted_.test(kKeyLeftButton) ? kMouseFlagLeft : 0;
    flags |= noted_.test(kKeyRightButton) ? kMouseFlagRight : 0;
    flags |= noted_.test(kKeyMiddleButton) ? kMouseFlagMiddle : 0;
    flags |= noted_.test(kKeyShift) ? kMouseFlagShift : 0;
    flags |= noted_.test(kKeyControl) ? kMouseFlagControl : 0;
    return flags;
}

uint32_t QtBackend::NotedModifiers() const {
    uint32_t modifiers = 0;
    modifiers |= noted_.test(kKeyControl) ? kModifierControl : 0;
    modifiers |= noted_.test(kKeyShift) ? kModifierShift : 0;
    modifiers |= noted_.test(kKeyAlt) ? kModifierAlt : 0;
    return modifiers;
}

void QtBackend::PostKey(WindowId window, const QKeyEvent& event, bool down, bool withChars) {
    // Comes first, so that the modifiers sent with this key are already those of its event.
    NoteModifiers(*this, event.modifiers());
    const int32_t key = VirtualKeyOf(event);
    if (key != 0) {
        NoteKey(key, down);
    }
    // The window whose widget has Qt's focus; the framework's focus may follow only later.
    Window* target = Window::FromId(window);
    if (target == nullptr) {
        target = FocusWindow();
    }
    if (target == nullptr) {
        return;
    }
    // The Alt key's own press is not a key combined with Alt and goes out as a plain key down.
    const bool alt = (event.modifiers() & Qt::AltModifier) != 0 && key != kKeyAlt;
    if (key != 0) {
        const uint32_t id = down ? (alt ? kMsgSysKeyDown : kMsgKeyDown) : kMsgKeyUp;
        DeliverUserInput(*target, id, static_cast<uint32_t>(key), NotedModifiers());
    }
    if (!down || !withChars || alt) {
        return;
    }
    for (char c : FromQt(event.text())) {
        const auto code = static_cast<uint8_t>(c);
        // Lets through printable bytes and the control codes 1 to 26 of Ctrl with a letter, so
        // Ctrl+C passes as 3 while 28 is dropped. The unsigned cast makes bytes from 0x80 up count
        // as printable, not as negative.
        if (code >= 0x20 || code == kKeyBackspace || code == kKeyTab || code == kKeyEnter ||
            code == kKeyEscape || (code >= 1 && code <= 26)) {
            DeliverUserInput(*target, kMsgChar, code, 0);
        }
    }
}

Window* QtBackend::WindowAt(const Point& screen) const {
    // At the very point of the last mouse event, the window that Qt named is the better answer,
    // since Qt knows how the widgets are stacked.
    if (Window* known = Window::FromId(pointerWindow_);
        known != nullptr && screen == pointerScreen_) {
        return known;
    }
    // Otherwise the newest top-level window is asked first: the list is in the order they were
    // added, not the real stacking.
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it) {
        if (Window* top = Window::FromId(*it)) {
            if (Window* hit = top->WindowAt(screen)) {
                return hit;
            }
        }
    }
    return nullptr;
}

void QtBackend::PointerWarped(const Point& screen) {
    Window* target = CaptureWindow() != nullptr ? CaptureWindow() : WindowAt(screen);
    if (target == nullptr) {
        return;
    }
    const Point client = target->ScreenToClient(screen);
    if (QWidget* widget = WidgetOf(*target)) {
        const QPoint global = widget->mapToGlobal(QPoint(client.x, client.y));
        // Recorded before setPos, so that IsWarpEcho can know the move even if Qt reports it at
        // once.
        warpPending_ = true;
        warpX_ = global.x();
        warpY_ = global.y();
        QCursor::setPos(global);
    }
    // As the user's move would: the window hears of it at once, whatever the platform does.
    pointerWindow_ = target->Id();
    pointerScreen_ = screen;
    if (target->IsEnabled()) {
        target->Post(kMsgMouseMove, NotedMouseFlags(), PackPoint(client.x, client.y));
    }
}

// Made at the first request and then shared; the destructor drops it before the mirrors.
QObject& QtBackend::ControlInput() {
    if (controlInput_ == nullptr) {
        controlInput_ = MakeControlInput(*this);
    }
    return *controlInput_;
}

// True once for the move that a warp causes, which PointerWarped has already reported itself. The
// mark is then cleared, so a later move of the user's to the same pixel counts.
bool QtBackend::IsWarpEcho(const QPoint& global) {
    if (warpPending_ && global.x() == warpX_ && global.y() == warpY_) {
        warpPending_ = false;
        return true;
    }
    return false;
}

}  // namespace plat
