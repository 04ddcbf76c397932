// Shape operations of the router's cells: setting a shape with its anchor, cuts at a height
// and at a vertical line, merges, and the outline drawing.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include <algorithm>
#include <cmath>

#include "Pcb/router/RouterTrapezoid.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// value * numerator / denominator, the quotient formed first, rounded half away from zero.
int32_t TrapezoidScaledRound(int64_t value, int64_t numerator, int64_t denominator) {
    // A flat cell brings its height 0 as the denominator; the result 0 then means that its sides
    // do not shift.
    if (denominator == 0 || value == 0) {
        return 0;
    }
    const double quotient = static_cast<double>(value) / static_cast<double>(denominator);
    return RoundToCoord(quotient * static_cast<double>(numerator));
}

int32_t TrapezoidSum32(int64_t a, int64_t b) {
    // The sum is formed in 64 bits, so two 32-bit coordinates cannot wrap before Clamp32 sees
    // them.
    return Clamp32(a + b);
}

}  // namespace

// The bottom edge runs from o to o.x + a, the top edge at o.y + c from o.x + b to o.x + d. Both
// top offsets count from the origin, so d is not a width: (0, 0) with 10, 2, 4, 8 has the top
// corners (2, 4) and (8, 4).
void RouterTrapezoid::SetTrapezoidShape(const AppPoint& o, int32_t a, int32_t b, int32_t c,
                                        int32_t d) {
    origin = o;
    bottomWidth = a;
    topLeftOffset = b;
    height = c;
    topRightOffset = d;
    // The anchor is worked out from the five fields, so they must all be set by now.
    ComputeAnchor();
    UpdateBounds();
}

void RouterTrapezoid::SetTrapezoidShape(const Form& form) {
    SetTrapezoidShape(form.origin, form.bottomWidth, form.topLeftOffset, form.height,
                      form.topRightOffset);
}

// The centroid, with the exact forms of the shapes the decomposition makes most.
void RouterTrapezoid::ComputeAnchor() {
    const int64_t a = bottomWidth;
    const int64_t b = topLeftOffset;
    const int64_t c = height;
    const int64_t d = topRightOffset;
    int64_t ax = 0;
    int64_t ay = 0;
    if (a == 0 && b == 0 && c == 0 && d == 0) {
        // the origin
    } else if (c == 0) {
        // A flat cell has its anchor halfway along: a = 10, b = 0, d = 10 gives 5.
        ax = (std::min({a, b, d}) + std::max({a, b, d})) / 2;
    } else if (a != 0 && b == d) {
        // A triangle with its apex on top: the mean of its corners. For a = 6, b = 3, c = 9 that
        // is (3, 3) from the origin.
        ax = (a + b) / 3;
        ay = c / 3;
    } else if (a != 0 && b == 0 && d == a) {
        ax = a / 2;
        ay = c / 2;
    } else if (a != 0) {
        // The general form divides by three times the sum of the two widths, a and d - b. For a =
        // 10, b = 2, c = 6, d = 8 the denominator is 48, ax = 240 / 48 = 5 and ay = 132 / 48, cut
        // to 2. A zero sum needs a top edge running backwards; the anchor then stays at the
        // origin. The products are taken as doubles because they can outgrow 64 bits.
        const int64_t denominator = 3 * (a + d - b);
        if (denominator == 0) {
            ZASSERT_FAILED();
        } else {
            const double den = static_cast<double>(denominator);
            ax = static_cast<int64_t>(
                std::trunc((static_cast<double>(d) * (a + d) + static_cast<double>(a) * a -
                            static_cast<double>(b) * b) /
                           den));
            ay = static_cast<int64_t>(
                std::trunc(static_cast<double>(a + 2 * d - 2 * b) * static_cast<double>(c) / den));
        }
    } else if (b != 0 && b == d) {
        // No width at either end: a sloping line, whose anchor is its midpoint.
        ax = b / 2;
        ay = c / 2;
    } else if (b == 0 && d == 0) {
        ay = c / 2;
    } else {
        // A triangle standing on its point, so its centroid lies two thirds up: b = -3, d = 9, c =
        // 6 gives (2, 4).
        ax = (b + d) / 3;
        ay = 2 * c / 3;
    }
    anchor = AppPoint(Clamp32(origin.x + ax), Clamp32(origin.y + ay));
}

