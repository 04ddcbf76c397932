// Where the generator's wiring may run on a sheet: the points and segments of every net placed
// so far, so that a new wire of a net meets no other net and joins its own only end to end, as a
// drawn schematic holds them. Wires of different nets may cross; they never share a point.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "cmn/geometry/AppPoint.h"

namespace schgen {

class SheetRoutes {
public:
    // A connection point of a net (a pin's end, a port's point, a bus entry's wire point); net
    // 0 for a pin that joins none, which nothing may touch.
    void AddPoint(const AppPoint& p, int32_t net);
    // Whether a wire of the net from a to b (horizontal or vertical) meets nothing but its own
    // net, and that only at the ends of both.
    bool Fits(const AppPoint& a, const AppPoint& b, int32_t net) const;
    // Whether the point is free of every net.
    bool IsFree(const AppPoint& p) const;
    void AddSegment(const AppPoint& a, const AppPoint& b, int32_t net);
    // Wire ends of the net at the point.
    int32_t WireEndsAt(const AppPoint& p, int32_t net) const;

private:
    struct Run {
        int32_t low;
        int32_t high;
        int32_t net;
    };
    // Runs along one line: horizontal ones by y, vertical ones by x.
    using Lines = std::map<int32_t, std::vector<Run>>;
    bool FitsAlong(const Lines& same, const Lines& across, int32_t line, int32_t low, int32_t high,
                   int32_t net, bool horizontal) const;
    bool PointsFit(int32_t line, int32_t low, int32_t high, int32_t net, bool horizontal) const;

    Lines horizontal_;
    Lines vertical_;
    // Point -> the nets with a connection point there.
    std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> points_;
    // The same points as (y, x).
    std::set<std::pair<int32_t, int32_t>> rows_;
    std::map<std::pair<int32_t, int32_t>, std::map<int32_t, int32_t>> wireEnds_;
};

}  // namespace schgen
