// Warping and confining the pointer.
#include "platform/framework/Pointer.h"

#include <algorithm>

#include "platform/framework/Backend.h"
#include "platform/framework/Cursor.h"

namespace plat {
namespace {

// Keeps one process-wide confinement rectangle and applies it to the positions set here, both when
// the pointer is warped and when a rectangle is installed.
std::optional<Rect> clip;

Point Confined(Point p) {
    if (clip) {
        // Right and bottom are exclusive: left 10 and right 20 allow x from 10 to 19. For an empty
        // rectangle, max keeps clamp's upper bound from falling below its lower one.
        p.x = std::clamp(p.x, clip->left, std::max(clip->left, clip->right - 1));
        p.y = std::clamp(p.y, clip->top, std::max(clip->top, clip->bottom - 1));
    }
    return p;
}

}  // namespace

void WarpPointer(const Point& screen) {
    const Point position = Confined(screen);
    SetPointerPosition(position);
    if (Backend* backend = CurrentBackend()) {
        backend->PointerWarped(position);
    }
}

void ClipPointer(const Rect* screen) {
    if (screen == nullptr) {
        clip.reset();
        return;
    }
    clip = *screen;
    SetPointerPosition(Confined(PointerPosition()));
}

std::optional<Rect> GetPointerClip() {
    return clip;
}

Window* WindowUnderPointer() {
    Backend* backend = CurrentBackend();
    return backend != nullptr ? backend->WindowAt(PointerPosition()) : nullptr;
}

void ResetPointerClip() {
    clip.reset();
}

}  // namespace plat