// The cell of the shape (o, a, b, c, d) cut at height y: the part below goes to `below`, the
// part above to `above` (one of them may be the cell itself: the shape is taken by value).
static void CutTrapezoidAtHeight(AppPoint o, int64_t a, int64_t b, int64_t c, int64_t d, int32_t y,
                                 RouterTrapezoid& below, RouterTrapezoid& above) {
    // t is the height of the cut within the cell; fL and fR are how far the left and right sides
    // have shifted there. For a = 10, b = 4, c = 8, d = 6 at (0, 0) and y = 4, fL = 2 and fR = -2:
    // the cut edge runs from 2 to 8, the lower part is (10, 2, 4, 8) and the upper one, from (2,
    // 4), is (6, 2, 4, 4).
    const int64_t t = int64_t{y} - o.y;
    const int32_t fL = b != 0 ? TrapezoidScaledRound(b, t, c) : 0;
    const int32_t fR = d != a ? TrapezoidScaledRound(d - a, t, c) : 0;
    // The upper part keeps the cell's own top corners, so the two parts tile the cell exactly
    // even where the side's crossing is rounded.
    above.SetTrapezoidShape(AppPoint(TrapezoidSum32(o.x, fL), y), Clamp32(a + fR - fL),
                            Clamp32(b - fL), Clamp32(c - t), Clamp32(d - fL));
    below.SetTrapezoidShape(o, Clamp32(a), fL, Clamp32(t), Clamp32(a + fR));
}

