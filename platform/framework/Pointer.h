// Moving the pointer as the program does it (a move message follows, as when the user moves
// it), the rectangle it is confined to, and the window under it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/framework/Window.h"

namespace plat {

// Asks the window under the pointer to set its pointer image; non-zero answers it did.
inline constexpr uint32_t kMsgSetCursor = 0x20;

// Moves the pointer; the backend hears of it (headless, a move message follows). A confined
// pointer stays inside its rectangle.
void WarpPointer(const Point& screen);
// Null lifts the confinement.
void ClipPointer(const Rect* screen);
std::optional<Rect> GetPointerClip();
// The window under the pointer, as the backend tells; null when it cannot.
Window* WindowUnderPointer();
// No confinement (tests).
void ResetPointerClip();

}  // namespace plat
