// The 45-degree line shape: separating-axis tests on x, y, y - x and x + y, and exact meeting
// points from the line constants.
#include "cmn/geometry/Abstract45Line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractLineUtils.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

// Keeps a segment as two ordered ends plus a direction code and a line constant derived from them,
// and answers overlap, touch, containment and meeting-point questions from these. The constructor,
// SetEnds and Rotate90 order the ends before calling ComputeDirectionAndKey, because the bounds,
// the range tests and the key formulas rely on that order. Questions about another shape are
// passed on to that shape with this line as the argument; two lines are settled in Separated.
// MeetingPoint solves the unbounded lines in 64 bits, and IntersectLines adds the range checks
// that IntersectInfinite leaves out.
Abstract45Line::Abstract45Line() = default;

Abstract45Line::Abstract45Line(const AppPoint& a, const AppPoint& b) : start(a), end(b) {
    OrderEndPoints(start, end);
    SnapTo45(start, end);
    // The snap can move an end, so the order is established again before direction and key are
    // derived from it.
    OrderEndPoints(start, end);
    ComputeDirectionAndKey();
}

// For an edge off the 45-degree directions the direction code gives just the general slope and the
// key fits the start alone: (0, 0)-(10, 3) counts as rising with key 0, though y - x is -7 at its
// end. Tests based on the key need a true 45-degree line.
void Abstract45Line::SetEnds(const AppPoint& a, const AppPoint& b) {
    start = a;
    end = b;
    OrderEndPoints(start, end);
    ComputeDirectionAndKey();
}

void Abstract45Line::ComputeDirectionAndKey() {
    // Equal x is checked first, so a single point counts as vertical. With ordered ends, (2,
    // 3)-(6, 7) is rising with key 1 and (0, 5)-(5, 0) is falling with key 5.
    if (start.x == end.x) {
        direction = kVertical;
        key = start.y;
    } else if (start.y == end.y) {
        direction = kHorizontal;
        key = start.y;
    } else if (start.y >= end.y) {
        direction = kFalling;
        key = static_cast<int64_t>(start.y) + start.x;
    } else {
        direction = kRising;
        key = static_cast<int64_t>(start.y) - start.x;
    }
}

void Abstract45Line::Rotate90(const AppPoint& centre, int32_t angle) {
    ZASSERT(angle % 900 == 0);
    int32_t a = angle % 3600;
    if (a < 0) {
        a += 3600;  // a clockwise quarter turn is three counterclockwise ones
    }
    start.Rotate(a, centre);
    end.Rotate(a, centre);
    // A turn can reverse the ends and change the direction: (0, 0)-(10, 0) turned by 1800 about
    // the origin ends at (-10, 0), which must become the start.
    OrderEndPoints(start, end);
    ComputeDirectionAndKey();
}

// Double dispatch: the virtual call on the other shape picks the test for its type, and this
// line's type is fixed by the method name.
bool Abstract45Line::Overlaps(const Shape& other) const {
    return other.OverlapsLine(*this);
}
bool Abstract45Line::Touches(const Shape& other) const {
    return other.TouchesLine(*this);
}

bool Abstract45Line::OverlapsLine(const Abstract45Line& line) const {
    return Separated(line, true);
}
bool Abstract45Line::TouchesLine(const Abstract45Line& line) const {
    return Separated(line, false);
}

bool Abstract45Line::OverlapsRectangle(const AbstractRectangle& rect) const {
    return rect.OverlapsLine(*this);
}
bool Abstract45Line::OverlapsOctagon(const Abstract45Octagon& oct) const {
    return oct.OverlapsLine(*this);
}
bool Abstract45Line::OverlapsPolygon(const AbstractPolygon& poly) const {
    return poly.OverlapsLine(*this);
}
bool Abstract45Line::TouchesRectangle(const AbstractRectangle& rect) const {
    return rect.TouchesLine(*this);
}
bool Abstract45Line::TouchesOctagon(const Abstract45Octagon& oct) const {
    return oct.TouchesLine(*this);
}
bool Abstract45Line::TouchesPolygon(const AbstractPolygon& poly) const {
    return poly.TouchesLine(*this);
}

