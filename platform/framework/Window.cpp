// The window tree.
#include "platform/framework/Window.h"

#include <algorithm>
#include <utility>

#include "platform/framework/Backend.h"
#include "platform/framework/DragDrop.h"
#include "platform/framework/WindowScrollBars.h"

namespace plat {
namespace {
// Keeps windows in a tree of non-owning pointers, each registered with the message queue under an
// id while it exists; id 0 means no window. Create links a window in and Destroy takes it out,
// children included. Messages come back from the queue to HandleMessage, which tries the mapped
// handler and then DefaultMessage. Changes of place, show state and text are passed to the backend
// through Changed. Focus and capture are process-wide and held as ids, so they are looked up
// rather than followed as pointers.
WindowId focusId = 0;
WindowId captureId = 0;
Rect screen{0, 0, 1280, 1024};
// Copies screen, so it has to be defined after it.
std::vector<Rect> monitors{screen};
}  // namespace

// Does nothing more when a derived destructor has already called DestroyUnmapped, since Destroy
// returns at once for id 0.
Window::~Window() {
    DestroyUnmapped();
}

void Window::DestroyUnmapped() {
    // Mapped handlers may use members of a derived class that are already gone, so they are
    // dropped before Destroy sends kMsgDestroy.
    messages_.clear();
    Destroy();
}

bool Window::Create(Window* parent, const Rect& rect, bool visible) {
    if (Exists() || (parent != nullptr && !parent->Exists())) {
        return false;
    }
    // The id comes first: Exists, Send and the backend calls below depend on it.
    id_ = TheMessageQueue().Register(this);
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    normalRect_ = rect;
    state_ = ShowState::Normal;
    visible_ = visible;
    if (Backend* backend = CurrentBackend()) {
        backend->WindowCreated(*this);
    }
    if (Send(kMsgCreate) == -1) {
        // The window is already linked and known to the backend, so a refusal undoes everything
        // through Destroy, and the refused window still receives kMsgDestroy.
        Destroy();
        return false;
    }
    return true;
}

void Window::Destroy() {
    if (!Exists()) {
        return;
    }
    MessageQueue::DeferScope hold(TheMessageQueue());
    // Sent while the id, the parent and the children are still in place, so a handler can use
    // them.
    Send(kMsgDestroy);
    RevokeDropTarget(*this);
    // Children go after their parent heard of it, last created first.
    while (!children_.empty()) {
        Window* child = children_.back();
        child->Destroy();
        // A child normally erases itself from children_ in its own Destroy. One whose Destroy
        // returned early because its id is 0 would stay last, and popping it keeps the loop from
        // running forever.
        if (!children_.empty() && children_.back() == child) {
            children_.pop_back();
        }
    }
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
    // Focus is dropped without a kMsgKillFocus; the window has already had its kMsgDestroy.
    if (focusId == id_) {
        focusId = 0;
    }
    if (captureId == id_) {
        captureId = 0;
    }
    if (Backend* backend = CurrentBackend()) {
        backend->WindowDestroyed(*this);
    }
    TheMessageQueue().Unregister(id_);
    // From here Exists is false: another Destroy does nothing, and Create may be called again.
    id_ = 0;
    visible_ = false;
}

void Window::SetParent(Window* parent) {
    if (!Exists() || parent == parent_ || (parent != nullptr && !parent->Exists())) {
        return;
    }
    // Starts at the new parent itself, so making a window its own parent is refused as well as
    // putting it under a descendant.
    for (const Window* w = parent; w != nullptr; w = w->parent_) {
        if (w == this) {
            return;  // not under itself
        }
    }
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        // Goes to the end of the list, which puts it on top of its new siblings for WindowAt.
        parent_->children_.push_back(this);
    }
    Changed();
}

Rect Window::GetRect() const {
    // The maximised rectangle is worked out at each call, so it follows the parent's or the
    // screen's size. A minimised window still answers its normal rectangle.
    if (state_ == ShowState::Maximized) {
        if (parent_ != nullptr) {
            return parent_->ChildArea();
        }
        return ScreenBounds();
    }
    return normalRect_;
}

Rect Window::ClientRect() const {
    const Rect r = GetRect();
    const Point bars = WindowBarSpace(id_);
    // Never negative: a width of 10 with 16 taken by bars gives 0.
    return Rect{0, 0, std::max(r.Width() - bars.x, 0), std::max(r.Height() - bars.y, 0)};
}

// Climbs the tree, as ClientToScreen calls the parent's ScreenRect. A 30 by 40 child at (10, 20)
// in a top-level window at (100, 50) gives (110, 70, 140, 110).
Rect Window::ScreenRect() const {
    const Rect r = GetRect();
    const Point origin =
        parent_ != nullptr ? parent_->ClientToScreen(Point{r.left, r.top}) : Point{r.left, r.top};
    return Rect{origin.x, origin.y, origin.x + r.Width(), origin.y + r.Height()};
}

