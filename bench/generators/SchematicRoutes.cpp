// The generator's check of where a wire may run: runs of each line kept by their line, points
// by their coordinates, so that a check looks only at what lies along the new wire.
#include "bench/generators/SchematicRoutes.h"

#include <algorithm>

namespace schgen {

namespace {

std::pair<int32_t, int32_t> Key(const AppPoint& p) { return {p.x, p.y}; }

}  // namespace

void SheetRoutes::AddPoint(const AppPoint& p, int32_t net) {
    points_[Key(p)].insert(net);
    rows_.insert({p.y, p.x});
}

bool SheetRoutes::IsFree(const AppPoint& p) const {
    if (points_.count(Key(p)) != 0) {
        return false;
    }
    const auto on = [](const Lines& lines, int32_t line, int32_t at) {
        const auto found = lines.find(line);
        if (found == lines.end()) {
            return false;
        }
        return std::any_of(found->second.begin(), found->second.end(),
                           [&](const Run& r) { return at >= r.low && at <= r.high; });
    };
    return !on(horizontal_, p.y, p.x) && !on(vertical_, p.x, p.y);
}

// The points on the wire: one inside it stops it whatever its net; one at an end must be of
// the wire's net alone.
bool SheetRoutes::PointsFit(int32_t line, int32_t low, int32_t high, int32_t net,
                            bool horizontal) const {
    for (int32_t end : {low, high}) {
        const auto found = points_.find(horizontal ? std::make_pair(end, line)
                                                   : std::make_pair(line, end));
        if (found != points_.end() && (found->second.size() != 1 || *found->second.begin() != net)) {
            return false;
        }
    }
    // Points strictly inside: the first after the low end along the line, by row or by column.
    if (horizontal) {
        const auto next = rows_.upper_bound({line, low});
        return next == rows_.end() || next->first != line || next->second >= high;
    }
    const auto next = points_.upper_bound({line, low});
    return next == points_.end() || next->first.first != line || next->first.second >= high;
}

bool SheetRoutes::FitsAlong(const Lines& same, const Lines& across, int32_t line, int32_t low,
                            int32_t high, int32_t net, bool horizontal) const {
    // Runs on the same line may only meet an end of this one at a point of the net (a pin,
    // where a dot keeps the two apart).
    if (const auto found = same.find(line); found != same.end()) {
        for (const Run& r : found->second) {
            if (r.high < low || r.low > high) {
                continue;
            }
            const bool endToEnd = r.high == low || r.low == high;
            const int32_t at = r.high == low ? low : high;
            const auto point = points_.find(horizontal ? std::make_pair(at, line)
                                                       : std::make_pair(line, at));
            if (!endToEnd || r.net != net || point == points_.end()) {
                return false;
            }
        }
    }
    // Runs across it: crossing in the middle of both joins nothing; touching joins, which only
    // ends of the same net may.
    for (auto it = across.lower_bound(low); it != across.end() && it->first <= high; ++it) {
        const int32_t at = it->first;
        for (const Run& r : it->second) {
            if (line < r.low || line > r.high) {
                continue;
            }
            const bool insideThis = at != low && at != high;
            const bool insideThat = line != r.low && line != r.high;
            if (insideThis && insideThat) {
                continue;
            }
            if (r.net != net || insideThis || insideThat) {
                return false;
            }
        }
    }
    return PointsFit(line, low, high, net, horizontal);
}

bool SheetRoutes::Fits(const AppPoint& a, const AppPoint& b, int32_t net) const {
    if (a == b || (a.x != b.x && a.y != b.y)) {
        return false;
    }
    if (a.y == b.y) {
        return FitsAlong(horizontal_, vertical_, a.y, std::min(a.x, b.x), std::max(a.x, b.x), net,
                         true);
    }
    return FitsAlong(vertical_, horizontal_, a.x, std::min(a.y, b.y), std::max(a.y, b.y), net,
                     false);
}

void SheetRoutes::AddSegment(const AppPoint& a, const AppPoint& b, int32_t net) {
    if (a.y == b.y) {
        horizontal_[a.y].push_back({std::min(a.x, b.x), std::max(a.x, b.x), net});
    } else {
        vertical_[a.x].push_back({std::min(a.y, b.y), std::max(a.y, b.y), net});
    }
    ++wireEnds_[Key(a)][net];
    ++wireEnds_[Key(b)][net];
}

int32_t SheetRoutes::WireEndsAt(const AppPoint& p, int32_t net) const {
    const auto found = wireEnds_.find(Key(p));
    if (found == wireEnds_.end()) {
        return 0;
    }
    const auto n = found->second.find(net);
    return n != found->second.end() ? n->second : 0;
}

}  // namespace schgen
