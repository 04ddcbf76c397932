// The pointer state.
#include "platform/framework/Cursor.h"

#include <algorithm>

#include "platform/framework/Backend.h"

namespace plat {
namespace {

constexpr int32_t kStandardCursors[] = {kCursorArrow, kCursorIBeam,   kCursorWait,
                                        kCursorCross, kCursorUpArrow, kCursorSize};
constexpr Point kCursorImageSize{32, 32};

struct PointerState {
    Point position;
    CursorHandle image{kCursorArrow, {}};
    int32_t displayCount = 0;
    std::optional<Rect> clip;
};

PointerState pointer;

Point Confined(Point p) {
    if (pointer.clip) {
        const Rect& r = *pointer.clip;
        p.x = std::clamp(p.x, r.left, std::max(r.left, r.right - 1));
        p.y = std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1));
    }
    return p;
}

}  // namespace

std::optional<CursorHandle> LoadSystemCursor(int32_t systemId) {
    if (std::find(std::begin(kStandardCursors), std::end(kStandardCursors), systemId) ==
        std::end(kStandardCursors)) {
        return std::nullopt;
    }
    return CursorHandle{systemId, {}};
}

std::optional<CursorHandle> LoadResourceCursor(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    return CursorHandle{0, std::string(name)};
}

Point GetCursorImageSize() {
    return kCursorImageSize;
}

CursorHandle SetCursor(const CursorHandle& cursor) {
    CursorHandle previous = pointer.image;
    pointer.image = cursor;
    return previous;
}

CursorHandle GetCurrentCursor() {
    return pointer.image;
}

int32_t ShowCursor(bool show) {
    pointer.displayCount += show ? 1 : -1;
    return pointer.displayCount;
}

Point GetCursorPos() {
    return pointer.position;
}

void SetCursorPos(const Point& screen) {
    pointer.position = Confined(screen);
    if (Backend* backend = CurrentBackend()) {
        backend->PointerWarped(pointer.position);
    }
}

void ClipCursor(const Rect* screen) {
    if (screen == nullptr) {
        pointer.clip.reset();
        return;
    }
    pointer.clip = *screen;
    pointer.position = Confined(pointer.position);
}

std::optional<Rect> GetCursorClip() {
    return pointer.clip;
}

Window* WindowUnderCursor() {
    Backend* backend = CurrentBackend();
    return backend != nullptr ? backend->WindowAt(pointer.position) : nullptr;
}

void SetHeadlessCursorPos(const Point& screen) {
    pointer.position = Confined(screen);
}

void ResetCursorState() {
    pointer = PointerState{};
}

}  // namespace plat