Point Window::ClientToScreen(Point p) const {
    const Rect r = ScreenRect();
    return Point{p.x + r.left, p.y + r.top};
}

Point Window::ScreenToClient(Point p) const {
    const Rect r = ScreenRect();
    return Point{p.x - r.left, p.y - r.top};
}

void Window::SetRect(const Rect& rect) {
    // Read before normalRect_ is overwritten, to tell a resize from a plain move, which sends no
    // kMsgSize.
    const Rect before = GetRect();
    normalRect_ = rect;
    positionLeft_ = false;
    // While maximised, the new rectangle is only kept for a later restore; nothing visible
    // changes.
    if (state_ == ShowState::Maximized) {
        return;
    }
    if (before.Width() != rect.Width() || before.Height() != rect.Height()) {
        SendSize();
    }
    Changed();
}

bool Window::IsShown() const {
    for (const Window* w = this; w != nullptr; w = w->parent_) {
        if (!w->visible_) {
            return false;
        }
    }
    return Exists();
}

bool Window::Show(int32_t showCommand) {
    const bool wasVisible = visible_;
    if (!Exists()) {
        return false;
    }
    ShowState next = state_;
    switch (showCommand) {
        case kShowHide:
            // Hiding leaves state_ alone, so a later kShow brings the window back in the same
            // state.
            visible_ = false;
            Changed();
            return wasVisible;
        case kShowNormal:
        case kShowRestore:
        case kShowDefault:
            // A minimised window that was maximised before goes back to maximised.
            next = (showCommand == kShowRestore && state_ == ShowState::Minimized &&
                    (placementFlags_ & kPlacementRestoreToMaximized) != 0)
                       ? ShowState::Maximized
                       : ShowState::Normal;
            break;
        case kShowMinimized:
        case kShowMinimize:
        case kShowMinimizedNoActive:
            // Notes what a restore returns to. Minimising an already minimised window leaves the
            // flag as it was, so a maximised window minimised twice still restores to maximised.
            if (state_ == ShowState::Maximized) {
                placementFlags_ |= kPlacementRestoreToMaximized;
            } else if (state_ == ShowState::Normal) {
                placementFlags_ &= ~kPlacementRestoreToMaximized;
            }
            next = ShowState::Minimized;
            break;
        case kShowMaximized:
            next = ShowState::Maximized;
            break;
        default:  // shown as it is
            break;
    }
    visible_ = true;
    const bool stateChanged = next != state_;
    state_ = next;
    // A hidden window that becomes visible gets kMsgSize even if its state stayed the same. state_
    // is set first because SendSize reads it.
    if (stateChanged || !wasVisible) {
        SendSize();
    }
    Changed();
    return wasVisible;
}

bool Window::GetPlacement(WindowPlacement& placement) const {
    if (!Exists()) {
        return false;
    }
    placement.flags = placementFlags_;
    // Tells nothing of visibility: a hidden normal window also answers kShowNormal.
    placement.showCommand = state_ == ShowState::Maximized   ? kShowMaximized
                            : state_ == ShowState::Minimized ? kShowMinimized
                                                             : kShowNormal;
    placement.minPosition = Point{-1, -1};
    placement.maxPosition = Point{-1, -1};
    placement.normalRect = normalRect_;
    return true;
}

bool Window::SetPlacement(const WindowPlacement& placement) {
    if (!Exists()) {
        return false;
    }
    // Stored before Show, so that a size message sent for a normal window carries the new size.
    normalRect_ = placement.normalRect;
    placementFlags_ = placement.flags;
    positionLeft_ = false;
    Show(static_cast<int32_t>(placement.showCommand));
    return true;
}

void Window::SetText(std::string text) {
    text_ = std::move(text);
    Changed();
}

Window* Window::Owner() const {
    return FromId(owner_);
}

void Window::SetOwner(Window* owner) {
    owner_ = owner != nullptr ? owner->Id() : 0;
}

bool Window::PreTranslate(const Message& message) {
    for (Window* w = this; w != nullptr; w = w->parent_) {
        if (w->PreTranslateMessage(message)) {
            return true;
        }
    }
    return false;
}

int64_t Window::HandleMessage(const Message& message) {
    if (auto found = messages_.find(message.id); found != messages_.end()) {
        // Called through a copy, because the handler may remap its own message or clear the map
        // while it runs.
        auto handler = found->second;
        return handler(message);
    }
    return DefaultMessage(message);
}

bool Window::IsCommandAllowed(uint32_t commandId) {
    CommandUi ui(commandId);
    // Allowed when no update handler took the command, when one did but left the enabled state
    // unset, or when it enabled it.
    return !UpdateCommand(commandId, ui) || !ui.EnableWasSet() || ui.IsEnabled();
}

