// The uniform grid over the sweep's edges.
#include "Pcb/router/SweepEdgeGrid.h"

#include <cmath>

namespace {

// A side of many cells would cost more to walk than the edges it spares.
constexpr int32_t kMaxCellsPerSide = 1024;

// The shift of the least power of two at or above the size.
int32_t ShiftCovering(int64_t size) {
    int32_t shift = 0;
    while (shift < 62 && (int64_t{1} << shift) < size) {
        ++shift;
    }
    return shift;
}

}  // namespace

void SweepEdgeGrid::Clear() {
    cellStart.clear();
    members.clear();
    lastQuery.clear();
    columns = rows = 0;
}

void SweepEdgeGrid::Build(const std::vector<Segment>& segments) {
    Clear();
    if (segments.empty()) {
        return;
    }
    int64_t left = segments.front().p0.x;
    int64_t right = left;
    int64_t bottom = segments.front().p0.y;
    int64_t top = bottom;
    for (const Segment& s : segments) {
        left = std::min<int64_t>({left, s.p0.x, s.p1.x});
        right = std::max<int64_t>({right, s.p0.x, s.p1.x});
        bottom = std::min<int64_t>({bottom, s.p0.y, s.p1.y});
        top = std::max<int64_t>({top, s.p0.y, s.p1.y});
    }
    const int32_t side = static_cast<int32_t>(std::clamp<double>(
        std::ceil(std::sqrt(static_cast<double>(segments.size()))), 1, kMaxCellsPerSide));
    originX = left;
    originY = bottom;
    widthShift = ShiftCovering((right - left) / side + 1);
    heightShift = ShiftCovering((top - bottom) / side + 1);
    columns = static_cast<int32_t>(((right - left) >> widthShift) + 1);
    rows = static_cast<int32_t>(((top - bottom) >> heightShift) + 1);

    const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    cellStart.assign(cells + 1, 0);
    // Two passes: the count of each cell, then its members in segment order; the first keeps
    // each segment's cell range for the second.
    ranges.resize(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        CellSpan& span = ranges[i];
        span = CellSpan{};
        CellRange(std::min(s.p0.x, s.p1.x), std::max(s.p0.x, s.p1.x), originX, widthShift, columns,
                  &span.c0, &span.c1);
        CellRange(std::min(s.p0.y, s.p1.y), std::max(s.p0.y, s.p1.y), originY, heightShift, rows,
                  &span.r0, &span.r1);
    }
    const auto eachCell = [&](const CellSpan& span, auto&& fn) {
        for (int32_t r = span.r0; r <= span.r1; ++r) {
            for (int32_t c = span.c0; c <= span.c1; ++c) {
                fn(static_cast<size_t>(r) * static_cast<size_t>(columns) +
                   static_cast<size_t>(c));
            }
        }
    };
    for (const CellSpan& span : ranges) {
        eachCell(span, [&](size_t cell) { ++cellStart[cell + 1]; });
    }
    for (size_t c = 0; c < cells; ++c) {
        cellStart[c + 1] += cellStart[c];
    }
    members.resize(cellStart[cells]);
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < segments.size(); ++i) {
        eachCell(ranges[i], [&](size_t cell) { members[fill[cell]++] = static_cast<uint32_t>(i); });
    }
    lastQuery.assign(segments.size(), 0);
    query = 0;
}
