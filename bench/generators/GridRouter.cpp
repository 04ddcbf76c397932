// The finished board's maze router: nets joined one terminal at a time (Prim's order over the
// terminals' distances), each join an A* search within a window about the terminal and its
// partner.
#include "bench/generators/GridRouter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <queue>
#include <utility>

namespace boardgen {
namespace {

// A step along the layer's direction, a step across it and a via.
constexpr int32_t kAlongCost = 2;
constexpr int32_t kAcrossCost = 6;
// A via costs as much as six steps along or two across. Going n nodes across costs 6n, while two
// vias and a layer of the other direction cost 24 + 2n: equal at 6 nodes (36), and cheaper by vias
// from 7 on (38 against 42).
constexpr int32_t kViaCost = 12;
// The search windows tried about a join, in nodes beyond the box of its two ends.
constexpr int32_t kMargins[] = {6, 24};
// Joins longer than this, in nodes, are not searched: they stay unjoined.
constexpr int64_t kFarthestJoin = 120;

// Directions 0 and 1 run along x, 2 and 3 along y. Search relies on that order when it tests d <
// 2, and it subtracts the same entries to walk a path back.
constexpr int32_t kDx[] = {1, -1, 0, 0};
constexpr int32_t kDy[] = {0, 0, 1, -1};
// came_: a plane step in direction 0 to 3, a via from layer (code - kViaFrom), or none.
constexpr int8_t kViaFrom = 4;
// Start cells keep this code, which is what ends the walk back in Search.
constexpr int8_t kNone = -1;

// Higher than any real cost, so the first way into a cell is accepted.
constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();

int64_t Manhattan(const GridPoint& a, const GridPoint& b) {
    // The first operand is widened before the subtraction, so distant coordinates cannot overflow
    // 32 bits.
    return std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y);
}

// An open cell of the search with its cost so far plus the estimated rest. The queue uses
// std::greater, so the lowest estimate comes out first and, at a tie, the lower cell number.
struct QueueEntry {
    int32_t estimate;
    int32_t cell;
    // A total order: the same pops with any heap.
    bool operator>(const QueueEntry& other) const {
        return estimate != other.estimate ? estimate > other.estimate : cell > other.cell;
    }
};

}  // namespace

// Sizes below 1 are raised to 1, so the grid has at least one node. The flags are indexed by
// layer, and true makes steps along x the cheap ones there. Ownership is kept per layer and node,
// but the via guard only once per node, as a via goes through all layers.
GridRouter::GridRouter(int32_t columns, int32_t rows, std::vector<bool> horizontal)
    : columns_(std::max(1, columns)), rows_(std::max(1, rows)), horizontal_(std::move(horizontal)) {
    owner_.assign(static_cast<size_t>(LayerCount()) * rows_ * columns_, kFree);
    viaGuard_.assign(static_cast<size_t>(rows_) * columns_, kFree);
}

namespace {

// The box clipped to the grid; false when nothing of it is left.
bool Clip(const GridBox& box, int32_t columns, int32_t rows, GridBox* out) {
    out->x0 = std::max(box.x0, 0);
    out->y0 = std::max(box.y0, 0);
    out->x1 = std::min(box.x1, columns - 1);
    out->y1 = std::min(box.y1, rows - 1);
    return out->x0 <= out->x1 && out->y0 <= out->y1;
}

bool OnLayer(uint32_t layers, int32_t layer) {
    // Shifting a 32-bit value by 32 or more is undefined, so the layer is tested first. Layers
    // from 32 on count as not in the mask.
    return layer < 32 && (layers >> layer & 1u) != 0;
}

}  // namespace