int64_t Window::DefaultMessage(const Message& message) {
    switch (message.id) {
        case kMsgCommand: {
            // Menus (0) and shortcuts (1) carry commands; other codes are control
            // notifications that nobody took.
            const int32_t code = NotifyCodeOf(message.first);
            if (code != 0 && code != 1) {
                return 0;
            }
            // A command its update handler disables is not carried out, whoever sends it: a
            // shortcut, a script or a toolbar that has not caught up yet.
            const uint32_t commandId = CommandIdOf(message.first);
            if (!IsCommandAllowed(commandId)) {
                // The same answer as for a command carried out; 0 is given when ExecuteCommand
                // finds no taker.
                return 1;
            }
            return ExecuteCommand(commandId) ? 1 : 0;
        }
        case kMsgSetText:
            SetText(message.data != nullptr
                        ? std::string(message.data->begin(), message.data->end())
                        : std::string());
            return 1;
        case kMsgClose:
            // Closing destroys by default; a window that wants to ask first must map kMsgClose or
            // override DefaultMessage.
            Destroy();
            return 0;
        default:
            return 0;
    }
}

int64_t SendText(Window& target, uint32_t id, const std::string& text) {
    // The bytes go without a terminator, and the length comes from the vector, so zeros inside the
    // text survive.
    return TheMessageQueue().Send(
        target.Id(), id, 0, 0,
        std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end()));
}

int64_t Window::Send(uint32_t id, uint64_t first, int64_t second) {
    return TheMessageQueue().Send(id_, id, first, second);
}

bool Window::Post(uint32_t id, uint64_t first, int64_t second) {
    return TheMessageQueue().Post(id_, id, first, second);
}

Window* Window::WindowAt(Point screenPoint) {
    // Tested before the children, so a part of a child that sticks out of its parent is never hit.
    if (!IsShown() || state_ == ShowState::Minimized || !ScreenRect().Contains(screenPoint)) {
        return nullptr;
    }
    // Later children lie on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (Window* hit = (*it)->WindowAt(screenPoint)) {
            return hit;
        }
    }
    return this;
}

Window* Window::FromId(WindowId id) {
    // The cast gives null for an unknown id and for a handler that is not a window.
    return dynamic_cast<Window*>(TheMessageQueue().Find(id));
}

void Window::MapMessage(uint32_t messageId, std::function<int64_t(const Message&)> handler) {
    messages_[messageId] = std::move(handler);
}

void Window::Changed() {
    // Does nothing before Create or without a backend, so setters such as SetText may be called
    // early.
    if (Backend* backend = CurrentBackend(); backend != nullptr && Exists()) {
        backend->WindowChanged(*this);
    }
}

void Window::SendSize() {
    const Rect r = ClientRect();
    const uint64_t kind = state_ == ShowState::Maximized   ? kSizeMaximized
                          : state_ == ShowState::Minimized ? kSizeMinimized
                                                           : kSizeRestored;
    Send(kMsgSize, kind, PackPoint(r.Width(), r.Height()));
}

Window* FocusWindow() {
    return Window::FromId(focusId);
}

Window* SetFocus(Window* window) {
    Window* old = FocusWindow();
    if (old == window) {
        return old;
    }
    const WindowId next = window != nullptr && window->Exists() ? window->Id() : 0;
    // Set before the messages go out, so handlers that call FocusWindow already see the new
    // window.
    focusId = next;
    if (old != nullptr) {
        old->Send(kMsgKillFocus, next);
    }
    // Looked up again, since the kMsgKillFocus handler may have destroyed the window.
    if (Window* now = Window::FromId(next)) {
        now->Send(kMsgSetFocus, old != nullptr ? old->Id() : 0);
    }
    return old;
}

Window* CaptureWindow() {
    return Window::FromId(captureId);
}

void SetCapture(Window* window) {
    captureId = window != nullptr ? window->Id() : 0;
}

void ReleaseCapture() {
    captureId = 0;
}

void SetScreenSize(int32_t width, int32_t height) {
    screen = Rect{0, 0, std::max(width, 0), std::max(height, 0)};
    // Replaces earlier monitors, so SetMonitors has to be called after SetScreenSize.
    monitors = {screen};
}

void SetMonitors(std::vector<Rect> areas) {
    monitors = std::move(areas);
}

bool IsOnAnyMonitor(Point screenPoint) {
    // Right and bottom edges are outside: on a monitor 1280 wide from 0, x 1279 is on it and 1280
    // is not. With an empty list the answer is false.
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const Rect& area) { return area.Contains(screenPoint); });
}

Rect ScreenBounds() {
    return screen;
}

}  // namespace plat
