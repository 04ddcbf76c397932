// The two scroll bars of a window itself (not scroll bar controls): range, position and
// whether each is shown. A shown bar takes its thickness from the client area, so showing or
// hiding one resizes the client area (a size message follows) and invalidates it.
#pragma once

#include <cstdint>

#include "platform/framework/Window.h"

namespace plat {

enum class WindowBar { Horizontal = 0, Vertical = 1 };

// Width of a vertical bar and height of a horizontal one, in pixels.
inline constexpr int32_t kWindowBarThickness = 16;

struct WindowBarState {
    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t position = 0;
    bool shown = false;
};

WindowBarState GetWindowBar(const Window& window, WindowBar bar);
void SetWindowBarRange(Window& window, WindowBar bar, int32_t minimum, int32_t maximum,
                       bool redraw);
// Clamped to the range; the previous position.
int32_t SetWindowBarPos(Window& window, WindowBar bar, int32_t position, bool redraw);
int32_t GetWindowBarPos(const Window& window, WindowBar bar);
void ShowWindowBar(Window& window, WindowBar bar, bool show);
// Counts the changes to any window's bars: what shows them looks again only once it moved.
uint64_t WindowBarsRevision();
// The width and height the shown bars take from the window's client area.
Point WindowBarSpace(WindowId window);

// Packs a scroll message's first parameter: the code and the thumb position.
inline uint64_t PackScroll(int32_t code, int32_t position) {
    return static_cast<uint64_t>(static_cast<uint32_t>(code)) |
           (static_cast<uint64_t>(static_cast<uint32_t>(position)) << 32);
}

}  // namespace plat