void Abstract45Line::ProjectionEnds(AppPoint& first, AppPoint& second) const {
    // Along a horizontal or falling line y - x shrinks from start to end: (0, 5)-(10, 5) goes from
    // 5 to -5, so the end comes first. The interval tests need the lower value first.
    if (direction == kHorizontal || direction == kFalling) {
        first = end;
        second = start;
    } else {
        first = start;
        second = end;
    }
}

// True when no axis separates the lines: strict intervals for overlap, closed for touch.
bool Abstract45Line::Separated(const Abstract45Line& other, bool strict) const {
    auto test = strict ? IntervalsOverlap : IntervalsTouch;
    if (!test(GetLeft(), GetRight(), other.GetLeft(), other.GetRight())) {
        return false;
    }
    if (!test(GetBottom(), GetTop(), other.GetBottom(), other.GetTop())) {
        return false;
    }
    AppPoint a1, a2, b1, b2;
    ProjectionEnds(a1, a2);
    other.ProjectionEnds(b1, b2);
    // Separates parallel diagonals whose boxes overlap: (0, 0)-(10, 10) and (2, 0)-(12, 10) share
    // x and y ranges, but their y - x values are 0 and -2.
    if (!test(static_cast<int64_t>(a1.y) - a1.x, static_cast<int64_t>(a2.y) - a2.x,
              static_cast<int64_t>(b1.y) - b1.x, static_cast<int64_t>(b2.y) - b2.x)) {
        return false;
    }
    // No reordering is needed for x + y: on a 45-degree line it grows from start to end, or stays
    // constant when the line falls.
    return test(static_cast<int64_t>(start.x) + start.y, static_cast<int64_t>(end.x) + end.y,
                static_cast<int64_t>(other.start.x) + other.start.y,
                static_cast<int64_t>(other.end.x) + other.end.y);
}

bool Abstract45Line::ContainsPoint(const AppPoint& p) const {
    switch (direction) {
        case kHorizontal:
            return p.y == start.y && start.x <= p.x && p.x <= end.x;
        case kVertical:
            return p.x == start.x && start.y <= p.y && p.y <= end.y;
        case kRising:
            // The x range is enough on a diagonal, since y follows from x. The equation compares y
            // - x of both points with the terms moved across, and the 64-bit sums cannot overflow.
            return start.x <= p.x && p.x <= end.x &&
                   static_cast<int64_t>(start.y) + p.x == static_cast<int64_t>(start.x) + p.y;
        case kFalling:
            return start.x <= p.x && p.x <= end.x &&
                   static_cast<int64_t>(start.y) + start.x == static_cast<int64_t>(p.x) + p.y;
    }
    ZASSERT_FAILED();
    return false;
}

// A line that is a single point contains nothing strictly, because no value lies between two equal
// bounds.
bool Abstract45Line::ContainsPointStrictly(const AppPoint& p) const {
    switch (direction) {
        case kHorizontal:
            return p.y == start.y && start.x < p.x && p.x < end.x;
        case kVertical:
            return p.x == start.x && start.y < p.y && p.y < end.y;
        case kRising:
            return start.x < p.x && p.x < end.x &&
                   static_cast<int64_t>(start.y) + p.x == static_cast<int64_t>(start.x) + p.y;
        case kFalling:
            return start.x < p.x && p.x < end.x &&
                   static_cast<int64_t>(start.y) + start.x == static_cast<int64_t>(p.x) + p.y;
    }
    ZASSERT_FAILED();
    return false;
}