// A box wholly off the grid counts as free. Nodes of any net are in the way here, even those of
// the net that asks; Passable is the test that lets a net over its own nodes.
bool GridRouter::IsFree(uint32_t layers, const GridBox& box) const {
    GridBox c;
    if (!Clip(box, columns_, rows_, &c)) {
        return true;
    }
    for (int32_t l = 0; l < LayerCount(); ++l) {
        if (!OnLayer(layers, l)) {
            continue;
        }
        for (int32_t y = c.y0; y <= c.y1; ++y) {
            for (int32_t x = c.x0; x <= c.x1; ++x) {
                if (owner_[NodeIndex(l, x, y)] != kFree) {
                    return false;
                }
            }
        }
    }
    return true;
}

void GridRouter::Claim(int16_t net, uint32_t layers, const GridBox& box) {
    GridBox c;
    if (!Clip(box, columns_, rows_, &c)) {
        return;
    }
    for (int32_t l = 0; l < LayerCount(); ++l) {
        if (!OnLayer(layers, l)) {
            continue;
        }
        for (int32_t y = c.y0; y <= c.y1; ++y) {
            for (int32_t x = c.x0; x <= c.x1; ++x) {
                int16_t& owner = owner_[NodeIndex(l, x, y)];
                // A free node goes to the net and its own node stays as it is, but a node of
                // another net becomes blocked. Blocked is final: after claims by nets 1 and 2, a
                // new claim by net 1 leaves the node blocked.
                owner = owner == kFree || owner == net ? net : kBlocked;
            }
        }
    }
}

// With kBlocked as the net, the merging in Claim blocks each node in the box whoever held it. The
// via guard ignores the layer mask, because a via would cross the blocked layer anyway.
void GridRouter::Block(uint32_t layers, const GridBox& box) {
    Claim(kBlocked, layers, box);
    GuardVias(kBlocked, box);
}

// Merges claims as Claim does, but for vias only: traces of other nets may still cross a guarded
// node.
void GridRouter::GuardVias(int16_t net, const GridBox& box) {
    GridBox c;
    if (!Clip(box, columns_, rows_, &c)) {
        return;
    }
    for (int32_t y = c.y0; y <= c.y1; ++y) {
        for (int32_t x = c.x0; x <= c.x1; ++x) {
            int16_t& guard = viaGuard_[static_cast<size_t>(y) * columns_ + x];
            guard = guard == kFree || guard == net ? net : kBlocked;
        }
    }
}

// A point or layer outside the grid reads as blocked, so callers need no range check of their own.
int16_t GridRouter::Owner(int32_t layer, const GridPoint& at) const {
    if (layer < 0 || layer >= LayerCount() || at.x < 0 || at.y < 0 || at.x >= columns_ ||
        at.y >= rows_) {
        return kBlocked;
    }
    return owner_[NodeIndex(layer, at.x, at.y)];
}

// Does no range check, unlike Owner. Search keeps to a window inside the grid, so the terminals it
// starts from must lie on the grid.
bool GridRouter::Passable(int16_t net, int32_t layer, int32_t x, int32_t y) const {
    const int16_t owner = owner_[NodeIndex(layer, x, y)];
    return owner == kFree || owner == net;
}

// A via occupies its node on every layer, so one layer held by another net is enough to rule it
// out, whichever two layers it would join.
bool GridRouter::ViaAllowed(int16_t net, int32_t x, int32_t y) const {
    const int16_t guard = viaGuard_[static_cast<size_t>(y) * columns_ + x];
    if (guard != kFree && guard != net) {
        return false;
    }
    for (int32_t l = 0; l < LayerCount(); ++l) {
        if (!Passable(net, l, x, y)) {
            return false;
        }
    }
    return true;
}

