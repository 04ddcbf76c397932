// Cascading and tiling child frames.
#include "platform/framework/ChildArrangement.h"

#include <algorithm>
#include <vector>

#include "platform/framework/Frame.h"
#include "platform/framework/Input.h"

namespace plat {
namespace {

// Shown, not minimised, in creation order.
std::vector<ChildFrame*> ArrangedChildren(const MainFrame& frame) {
    std::vector<ChildFrame*> children;
    for (const auto& child : frame.ChildFrames()) {
        // Child frames whose window is gone can still be in the list, so existence is tested
        // before the window's state is asked for.
        if (child->Exists() && child->IsVisible() &&
            child->GetShowState() != ShowState::Minimized) {
            children.push_back(child.get());
        }
    }
    return children;
}

void Place(ChildFrame& child, const Rect& rect) {
    // A maximised child is restored first, so that the rectangle is given to a child in its normal
    // state.
    if (child.GetShowState() != ShowState::Normal) {
        child.Show(kShowNormal);
    }
    child.SetRect(rect);
}

}  // namespace

void CascadeChildFrames(MainFrame& frame) {
    const std::vector<ChildFrame*> children = ArrangedChildren(frame);
    if (children.empty()) {
        return;
    }
    const Rect area = frame.ChildAreaRect();
    // Each window one caption lower and further right, all of one size that leaves the last
    // one inside the area.
    const int32_t step = GetCaptionHeight() + 5;
    const int32_t count = static_cast<int32_t>(children.size());
    // Each further window takes one step off the common size, down to half the area. With an 800
    // by 600 area, a step of 25 and 4 windows, the size is 725 by 525 and the last window, at
    // offset 75, ends exactly at 800 and 600.
    const int32_t width = std::max(area.Width() - step * (count - 1), area.Width() / 2);
    const int32_t height = std::max(area.Height() - step * (count - 1), area.Height() / 2);
    for (int32_t i = 0; i < count; ++i) {
        // The offset wraps at half the shorter side, so a long cascade starts again at the top
        // left: with 800 by 600 and a step of 25, the window at index 12 has offset 300 % 300 = 0.
        // The lower bound of 1 avoids a division by zero in a tiny area.
        const int32_t offset = (step * i) % std::max(std::min(area.Width(), area.Height()) / 2, 1);
        const int32_t left = area.left + offset;
        const int32_t top = area.top + offset;
        Place(*children[static_cast<size_t>(i)],
              Rect{left, top, left + std::max(width, 1), top + std::max(height, 1)});
    }
}

void TileChildFrames(MainFrame& frame) {
    const std::vector<ChildFrame*> children = ArrangedChildren(frame);
    if (children.empty()) {
        return;
    }
    const Rect area = frame.ChildAreaRect();
    const int32_t count = static_cast<int32_t>(children.size());
    int32_t columns = 1;
    // Finds the smallest square grid that holds all windows, and the row count below then drops
    // rows that would stay empty. For 5 windows this gives 3 columns and (5 + 2) / 3 = 2 rows.
    while (columns * columns < count) {
        ++columns;
    }
    const int32_t rows = (count + columns - 1) / columns;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t column = i % columns;
        const int32_t row = i / columns;
        // The last row may hold fewer windows; they share its width.
        const int32_t inRow = row == rows - 1 ? count - row * columns : columns;
        // Edges are computed from the whole width and not by adding up a rounded cell width, so
        // neighbours share an edge and the last one reaches the border. A width of 800 in 3
        // columns gives edges at 0, 266, 533 and 800. A last row of 2 windows splits at 400.
        const int32_t left = area.left + area.Width() * column / inRow;
        const int32_t right = area.left + area.Width() * (column + 1) / inRow;
        const int32_t top = area.top + area.Height() * row / rows;
        const int32_t bottom = area.top + area.Height() * (row + 1) / rows;
        Place(*children[static_cast<size_t>(i)], Rect{left, top, right, bottom});
    }
}

void ArrangeMinimisedChildFrames(MainFrame& frame) {
    const Rect area = frame.ChildAreaRect();
    const int32_t height = GetCaptionHeight() + 4;
    int32_t left = area.left;
    int32_t bottom = area.bottom;
    for (const auto& child : frame.ChildFrames()) {
        if (!child->Exists() || !child->IsVisible() ||
            child->GetShowState() != ShowState::Minimized) {
            continue;
        }
        // Starts a new row above when the next window would cross the right border. In a 500 wide
        // area three fit, ending at 480, and the fourth goes up. The first test keeps an area
        // narrower than one window from leaving the bottom row empty.
        if (left > area.left && left + kMinimisedChildWidth > area.right) {
            left = area.left;
            bottom -= height;
        }
        // Set directly and not through Place, which would restore the minimised window.
        child->SetRect(Rect{left, bottom - height, left + kMinimisedChildWidth, bottom});
        left += kMinimisedChildWidth;
    }
}

}  // namespace plat
