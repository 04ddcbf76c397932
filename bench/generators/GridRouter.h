// The maze router of finished generated boards: nets joined along a uniform grid of routing
// nodes over the board's signal layers, every node of every layer held by one net at most, so
// that no two nets touch. Traces run along the grid, best along their layer's direction; a via
// joins every layer at a node. Costs are integers and the search queue is in a total order, so
// that the same board comes out with every compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boardgen {

struct GridPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GridPoint& other) const { return x == other.x && y == other.y; }
};

// Nodes [x0, x1] x [y0, y1]; the parts outside the grid are left out.
struct GridBox {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

class GridRouter {
public:
    // What a node holds: nothing, a net (1 to 32767) or a keepout that no net may use.
    static constexpr int16_t kFree = 0;
    static constexpr int16_t kBlocked = -1;
    // Every signal layer, in a layer mask.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // |horizontal|: for each signal layer in board order, whether its traces run along x.
    GridRouter(int32_t columns, int32_t rows, std::vector<bool> horizontal);

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t LayerCount() const { return static_cast<int32_t>(horizontal_.size()); }

    // Whether no net and no keepout holds a node of the box on the layers.
    bool IsFree(uint32_t layers, const GridBox& box) const;
    // The net's copper over the box on the layers.
    void Claim(int16_t net, uint32_t layers, const GridBox& box);
    // Nodes no trace and no via may use (a keepout).
    void Block(uint32_t layers, const GridBox& box);
    // Nodes where only the net may place a via (kBlocked: no net may, as on a pad).
    void GuardVias(int16_t net, const GridBox& box);
    int16_t Owner(int32_t layer, const GridPoint& at) const;

    // A node a net's traces may end on, and the layers where they may (a through pad: every
    // layer; a surface pad: its own). The net holds its copper already.
    struct Terminal {
        GridPoint at;
        uint32_t layers = kAllLayers;
    };
    struct Run {
        int32_t layer = 0;
        GridPoint from;
        GridPoint to;
    };
    struct Routed {
        // Straight traces, each ending where another trace, a via or a terminal of the net is.
        std::vector<Run> runs;
        std::vector<GridPoint> vias;
        // Terminals that could not be reached (or were too far to search for).
        int32_t unjoined = 0;
    };
    // Joins the terminals, each to the nearest one already joined (the first starts), as long
    // as the net's runs and vias stay within |limit| objects; what is left counts as unjoined.
    Routed RouteNet(int16_t net, const std::vector<Terminal>& terminals, int64_t limit);

private:
    struct Window {
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    size_t NodeIndex(int32_t layer, int32_t x, int32_t y) const {
        return (static_cast<size_t>(layer) * rows_ + y) * columns_ + x;
    }
    bool Passable(int16_t net, int32_t layer, int32_t x, int32_t y) const;
    bool ViaAllowed(int16_t net, int32_t x, int32_t y) const;
    // The path from the terminal to the net's joined copper, searched within the box of the
    // terminal and its partner widened by the margin; false when there is none there.
    bool Search(int16_t net, const Terminal& from, const GridPoint& partner, int32_t margin,
                const std::vector<Terminal>& joined, const Routed& routed,
                std::vector<int32_t>* path);
    void MarkTargets(const std::vector<Terminal>& joined, const Routed& routed);
    // The path's runs and vias, and the net's copper claimed along it.
    void Commit(int16_t net, const std::vector<int32_t>& path, Routed* routed);
    static void SplitRunAt(int32_t layer, const GridPoint& at, Routed* routed);
    // The runs and vias the path adds, without adding them.
    int64_t PathObjects(const std::vector<int32_t>& path) const;

    int32_t columns_;
    int32_t rows_;
    std::vector<bool> horizontal_;
    std::vector<int16_t> owner_;
    std::vector<int16_t> viaGuard_;

    // The search's window and its state per window cell (layer, y, x).
    Window window_;
    std::vector<int32_t> cost_;
    std::vector<int8_t> came_;
    std::vector<uint8_t> target_;
};

}  // namespace boardgen
