// The two scroll bars of a window: range, position and whether each is shown. A shown bar
// takes its thickness from the client area, so showing or hiding one resizes the client area
// (a size message follows) and invalidates it.
#pragma once

#include <cstdint>

#include "platform/framework/Window.h"

namespace plat {

// first: the scroll code | the thumb position << 16.
inline constexpr uint32_t kMsgHScroll = 0x114;
inline constexpr uint32_t kMsgVScroll = 0x115;

enum class ScrollBar { Horizontal = 0, Vertical = 1 };

// Scroll codes of the scroll messages.
inline constexpr int32_t kScrollLineUp = 0;
inline constexpr int32_t kScrollLineDown = 1;
inline constexpr int32_t kScrollPageUp = 2;
inline constexpr int32_t kScrollPageDown = 3;
inline constexpr int32_t kScrollThumbPosition = 4;
inline constexpr int32_t kScrollThumbTrack = 5;
inline constexpr int32_t kScrollTop = 6;
inline constexpr int32_t kScrollBottom = 7;
inline constexpr int32_t kScrollEnd = 8;

// Width of a vertical bar and height of a horizontal one, in pixels.
inline constexpr int32_t kScrollBarThickness = 16;

struct ScrollBarState {
    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t position = 0;
    bool shown = false;
};

ScrollBarState GetScrollBar(const Window& window, ScrollBar bar);
void SetScrollRange(Window& window, ScrollBar bar, int32_t minimum, int32_t maximum, bool redraw);
// Clamped to the range; the previous position.
int32_t SetScrollPos(Window& window, ScrollBar bar, int32_t position, bool redraw);
int32_t GetScrollPos(const Window& window, ScrollBar bar);
void ShowScrollBar(Window& window, ScrollBar bar, bool show);
// The width and height the shown bars take from the window's client area.
Point ScrollBarSpace(WindowId window);

// Packs a scroll message's first parameter.
inline uint64_t PackScroll(int32_t code, int32_t position) {
    return static_cast<uint64_t>(static_cast<uint16_t>(code)) |
           (static_cast<uint64_t>(static_cast<uint16_t>(position)) << 16);
}

}  // namespace plat
