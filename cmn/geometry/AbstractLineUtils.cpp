// End-point order, 45-degree snapping and joint classification of 45-degree lines.
#include "cmn/geometry/AbstractLineUtils.h"

#include <cstdlib>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/ShapeUtils.h"
#include "gen/Assert.h"

// Brings the ends of a line into a fixed order and onto one of eight directions, and turns the way
// lines meet into small codes. ClassifyTopHat gets the codes of both joints of three lines from
// ClassifyJoint and looks the pair up in a table. Nothing is kept between calls.
void OrderEndPoints(AppPoint& a, AppPoint& b) {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) {
        AppPoint t = a;
        a = b;
        b = t;
    }
}

void SnapTo45(const AppPoint& a, AppPoint& b) {
    int64_t dx = static_cast<int64_t>(b.x) - a.x;
    int64_t e = std::llabs(dx);
    int64_t f = std::llabs(static_cast<int64_t>(b.y) - a.y);
    if (e + f == 0) {
        return;
    }
    // An axis wins when the smaller distance is below a sixteenth of the sum. An offset of (100,
    // 5) gives g = 6 and is flattened; (100, 8) also gives 6 but becomes the diagonal (100, 100).
    int64_t g = (e + f) / 16;
    if (e < g) {
        b.x = a.x;
    } else if (f < g) {
        b.y = a.y;
    } else if (dx != 0) {
        // A diagonal keeping b.x; the far end of an extreme diagonal saturates.
        if (b.y > a.y) {
            b.y = Clamp32(a.y + dx);
        } else if (b.y < a.y) {
            b.y = Clamp32(a.y - dx);
        }
    }
}

int32_t ClassifyJoint(const Abstract45Line& p, const Abstract45Line& q) {
    int32_t pEnd = 0;
    int32_t qEnd = 0;
    p.FindSharedEnd(q, pEnd, qEnd);
    int32_t pDir = p.GetDirection();
    int32_t qDir = q.GetDirection();
    // A line of no length takes the other's direction and counts as lying beyond the joint, so its
    // end is the opposite of the other's.
    if (p.IsPoint()) {
        pDir = qDir;
        pEnd = 1 - qEnd;
    } else if (q.IsPoint()) {
        qDir = pDir;
        qEnd = 1 - pEnd;
    }
    // Directions take two bits and ends one: pDir 2, qDir 3, pEnd 1 and qEnd 0 give 3 + 8 + 0 + 32
    // = 43.
    return qDir + 4 * pDir + 16 * qEnd + 32 * pEnd;
}

namespace {

struct TopHatRow {
    int32_t j1[2];
    int32_t j2[2];
    int32_t result;
};

constexpr TopHatRow kTopHatRows[] = {
    {{44, 4}, {34, 33}, 2},  {{40, 36}, {35, 49}, 1}, {{61, 49}, {22, 20}, 4},
    {{25, 17}, {7, 4}, 3},   {{18, 30}, {25, 11}, 5}, {{22, 62}, {24, 27}, 6},
    {{43, 35}, {62, 61}, 7}, {{11, 7}, {46, 44}, 8},  {{28, 52}, {18, 17}, 1},
    {{20, 24}, {1, 19}, 2},  {{33, 41}, {52, 55}, 4}, {{13, 1}, {38, 36}, 3},
    {{38, 14}, {40, 43}, 5}, {{34, 46}, {41, 59}, 6}, {{59, 55}, {30, 28}, 7},
    {{27, 19}, {14, 13}, 8},
};

}  // namespace

int32_t ClassifyTopHat(std::span<const Abstract45Line> lines) {
    ZASSERT(lines.size() == 3);
    if (lines.size() < 3) {
        return 0;
    }
    int32_t j1 = ClassifyJoint(lines[0], lines[1]);
    int32_t j2 = ClassifyJoint(lines[1], lines[2]);
    int32_t result = 0;
    for (const TopHatRow& row : kTopHatRows) {
        if ((j1 == row.j1[0] || j1 == row.j1[1]) && (j2 == row.j2[0] || j2 == row.j2[1])) {
            result = row.result;  // the last matching row wins
        }
    }
    return result;
}