bool Abstract45Line::MeetingPoint(const Abstract45Line& other, int64_t& x, int64_t& y) const {
    if (direction == other.direction) {
        return false;
    }
    // Sorting the pair by direction code leaves six combinations to solve, and the result does not
    // depend on which line is asked.
    const Abstract45Line& lo = direction < other.direction ? *this : other;
    const Abstract45Line& hi = direction < other.direction ? other : *this;
    // A vertical line's key holds start.y, so its fixed coordinate has to come from start.x.
    int64_t loFixed = lo.direction == kVertical ? lo.start.x : lo.key;
    int64_t k = hi.key;
    switch (lo.direction * 4 + hi.direction) {
        case kHorizontal * 4 + kVertical:
            x = hi.start.x;
            y = loFixed;
            return true;
        case kHorizontal * 4 + kRising:
            x = loFixed - k;
            y = loFixed;
            return true;
        case kHorizontal * 4 + kFalling:
            x = k - loFixed;
            y = loFixed;
            return true;
        case kVertical * 4 + kRising:
            x = loFixed;
            y = loFixed + k;
            return true;
        case kVertical * 4 + kFalling:
            x = loFixed;
            y = k - loFixed;
            return true;
        case kRising * 4 + kFalling:
            // Solves y - x = loFixed and x + y = k. Keys 0 and 5 meet at (2.5, 2.5), which becomes
            // (2, 2): still on the rising line, half a unit off in each coordinate.
            x = (k - loFixed) / 2;  // truncated toward zero
            y = loFixed + x;
            return true;
    }
    ZASSERT_FAILED();  // a direction outside 0..3
    return false;
}

// Checks the extent along one axis and relies on the point already lying on the unbounded line, as
// MeetingPoint delivers it.
bool Abstract45Line::OnLineRange(int64_t x, int64_t y) const {
    if (direction == kVertical) {
        return GetBottom() <= y && y <= GetTop();
    }
    return start.x <= x && x <= end.x;
}

bool Abstract45Line::IntersectLines(const Abstract45Line& other, AppPoint& out) const {
    int64_t x = 0;
    int64_t y = 0;
    if (!MeetingPoint(other, x, y)) {
        return false;
    }
    // The range test below uses the unclamped values; a far-off meeting point clamped to the int32
    // limit could otherwise pass as lying on a line that reaches that limit.
    out = AppPoint(Clamp32(x), Clamp32(y));
    return OnLineRange(x, y) && other.OnLineRange(x, y);
}

bool Abstract45Line::IntersectInfinite(const Abstract45Line& other, AppPoint& out) const {
    int64_t x = 0;
    int64_t y = 0;
    if (!MeetingPoint(other, x, y)) {
        return false;
    }
    out = AppPoint(Clamp32(x), Clamp32(y));
    return true;
}

bool Abstract45Line::IntersectSegment(const AppPoint& a, const AppPoint& b, AppPoint& out) const {
    // Two vertical lines are treated as parallel and report no point, even when they share one.
    if (a.x == b.x && direction == kVertical) {
        return false;
    }
    if (a.x != b.x) {
        // Writes the segment as y = g + s * x. For (0, 0)-(10, 5), s is 0.5 and g is 0, so a
        // vertical line at x = 4 is met at y = 2.
        double s = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
        double g = a.y - a.x * s;
        int32_t segLeft = std::min(a.x, b.x);
        int32_t segRight = std::max(a.x, b.x);
        if (direction == kVertical) {
            if (start.x < segLeft || start.x > segRight) {
                return false;
            }
            double y = std::trunc(g + s * start.x);
            if (GetBottom() <= y && y <= GetTop()) {
                out = AppPoint(start.x, static_cast<int32_t>(y));
                return true;
            }
            return false;
        }
        double t = direction == kHorizontal ? 0.0 : (direction == kRising ? 1.0 : -1.0);
        // Equal slopes give no single meeting point, and the division below would be by zero.
        if (s == t) {
            return false;
        }
        // This line is y = t * x + key, so x = (key - g) / (s - t). The segment (0, 0)-(10, 5) and
        // a falling line with key 9 give 9 / 1.5 = 6, and y = 9 - 6 = 3.
        double xd = std::trunc((static_cast<double>(key) - g) / (s - t));
        // Tested while still a double, so that the casts below see a value within int32 range.
        if (!(start.x <= xd && xd <= end.x && segLeft <= xd && xd <= segRight)) {
            return false;
        }
        int64_t x = static_cast<int64_t>(xd);
        // Taking y from this line's own constant keeps the point on this line even where x was
        // truncated.
        int64_t y = direction == kHorizontal ? start.y : (direction == kRising ? x + key : key - x);
        out = AppPoint(static_cast<int32_t>(x), Clamp32(y));
        return true;
    }
    // A vertical segment against a line that is not vertical.
    if (a.x < start.x || a.x > end.x) {
        return false;
    }
    int64_t y = direction == kHorizontal ? start.y : (direction == kRising ? a.x + key : key - a.x);
    // The segment's own int32 bounds also ensure that the cast of y loses nothing.
    if (std::min(a.y, b.y) <= y && y <= std::max(a.y, b.y)) {
        out = AppPoint(a.x, static_cast<int32_t>(y));
        return true;
    }
    return false;
}

