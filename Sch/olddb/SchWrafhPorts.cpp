// The placement of ports for the name labels of older schematic nets.
#include "Sch/olddb/SchWrafhPorts.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// A label that gets this rotation leaves the port as it was made, since AddPort calls Rotate for
// nonzero values only.
constexpr int32_t kRight = 0;
constexpr int32_t kLeft = 1800;

// A segment with its ends ordered: a vertical one from bottom to top, a horizontal one from
// left to right.
struct OrderedWire {
    // Held in 64 bits so that differences between 32-bit coordinates, and sums with the limit,
    // cannot overflow.
    int64_t sx, sy, ex, ey;
    bool vertical;
    bool horizontal;
};

// A slanted segment keeps its ends as given and both flags false, and every label code then
// refuses it.
OrderedWire Order(const SchLabelWire& wire) {
    OrderedWire w{wire.first.x, wire.first.y, wire.second.x, wire.second.y, false, false};
    // The x test comes first, so a segment of zero length counts as vertical: codes 0 and 2 refuse
    // it, while 1, 4, 6 and 9 can still match it.
    if (w.sx == w.ex) {
        w.vertical = true;
        if (w.sy > w.ey) {
            std::swap(w.sy, w.ey);
        }
    } else if (w.sy == w.ey) {
        w.horizontal = true;
        if (w.sx > w.ex) {
            std::swap(w.sx, w.ex);
        }
    }
    return w;
}

AppPoint At(int64_t x, int64_t y) {
    // The narrowing loses nothing, because callers pass only coordinates of the label point or of
    // a wire end, which were 32-bit to begin with.
    return AppPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

SchLabelPortPlace Place(int32_t type, int64_t x, int64_t y, int32_t rotation) {
    return {type, At(x, y), rotation};
}

// Codes 0 and 2: on the wire, or beside one of its ends (left of both or right of both); the
// horizontal reach counts from the left end whichever side the point lies on.
std::optional<SchLabelPortPlace> BesideHorizontal(int32_t code, int64_t x, int64_t y,
                                                  const OrderedWire& w, int64_t limit) {
    if (!w.horizontal) {
        return std::nullopt;
    }
    if (y == w.sy && w.sx <= x && x <= w.ex) {
        return Place(SchLabelPortPlace::kOnWire, x, y, code == 0 ? kRight : kLeft);
    }
    // A point above or below the span itself is not outside and is refused here; the code 1 that
    // follows in the list of SchLabelCodes may still take it.
    const bool outside = (x < w.sx && x < w.ex) || (x > w.sx && x > w.ex);
    // With a wire from x 0 to 100 and a limit of 150, a point at x 140 passes and goes to the
    // right end, but one at 160 is refused although it is only 60 from that end.
    if (std::llabs(y - w.sy) > limit || !outside || std::llabs(w.sx - x) > limit) {
        return std::nullopt;
    }
    const int64_t toStart = std::llabs(x - w.sx);
    const int64_t toEnd = std::llabs(x - w.ex);
    const bool atStart = toStart < toEnd || (toStart == toEnd && code == 2);
    return atStart ? Place(SchLabelPortPlace::kAtEnd, w.sx, w.sy, kLeft)
                   : Place(SchLabelPortPlace::kAtEnd, w.ex, w.ey, kRight);
}

// Code 1: below the point (the label stands above the wire); code 9: above it.
std::optional<SchLabelPortPlace> UnderOrOver(bool under, int64_t x, int64_t y, const OrderedWire& w,
                                             int64_t limit) {
    const int32_t rotation = under ? kRight : kLeft;
    if (w.horizontal) {
        // Signed on purpose: a point on the wrong side of the wire gives a negative rise and is
        // refused. For code 1, a wire at y 100 and a label at y 130 give 30.
        const int64_t rise = under ? y - w.sy : w.sy - y;
        if (w.sx <= x && x <= w.ex && rise >= 0 && rise <= limit) {
            return Place(SchLabelPortPlace::kOnWire, x, w.sy, rotation);
        }
        return std::nullopt;
    }
    // A vertical wire takes the label only in exact line with it, and the port goes to the end
    // facing the label: the top end for code 1, the bottom end for code 9.
    if (!w.vertical || x != w.sx) {
        return std::nullopt;
    }
    const int64_t rise = under ? y - w.ey : w.sy - y;
    if (rise < 0 || rise > limit) {
        return std::nullopt;
    }
    return under ? Place(SchLabelPortPlace::kOnWire, w.ex, w.ey, rotation)
                 : Place(SchLabelPortPlace::kOnWire, w.sx, w.sy, rotation);
}

// Code 4: right of the wire's right end or of a vertical wire; code 6: left of them.
std::optional<SchLabelPortPlace> Sideways(bool right, int64_t x, int64_t y, const OrderedWire& w,
                                          int64_t limit) {
    const int32_t rotation = right ? kRight : kLeft;
    if (w.horizontal) {
        const int64_t gap = right ? x - w.ex : w.sx - x;
        // The label must lie exactly at the wire's height; a gap of 0, the label on the end
        // itself, still counts.
        if (y == w.sy && gap >= 0 && gap <= limit) {
            return right ? Place(SchLabelPortPlace::kAtEnd, w.ex, w.ey, rotation)
                         : Place(SchLabelPortPlace::kAtEnd, w.sx, w.sy, rotation);
        }
        return std::nullopt;
    }
    if (!w.vertical || y < w.sy || y > w.ey) {
        return std::nullopt;
    }
    const int64_t gap = right ? x - w.sx : w.sx - x;
    if (gap < 0 || gap > limit) {
        return std::nullopt;
    }
    // The port keeps the label's height, so it can sit anywhere along a vertical wire although its
    // type is kAtEnd.
    return Place(SchLabelPortPlace::kAtEnd, w.sx, y, rotation);
}

}  // namespace

