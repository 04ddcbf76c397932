// Control bars.
#include "platform/framework/ControlBar.h"

#include <algorithm>

#include "platform/framework/Application.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/Frame.h"

namespace plat {

// Keeps a bar attached to a main frame in one of three ways: docked at an edge, floating without a
// parent window, or inside another window that places it. The frame is remembered by window id and
// looked up again at each use, not held as a pointer. Changes of side, thickness or visibility end
// in the frame's RecalcLayout, which Relayout skips for an inside bar. Commands try the bar's own
// handlers first, then go to CommandWindow: the parent of an inside bar, the frame otherwise.
ControlBar::~ControlBar() {
    DestroyUnmapped();
}

bool ControlBar::CreateBar(MainFrame& frame, DockSide side, int32_t thickness, bool visible) {
    if (Exists() || !frame.Exists()) {
        return false;
    }
    side_ = side;
    thickness_ = std::max(thickness, 0);
    frame_ = frame.Id();
    const bool floating = side == DockSide::Floating;
    const Point at = frame.ClientToScreen({0, 0});
    // With the frame's client origin at (100, 80) and a thickness of 30, a floating bar starts at
    // (100, 80, 300, 110). A docked bar starts empty, as the frame's layout places it.
    const Rect rect = floating ? Rect{at.x, at.y, at.x + 200, at.y + thickness_} : Rect{};
    if (!Create(floating ? nullptr : &frame, rect, visible)) {
        return false;
    }
    SetOwner(&frame);
    frame.AddControlBar(*this);
    return true;
}

bool ControlBar::CreateInside(Window& owner, int32_t thickness, bool visible) {
    if (Exists() || !owner.Exists()) {
        return false;
    }
    // The frame the owner lies in; a floating owner has none above it, the program's has.
    MainFrame* frame = nullptr;
    // Climbs from the owner to the nearest frame. A bar met on the way answers with the frame it
    // remembers, because the parents of a floating bar do not lead to one.
    for (Window* up = &owner; up != nullptr && frame == nullptr; up = up->Parent()) {
        frame = dynamic_cast<MainFrame*>(up);
        if (const auto* bar = dynamic_cast<const ControlBar*>(up); bar != nullptr && !frame) {
            frame = bar->Frame();
        }
    }
    if (frame == nullptr && TheApplication() != nullptr) {
        frame = TheApplication()->GetMainFrame();
    }
    side_ = DockSide::Top;
    thickness_ = std::max(thickness, 0);
    // Set before Create so that code running during creation already sees an inside bar; taken
    // back when creation fails.
    inside_ = true;
    const Rect client = owner.ClientRect();
    if (!Create(&owner, {client.left, client.top, client.right, client.top + thickness_},
                visible)) {
        inside_ = false;
        return false;
    }
    if (frame != nullptr) {
        frame_ = frame->Id();
        frame->AddControlBar(*this);
    }
    return true;
}

MainFrame* ControlBar::Frame() const {
    return dynamic_cast<MainFrame*>(Window::FromId(frame_));
}

Window* ControlBar::CommandWindow() const {
    return inside_ ? Parent() : Frame();
}

void ControlBar::Relayout() {
    if (MainFrame* frame = Frame(); frame != nullptr && !inside_) {
        frame->RecalcLayout();
    }
}

void ControlBar::SetThickness(int32_t thickness) {
    thickness_ = std::max(thickness, 0);
    Relayout();
}

void ControlBar::Reparent(Window* parent, const Rect& rect) {
    SetParent(parent);
    SetRect(rect);
}

void ControlBar::Dock(DockSide side) {
    MainFrame* frame = Frame();
    // Floating is refused here because it needs a screen rectangle, which Float takes.
    if (side == DockSide::Floating || frame == nullptr || inside_) {
        return;
    }
    side_ = side;
    if (Parent() != frame) {
        Reparent(frame, {});
    }
    Relayout();
}

void ControlBar::Float(const Rect& screen) {
    if (inside_) {
        return;
    }
    side_ = DockSide::Floating;
    Reparent(nullptr, screen);
    Relayout();
}

bool ControlBar::DockIfOffMonitors(const Window& content, DockSide side) {
    if (!IsFloating()) {
        return false;
    }
    const Rect area = content.ScreenRect();
    const Point topLeft{area.left, area.top};
    // The right edge lies just outside the bar, so an area from 100 to 300 is tested at x 100 and
    // 299; max keeps an empty area at its left edge.
    const Point topRight{std::max(area.left, area.right - 1), area.top};
    if (IsOnAnyMonitor(topLeft) || IsOnAnyMonitor(topRight)) {
        return false;
    }
    Dock(side);
    // Dock does nothing without a frame, so the answer is read from the resulting side.
    return !IsFloating();
}

bool ControlBar::Show(int32_t showCommand) {
    const bool wasVisible = Window::Show(showCommand);
    if (wasVisible != IsVisible()) {
        Relayout();
    }
    return wasVisible;
}

bool ControlBar::RouteCommand(uint32_t commandId, Route route, CommandUi* ui) {
    if (HandleOwn(commandId, route, ui)) {
        return true;
    }
    Window* target = CommandWindow();
    return target != nullptr && target->RouteCommand(commandId, route, ui);
}

bool ControlBar::QueryUpdate(uint32_t commandId, CommandUi& ui) {
    return UpdateCommand(commandId, ui) && ui.WasUpdated();
}

int64_t ControlBar::DefaultMessage(const Message& message) {
    if (message.id == kMsgCommand) {
        const int32_t code = NotifyCodeOf(message.first);
        // Only menu, click and accelerator codes reach the bar's own handlers; the rest go
        // straight on with their parameters unchanged.
        if ((code == 0 || code == 1) &&
            HandleOwn(CommandIdOf(message.first), Route::Execute, nullptr)) {
            return 1;
        }
        Window* target = CommandWindow();
        return target != nullptr ? TheMessageQueue().Send(target->Id(), message.id, message.first,
                                                          message.second, message.data)
                                 : 0;
    }
    return Window::DefaultMessage(message);
}

}  // namespace plat
