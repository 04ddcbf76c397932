// Scroll bar state of the windows.
#include "platform/framework/WindowScrollBars.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/framework/Paint.h"

namespace plat {
namespace {

// Holds a pair of bar states for each window id, indexed by the bar's enum value, and one revision
// counter shared by all windows. Setters go through StateOf and raise the counter only when a
// value really changes; readers look the id up and fall back to defaults.
std::unordered_map<WindowId, std::array<WindowBarState, 2>> bars;
uint64_t barsRevision = 0;

// Creates the window's entry with default states (range 0 to 100, hidden) on first use, which is
// why the read functions use find instead.
WindowBarState& StateOf(const Window& window, WindowBar bar) {
    return bars[window.Id()][static_cast<size_t>(bar)];
}

}  // namespace

WindowBarState GetWindowBar(const Window& window, WindowBar bar) {
    const auto found = bars.find(window.Id());
    return found == bars.end() ? WindowBarState{} : found->second[static_cast<size_t>(bar)];
}

void SetWindowBarRange(Window& window, WindowBar bar, int32_t minimum, int32_t maximum,
                       bool redraw) {
    WindowBarState& state = StateOf(window, bar);
    const WindowBarState before = state;
    state.minimum = minimum;
    // A maximum below the minimum collapses onto it, as std::clamp needs ordered bounds: 50 and 20
    // give the range 50 to 50 and move the position to 50.
    state.maximum = std::max(minimum, maximum);
    state.position = std::clamp(state.position, state.minimum, state.maximum);
    if (state.minimum != before.minimum || state.maximum != before.maximum ||
        state.position != before.position) {
        ++barsRevision;
    }
}

int32_t SetWindowBarPos(Window& window, WindowBar bar, int32_t position, bool redraw) {
    WindowBarState& state = StateOf(window, bar);
    const int32_t previous = state.position;
    state.position = std::clamp(position, state.minimum, state.maximum);
    if (state.position != previous) {
        ++barsRevision;
    }
    return previous;
}

int32_t GetWindowBarPos(const Window& window, WindowBar bar) {
    return GetWindowBar(window, bar).position;
}

void ShowWindowBar(Window& window, WindowBar bar, bool show) {
    WindowBarState& state = StateOf(window, bar);
    if (state.shown == show) {
        return;
    }
    // Stored before the size message goes out, so a handler that asks for the bar sees its new
    // state.
    state.shown = show;
    ++barsRevision;
    if (!window.Exists()) {
        return;
    }
    const Rect client = window.ClientRect();
    window.Send(kMsgSize, kSizeRestored, PackPoint(client.Width(), client.Height()));
    InvalidateRect(window, nullptr, true);
}

uint64_t WindowBarsRevision() {
    return barsRevision;
}

Point WindowBarSpace(WindowId window) {
    const auto found = bars.find(window);
    if (found == bars.end()) {
        return Point{};
    }
    const bool vertical = found->second[static_cast<size_t>(WindowBar::Vertical)].shown;
    const bool horizontal = found->second[static_cast<size_t>(WindowBar::Horizontal)].shown;
    // A vertical bar costs width and a horizontal one height: with only the vertical shown the
    // result is (16, 0).
    return Point{vertical ? kWindowBarThickness : 0, horizontal ? kWindowBarThickness : 0};
}

}  // namespace plat