// The cell keeps one part and the caller gets the other as a new object to own. A cut at the very
// bottom or top is allowed and makes one part flat. On null the cell is unchanged.
RouterTrapezoid* RouterTrapezoid::SplitAtHeight(int32_t y, bool newBelow) {
    if (y < origin.y || y > Top()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* piece = new (std::nothrow) RouterTrapezoid();
    if (piece == nullptr) {
        return nullptr;
    }
    CutTrapezoidAtHeight(origin, bottomWidth, topLeftOffset, height, topRightOffset, y,
                         newBelow ? *piece : *this, newBelow ? *this : *piece);
    return piece;
}

// The cell itself becomes the upper part.
RouterTrapezoid* RouterTrapezoid::SplitBelow(int32_t y) {
    return SplitAtHeight(y, true);
}

// The cell itself becomes the lower part.
RouterTrapezoid* RouterTrapezoid::SplitAbove(int32_t y) {
    return SplitAtHeight(y, false);
}

int32_t RouterTrapezoid::SplitLeftAtX(int32_t x, RouterTrapezoid* out[3]) {
    // SplitAtX fills only the entries its case needs, so the rest must be null beforehand.
    out[0] = out[1] = out[2] = nullptr;
    return SplitAtX(x, out);
}

// The mirror image about x = 0, which turns a cut keeping the left side into one keeping the
// right side.
static void MirrorTrapezoid(RouterTrapezoid& t) {
    // The old lower right corner, negated, becomes the origin. For a = 10, b = 2, d = 7 at x = 5
    // the new origin is -15 with b = 3 and d = 8. A second mirroring gives back the start, as long
    // as nothing was clamped.
    const int64_t a = t.bottomWidth;
    const int64_t b = t.topLeftOffset;
    const int64_t d = t.topRightOffset;
    const bool pinned = t.IsPinned();
    t.SetTrapezoidShape(AppPoint(Clamp32(-(int64_t{t.origin.x} + a)), t.origin.y), t.bottomWidth,
                        Clamp32(a - d), t.height, Clamp32(a - b));
    t.SetPinned(pinned);
}

int32_t RouterTrapezoid::SplitRightAtX(int32_t x, RouterTrapezoid* out[3]) {
    out[0] = out[1] = out[2] = nullptr;
    // After mirroring back, the cell itself is the part left of x and out[0] the part right of it.
    // The cell is turned back whatever the result, since even a line that misses it finds it
    // mirrored. The pieces were made in the mirrored plane and need the same turn.
    MirrorTrapezoid(*this);
    const int32_t result = SplitAtX(Clamp32(-int64_t{x}), out);
    MirrorTrapezoid(*this);
    for (int i = 0; i < 3; ++i) {
        if (out[i] != nullptr) {
            MirrorTrapezoid(*out[i]);
        }
    }
    return result;
}

// The line must meet both the bottom and the top edge; that is not checked here. The new piece is
// the left part and the cell becomes the right one. For a = 10, b = 2, d = 8 at x = 0, a cut at 5
// gives (5, 2, 5) on the left and (5, 0, 3) from x = 5.
RouterTrapezoid* RouterTrapezoid::CutDirect(int32_t x) {
    auto* left = new (std::nothrow) RouterTrapezoid();
    if (left == nullptr) {
        return nullptr;
    }
    const int32_t e = Clamp32(int64_t{x} - origin.x);
    // The left part is set first because it reads the origin and left offset that the next call
    // overwrites.
    left->SetTrapezoidShape(origin, e, topLeftOffset, height, e);
    SetTrapezoidShape(AppPoint(x, origin.y), Clamp32(int64_t{bottomWidth} - e), 0, height,
                      Clamp32(int64_t{topRightOffset} - e));
    return left;
}

// The cell itself ends up right of the line and out[0] left of it. The result tells where the
// other pieces lie: 0, there are none; 1, out[1] is on the cell's side; 2, out[1] is on out[0]'s
// side; 3, out[1] is on out[0]'s side and out[2] on the cell's; -1, nothing was cut.
int32_t RouterTrapezoid::SplitAtX(int32_t x, RouterTrapezoid* out[3]) {
    const int64_t a = bottomWidth;
    const int64_t b = topLeftOffset;
    const int64_t c = height;
    const int64_t d = topRightOffset;
    const int64_t e = int64_t{x} - origin.x;
    // The heights where the line meets the right and the left side.
    auto rightHeight = [&]() {
        ZASSERT(c != 0 && d != a);
        const int32_t h = d != a ? TrapezoidScaledRound(c, e - a, d - a) : 0;
        ZASSERT(h >= 0 && h <= c);
        return Clamp32(origin.y + int64_t{std::clamp<int64_t>(h, 0, c)});
    };
    auto leftHeight = [&]() {
        ZASSERT(c != 0 && b != 0);
        const int32_t h = b != 0 ? TrapezoidScaledRound(c, e, b) : 0;
        ZASSERT(h >= 0 && h <= c);
        return Clamp32(origin.y + int64_t{std::clamp<int64_t>(h, 0, c)});
    };
    const bool needle = a == 0 && b == d;
    // The line meets both edges, ends included, so a line along a vertical left side gives a left
    // piece of no width.
    if (0 <= e && e <= a && b <= e && e <= d) {
        out[0] = CutDirect(x);
        return 0;
    }
    // Both sides lean right past the line, which meets the right side first. For a = 4, b = 10, c
    // = 12, d = 16 and e = 7 that is at height 3. The rest, from x offset 3, is (4, 7, 9, 13) with
    // e = 4, so the second call takes the 0 < e < b case and cuts at height 8: below 3 all is left
    // of the line, above 8 all is right.
    if (a < e && e < b) {
        RouterTrapezoid* lower = SplitBelow(rightHeight());
        if (needle) {
            out[0] = lower;
            return 0;
        }
        RouterTrapezoid* second[3] = {};
        const int32_t result = SplitAtX(x, second);
        ZASSERT(result == 1);
        out[0] = second[0];
        out[1] = lower;
        out[2] = second[1];
        return 3;
    }
    // The same leaning left: the line meets the left side first, so the lowest part is the one
    // wholly right of it.
    if (d < e && e < 0) {
        if (needle) {
            out[0] = SplitAbove(leftHeight());
            return 0;
        }
        RouterTrapezoid* lower = SplitBelow(leftHeight());
        RouterTrapezoid* second[3] = {};
        const int32_t result = SplitAtX(x, second);
        ZASSERT(result == 2);
        out[0] = second[0];
        out[1] = second[1];
        out[2] = lower;
        return 3;
    }
    // The left side crosses the line on its way up, and all above the crossing is right of it.
    // That part must go first, so that the line reaches both edges of what CutDirect cuts.
    if (0 < e && e < b) {
        out[1] = SplitAbove(leftHeight());
        out[0] = CutDirect(x);
        return 1;
    }
    // The left side leans out over the line: only the upper part is cut, and the cell stays as the
    // lower part, wholly right of the line.
    if (b < e && e < 0) {
        RouterTrapezoid* upper = SplitAbove(leftHeight());
        if (upper != nullptr) {
            out[0] = upper->CutDirect(x);
        }
        out[1] = upper;
        return 1;
    }
    // The right side leans back over the line, so the part above the crossing is wholly left of
    // it.
    if (d < e && e < a) {
        out[1] = SplitAbove(rightHeight());
        out[0] = CutDirect(x);
        return 2;
    }
    // The right side leans out past the line, so the part below the crossing is wholly left of it.
    if (a < e && e < d) {
        out[1] = SplitBelow(rightHeight());
        out[0] = CutDirect(x);
        return 2;
    }
    return -1;
}

// lo directly under hi, both with height: one trapezoid when they are equal rectangles or
// when both sides go on straight from lo into hi.
static bool MergeStackedShape(const RouterTrapezoid& lo, const RouterTrapezoid& hi,
                              RouterTrapezoid::Form* merged) {
    const bool equalRectangles = lo.origin.x == hi.origin.x && lo.topLeftOffset == 0 &&
                                 hi.topLeftOffset == 0 && lo.bottomWidth == lo.topRightOffset &&
                                 hi.bottomWidth == hi.topRightOffset &&
                                 lo.bottomWidth == hi.bottomWidth;
    const int32_t height = TrapezoidSum32(lo.height, hi.height);
    if (equalRectangles) {
        *merged = {lo.origin, lo.bottomWidth, 0, height, lo.topRightOffset};
        return true;
    }
    // The slopes are compared by cross products, so nothing is rounded: heights 4 and 6 with
    // offsets 2 and 3 match, as 6 * 2 = 4 * 3. Two parts of a cut whose crossing was rounded can
    // fail this and stay apart. The right side takes 128 bits, since a difference of two offsets
    // needs one bit more.
    const bool straightSides =
        lo.UpperLeft() == hi.Origin() && lo.UpperRight() == hi.LowerRight() &&
        int64_t{hi.height} * lo.topLeftOffset == int64_t{lo.height} * hi.topLeftOffset &&
        __int128{hi.height} * (int64_t{lo.topRightOffset} - lo.bottomWidth) ==
            __int128{lo.height} * (int64_t{hi.topRightOffset} - hi.bottomWidth);
    if (straightSides) {
        *merged = {lo.origin, lo.bottomWidth, TrapezoidSum32(lo.topLeftOffset, hi.topLeftOffset),
                   height, Clamp32(int64_t{hi.origin.x} + hi.topRightOffset - lo.origin.x)};
        return true;
    }
    return false;
}

// Neither cell is changed, and merged is filled only for kNewForm.
RouterTrapezoid::MergeResult RouterTrapezoid::MergedForm(const RouterTrapezoid& u,
                                                         Form* merged) const {
    const RouterTrapezoid& t = *this;
    const bool uAbove = t.Top() == u.origin.y;
    const bool tAbove = t.origin.y == u.Top();
    // Two cells with height that are stacked are settled here; the tests below serve flat cells
    // and cells side by side.
    if (t.height != 0 && u.height != 0 && (uAbove || tAbove)) {
        return (uAbove ? MergeStackedShape(t, u, merged) : MergeStackedShape(u, t, merged))
                   ? MergeResult::kNewForm
                   : MergeResult::kNone;
    }
    // One of a stacked pair is flat: the lower one's top edge must be the upper one's bottom
    // edge, and the cell with height is the result.
    const bool oneFlat = (t.height == 0) != (u.height == 0);
    const RouterTrapezoid* lower = uAbove ? &t : &u;
    const RouterTrapezoid* upper = uAbove ? &u : &t;
    if (oneFlat && (uAbove || tAbove) && lower->UpperLeft().x == upper->origin.x &&
        lower->UpperRight().x == upper->LowerRight().x) {
        return t.height == 0 ? MergeResult::kOther : MergeResult::kThis;
    }
    const bool sameBand = t.origin.y == u.origin.y && t.height == u.height;
    // Two flat cells end to end: one from 0 to 4 and one from 4 to 10 give a width of 10.
    if (sameBand && t.height == 0 && t.bottomWidth == t.topRightOffset &&
        u.bottomWidth == u.topRightOffset) {
        const RouterTrapezoid* left = nullptr;
        if (t.LowerRight() == u.Origin()) {
            left = &t;
        } else if (u.LowerRight() == t.Origin()) {
            left = &u;
        }
        if (left != nullptr) {
            const int32_t sum = TrapezoidSum32(t.bottomWidth, u.bottomWidth);
            *merged = {left->origin, sum, left->topLeftOffset, 0, sum};
            return MergeResult::kNewForm;
        }
    }
    if (sameBand) {
        const RouterTrapezoid* left = nullptr;
        const RouterTrapezoid* right = nullptr;
        // Both corners must coincide, so that the cells share the whole side and their union is
        // again one trapezoid.
        if (u.Origin() == t.LowerRight() && u.UpperLeft() == t.UpperRight()) {
            left = &t;
            right = &u;
        } else if (t.Origin() == u.LowerRight() && t.UpperLeft() == u.UpperRight()) {
            left = &u;
            right = &t;
        }
        if (left != nullptr) {
            *merged = {left->origin, TrapezoidSum32(left->bottomWidth, right->bottomWidth),
                       left->topLeftOffset, left->height,
                       Clamp32(int64_t{right->UpperRight().x} - left->origin.x)};
            return MergeResult::kNewForm;
        }
    }
    return MergeResult::kNone;
}

// On true this cell covers both; u is left as it was, so the caller has to drop it or the two
// overlap.
bool RouterTrapezoid::MergeTrapezoids(const RouterTrapezoid& u) {
    Form merged;
    switch (MergedForm(u, &merged)) {
        case MergeResult::kNone:
            return false;
        case MergeResult::kThis:
            return true;
        case MergeResult::kOther:
            CopyGeometry(u);
            return true;
        case MergeResult::kNewForm:
            SetTrapezoidShape(merged);
            return true;
    }
    return false;
}

void RouterTrapezoid::DrawOutline(bool rotated) const {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    AppPoly poly;
    // The corners go round the outline; in another order the lines would cross the cell.
    for (const AppPoint& corner : {Origin(), LowerRight(), UpperRight(), UpperLeft()}) {
        poly.Append(rotated ? Rotate(corner) : corner);
    }
    port->DrawPolygonLines(poly);
}