// The codes to try on one wire, in order of preference. With justification 4, a label just above
// the middle of a horizontal wire fails 4 (other height) and 0 (within the span), and is placed by
// 1.
std::vector<int32_t> SchLabelCodes(int32_t justification) {
    switch (justification) {
        case 0:
            return {0, 1};
        case 2:
            return {2, 1};
        case 4:
            return {4, 0, 1};
        case 5:
            return {4, 6, 9, 1};
        case 6:
            return {6, 2, 1};
        // Any other justification is tried alone; only 1 and 9 of them can place a port.
        default:
            return {justification};
    }
}

std::optional<SchLabelPortPlace> SchMatchLabelCode(int32_t code, const AppPoint& point,
                                                   const SchLabelWire& wire, int64_t limit) {
    const OrderedWire w = Order(wire);
    const int64_t x = point.x;
    const int64_t y = point.y;
    switch (code) {
        case 0:
        case 2:
            return BesideHorizontal(code, x, y, w, limit);
        case 1:
            return UnderOrOver(true, x, y, w, limit);
        case 9:
            return UnderOrOver(false, x, y, w, limit);
        case 4:
            return Sideways(true, x, y, w, limit);
        case 6:
            return Sideways(false, x, y, w, limit);
        default:
            return std::nullopt;
    }
}

// The first wire that fits wins, not the nearest: an earlier wire matched by its last code beats a
// later one matched by its first. The order of the wires therefore decides the result, and callers
// must set it deliberately.
std::optional<SchLabelPortPlace> SchFindLabelPort(int32_t justification, const AppPoint& point,
                                                  const std::vector<SchLabelWire>& wires,
                                                  int64_t limit) {
    const std::vector<int32_t> codes = SchLabelCodes(justification);
    for (const SchLabelWire& wire : wires) {
        for (const int32_t code : codes) {
            if (auto place = SchMatchLabelCode(code, point, wire, limit)) {
                return place;
            }
        }
    }
    return std::nullopt;
}

