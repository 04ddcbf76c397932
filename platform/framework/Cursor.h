// The mouse pointer: its position on the screen, its image, its display count and the
// rectangle it is confined to. Headless the position follows the injected input and the
// program's own warps; images are handles that a displaying backend binds to pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/Window.h"

namespace plat {

// The set-cursor message: a window may set its pointer image; non-zero answers it did.
inline constexpr uint32_t kMsgSetCursor = 0x20;

// Standard pointer images by their system numbers.
inline constexpr int32_t kCursorArrow = 32512;
inline constexpr int32_t kCursorIBeam = 32513;
inline constexpr int32_t kCursorWait = 32514;
inline constexpr int32_t kCursorCross = 32515;
inline constexpr int32_t kCursorUpArrow = 32516;
inline constexpr int32_t kCursorSize = 32640;

// A pointer image: a standard one by number, or one of the resource module by name.
struct CursorHandle {
    int32_t systemId = 0;
    std::string resourceName;
    bool operator==(const CursorHandle&) const = default;
};

// Empty for a number that names no standard image.
std::optional<CursorHandle> LoadSystemCursor(int32_t systemId);
// Empty for an empty name.
std::optional<CursorHandle> LoadResourceCursor(std::string_view name);
// The size of a pointer image in pixels.
Point GetCursorImageSize();

// The image now shown; returns the previous one.
CursorHandle SetCursor(const CursorHandle& cursor);
CursorHandle GetCurrentCursor();

// Raises (show) or lowers the display count and answers it; the pointer shows while it is
// 0 or more. It starts at 0.
int32_t ShowCursor(bool show);

Point GetCursorPos();
// Moves the pointer; the backend hears of it (headless, a move message follows). A confined
// pointer stays inside its rectangle.
void SetCursorPos(const Point& screen);
// Null lifts the confinement.
void ClipCursor(const Rect* screen);
std::optional<Rect> GetCursorClip();

// The window under the pointer, as the backend tells; null when it cannot.
Window* WindowUnderCursor();

// Headless: where injected input puts the pointer, without a move message.
void SetHeadlessCursorPos(const Point& screen);
// Back to the state at start-up (tests).
void ResetCursorState();

}  // namespace plat
