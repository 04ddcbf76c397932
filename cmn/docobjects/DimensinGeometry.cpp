// The builders that turn a dimension's definition points and settings into its graphics:
// value texts, extension and dimension lines, arcs, arrowheads, shoulders, the centre mark
// and the leader's enclosure.
#define ZASSERT_SOURCE "cmn/Dimensin"
#include "cmn/docobjects/Dimensin.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Distance left between a definition point and the start of its extension line. All the lengths
// here are converted from mils once, so they can be compared directly with coordinates.
const int32_t kGap = MilsToUnits(60);
// Length of the straight tail drawn outward when a dimension line can't run to the text.
const int32_t kTail = MilsToUnits(400);
// Shortest arc worth drawing. It is also the smallest usable radius for an angular dimension and,
// in linear ones, the least room a leg needs between a point and the text.
const int32_t kMinArc = MilsToUnits(287);
const int32_t kShoulder = MilsToUnits(250);
const int32_t kTextGap = MilsToUnits(10);
const int32_t kNudge = MilsToUnits(5);
const int32_t kCentreMin = MilsToUnits(25);
const int32_t kTick = MilsToUnits(50);
const int32_t kDatumClear = MilsToUnits(120);

// Sums in 64 bits before clamping, so the addition itself can't overflow. Callers widen a
// coordinate before negating it for the same reason: the smallest 32-bit value has no 32-bit
// negative.
int32_t Add(int64_t a, int64_t b) {
    return Clamp32(a + b);
}

// Tenths of a degree folded into 0..3599.
int32_t Fold(int64_t angle) {
    return static_cast<int32_t>(((angle % 3600) + 3600) % 3600);
}

// The centre of a box (integer halves).
AppPoint Centre(const AppRect& box) {
    return AppPoint(Clamp32((int64_t{box.left} + box.right) / 2),
                    Clamp32((int64_t{box.bottom} + box.top) / 2));
}

// Points on an edge count as outside, so a walk along an arc may stop exactly on the text's
// border.
bool StrictlyInside(const AppRect& box, const AppPoint& p) {
    return p.x > box.left && p.x < box.right && p.y > box.bottom && p.y < box.top;
}

}  // namespace

// --- helpers ---

int32_t Dimension::HalfFontHeight(int32_t row) const {
    const MorvelText* text = FirstTextOfRow(row);
    if (text == nullptr) {
        return 0;
    }
    const TextStyle* style = text->GetTextStyle();
    const MorvelFont* font = style != nullptr ? text->GetFont(style) : nullptr;
    return font != nullptr ? font->height / 2 : 0;
}

bool Dimension::AddLineTo(RowList& list, int32_t row, const AppPoint& a, const AppPoint& b) {
    Line* line = Line::LineFromPoints(a, b, lineWidth, Line::kPenContinuous);
    return line != nullptr && AddToRow(list, row, line);
}

bool Dimension::AddArcTo(RowList& list, int32_t row, const AppPoint& centre, int32_t radius,
                         int32_t start, int32_t end) {
    MorvelArc* arc = MorvelArc::MorvelArcFromArc(centre.x, centre.y, radius, start, end, lineWidth);
    return arc != nullptr && AddToRow(list, row, arc);
}

// The builders lay lines out from the definition points, so in-place rebuilds finish here to bring
// them to where the dimension stands. With points[0] at (100, 0) and the reference at (130, 20),
// the lines move by (30, 20). Texts are not moved. If the two points agree, the function returns
// early and the bounds are not updated either.
void Dimension::ShiftLinesToReference() {
    if (points.empty() || referencePoint == points[0]) {
        return;
    }
    const AppPoint offset(Add(referencePoint.x, -int64_t{points[0].x}),
                          Add(referencePoint.y, -int64_t{points[0].y}));
    for (RowList* list : {&dimensionLineRows, &extensionLineRows}) {
        for (Row& r : *list) {
            for (DrawObj* g : r) {
                g->Translate(offset, 0);
            }
        }
    }
    UpdateBounds();
}

// --- value texts ---

