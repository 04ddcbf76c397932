// The edge side of the router's upward sweep over obstacle outlines: it takes every
// non-horizontal edge before the sweep starts, then, band by band, reports the next event
// height and where each edge spanning the band crosses its bottom and its top, by x, tagged
// with the edge's direction. The router names it Point2PointRouter::EdgeSweep.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/router/SweepEdgeGrid.h"
#include "Pcb/router/TPriorityQueue.h"
#include "cmn/database/Locator.h"
#include "gen/AppPoint.h"

struct SweepEdge {
    AppPoint p0;
    AppPoint p1;
    // +1 upward, -1 downward, or the window sides' +2 and -2; never 0.
    int8_t direction = 0;
    // Waits one zero-height step before it becomes active.
    uint8_t held = 0;
    // The sweep's own number for the edge (its crossing heights); -1 for none.
    int32_t id = -1;
    // Run over rise from the lower end, as SweepCrossingX works it out; kept by the sweep.
    double slope = 0;

    // The lower (on equal y the left) and upper end; the left (on equal x the lower) and right.
    const AppPoint& Low() const { return LowerFirst() ? p0 : p1; }
    const AppPoint& High() const { return LowerFirst() ? p1 : p0; }
    const AppPoint& Left() const { return LeftFirst() ? p0 : p1; }
    const AppPoint& Right() const { return LeftFirst() ? p1 : p0; }
    // The upper end's height, without telling the ends apart.
    int32_t HighY() const { return p0.y < p1.y ? p1.y : p0.y; }

    // The same edge: both end points equal.
    friend bool operator==(const SweepEdge& a, const SweepEdge& b) {
        return a.p0 == b.p0 && a.p1 == b.p1;
    }

private:
    bool LowerFirst() const { return p0.y < p1.y || (p0.y == p1.y && p0.x <= p1.x); }
    bool LeftFirst() const { return p0.x < p1.x || (p0.x == p1.x && p0.y <= p1.y); }
};

// Where the edge meets height y: exact on vertical and 45-degree edges and at the ends.
int32_t SweepCrossingX(const SweepEdge& edge, int32_t y);
// The same with the edge's kept slope, which the sweep sets as it takes the edge.
int32_t SweepCrossingXWithSlope(const SweepEdge& edge, int32_t y);

// Crossings (x, winding value): x ascending, then the larger value first.
struct CrossingOrder {
    bool operator()(const AppPoint& a, const AppPoint& b) const {
        return a.x < b.x || (a.x == b.x && a.y > b.y);
    }
};

// A band side's crossings in CrossingOrder: the order a heap of them would hand them out in.
using CrossingList = std::vector<AppPoint>;

class EdgeSweep {
public:
    EdgeSweep();
    ~EdgeSweep();
    EdgeSweep(const EdgeSweep&) = delete;
    EdgeSweep& operator=(const EdgeSweep&) = delete;

    // Empties both queues and the index; not started.
    void Reset();
    // Refused (reported) once the sweep has started; a horizontal edge is ignored.
    bool AddEdge(const AppPoint& a, const AppPoint& b, bool held);
    bool AddEdgeWithDirection(const AppPoint& a, const AppPoint& b, bool held, int32_t direction);
    // Enters the current band and lists the crossings at its bottom (out is emptied first).
    bool CrossingsAtCurrent(CrossingList& out);
    // Finds the next event height and lists the crossings there (out is emptied first).
    bool CrossingsAtNext(CrossingList& out);
    // Drops the edges that end at or below the next height; false when none is left.
    bool EndStep();

    int32_t CurrentY() const { return currentY; }
    int32_t NextY() const { return nextY; }
    bool IsStarted() const { return started; }
    int32_t PendingCount() const { return static_cast<int32_t>(pending.size()); }
    int32_t ActiveCount() const { return static_cast<int32_t>(active.size()); }

private:
    // Where an edge crosses the indexed edges: the heights ascending, found once the edge is
    // first probed, and how many of them the sweep has passed. The index stays as it is once
    // the sweep has started, so an edge meets the same edges at every step.
    struct EdgeCrossings {
        bool known = false;
        uint32_t first = 0;
        uint32_t end = 0;
        uint32_t next = 0;
    };