// Marks the window cells where a new join may end: the joined terminals on their layers, the vias
// on all layers and every node of the runs. What lies outside the window is dropped. Search must
// have set window_ and sized target_ before, and the cell numbering must match its cellOf.
void GridRouter::MarkTargets(const std::vector<Terminal>& joined, const Routed& routed) {
    const Window& w = window_;
    auto mark = [&](int32_t layer, int32_t x, int32_t y) {
        if (x >= w.x0 && y >= w.y0 && x < w.x0 + w.width && y < w.y0 + w.height) {
            target_[(static_cast<size_t>(layer) * w.height + (y - w.y0)) * w.width + (x - w.x0)] = 1;
        }
    };
    for (const Terminal& t : joined) {
        for (int32_t l = 0; l < LayerCount(); ++l) {
            if (OnLayer(t.layers, l)) {
                mark(l, t.at.x, t.at.y);
            }
        }
    }
    for (const GridPoint& via : routed.vias) {
        for (int32_t l = 0; l < LayerCount(); ++l) {
            mark(l, via.x, via.y);
        }
    }
    for (const Run& run : routed.runs) {
        // Runs go along x or along y, so one of the two steps is 0 and the walk meets the run's
        // end exactly. The loop has no other exit, so a run must never be slanted.
        const int32_t dx = run.to.x > run.from.x ? 1 : run.to.x < run.from.x ? -1 : 0;
        const int32_t dy = run.to.y > run.from.y ? 1 : run.to.y < run.from.y ? -1 : 0;
        for (GridPoint p = run.from;; p.x += dx, p.y += dy) {
            mark(run.layer, p.x, p.y);
            if (p == run.to) {
                break;
            }
        }
    }
}

