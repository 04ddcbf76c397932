// Paths of line keepouts.
#include "Pcb/dsn/LineKeepoutChains.h"

#include <algorithm>
#include <utility>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"

// Joins loose lines into paths by looking up, in a hash of end points, which unused line touches
// the path so far. The constructor indexes the ends of the lines; Take starts a path and asks
// FirstAt for the next line until none fits. Lines taken stay marked in used_, so over repeated
// calls no line is used twice. The sizes are read from lines_, which must stay declared ahead of
// used_ and left_.
LineKeepoutChains::LineKeepoutChains(std::vector<const Line*> lines)
    : lines_(std::move(lines)), used_(lines_.size(), false), left_(lines_.size()) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const uint64_t start = Key(lines_[i]->StartPoint());
        const uint64_t end = Key(lines_[i]->EndPoint());
        ends_[start].push_back(i);
        if (end != start) {
            ends_[end].push_back(i);
        }
    }
}

uint64_t LineKeepoutChains::Key(const AppPoint& point) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(point.x)) << 32) |
           static_cast<uint32_t>(point.y);
}

size_t LineKeepoutChains::FirstAt(const AppPoint& a, const AppPoint& b) const {
    size_t first = lines_.size();
    for (const AppPoint* point : {&a, &b}) {
        const auto found = ends_.find(Key(*point));
        if (found == ends_.end()) {
            continue;
        }
        // The numbers at a point ascend, so its first unused line is also its lowest.
        for (const size_t i : found->second) {
            if (!used_[i]) {
                first = std::min(first, i);
                break;
            }
        }
    }
    return first;
}

void LineKeepoutChains::Take(AppPoly& polyline) {
    while (next_ < lines_.size() && used_[next_]) {
        ++next_;
    }
    if (next_ >= lines_.size()) {
        return;
    }
    used_[next_] = true;
    --left_;
    // The path's first point is front.back(), its last back.back().
    std::vector<AppPoint> front{lines_[next_]->StartPoint()};
    std::vector<AppPoint> back{lines_[next_]->EndPoint()};
    // Lines A-B, B-C and D-A make front A, D and back B, C, written out as D, A, B, C.
    for (size_t i = FirstAt(front.back(), back.back()); i < lines_.size();
         i = FirstAt(front.back(), back.back())) {
        const AppPoint s = lines_[i]->StartPoint();
        const AppPoint e = lines_[i]->EndPoint();
        // Its start at the first point, its end there, its start at the last, its end there.
        if (s == front.back()) {
            front.push_back(e);
        } else if (e == front.back()) {
            front.push_back(s);
        } else if (s == back.back()) {
            back.push_back(e);
        } else {
            // FirstAt matched one of the two ends, so only the line's end at the last point is
            // left.
            back.push_back(s);
        }
        used_[i] = true;
        --left_;
    }
    for (auto it = front.rbegin(); it != front.rend(); ++it) {
        polyline.Append(*it);
    }
    for (const AppPoint& p : back) {
        polyline.Append(p);
    }
}