// Enters each wire in every grid cell that its bounding box, widened by the limit, touches. No
// label code reaches beyond that box, so Find needs to look only in the cell of the point.
SchLabelWireIndex::SchLabelWireIndex(std::vector<SchLabelWire> wires, int64_t limit)
    : wires_(std::move(wires)), limit_(std::max<int64_t>(limit, 0)) {
    // Short lists are left to the plain walk; the upper bound is there because ranks are stored in
    // 32 bits.
    if (wires_.size() <= kWalkedAtMost || wires_.size() > UINT32_MAX) {
        return;
    }
    indexed_ = true;
    // Must be set before the first CellOf, which divides by it; at least 1, as the limit may be 0.
    cellSize_ = std::max<int64_t>(limit_, 1);
    for (size_t rank = 0; rank < wires_.size(); ++rank) {
        const SchLabelWire& wire = wires_[rank];
        const int64_t left = CellOf(int64_t{std::min(wire.first.x, wire.second.x)} - limit_);
        const int64_t right = CellOf(int64_t{std::max(wire.first.x, wire.second.x)} + limit_);
        const int64_t bottom = CellOf(int64_t{std::min(wire.first.y, wire.second.y)} - limit_);
        const int64_t top = CellOf(int64_t{std::max(wire.first.y, wire.second.y)} + limit_);
        const auto position = static_cast<uint32_t>(rank);
        // Keeps a long or slanted wire from filling the grid; such a wire becomes a candidate for
        // every point instead. With a limit of 100, a wire from (0,0) to (250,0) covers columns -1
        // to 3 and rows -1 to 1, 15 cells.
        if ((right - left + 1) * (top - bottom + 1) > kMaxCellsPerWire) {
            everywhere_.push_back(position);
            continue;
        }
        for (int64_t column = left; column <= right; ++column) {
            for (int64_t row = bottom; row <= top; ++row) {
                cells_[CellKey(column, row)].push_back(position);
            }
        }
    }
}

uint64_t SchLabelWireIndex::CellKey(int64_t column, int64_t row) {
    // The row passes through 32 unsigned bits so that a negative one does not spread its sign into
    // the column's half. Cells sharing a key would only add candidates, since Find tests each wire
    // exactly.
    return (static_cast<uint64_t>(column) << 32) ^ static_cast<uint32_t>(row);
}

int64_t SchLabelWireIndex::CellOf(int64_t coordinate) const {
    // Rounded down, also below zero.
    const int64_t cell = coordinate / cellSize_;
    // Division truncates towards zero: with cells of 100, -50 gives 0 with remainder -50 and is
    // moved to cell -1, while -100 divides evenly and stays at -1.
    return coordinate % cellSize_ < 0 ? cell - 1 : cell;
}

std::optional<SchLabelPortPlace> SchLabelWireIndex::Find(int32_t justification,
                                                         const AppPoint& point) const {
    if (!indexed_) {
        return SchFindLabelPort(justification, point, wires_, limit_);
    }
    // A named empty list, so that the choice below binds a reference; a temporary in its place
    // would make it copy the cell's list.
    static const std::vector<uint32_t> kNone;
    const auto found = cells_.find(CellKey(CellOf(point.x), CellOf(point.y)));
    const std::vector<uint32_t>& near = found != cells_.end() ? found->second : kNone;
    const std::vector<int32_t> codes = SchLabelCodes(justification);
    // Both lists are in trial order: merged, the first segment that fits is the walk's.
    auto a = near.begin();
    auto b = everywhere_.begin();
    while (a != near.end() || b != everywhere_.end()) {
        uint32_t rank = 0;
        // Takes the lower rank of the two heads; they are never equal, as the constructor puts a
        // wire in one list or the other. Ranks 2 and 7 near the point and 4 from everywhere_ are
        // tried as 2, 4, 7.
        if (b == everywhere_.end() || (a != near.end() && *a < *b)) {
            rank = *a++;
        } else {
            rank = *b++;
        }
        // Sharing a cell only makes a wire a candidate; the exact reach is checked here, with the
        // same codes and limit as in SchFindLabelPort.
        for (const int32_t code : codes) {
            if (auto place = SchMatchLabelCode(code, point, wires_[rank], limit_)) {
                return place;
            }
        }
    }
    return std::nullopt;
}