// Finds a way from one terminal to any part of the net that is already joined. The path comes back
// as window cells from the terminal to the target, and is left alone when the result is false. The
// cells mean something only with the current window_, so PathObjects and Commit have to use the
// path before the next Search.
bool GridRouter::Search(int16_t net, const Terminal& from, const GridPoint& partner,
                        int32_t margin, const std::vector<Terminal>& joined,
                        const Routed& routed, std::vector<int32_t>* path) {
    Window& w = window_;
    // The window is the box of the two ends, widened by the margin and cut at the grid's edge.
    // Ends at x 10 and 14 with margin 6 give columns 4 to 20, a width of 17.
    w.x0 = std::max(0, std::min(from.at.x, partner.x) - margin);
    w.y0 = std::max(0, std::min(from.at.y, partner.y) - margin);
    w.width = std::min(columns_ - 1, std::max(from.at.x, partner.x) + margin) - w.x0 + 1;
    w.height = std::min(rows_ - 1, std::max(from.at.y, partner.y) + margin) - w.y0 + 1;
    const int32_t layers = LayerCount();
    const size_t cells = static_cast<size_t>(layers) * w.width * w.height;
    cost_.assign(cells, kUnreached);
    came_.assign(cells, kNone);
    target_.assign(cells, 0);
    MarkTargets(joined, routed);

    const size_t plane = static_cast<size_t>(w.width) * w.height;
    auto cellOf = [&](int32_t layer, int32_t x, int32_t y) {
        return static_cast<int32_t>(layer * plane + static_cast<size_t>(y - w.y0) * w.width +
                                    (x - w.x0));
    };
    auto estimate = [&](int32_t x, int32_t y) {
        // Counts every node at the cheapest step and leaves out vias, so it never exceeds the true
        // cost to the partner. It looks at the partner only, though the search also ends on any
        // other joined part of the net.
        return kAlongCost * static_cast<int32_t>(Manhattan(GridPoint{x, y}, partner));
    };
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>> queue;
    for (int32_t l = 0; l < layers; ++l) {
        // Each layer the terminal touches is a start at cost 0. If all of them are blocked at its
        // node, the queue stays empty and the search fails.
        if (OnLayer(from.layers, l) && Passable(net, l, from.at.x, from.at.y)) {
            const int32_t cell = cellOf(l, from.at.x, from.at.y);
            cost_[cell] = 0;
            queue.push({estimate(from.at.x, from.at.y), cell});
        }
    }
    int32_t reached = -1;
    while (!queue.empty()) {
        const QueueEntry entry = queue.top();
        queue.pop();
        const int32_t cell = entry.cell;
        const int32_t layer = static_cast<int32_t>(cell / plane);
        const int32_t x = w.x0 + static_cast<int32_t>(cell % plane) % w.width;
        const int32_t y = w.y0 + static_cast<int32_t>(cell % plane) / w.width;
        const int32_t g = cost_[cell];
        // The queue cannot lower an entry, so relax pushes a second one and the old one stays in.
        // If a cell entered at cost 12 is later reached at 8, the first entry is 4 too high and is
        // dropped here.
        if (entry.estimate != g + estimate(x, y)) {
            continue;  // reached more cheaply since
        }
        // The target is tested when it is taken from the queue, not when it is first seen, so a
        // cheaper way to it found in between still counts.
        if (target_[cell] != 0) {
            reached = cell;
            break;
        }
        auto relax = [&](int32_t next, int32_t step, int8_t how, int32_t nx, int32_t ny) {
            if (g + step < cost_[next]) {
                cost_[next] = g + step;
                came_[next] = how;
                queue.push({g + step + estimate(nx, ny), next});
            }
        };
        for (int8_t d = 0; d < 4; ++d) {
            const int32_t nx = x + kDx[d];
            const int32_t ny = y + kDy[d];
            if (nx < w.x0 || ny < w.y0 || nx >= w.x0 + w.width || ny >= w.y0 + w.height ||
                !Passable(net, layer, nx, ny)) {
                continue;
            }
            const bool alongX = d < 2;
            // The two flags are equal when the step follows the layer: along x on a horizontal
            // layer, or along y on one that is not.
            relax(cellOf(layer, nx, ny), alongX == horizontal_[layer] ? kAlongCost : kAcrossCost,
                  d, nx, ny);
        }
        // One via leads to any other layer at the same price, however many layers lie between.
        if (layers > 1 && ViaAllowed(net, x, y)) {
            for (int32_t l = 0; l < layers; ++l) {
                if (l != layer) {
                    relax(cellOf(l, x, y), kViaCost, static_cast<int8_t>(kViaFrom + layer), x, y);
                }
            }
        }
    }
    if (reached < 0) {
        return false;
    }
    path->clear();
    for (int32_t cell = reached;;) {
        path->push_back(cell);
        const int8_t how = came_[cell];
        if (how == kNone) {
            break;
        }
        const int32_t layer = static_cast<int32_t>(cell / plane);
        const int32_t x = w.x0 + static_cast<int32_t>(cell % plane) % w.width;
        const int32_t y = w.y0 + static_cast<int32_t>(cell % plane) / w.width;
        // A via code keeps the position and returns to the layer it came from, so code 6 leads
        // back to layer 2. A direction code undoes the step on the same layer.
        cell = how >= kViaFrom ? cellOf(how - kViaFrom, x, y) : cellOf(layer, x - kDx[how], y - kDy[how]);
    }
    // The walk went from the target to the start, so the order is turned round.
    std::reverse(path->begin(), path->end());
    return true;
}

