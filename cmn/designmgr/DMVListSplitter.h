// Three design manager lists stacked top to bottom with a bar between each two, the stand-in
// for the panel pages' splitter of three rows. The rows share the height in proportion to
// the heights the program keeps for them; dragging a bar moves height from one list to the
// other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/framework/Window.h"

class DMVListSplitter : public plat::Window {
public:
    // The child id of the splitter inside a page: the framework's first pane.
    static constexpr uint32_t kPaneId = 0xE900;
    // The height of the bar between two lists.
    static constexpr int32_t kBarHeight = 4;
    // Stored row heights are clamped into [1, kMaxRowHeight].
    static constexpr int32_t kMaxRowHeight = 1 << 16;

    // The height kept for a row (0 top, 2 bottom).
    using RowHeights = std::function<int32_t(int32_t row)>;

    DMVListSplitter();
    ~DMVListSplitter() override;

    // The height of a row when the program keeps none.
    static int32_t DefaultRowHeight(int32_t row);

    // The three windows to stack, top first, and where their heights come from.
    void SetRows(const std::array<plat::Window*, 3>& rows, RowHeights heights);
    // Lays the rows out over the client area.
    void LayoutRows();
    // The bar (0 between the first two rows, 1 between the last two) at a client height; -1
    // when none is there.
    int32_t BarAt(int32_t y) const;
    // Puts the top of the bar at the height.
    void MoveBar(int32_t bar, int32_t y);

private:
    std::array<plat::Window*, 3> rows_{};
    RowHeights heights_;
    // The bar being dragged, -1 while none is.
    int32_t draggedBar_ = -1;
    int32_t grabOffset_ = 0;
};