int32_t Abstract45Line::IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA,
                                      AppPoint& b, int32_t& edgeB) const {
    // IntersectLines writes its result even when the point lies outside the lines, so a local
    // takes it and the caller's a stays unchanged on a miss. A line has one edge, number 0, and b
    // and edgeB are not written.
    AppPoint p;
    if (IntersectLines(line, p)) {
        a = p;
        edgeA = 0;
        return 1;
    }
    return 0;
}

bool Abstract45Line::GetEdge(int32_t i, Abstract45Line& out) const {
    if (i != 0) {
        return false;
    }
    out = *this;
    return true;
}

bool Abstract45Line::GetVertex(int32_t i, AppPoint& out) const {
    if (i == 0) {
        out = start;
        return true;
    }
    if (i == 1) {
        out = end;
        return true;
    }
    return false;
}

int32_t Abstract45Line::GetHeight() const {
    // A falling line ends below its start, hence the absolute value; the width needs none because
    // the ends are ordered by x.
    return Clamp32(std::llabs(static_cast<int64_t>(end.y) - start.y));
}

int32_t Abstract45Line::GetWidth() const {
    return Clamp32(static_cast<int64_t>(end.x) - start.x);
}

int32_t Abstract45Line::Length() const {
    int64_t dx = static_cast<int64_t>(end.x) - start.x;
    switch (direction) {
        case kHorizontal:
            return Clamp32(dx);
        case kVertical:
            return GetHeight();
        default:
            // A diagonal has equal x and y extents, so dx alone gives the length: 100 yields about
            // 141.4 before rounding. This holds for 45-degree lines.
            return RoundToCoord(static_cast<double>(dx) * std::sqrt(2.0));
    }
}

// The start of this line is tried first against both ends of the other, so identical lines report
// 0 and 0. With no return value, a caller has to preset the outputs to recognise a miss.
void Abstract45Line::FindSharedEnd(const Abstract45Line& other, int32_t& thisEnd,
                                   int32_t& otherEnd) const {
    const AppPoint* mine[2] = {&start, &end};
    const AppPoint* theirs[2] = {&other.start, &other.end};
    for (int32_t i = 0; i < 2; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            if (*mine[i] == *theirs[j]) {
                thisEnd = i;
                otherEnd = j;
                return;
            }
        }
    }
}

// The ranges are closed, so lines that merely meet end to end count too: (0, 0)-(10, 0) and (10,
// 0)-(20, 0) give true. AbutsCollinear singles out that case.
bool Abstract45Line::OverlapsCollinear(const Abstract45Line& other) const {
    if (direction != other.direction) {
        return false;
    }
    if (direction == kVertical) {
        return start.x == other.start.x && other.GetBottom() <= GetTop() &&
               GetBottom() <= other.GetTop();
    }
    return key == other.key && other.start.x <= end.x && start.x <= other.end.x;
}

bool Abstract45Line::AbutsCollinear(const Abstract45Line& other) const {
    if (direction != other.direction) {
        return false;
    }
    if (direction == kVertical) {
        // Vertical lines compare start.x for collinearity, because their keys are just the lower
        // y.
        return start.x == other.start.x &&
               (other.GetBottom() == GetTop() || other.GetTop() == GetBottom());
    }
    return key == other.key && (other.start.x == end.x || other.end.x == start.x);
}