namespace {

struct PathNode {
    int32_t layer;
    GridPoint at;
};

// The nodes of a path of window cells (layer, y, x) of a window at (x0, y0).
std::vector<PathNode> PathNodes(const std::vector<int32_t>& path, int32_t x0, int32_t y0,
                                int32_t width, int32_t height) {
    // Undoes the numbering of cellOf. In a window of 17 by 10 the plane has 170 cells, so cell 190
    // is layer 1 with 20 left over: column 3, row 1 of the window.
    const size_t plane = static_cast<size_t>(width) * height;
    std::vector<PathNode> nodes;
    nodes.reserve(path.size());
    for (const int32_t cell : path) {
        const auto inPlane = static_cast<int32_t>(static_cast<size_t>(cell) % plane);
        nodes.push_back({static_cast<int32_t>(static_cast<size_t>(cell) / plane),
                         {x0 + inPlane % width, y0 + inPlane / width}});
    }
    return nodes;
}

// The runs and vias of a path: a run ends where the path turns or leaves its layer.
template <typename RunFn, typename ViaFn>
void ForEachPiece(const std::vector<PathNode>& nodes, RunFn&& onRun, ViaFn&& onVia) {
    size_t start = 0;
    // Goes one past the last node so that the final run is closed too. Nodes (0,0), (1,0), (2,0),
    // (2,1) on one layer give a run to (2,0) when i is 3 and a run from there to (2,1) when i is
    // 4.
    for (size_t i = 1; i <= nodes.size(); ++i) {
        const bool last = i == nodes.size();
        const bool via = !last && nodes[i].layer != nodes[i - 1].layer;
        bool turn = false;
        // A run has a direction only once it holds two nodes, so a turn cannot show before that.
        if (!last && !via && i >= start + 2) {
            const bool runAlongX = nodes[i - 1].at.y == nodes[start].at.y;
            turn = (nodes[i].at.y == nodes[i - 1].at.y) != runAlongX;
        }
        if (!last && !via && !turn) {
            continue;
        }
        // A run of a single node, as when the path starts with a via, is not reported.
        if (i - 1 > start) {
            onRun(nodes[start].layer, nodes[start].at, nodes[i - 1].at);
        }
        if (via) {
            onVia(nodes[i].at);
        }
        // After a via the next run starts at the node on the new layer. After a turn it starts at
        // the corner, which both runs share.
        start = via ? i : i - 1;
    }
}

}  // namespace

// Counts with the same ForEachPiece that Commit adds with, so both agree on the pieces, and
// changes nothing itself.
int64_t GridRouter::PathObjects(const std::vector<int32_t>& path) const {
    int64_t count = 0;
    ForEachPiece(PathNodes(path, window_.x0, window_.y0, window_.width, window_.height),
                 [&](int32_t, const GridPoint&, const GridPoint&) { ++count; },
                 [&](const GridPoint&) { ++count; });
    // The join may split a run in two.
    return count + 1;
}

// Splits the first run on the layer that has the point strictly inside it; a run that merely ends
// there is left whole. A run from (0,0) to (9,0) split at (4,0) becomes (0,0) to (4,0) and (4,0)
// to (9,0).
void GridRouter::SplitRunAt(int32_t layer, const GridPoint& at, Routed* routed) {
    for (size_t i = 0; i < routed->runs.size(); ++i) {
        Run& run = routed->runs[i];
        if (run.layer != layer || run.from == at || run.to == at) {
            continue;
        }
        const bool onX = run.from.y == run.to.y && at.y == run.from.y &&
                         std::min(run.from.x, run.to.x) < at.x && at.x < std::max(run.from.x, run.to.x);
        const bool onY = run.from.x == run.to.x && at.x == run.from.x &&
                         std::min(run.from.y, run.to.y) < at.y && at.y < std::max(run.from.y, run.to.y);
        if (onX || onY) {
            // The rest is copied before the run is shortened, or its far end would be lost. The
            // push_back comes last, as it may move the vector's elements and leave the reference
            // run dangling.
            const Run rest{layer, at, run.to};
            run.to = at;
            routed->runs.push_back(rest);
            return;
        }
    }
}

