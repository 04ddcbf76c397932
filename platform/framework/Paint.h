// Painting: each window's invalid area, the paint message that repaints it, and the device
// contexts that windows lend for drawing on their client area, which the window system (or a
// test) supplies.
#pragma once

#include <cstdint>

#include "platform/framework/Window.h"

namespace plat {

class Dc;

inline constexpr uint32_t kMsgPaint = 0x0F;
// Sent before a paint whose area is to be erased; a handler answering non-zero erased it.
inline constexpr uint32_t kMsgEraseBackground = 0x14;
// A control asks its parent before it paints (Control::RequestColour); first: the control's
// kind (ControlKind), second: its window id. The framework's controls keep their default
// colours whatever the answer.
inline constexpr uint32_t kMsgControlColour = 0x134;

// Lends the device context of a window's client area.
class WindowSurfaces {
public:
    virtual ~WindowSurfaces() = default;
    // Null when the window has nothing to draw on.
    virtual Dc* AcquireDc(const Window& window) = 0;
    // False when the context was not the window's.
    virtual bool ReleaseDc(const Window& window, Dc* dc) = 0;
};

// Installs the surfaces (not owned); null for none. Returns the previous ones.
WindowSurfaces* SetWindowSurfaces(WindowSurfaces* surfaces);
// Null without surfaces.
Dc* AcquireWindowDc(const Window& window);
bool ReleaseWindowDc(const Window& window, Dc* dc);

// Adds the rectangle (client coordinates; null for the whole client area) to the window's
// invalid area and posts a paint message unless one is on its way.
void InvalidateRect(Window& window, const Rect* rect, bool erase);
// Takes the rectangle (null: everything) out of the invalid area.
void ValidateRect(const Window& window, const Rect* rect);
// The box around the invalid area; false when nothing is invalid.
bool GetUpdateRect(const Window& window, Rect& area);
// Sends the paint message at once when the window has an invalid area.
void UpdateWindow(Window& window);

struct PaintInfo {
    Dc* dc = nullptr;
    Rect paintRect;
    bool erase = false;
};
// For the paint handler: the invalid area becomes the paint rectangle and is validated, and
// the window's device context is lent for the paint (null when it has none).
PaintInfo BeginPaint(Window& window);
void EndPaint(Window& window, const PaintInfo& paint);

}  // namespace plat
