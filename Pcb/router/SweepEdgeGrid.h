// The sweep's edges filed by a uniform grid over their extent, for the crossing search: each
// edge in every cell its bounding box meets, so that the edges near a box are found without
// walking the rest. Made once the sweep has its edges; the edges are numbered as added.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gen/AppPoint.h"

class SweepEdgeGrid {
public:
    struct Segment {
        AppPoint p0;
        AppPoint p1;
    };

    // Files the segments; about one cell per segment.
    void Build(const std::vector<Segment>& segments);
    void Clear();
    bool IsEmpty() const { return cellStart.empty(); }

    // Calls fn (number) for every filing, in a cell the closed box (left, bottom)-(right, top)
    // meets, of a segment whose bounding box may meet it; a segment filed in several of those
    // cells comes once from each. Cheap tests go first, and FirstInQuery keeps one of each.
    template <class Fn>
    void ForEachFiledNear(int32_t left, int32_t bottom, int32_t right, int32_t top, Fn&& fn);
    // True the first time the segment is asked about in the current ForEachFiledNear.
    bool FirstInQuery(uint32_t number) {
        if (lastQuery[number] == query) {
            return false;
        }
        lastQuery[number] = query;
        return true;
    }

private:
    // The cell range of an interval along one axis, cells 2^shift wide; false when it misses
    // the grid.
    static bool CellRange(int64_t lo, int64_t hi, int64_t origin, int32_t shift, int32_t count,
                          int32_t* first, int32_t* last) {
        const int64_t from = (lo - origin) >> shift;
        const int64_t to = (hi - origin) >> shift;
        if (to < 0 || from >= count) {
            return false;
        }
        *first = static_cast<int32_t>(std::max<int64_t>(from, 0));
        *last = static_cast<int32_t>(std::min<int64_t>(to, count - 1));
        return true;
    }

    int64_t originX = 0;
    int64_t originY = 0;
    // Cells are a power of two wide and high, so that finding one takes a shift, not a division.
    int32_t widthShift = 0;
    int32_t heightShift = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    // Cell c holds members[cellStart[c]] to members[cellStart[c + 1] - 1].
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> members;
    // Room the build works in, kept from one build to the next: each segment's cells and the
    // next free member slot of each cell.
    struct CellSpan {
        int32_t c0 = 0;
        int32_t c1 = 0;
        int32_t r0 = 0;
        int32_t r1 = 0;
    };
    std::vector<CellSpan> ranges;
    std::vector<uint32_t> fill;
    // The query that last took each segment, so that a segment in several cells is taken once.
    std::vector<uint32_t> lastQuery;
    uint32_t query = 0;
};

template <class Fn>
void SweepEdgeGrid::ForEachFiledNear(int32_t left, int32_t bottom, int32_t right, int32_t top,
                                     Fn&& fn) {
    int32_t c0 = 0;
    int32_t c1 = 0;
    int32_t r0 = 0;
    int32_t r1 = 0;
    if (IsEmpty() || !CellRange(left, right, originX, widthShift, columns, &c0, &c1) ||
        !CellRange(bottom, top, originY, heightShift, rows, &r0, &r1)) {
        return;
    }
    if (++query == 0) {
        std::fill(lastQuery.begin(), lastQuery.end(), 0);
        query = 1;
    }
    for (int32_t r = r0; r <= r1; ++r) {
        for (int32_t c = c0; c <= c1; ++c) {
            const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(columns) +
                                static_cast<size_t>(c);
            const uint32_t end = cellStart[cell + 1];
            for (uint32_t k = cellStart[cell]; k < end; ++k) {
                fn(members[k]);
            }
        }
    }
}