void GridRouter::Commit(int16_t net, const std::vector<int32_t>& path, Routed* routed) {
    const std::vector<PathNode> nodes =
        PathNodes(path, window_.x0, window_.y0, window_.width, window_.height);
    // Both ends may meet a run of the net in its middle: it is split there, so that traces
    // meet end to end.
    const size_t viasBefore = routed->vias.size();
    // The splits come before the path's own runs are added, so only earlier runs of the net are
    // cut.
    SplitRunAt(nodes.front().layer, nodes.front().at, routed);
    SplitRunAt(nodes.back().layer, nodes.back().at, routed);
    ForEachPiece(
        nodes,
        [&](int32_t layer, const GridPoint& a, const GridPoint& b) {
            routed->runs.push_back({layer, a, b});
        },
        [&](const GridPoint& at) { routed->vias.push_back(at); });
    for (const PathNode& node : nodes) {
        Claim(net, 1u << node.layer, GridBox{node.at.x, node.at.y, node.at.x, node.at.y});
    }
    // Starts at the vias of this path, as the earlier ones were claimed and guarded when their own
    // path was committed.
    for (size_t i = viasBefore; i < routed->vias.size(); ++i) {
        const GridPoint& via = routed->vias[i];
        Claim(net, kAllLayers, GridBox{via.x, via.y, via.x, via.y});
        // Keeps vias of other nets off the eight nodes round this one, while the net itself may
        // still place one there.
        GuardVias(net, GridBox{via.x - 1, via.y - 1, via.x + 1, via.y + 1});
        // No second via on it.
        GuardVias(kBlocked, GridBox{via.x, via.y, via.x, via.y});
    }
}

// Grows one tree from the first terminal, adding the nearest open terminal at each step. The limit
// counts the runs and vias of this net together. With no terminals or just one, the result is
// empty and nothing is counted as unjoined.
GridRouter::Routed GridRouter::RouteNet(int16_t net, const std::vector<Terminal>& terminals,
                                        int64_t limit) {
    Routed routed;
    const size_t k = terminals.size();
    if (k == 0) {
        return routed;
    }
    std::vector<Terminal> joined = {terminals[0]};
    std::vector<bool> done(k, false);
    std::vector<int64_t> nearest(k, std::numeric_limits<int64_t>::max());
    std::vector<size_t> partner(k, 0);
    done[0] = true;
    // Run after each terminal that joins, to note it as partner wherever it is closer than the one
    // known so far. At a tie the earlier partner stays.
    auto near = [&](size_t from) {
        for (size_t j = 0; j < k; ++j) {
            const int64_t d = Manhattan(terminals[from].at, terminals[j].at);
            if (!done[j] && d < nearest[j]) {
                nearest[j] = d;
                partner[j] = from;
            }
        }
    };
    near(0);
    std::vector<int32_t> path;
    for (size_t step = 1; step < k; ++step) {
        size_t next = k;
        for (size_t j = 0; j < k; ++j) {
            // The value k stands for none chosen yet. Among equal distances the lowest index wins,
            // so the order depends only on the input.
            if (!done[j] && (next == k || nearest[j] < nearest[next])) {
                next = j;
            }
        }
        // Marked before the search, so a terminal that cannot be joined is not picked again and
        // every step takes a new one.
        done[next] = true;
        bool found = false;
        for (const int32_t margin : kMargins) {
            // The distance does not change with the margin, so a terminal too far away is given up
            // before any search. A distance of exactly 120 is still searched.
            if (nearest[next] > kFarthestJoin) {
                break;  // too far to search for
            }
            if (Search(net, terminals[next], terminals[partner[next]].at, margin, joined, routed,
                       &path)) {
                found = true;
                break;
            }
        }
        if (!found) {
            // The terminal is left out of joined and near is not called for it, so no later
            // terminal gets it as a partner or target.
            ++routed.unjoined;
            continue;
        }
        const int64_t objects = static_cast<int64_t>(routed.runs.size() + routed.vias.size());
        if (objects + PathObjects(path) > limit) {
            // Out of objects: this terminal and every one not yet joined stay apart.
            routed.unjoined += static_cast<int32_t>(k - step);
            // With five terminals and the limit hit at step 3, those of steps 3 and 4 are open,
            // and 5 - 3 = 2 are counted.
            break;
        }
        Commit(net, path, &routed);
        joined.push_back(terminals[next]);
        near(next);
    }
    return routed;
}

}  // namespace boardgen