    // The coarsest cell of the edge index, when it is one cell from the origin on: the boxes
    // from left (bottom) up to short of width (height) past it are held there.
    struct CoarsestCell {
        bool known = false;
        int64_t left = 0;
        int64_t width = 0;
        int64_t bottom = 0;
        int64_t height = 0;
    };
    static CoarsestCell CoarsestCellOf(const Locator& index);
    // Whether the crossing search's index would hold an edge of the box.
    bool IndexHolds(const AppRect& box) const;
    int32_t NextCrossingY();
    // The heights above which the edge crosses the indexed edges, into crossingHeights.
    void FindCrossings(const SweepEdge& edge, EdgeCrossings& found);
    void CrossingsAt(int32_t y, CrossingList& out);
    // The bottom crossings: the last top's for the edges that went on, the entering edges'
    // computed (out is emptied first).
    void CrossingsAtBottom(CrossingList& out);
    // Drops the active edges that end at or below the height, and their top crossings.
    void DropEndedEdges(int32_t top);
    // Sorts the crossings (one per active edge, in the same order) and the active edges alike.
    void SortActiveWithCrossings(CrossingList& out);
    // The same for a list whose first goingOn crossings are those of edges going on and the
    // rest those of edges entering.
    void MergeEnteringWithCrossings(CrossingList& out, size_t goingOn);
    // An insertion sort of the crossings, stable, that moves each edge with its crossing.
    static void SortWithEdges(CrossingList& crossingsOf, std::vector<SweepEdge>& edges);

    // Sorted once the sweep starts: the sweep only asks which edges begin at the lowest
    // height, and every edge beginning there enters together, so the order among edges of one
    // height is nobody's business. Highest low end first; the next to enter are at the back.
    void SortPending();
    const SweepEdge& NextPending() const { return pending.back(); }
    std::vector<SweepEdge> pending;
    // Room the sort works in, kept from one sweep to the next.
    std::vector<uint64_t> pendingKeys;
    std::vector<SweepEdge> sortedPending;
    // The edges spanning the band, in the crossing order of the last band side listed (new
    // ones at the back until the next listing).
    std::vector<SweepEdge> active;
    // The index the crossing search takes its edges from would hold the edges that lie in
    // its workspace; only its cells are asked.
    std::unique_ptr<Locator> edgeIndex;
    CoarsestCell coarsest;
    // The edges of the crossing search, in the order added, and the grid over them once the
    // sweep needs it (made again when edges came after it).
    std::vector<SweepEdgeGrid::Segment> indexedEdges;
    // Their boxes, by the same numbers: most edges near a probe miss its box.
    struct EdgeBox {
        int32_t left;
        int32_t bottom;
        int32_t right;
        int32_t top;
    };
    std::vector<EdgeBox> indexedBoxes;
    // How many of them have an end too far out for the narrow crossing test.
    size_t wideIndexedEdges = 0;
    SweepEdgeGrid edgeGrid;
    size_t gridEdges = 0;
    std::vector<EdgeCrossings> crossings;  // by edge id
    // The crossings of the last band top listed, one per active edge in the same order while
    // topListed holds: the next band's bottom takes them over for the edges that go on.
    CrossingList topCrossings;
    // Room for the entering edges and their crossings while a band's bottom is merged.
    CrossingList enteringCrossings;
    std::vector<SweepEdge> enteringEdges;
    bool topListed = false;
    int32_t topY = 0;
    std::vector<int32_t> crossingHeights;
    int32_t currentY = 0;
    int32_t nextY = 0;
    bool started = false;
};