bool Dimension::BuildLinearText(int32_t k) {
    const AppPoint* p0 = PointAt(0);
    const AppPoint* pk = PointAt(k);
    const AppPoint* at = PointAt(k + 1);
    if (k < 1 || k % 2 == 0 || p0 == nullptr || pk == nullptr || at == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    double value = 0.0;
    if (orientation == kHorizontal) {
        // The subtraction is done in double because the difference of two 32-bit coordinates may
        // not fit in 32 bits.
        value = std::fabs(double(pk->x) - p0->x);
    } else if (orientation == kVertical) {
        value = std::fabs(double(pk->y) - p0->y);
    } else {
        value = Distance(*pk, *p0);
    }
    char worded[kValueSize] = {};
    if (!FormatValue(value, worded, kValueSize, true, true)) {
        return false;
    }
    return AddValueText((k - 1) / 2, worded, *at, textOrientation == kVertical, true);
}

// Labels one point with its distance from point 0. Point 1 is never labelled, as it only fixes the
// line on which the texts stand, so rows skip it: a = 0 goes to row 0, a = 2 to row 1, a = 3 to
// row 2.
bool Dimension::BuildDatumText(int32_t a) {
    const AppPoint* p0 = PointAt(0);
    const AppPoint* p1 = PointAt(1);
    const AppPoint* pa = PointAt(a);
    if (a == 1 || p0 == nullptr || p1 == nullptr || pa == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint at = *pa;
    double value = 0.0;
    if (orientation == kHorizontal) {
        // The text keeps the measured point's coordinate along the measurement and takes the other
        // from point 1, which lines up the whole chain of values.
        at = AppPoint(pa->x, p1->y);
        value = std::fabs(double(pa->x) - p0->x);
    } else if (orientation == kVertical) {
        at = AppPoint(p1->x, pa->y);
        value = std::fabs(double(pa->y) - p0->y);
    } else {
        ZASSERT_FAILED();
        value = Distance(*pa, *p0);
    }
    char worded[kValueSize] = {};
    if (!FormatValue(value, worded, kValueSize, true, true)) {
        return false;
    }
    return AddValueText(a == 0 ? 0 : a - 1, worded, at, textOrientation == kVertical, true);
}

bool Dimension::BuildRadiusText() {
    return BuildCircleText(1.0);
}

bool Dimension::BuildDiameterText() {
    return BuildCircleText(2.0);
}

// Points 0 and 1 give the radius and point 2 the place of the text. With the points 500 apart,
// factor 1.0 words the value 500 and factor 2.0 the value 1000.
bool Dimension::BuildCircleText(double factor) {
    const AppPoint* p0 = PointAt(0);
    const AppPoint* p1 = PointAt(1);
    const AppPoint* p2 = PointAt(2);
    if (p0 == nullptr || p1 == nullptr || p2 == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char worded[kValueSize] = {};
    if (!FormatValue(factor * Distance(*p1, *p0), worded, kValueSize, true, true)) {
        return false;
    }
    return AddValueText(0, worded, *p2, textOrientation == kVertical, true);
}

bool Dimension::BuildAngularText() {
    const AppPoint* p0 = PointAt(0);
    const AppPoint* p1 = PointAt(1);
    const AppPoint* p2 = PointAt(2);
    const AppPoint* p3 = PointAt(3);
    if (p0 == nullptr || p1 == nullptr || p2 == nullptr || p3 == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Folding the difference keeps the angle right across zero: with directions 3500 and 100 it is
    // -3400, folded to 200, which is worded as 20.0. Swapping points 1 and 2 gives the rest of the
    // full turn instead.
    const int32_t a = Fold(int64_t{VectorAngle(*p0, *p2)} - VectorAngle(*p0, *p1));
    char worded[kValueSize] = {};
    std::snprintf(worded, sizeof worded, "%0.1f%c", a / 10 + (a % 10) * 0.1, 248);
    return AddValueText(0, worded, *p3, false, false);
}

// --- lines ---

bool Dimension::BuildLinearLines(int32_t k, bool inPlace) {
    const int32_t r = (k - 1) / 2;
    if (inPlace) {
        ClearRowLines(r);
    }
    const AppPoint* b = PointAt(0);
    const AppPoint* m = PointAt(k);
    if (k < 1 || PointAt(k + 1) == nullptr || b == nullptr || m == nullptr || *m == *b ||
        FirstTextOfRow(r) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (orientation != kHorizontal && orientation != kVertical) {
        ZASSERT_FAILED();
        return true;
    }
    const bool vertical = orientation == kVertical;
    // These three lambdas turn x and y into "along the measurement" and "across it" and back, so
    // one layout serves both orientations. For a vertical dimension, along is y and across is x.
    auto along = [vertical](const AppPoint& p) { return vertical ? p.y : p.x; };
    auto across = [vertical](const AppPoint& p) { return vertical ? p.x : p.y; };
    auto at = [vertical](int64_t a, int64_t c) {
        return vertical ? AppPoint(Clamp32(c), Clamp32(a)) : AppPoint(Clamp32(a), Clamp32(c));
    };
    const AppRect box = GetTextRowBounds(r);
    const AppPoint t = Centre(box);
    const int64_t ta = along(t);
    const int64_t tc = across(t);
    const int64_t half =
        vertical ? (int64_t{box.top} - box.bottom) / 2 : (int64_t{box.right} - box.left) / 2;
    const int64_t g = HalfFontHeight(r);
    const AppPoint& left = along(*m) <= along(*b) ? *m : *b;
    // Compares addresses, not coordinates: left refers to either *m or *b, so right must be the
    // other one even when both have the same coordinate along the measurement.
    const AppPoint& right = &left == m ? *b : *m;

    // Extension lines, across the measurement from near the point to beyond the text.
    for (const AppPoint* p : {&left, &right}) {
        const int64_t pa = along(*p);
        const int64_t pc = across(*p);
        // The starting values serve a point level with the text, which gets a short stroke of kGap
        // to each side. Otherwise the line starts kGap from the point and ends g past the text's
        // centre: with the point at 0, the text at 500 and g = 40 mils, it runs from 60 to 540.
        int64_t s = pc + kGap;
        int64_t e = pc - kGap;
        if (pc < tc) {
            e = tc + g;
            // Without the nudge, a text whose far end falls exactly kGap from the point would give
            // a line of no length.
            if (!vertical && s == e) {
                e += kNudge;
            }
        } else if (pc > tc) {
            s = pc - kGap;
            e = tc - g;
            if (!vertical && s == e) {
                e -= kNudge;
            }
        }
        if (!AddLineTo(extensionLineRows, r, at(pa, s), at(pa, e))) {
            return false;
        }
    }
    const AppPoint d1 = at(along(left), tc);
    const AppPoint d2 = at(along(right), tc);
    // A leg is one half of the dimension line, starting where it meets an extension line, with an
    // arrowhead built from the same two points.
    auto leg = [&](const AppPoint& d, const AppPoint& end) {
        return AddLineTo(dimensionLineRows, r, d, end) && AddArrow(r, d, end, false);
    };
    const AppPoint outerLeft = at(int64_t{along(d1)} - kTail, tc);
    const AppPoint outerRight = at(int64_t{along(d2)} + kTail, tc);
    // The text lies before the left point. The right leg is a plain outward tail, while the left
    // one reaches to kTextGap from the text if more than kTail is free. With left at 1000, the
    // text at 300 and half = 100 mils, 600 is free and the leg ends at 410.
    if (ta <= along(left)) {
        if (!leg(d2, outerRight)) {
            return false;
        }
        const AppPoint q =
            along(left) - (ta + half) > kTail ? at(ta + half + kTextGap, tc) : outerLeft;
        if (!leg(d1, q)) {
            return false;
        }
    } else if (ta < along(right)) {
        // Between the points both legs run inward only if each side has room for half the text
        // plus kMinArc. With points at 0 and 1000 mils, the text at 500 and half = 100, 500
        // exceeds 387, so the legs are 0 to 390 and 1000 to 610. With the points 700 apart, 350 is
        // too little and both become outward tails.
        const int64_t need = half + kMinArc;
        const bool fits = std::llabs(ta - along(*b)) >= need && std::llabs(ta - along(*m)) >= need;
        const AppPoint q = fits ? at(ta - half - kTextGap, tc) : outerLeft;
        const AppPoint p = fits ? at(ta + half + kTextGap, tc) : outerRight;
        if (!leg(d1, q) || !leg(d2, p)) {
            return false;
        }
    } else {
        if (!leg(d1, outerLeft)) {
            return false;
        }
        const AppPoint p =
            (ta - half) - along(d2) > kTail ? at(ta - half - kTextGap, tc) : outerRight;
        if (!leg(d2, p)) {
            return false;
        }
    }
    if (inPlace) {
        ShiftLinesToReference();
    }
    return true;
}

bool Dimension::BuildDatumLines(int32_t a, bool inPlace) {
    // Point 1 only places the texts, so it has no lines and counts as done.
    if (a == 1) {
        return true;
    }
    const int32_t r = a == 0 ? 0 : a - 1;
    if (inPlace) {
        ClearRowLines(r);
    }
    const AppPoint* pa = PointAt(a);
    if (pa == nullptr || r >= static_cast<int32_t>(textRows.size()) ||
        textRows[static_cast<size_t>(r)].empty()) {
        ZASSERT_FAILED();
        return false;
    }
    if (orientation != kHorizontal && orientation != kVertical) {
        ZASSERT_FAILED();
        return true;
    }
    const bool vertical = orientation == kVertical;
    const AppRect box = GetTextRowBounds(r);
    const AppPoint t = Centre(box);
    const int64_t tc = vertical ? t.x : t.y;
    // Here half is taken across the measurement, the other way round from BuildLinearLines,
    // because the line approaches the text from its point and stops at the text's edge.
    const int64_t half =
        vertical ? (int64_t{box.right} - box.left) / 2 : (int64_t{box.top} - box.bottom) / 2;
    const int64_t pc = vertical ? pa->x : pa->y;
    const int64_t pa0 = vertical ? pa->y : pa->x;
    auto at = [vertical](int64_t along, int64_t c) {
        return vertical ? AppPoint(Clamp32(c), Clamp32(along))
                        : AppPoint(Clamp32(along), Clamp32(c));
    };
    bool ok = false;
    // The margin ensures that a connecting line is longer than 60 mils. With half = 50, a text 300
    // mils away gets a line from 60 to 250; at 150 mils away, below the limit of 170, only a tick
    // from -50 to 50 across the point is drawn.
    if (std::llabs(tc - pc) > half + kDatumClear) {
        ok = pc < tc ? AddLineTo(extensionLineRows, r, at(pa0, pc + kGap), at(pa0, tc - half))
                     : AddLineTo(extensionLineRows, r, at(pa0, pc - kGap), at(pa0, tc + half));
    } else {
        ok = AddLineTo(extensionLineRows, r, at(pa0, pc + kTick), at(pa0, pc - kTick));
    }
    if (ok && inPlace) {
        ShiftLinesToReference();
    }
    return ok;
}

bool Dimension::BuildCenterMark(bool inPlace) {
    ClearRowLines(0);
    const AppPoint* c = PointAt(0);
    const AppPoint* p1 = PointAt(1);
    if (c == nullptr || p1 == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const double dx = double(p1->x) - c->x;
    const double dy = double(p1->y) - c->y;
    // The arms reach the circle's radius plus the extension: 300 and 50 give 350 to each side. A
    // negative extension shortens them, and where it outweighs the radius the size of the result
    // is used, so 100 and -150 give 50. kCentreMin keeps the cross visible on tiny circles.
    int64_t a = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) + centerMarkExtension;
    a = std::llabs(a);
    if (a < kCentreMin) {
        a = kCentreMin;
    }
    textStyleIndex = -1;
    const bool ok = AddLineTo(dimensionLineRows, 0, AppPoint(Add(c->x, -a), c->y),
                              AppPoint(Add(c->x, a), c->y)) &&
                    AddLineTo(dimensionLineRows, 0, AppPoint(c->x, Add(c->y, -a)),
                              AppPoint(c->x, Add(c->y, a)));
    if (ok && inPlace) {
        ShiftLinesToReference();
    }
    return ok;
}

// Draws a shoulder from the text's side towards the tip and then a line from its end to the tip.
// The width comes from the bounds of row 0, so an enclosure belongs in that row before this runs,
// or the shoulder would start inside it.
bool Dimension::BuildLeaderLines(bool inPlace) {
    if (inPlace) {
        ClearRowLines(0);
    }
    const AppPoint* tip = PointAt(0);
    const AppPoint* x = PointAt(1);
    if (tip == nullptr || x == nullptr || textRows.empty() || textRows[0].empty()) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect box = GetTextRowBounds(0);
    const int64_t hw = (int64_t{box.right} - box.left) / 2;
    const bool textLeft = x->x < tip->x;
    int64_t s = textLeft ? x->x + hw : x->x - hw;
    int64_t q = textLeft ? s + kShoulder : s - kShoulder;
    if (leaderStyle == kLeaderTriangle) {
        // The row's bounds reach to the triangle's base corners, but at the height of its centre
        // the slanted side lies further in by a third of the half base. For a leaderSize of 900
        // the half base is 519 and d is 173, so the shoulder starts 346 from the centre, on the
        // side itself.
        const auto d = static_cast<int64_t>(leaderSize * 1.732 / 9);
        s += textLeft ? -d : d;
        q += textLeft ? -d : d;
    }
    const AppPoint sp(Clamp32(s), x->y);
    const AppPoint qp(Clamp32(q), x->y);
    bool ok = AddLineTo(dimensionLineRows, 0, sp, qp) && AddLineTo(extensionLineRows, 0, *tip, qp);
    // An arrowhead takes its direction from two points, so none is added when the tip and the
    // shoulder's end coincide.
    ok = ok && (*tip == qp || AddArrow(0, *tip, qp, false));
    if (ok && inPlace) {
        ShiftLinesToReference();
    }
    return ok;
}

bool Dimension::BuildLeaderEnclosure() {
    const MorvelText* text = FirstTextOfRow(0);
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Uses the bounds of the text itself, not of the row, so strokes already added to the row
    // can't shift the centre.
    const AppPoint t = Centre(text->GetBounds());
    const int64_t l = leaderSize;
    auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        // The strokes go into the text's own row, so they count in the row bounds that
        // BuildLeaderLines measures.
        return AddLineTo(textRows, 0, AppPoint(Clamp32(x1), Clamp32(y1)),
                         AppPoint(Clamp32(x2), Clamp32(y2)));
    };
    switch (leaderStyle) {
        case kLeaderText:
            return true;
        case kLeaderCircle:
            // leaderSize is the diameter, and 0 to 3600 tenths is the full turn.
            return AddArcTo(textRows, 0, t, Clamp32(l / 2), 0, 3600);
        case kLeaderSquare: {
            const int64_t h = l / 2;
            return line(t.x - h, t.y + h, t.x + h, t.y + h) &&
                   line(t.x - h, t.y + h, t.x - h, t.y - h) &&
                   line(t.x + h, t.y - h, t.x - h, t.y - h) &&
                   line(t.x + h, t.y - h, t.x + h, t.y + h);
        }
        case kLeaderTriangle: {
            // The text sits at the centroid of an equilateral triangle: the apex is 2h above it,
            // the base h below, and 1.732 approximates the square root of 3. A leaderSize of 900
            // gives h = 300 and base corners 519 to each side.
            const int64_t h = l / 3;
            const auto x = static_cast<int64_t>(h * 1.732);
            return line(t.x, t.y + 2 * h, t.x + x, t.y - h) &&
                   line(t.x, t.y + 2 * h, t.x - x, t.y - h) &&
                   line(t.x + x, t.y - h, t.x - x, t.y - h);
        }
        default:
            ZASSERT_FAILED();
            return true;
    }
}

bool Dimension::BuildRadiusLines(bool inPlace) {
    if (inPlace) {
        ClearRowLines(0);
    }
    const AppPoint* c = PointAt(0);
    const AppPoint* p = PointAt(1);
    if (c == nullptr || p == nullptr || *c == *p || FirstTextOfRow(0) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect box = GetTextRowBounds(0);
    const AppPoint t = Centre(box);
    const bool upright = textOrientation != kVertical;
    // The shoulder runs along the text's reading direction, so the comparisons below use x for
    // upright text and y for vertical text.
    auto along = [upright](const AppPoint& v) { return int64_t{upright ? v.x : v.y}; };
    const bool nearer = Distance(t, *c) < Distance(t, *p);
    const int64_t ca = along(*c);
    const int64_t pa = along(*p);
    const int64_t ta = along(t);
    // True when the text lies past the arc point as seen from the centre; the leader then starts
    // at the arc point, otherwise at the centre. With the centre at 0 and the arc point at 1000, a
    // text at 1500 is beyond, but one at 600 is not.
    const bool beyond = !nearer && ((ca < pa && pa <= ta) || (ta <= pa && pa < ca));
    const int64_t ra = along(beyond ? *p : *c);
    const int64_t half =
        upright ? (int64_t{box.right} - box.left) / 2 : (int64_t{box.top} - box.bottom) / 2;
    // The shoulder leaves the text on the side facing the anchor. For an anchor at 1000, the text
    // at 1500 and half = 100 mils, it runs from 1400 to 1150.
    const int64_t s = ta < ra ? ta + half : ta - half;
    const int64_t q = ta < ra ? s + kShoulder : s - kShoulder;
    const AppPoint sp = upright ? AppPoint(Clamp32(s), t.y) : AppPoint(t.x, Clamp32(s));
    const AppPoint qp = upright ? AppPoint(Clamp32(q), t.y) : AppPoint(t.x, Clamp32(q));
    if (!AddLineTo(dimensionLineRows, 0, sp, qp) || !AddLineTo(extensionLineRows, 0, *c, *p)) {
        return false;
    }
    if (beyond ? *p != qp : *c != qp) {
        if (!AddLineTo(extensionLineRows, 0, beyond ? *p : *c, qp)) {
            return false;
        }
    }
    if (!AddArrow(0, *p, *c, false)) {
        return false;
    }
    if (!beyond) {
        if (*c != qp && !AddArrow(0, *c, qp, false)) {
            return false;
        }
        ShiftLinesToReference();
    }
    return true;
}

// Only points 1 and 2 are used: the leader goes from the point on the circle to a shoulder beside
// the text. The shoulder is horizontal and offset by half the text's width, or vertical and offset
// by half its height when the text is vertical.
bool Dimension::BuildDiameterLines(bool inPlace) {
    if (inPlace) {
        ClearRowLines(0);
    }
    const AppPoint* p = PointAt(1);
    const AppPoint* x = PointAt(2);
    if (p == nullptr || x == nullptr || FirstTextOfRow(0) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect box = GetTextRowBounds(0);
    AppPoint sp;
    AppPoint qp;
    if (textOrientation != kVertical) {
        const int64_t hw = (int64_t{box.right} - box.left) / 2;
        const int64_t s = x->x < p->x ? x->x + hw : x->x - hw;
        const int64_t q = x->x < p->x ? s + kShoulder : s - kShoulder;
        sp = AppPoint(Clamp32(s), x->y);
        qp = AppPoint(Clamp32(q), x->y);
    } else {
        const int64_t hh = (int64_t{box.top} - box.bottom) / 2;
        const int64_t s = x->y < p->y ? x->y + hh : x->y - hh;
        const int64_t q = x->y < p->y ? s + kShoulder : s - kShoulder;
        sp = AppPoint(x->x, Clamp32(s));
        qp = AppPoint(x->x, Clamp32(q));
    }
    const bool ok = AddLineTo(dimensionLineRows, 0, sp, qp) &&
                    AddLineTo(extensionLineRows, 0, *p, qp) &&
                    (*p == qp || AddArrow(0, *p, qp, false));
    if (ok) {
        ShiftLinesToReference();
    }
    return ok;
}

// --- the angular builder ---

namespace {

// The walks of the angular builder: a point turned about the vertex by whole tenths of a
// degree from where the walk starts, its direction known exactly.
struct ArcWalk {
    AppPoint vertex;
    AppPoint start;
    int32_t startDirection;
    int32_t sign;

    // Each point is turned afresh from the start rather than from the previous point, so
    // coordinate rounding doesn't build up over the walk.
    AppPoint PointAt(int32_t k) const {
        AppPoint p = start;
        p.Rotate(Fold(int64_t{sign} * k), vertex);
        return p;
    }
    int32_t DirectionAt(int32_t k) const { return Fold(startDirection + int64_t{sign} * k); }
};

// Counter-clockwise from a to b on the circle of the radius.
double ArcLength(int32_t a, int32_t b, int32_t radius) {
    return double(radius) * Fold(int64_t{b} - a) * std::numbers::pi / 1800.0;
}

// The second test catches the wrap: 3599 against 0 folds to 3599, though the two are one tenth
// apart.
bool WithinOneTenth(int32_t a, int32_t b) {
    const int32_t d = Fold(int64_t{a} - b);
    return d <= 1 || d >= 3599;
}

// One full turn, which bounds every walk even if the direction it looks for is never met.
constexpr int32_t kMaxSteps = 3600;

}  // namespace

// Draws the arc through the text's centre, with its arrowheads, then the extension lines along the
// legs. There are three layouts: text between the legs, text outside with room for the whole arc,
// and text outside a narrow angle. All arcs are given counter-clockwise, and AddArrow's last
// argument is true where the arc leaves the point towards growing angles.
bool Dimension::BuildAngularLines(bool inPlace) {
    if (inPlace) {
        DeleteRows(dimensionLineRows);
        DeleteRows(extensionLineRows);
    }
    const AppPoint* pv = PointAt(0);
    const AppPoint* p1 = PointAt(1);
    const AppPoint* p2 = PointAt(2);
    const AppPoint* p3 = PointAt(3);
    if (pv == nullptr || p1 == nullptr || p2 == nullptr || p3 == nullptr ||
        FirstTextOfRow(0) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppPoint v = *pv;
    const AppRect box = GetTextRowBounds(0);
    const AppPoint t = Centre(box);
    const int32_t g = HalfFontHeight(0);
    const int32_t radius = Distance(v, t);
    // On so small a radius no lines are drawn, which counts as success; a rebuild in place has
    // already removed the old ones.
    if (radius < kMinArc) {
        return true;
    }
    const int32_t u = VectorAngle(v, *p1);
    const int32_t a = VectorAngle(v, *p2);
    const int32_t at = VectorAngle(v, *p3);
    AppPoint w1 = t;
    // Turning the text's centre by the angle between the text point and a leg gives the spot where
    // the arc crosses that leg. This holds as long as point 3 and the centre of the text's box lie
    // in the same direction from the vertex.
    w1.Rotate(Fold(int64_t{u} - at), v);
    AppPoint w2 = t;
    w2.Rotate(Fold(int64_t{a} - at), v);
    const int32_t sweep = Fold(int64_t{a} - u);
    // Both angles are measured from the first leg, which makes the test work across zero: with
    // legs at 3500 and 500 the sweep is 600, so a text at 200 is inside (300) and one at 1000 is
    // outside (1100).
    const bool inside = Fold(int64_t{at} - u) < sweep;
    const int32_t td = VectorAngle(v, t);
    auto arc = [&](RowList& list, int32_t from, int32_t to) {
        return AddArcTo(list, 0, v, radius, from, to);
    };
    auto longer = [&](int32_t from, int32_t to) { return ArcLength(from, to, radius) > kMinArc; };
    auto atLeast = [&](int32_t from, int32_t to) { return ArcLength(from, to, radius) >= kMinArc; };
    bool ok = true;
    // Used when the text leaves no room between the legs: a tail goes outward from each leg, cut
    // at the first whole tenth that makes it longer than kMinArc. At a radius of 1000 mils that is
    // 165 tenths, or 16.5 degrees.
    auto tailLayout = [&]() {
        const ArcWalk cw{v, w1, u, -1};
        for (int32_t k = 1; k <= kMaxSteps; ++k) {
            if (longer(cw.DirectionAt(k), u)) {
                ok = ok && arc(dimensionLineRows, cw.DirectionAt(k), u);
                break;
            }
        }
        ok = ok && AddArrow(0, w1, v, false);
        const ArcWalk ccw{v, w2, a, 1};
        for (int32_t k = 1; k <= kMaxSteps; ++k) {
            if (longer(a, ccw.DirectionAt(k))) {
                ok = ok && arc(dimensionLineRows, a, ccw.DirectionAt(k));
                break;
            }
        }
        ok = ok && AddArrow(0, w2, v, true);
    };
    if (inside) {
        const ArcWalk cw{v, t, td, -1};
        int32_t f = -1;
        for (int32_t k = 1; k <= kMaxSteps; ++k) {
            // The tolerance matters when the text stands on the leg: the first step is then
            // already one tenth past it, and an exact match would send the walk round the whole
            // circle.
            if (WithinOneTenth(cw.DirectionAt(k), u)) {
                break;
            }
            // The arc may end here only once it has left the text's box and still has more than
            // kMinArc to the leg. If no step meets both conditions, f stays -1.
            if (!StrictlyInside(box, cw.PointAt(k)) && longer(u, cw.DirectionAt(k))) {
                f = cw.DirectionAt(k);
                break;
            }
        }
        const ArcWalk ccw{v, t, td, 1};
        int32_t h = -1;
        for (int32_t k = 1; k <= kMaxSteps; ++k) {
            if (WithinOneTenth(ccw.DirectionAt(k), a)) {
                break;
            }
            if (!StrictlyInside(box, ccw.PointAt(k)) && longer(ccw.DirectionAt(k), a)) {
                h = ccw.DirectionAt(k);
                break;
            }
        }
        // Both halves must fit; if either fails, both are replaced by the outer tails, so the two
        // layouts never mix.
        if (f >= 0 && h >= 0) {
            ok = arc(dimensionLineRows, u, f) && arc(dimensionLineRows, h, a) &&
                 AddArrow(0, w1, v, true) && AddArrow(0, w2, v, false);
        } else {
            tailLayout();
        }
    } else if (longer(u, a)) {
        ok = arc(dimensionLineRows, u, a) && AddArrow(0, w1, v, true) && AddArrow(0, w2, v, false);
        // The extension arc from the nearer leg to the text.
        const ArcWalk toU{v, t, td, 1};
        // Counts the tenths from the text to this leg. Together with stepsToA it decides which leg
        // is nearer.
        int32_t stepsToU = kMaxSteps;
        AppPoint f = w1;
        int32_t fd = u;
        bool fFound = false;
        for (int32_t k = 1; k <= kMaxSteps; ++k) {
            const int32_t d = toU.DirectionAt(k);
            if (d == u) {
                stepsToU = k;
                break;
            }
            if (!fFound && !StrictlyInside(box, toU.PointAt(k)) && longer(d, u)) {
                f = toU.PointAt(k);
                fd = d;
                fFound = true;
            }
        }
        const ArcWalk toA{v, t, td, -1};
        int32_t stepsToA = kMaxSteps;
        AppPoint h = w2;
        int32_t hd = a;
        bool hFound = false;
        for (int32_t k = 1; k <= kMaxSteps; ++k) {
            const int32_t d = toA.DirectionAt(k);
            if (d == a) {
                stepsToA = k;
                break;
            }
            if (!hFound && !StrictlyInside(box, toA.PointAt(k))) {
                h = toA.PointAt(k);
                hd = d;
                hFound = true;
            }
        }
        // Only the nearer leg is joined to the text. With legs at 0 and 600 and the text at 1000,
        // the first is 2600 steps away and the second 400, so the arc is drawn from the second. An
        // end still equal to w1 or w2 means no usable point was found, and no arc is added.
        if (stepsToU < stepsToA) {
            if (f != w1) {
                ok = ok && arc(extensionLineRows, fd, u);
            }
        } else if (h != w2) {
            ok = ok && arc(extensionLineRows, a, hd);
        }
    } else {
        // Both legs' walks away from the angle, each up to the text or its direction.
        struct Outward {
            // steps and endDirection describe the last point before the text, and tailDirection
            // the first one that makes a tail longer than kMinArc. The two flags are needed
            // because 0 is a valid direction.
            int32_t steps = 0;
            int32_t endDirection = 0;
            int32_t tailDirection = 0;
            bool endMoved = false;
            bool tailFound = false;
        };
        auto walk = [&](const AppPoint& from, int32_t fromDirection, int32_t sign) {
            const ArcWalk w{v, from, fromDirection, sign};
            Outward out;
            out.endDirection = fromDirection;
            for (int32_t k = 1; k <= kMaxSteps; ++k) {
                const int32_t d = w.DirectionAt(k);
                if (StrictlyInside(box, w.PointAt(k))) {
                    break;  // stepped back once: the previous point ends the walk
                }
                out.steps = k;
                out.endDirection = d;
                out.endMoved = true;
                const double tail = sign < 0 ? ArcLength(d, fromDirection, radius)
                                             : ArcLength(fromDirection, d, radius);
                if (!out.tailFound && tail > kMinArc) {
                    out.tailDirection = d;
                    out.tailFound = true;
                }
                if (d == td) {
                    break;
                }
            }
            return out;
        };
        const Outward leg1 = walk(w1, u, -1);
        const Outward leg2 = walk(w2, a, 1);
        // Fewer steps means the leg is nearer to the text. That leg's arc runs all the way to the
        // text, while the other gets only a short tail. An arc below kMinArc is left out together
        // with its arrowhead.
        if (leg1.steps < leg2.steps) {
            if (leg1.endMoved && atLeast(leg1.endDirection, u)) {
                ok =
                    ok && arc(extensionLineRows, leg1.endDirection, u) && AddArrow(0, w1, v, false);
            }
            if (leg2.tailFound && atLeast(a, leg2.tailDirection)) {
                ok =
                    ok && arc(extensionLineRows, a, leg2.tailDirection) && AddArrow(0, w2, v, true);
            }
        } else {
            if (leg2.endMoved && atLeast(a, leg2.endDirection)) {
                ok = ok && arc(extensionLineRows, a, leg2.endDirection) && AddArrow(0, w2, v, true);
            }
            if (leg1.tailFound && atLeast(leg1.tailDirection, u)) {
                ok = ok && arc(extensionLineRows, leg1.tailDirection, u) &&
                     AddArrow(0, w1, v, false);
            }
        }
    }
    if (!ok) {
        return false;
    }
    // Extension lines along the legs, reaching g past the arc.
    for (const auto& [from, w] : {std::pair{*p1, w1}, std::pair{*p2, w2}}) {
        const double dx = double(w.x) - from.x;
        const double dy = double(w.y) - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // The definition point already lies on the arc, so there is no direction to draw in, and
        // dividing by the length would fail.
        if (length == 0.0) {
            continue;
        }
        const AppPoint end(RoundToCoord(w.x + dx / length * g),
                           RoundToCoord(w.y + dy / length * g));
        // With the point at 0, the arc at 1000 and g = 40 mils, the line runs from 60 to 1040. If
        // the point lies outside the arc, the signs of dx and dy turn the line inward by
        // themselves.
        const AppPoint begin(RoundToCoord(from.x + dx / length * kGap),
                             RoundToCoord(from.y + dy / length * kGap));
        if (begin != end && !AddLineTo(extensionLineRows, 0, begin, end)) {
            return false;
        }
    }
    if (inPlace) {
        ShiftLinesToReference();
    }
    // Still needed after the shift, which returns without updating the bounds when the reference
    // equals points[0] and is not called at all for a first build.
    UpdateBounds();
    return true;
}
