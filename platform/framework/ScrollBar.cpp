// Scroll bar state of the windows.
#include "platform/framework/ScrollBar.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/framework/Paint.h"

namespace plat {
namespace {

std::unordered_map<WindowId, std::array<ScrollBarState, 2>> bars;

ScrollBarState& StateOf(const Window& window, ScrollBar bar) {
    return bars[window.Id()][static_cast<size_t>(bar)];
}

}  // namespace

ScrollBarState GetScrollBar(const Window& window, ScrollBar bar) {
    const auto found = bars.find(window.Id());
    return found == bars.end() ? ScrollBarState{} : found->second[static_cast<size_t>(bar)];
}

void SetScrollRange(Window& window, ScrollBar bar, int32_t minimum, int32_t maximum, bool redraw) {
    ScrollBarState& state = StateOf(window, bar);
    state.minimum = minimum;
    state.maximum = std::max(minimum, maximum);
    state.position = std::clamp(state.position, state.minimum, state.maximum);
}

int32_t SetScrollPos(Window& window, ScrollBar bar, int32_t position, bool redraw) {
    ScrollBarState& state = StateOf(window, bar);
    const int32_t previous = state.position;
    state.position = std::clamp(position, state.minimum, state.maximum);
    return previous;
}

int32_t GetScrollPos(const Window& window, ScrollBar bar) {
    return GetScrollBar(window, bar).position;
}

void ShowScrollBar(Window& window, ScrollBar bar, bool show) {
    ScrollBarState& state = StateOf(window, bar);
    if (state.shown == show) {
        return;
    }
    state.shown = show;
    if (!window.Exists()) {
        return;
    }
    const Rect client = window.ClientRect();
    window.Send(kMsgSize, kSizeRestored, PackPoint(client.Width(), client.Height()));
    InvalidateRect(window, nullptr, true);
}

Point ScrollBarSpace(WindowId window) {
    const auto found = bars.find(window);
    if (found == bars.end()) {
        return Point{};
    }
    const bool vertical = found->second[static_cast<size_t>(ScrollBar::Vertical)].shown;
    const bool horizontal = found->second[static_cast<size_t>(ScrollBar::Horizontal)].shown;
    return Point{vertical ? kScrollBarThickness : 0, horizontal ? kScrollBarThickness : 0};
}

}  // namespace plat
