// The three stacked lists of a design manager page.
#include "cmn/designmgr/DMVListSplitter.h"

#include <algorithm>
#include <utility>

#include "platform/framework/Message.h"

namespace {

// Stacks three windows over the client area and moves height between two neighbours while the bar
// between them is dragged. A size message leads to LayoutRows, which shares the height out by the
// row heights. The mouse messages find a bar with BarAt and shift it with MoveBar, while
// draggedBar_ and grabOffset_ carry the drag from press to release. The bars' places are kept only
// in the rows' rectangles; a layout does not read those back but works from the row heights again.
constexpr int32_t kDefaultHeights[3] = {100, 300, 150};

}  // namespace

DMVListSplitter::DMVListSplitter() {
    MapMessage(plat::kMsgSize, [this](const plat::Message&) {
        LayoutRows();
        return int64_t{0};
    });
    MapMessage(plat::kMsgLeftDown, [this](const plat::Message& m) {
        const int32_t y = plat::PointY(m.second);
        draggedBar_ = BarAt(y);
        if (draggedBar_ >= 0) {
            // The bar keeps the place where it was taken under the pointer.
            grabOffset_ = y - rows_[static_cast<size_t>(draggedBar_)]->GetRect().bottom;
            plat::SetCapture(this);
        }
        return int64_t{0};
    });
    MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) {
        if (draggedBar_ >= 0) {
            MoveBar(draggedBar_, plat::PointY(m.second) - grabOffset_);
        }
        return int64_t{0};
    });
    MapMessage(plat::kMsgLeftUp, [this](const plat::Message& m) {
        if (draggedBar_ >= 0) {
            MoveBar(draggedBar_, plat::PointY(m.second) - grabOffset_);
            // The drag ends before the capture is given up, so nothing that runs during the
            // release still finds a bar in hand.
            draggedBar_ = -1;
            if (plat::CaptureWindow() == this) {
                plat::ReleaseCapture();
            }
        }
        return int64_t{0};
    });
}

DMVListSplitter::~DMVListSplitter() {
    DestroyUnmapped();
}

int32_t DMVListSplitter::DefaultRowHeight(int32_t row) {
    return kDefaultHeights[std::clamp(row, 0, 2)];
}

void DMVListSplitter::SetRows(const std::array<plat::Window*, 3>& rows, RowHeights heights) {
    rows_ = rows;
    heights_ = std::move(heights);
}

void DMVListSplitter::LayoutRows() {
    // A size message may come before SetRows has supplied all three windows.
    if (std::any_of(rows_.begin(), rows_.end(), [](plat::Window* w) { return w == nullptr; })) {
        return;
    }
    const plat::Rect client = ClientRect();
    int32_t heights[3];
    for (int32_t i = 0; i < 3; ++i) {
        // The lower bound of 1 keeps the total above zero for the division below.
        heights[i] = std::clamp(heights_ ? heights_(i) : DefaultRowHeight(i), 1, kMaxRowHeight);
    }
    const int32_t total = heights[0] + heights[1] + heights[2];
    const int32_t space = std::max(client.bottom - 2 * kBarHeight, 0);
    int32_t top = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // The last row takes what is left, rounding included. With a client height of 408 and
        // heights 100, 300 and 150, the space is 400, the rows get 72 and 218, and the last runs
        // from 298 to 408. The product needs 64 bits, since 32768 * 65536 no longer fits in 32.
        const int32_t h = i == 2 ? std::max(client.bottom - top, 0)
                                 : static_cast<int32_t>(int64_t{space} * heights[i] / total);
        rows_[static_cast<size_t>(i)]->SetRect({0, top, client.right, top + h});
        top += h + kBarHeight;
    }
}

int32_t DMVListSplitter::BarAt(int32_t y) const {
    if (rows_[0] == nullptr || rows_[1] == nullptr) {
        return -1;
    }
    for (int32_t bar = 0; bar < 2; ++bar) {
        const int32_t top = rows_[static_cast<size_t>(bar)]->GetRect().bottom;
        if (y >= top && y < top + kBarHeight) {
            return bar;
        }
    }
    return -1;
}

void DMVListSplitter::MoveBar(int32_t bar, int32_t y) {
    if (bar < 0 || bar > 1 || rows_[static_cast<size_t>(bar)] == nullptr ||
        rows_[static_cast<size_t>(bar) + 1] == nullptr) {
        return;
    }
    // The bar stays between the top of the row above and the bottom of the row below.
    plat::Window& above = *rows_[static_cast<size_t>(bar)];
    plat::Window& below = *rows_[static_cast<size_t>(bar) + 1];
    const plat::Rect upper = above.GetRect();
    const plat::Rect lower = below.GetRect();
    // The inner max keeps the bounds in order when the two rows together are lower than a bar;
    // std::clamp is undefined when they cross.
    const int32_t split = std::clamp(y, upper.top, std::max(upper.top, lower.bottom - kBarHeight));
    above.SetRect({upper.left, upper.top, upper.right, split});
    below.SetRect({lower.left, split + kBarHeight, lower.right, lower.bottom});
}
