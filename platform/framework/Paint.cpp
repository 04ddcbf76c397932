// Invalid areas, paint messages and window surfaces.
#include "platform/framework/Paint.h"

#include <algorithm>
#include <unordered_map>

namespace plat {
namespace {

// Tracks one invalid box per window id and turns it into paint messages. InvalidateRect grows the
// box and posts a paint message, UpdateWindow sends one directly, and the handler brackets its
// drawing with BeginPaint, which takes the box over and validates it, and EndPaint, which gives
// the device context back. The contexts come from the installed surfaces; without them painting
// goes on with a null context.
struct InvalidArea {
    Rect box;
    bool valid = true;
    bool erase = false;
    bool paintPosted = false;
};

WindowSurfaces* surfaces = nullptr;
std::unordered_map<WindowId, InvalidArea> areas;

// The result also covers the space between: boxes (0,0,10,10) and (20,20,30,30) give (0,0,30,30).
Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Rectangles that don't meet give a right edge left of the left one, or a bottom above the top,
// which IsEmpty catches.
Rect Clipped(const Rect& r, const Rect& client) {
    return Rect{std::max(r.left, client.left), std::max(r.top, client.top),
                std::min(r.right, client.right), std::min(r.bottom, client.bottom)};
}

}  // namespace

WindowSurfaces* SetWindowSurfaces(WindowSurfaces* next) {
    WindowSurfaces* previous = surfaces;
    surfaces = next;
    return previous;
}

Dc* AcquireWindowDc(const Window& window) {
    return surfaces != nullptr && window.Exists() ? surfaces->AcquireDc(window) : nullptr;
}

bool ReleaseWindowDc(const Window& window, Dc* dc) {
    return surfaces != nullptr && surfaces->ReleaseDc(window, dc);
}

void InvalidateRect(Window& window, const Rect* rect, bool erase) {
    if (!window.Exists()) {
        return;
    }
    const Rect client = window.ClientRect();
    const Rect added = Clipped(rect != nullptr ? *rect : client, client);
    if (IsEmpty(added)) {
        return;
    }
    InvalidArea& area = areas[window.Id()];
    // Once validated, the stored box is stale and must be replaced, not joined.
    area.box = area.valid ? added : Union(area.box, added);
    area.valid = false;
    area.erase = area.erase || erase;
    if (!area.paintPosted) {
        // Keeps the post's answer, so after a failed post the next invalidation tries again.
        area.paintPosted = window.Post(kMsgPaint);
    }
}

void ValidateRect(const Window& window, const Rect* rect) {
    const auto found = areas.find(window.Id());
    if (found == areas.end()) {
        return;
    }
    InvalidArea& area = found->second;
    // The invalid area is kept as one box: only a rectangle that covers it validates it.
    if (rect == nullptr || (rect->left <= area.box.left && rect->top <= area.box.top &&
                            rect->right >= area.box.right && rect->bottom >= area.box.bottom)) {
        // paintPosted stays set, as the message may still be waiting; BeginPaint clears it and
        // returns an empty paint for a valid area.
        area.valid = true;
        area.erase = false;
    }
}

bool GetUpdateRect(const Window& window, Rect& box) {
    const auto found = areas.find(window.Id());
    if (found == areas.end() || found->second.valid) {
        return false;
    }
    box = found->second.box;
    return true;
}

void UpdateWindow(Window& window) {
    Rect box;
    if (GetUpdateRect(window, box)) {
        window.Send(kMsgPaint);
    }
}

PaintInfo BeginPaint(Window& window) {
    PaintInfo paint;
    InvalidArea& area = areas[window.Id()];
    area.paintPosted = false;
    if (area.valid) {
        return paint;
    }
    paint.paintRect = area.box;
    paint.erase = area.erase;
    // Validated before the erase message is sent, so an invalidation made by its handler starts a
    // new area and posts a new paint instead of being lost.
    area.valid = true;
    area.erase = false;
    if (paint.erase && window.Send(kMsgEraseBackground) != 0) {
        paint.erase = false;
    }
    paint.dc = AcquireWindowDc(window);
    return paint;
}

void EndPaint(Window& window, const PaintInfo& paint) {
    if (paint.dc != nullptr) {
        ReleaseWindowDc(window, paint.dc);
    }
}

}  // namespace plat
