// Thermal spokes: from inside a pad or via of the pour's net across its clearance ring to the
// island's boundary, each checked against the design rules when it is wider than the fill
// lines or a corner spoke.
#define ZASSERT_SOURCE "Pcb/CuPourIm"
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/pours/PourRuleChecker.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"

namespace {

// One side of an island or cutout outline, copied out of its polygon. The b end is the next vertex
// along the outline.
struct Edge {
    AppPoint a;
    AppPoint b;
};

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. A bare cast would cut towards zero
// and make spokes on opposite sides of a pad differ.
int32_t RoundAway(double v) {
    return static_cast<int32_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// Widened to 64 bits before the subtraction, so points at opposite ends of the 32-bit range don't
// overflow.
int64_t Manhattan(const AppPoint& a, const AppPoint& b) {
    return std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y);
}

// Codes 1 and 2 count as a hit; any other result is a miss.
bool Meets(const AppPoint& p, const AppPoint& q, const Edge& e) {
    const int32_t code = SegmentsIntersectExact(p, q, e.a, e.b);
    return code == 1 || code == 2;
}

// Boxes that merely share an edge or a corner count as meeting.
bool BoxesMeet(const GenRect& a, const GenRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

// The meeting point of the lines through segment p and segment q.
AppPoint SegmentLineIntersection(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1,
                                 const AppPoint& q2) {
    const double rx = static_cast<double>(p2.x) - p1.x;
    const double ry = static_cast<double>(p2.y) - p1.y;
    const double sx = static_cast<double>(q2.x) - q1.x;
    const double sy = static_cast<double>(q2.y) - q1.y;
    // Cross product of the two directions. It is zero when the lines are parallel or one segment
    // has no length, and dividing by it would then be meaningless.
    const double denominator = rx * sy - ry * sx;
    if (denominator == 0.0) {
        if (p2 == q1 || p2 == q2) {
            return p2;
        }
        ZASSERT_FAILED();
        return p1;
    }
    const double qx = static_cast<double>(q1.x) - p1.x;
    const double qy = static_cast<double>(q1.y) - p1.y;
    // t is the position along p, with 0 at p1 and 1 at p2. For p (0,0)-(10,0) and q (4,-5)-(4,5)
    // the denominator is 100 and the numerator 40, so t is 0.4 and the result (4,0). It isn't
    // clamped, so the point may lie beyond either segment.
    const double t = (qx * sy - qy * sx) / denominator;
    return AppPoint(RoundAway(p1.x + t * rx), RoundAway(p1.y + t * ry));
}

// Lays out four rays as offsets from the pad centre, gathers the boundary edges near the pad, then
// ends each ray at the nearest edge it crosses. Spokes are added to the island as it goes, and the
// trial spoke is kept last in the island's list so that its index stays known.
int32_t CopperPourImage::MakeThermals(DrawObj* object, CopperPourIsland* island) {
    auto* pad = dynamic_cast<PadVia*>(object);
    if (pad == nullptr || island == nullptr || owner == nullptr) {
        ZASSERT(pad != nullptr && island != nullptr && owner != nullptr);
        return 0;
    }
    const CopperPour& pour = *owner;
    const int32_t layer = pour.GetLayer();
    const int32_t lw = pour.GetLineWidth();
    const bool isPad = pad->IsPad();
    const int32_t type = isPad ? pour.GetThermalType() : pour.GetViaThermalType();
    const int32_t sw = isPad ? pour.GetThermalWidth() : pour.GetViaThermalWidth();
    const int32_t margin = pour.GetSearchMargin();
    const AppRect& pb = pad->GetBounds();
    const AppRect search(AppRect::kCorners, pb.left - margin, pb.bottom - margin,
                         pb.right + margin, pb.top + margin);
    PadShapeParams shape;
    if (!pad->GetLayerShape(layer, shape)) {
        return -1;
    }
    const int32_t w = shape.width;
    const int32_t h = shape.height;
    if (w == 0 || h == 0) {
        ZASSERT_FAILED();
        return 0;
    }
    const int32_t c = pour.GetBackoffFromRules() != 0
                          ? GetPourRuleChecker().GetClearance(pour, *pad, layer)
                          : pour.GetBackoff();
    // A fifth more than the clearance, cut to a whole number: 8 gives 9.
    const int32_t t = static_cast<int32_t>(1.2 * c);
    // A non-zero width in the pad's own shape takes precedence over the pour's. Half of s is how
    // far from the centre some of the rays below start.
    const int32_t s = shape.spokeWidth != 0 ? shape.spokeWidth : sw;
    AppPoint inner[4];
    AppPoint outer[4];
    const int32_t code = shape.shape;
    const bool round = code == PadShape::kEllipse || code == PadShape::kMountingHole;
    const bool boxy = code == PadShape::kOval || code == PadShape::kRect ||
                      code == PadShape::kRoundRect;
    // Type 1 sends the rays to the four corners, type 2 along the pad's two axes. Any other type
    // or shape yields 0, not -1.
    if (type == 1 && (round || boxy || code == PadShape::kPolygon)) {
        int32_t e = w / 2 + lw + c;
        int32_t f = h / 2 + lw + c;
        int32_t a = 0;
        int32_t b = 0;
        if (round) {
            if (w == h) {
                a = b = (w - w / 2) / 2;
            } else if (w > h) {
                // For an ellipse the rays start at the two foci: 100 by 60 gives sqrt(10000 -
                // 3600) / 2 = 40, so two rays leave (40,0) and two leave (-40,0). A circle starts
                // them on its diagonals instead.
                a = RoundAway(std::sqrt(static_cast<double>(w) * w - static_cast<double>(h) * h)) / 2;
            } else {
                b = RoundAway(std::sqrt(static_cast<double>(h) * h - static_cast<double>(w) * w)) / 2;
            }
        } else if (boxy) {
            // m is what the start points leave free of the pad's size. An oval of 100 by 60 has m
            // = 30, which puts them at 35 and 15 from the centre.
            const int32_t m = code == PadShape::kOval   ? std::min(w, h) / 2
                              : code == PadShape::kRect ? sw
                                                        : std::min(w, h) / 4;
            a = (w - m) / 2;
            b = (h - m) / 2;
        } else {
            e = w / 2 + 2 * lw + t;
            f = h / 2 + 2 * lw + t;
            a = b = s / 2;
        }
        const int32_t sx[] = {1, -1, -1, 1};
        const int32_t sy[] = {1, 1, -1, -1};
        for (int32_t k = 0; k < 4; ++k) {
            outer[k] = AppPoint(sx[k] * e, sy[k] * f);
            inner[k] = AppPoint(sx[k] * a, sy[k] * b);
        }
    } else if (type == 2 && (round || boxy || code == PadShape::kPolygon)) {
        // With w = 60, lw = 10 and c = 8, t is 9 and the ray reaches 30 + 20 + 9 = 59 from the
        // centre.
        const int32_t w2 = w / 2 + 2 * lw + t;
        const int32_t h2 = h / 2 + 2 * lw + t;
        outer[0] = AppPoint(w2, 0);
        outer[1] = AppPoint(0, h2);
        outer[2] = AppPoint(-w2, 0);
        outer[3] = AppPoint(0, -h2);
        inner[0] = AppPoint(s / 2, 0);
        inner[1] = AppPoint(0, s / 2);
        inner[2] = AppPoint(-s / 2, 0);
        inner[3] = AppPoint(0, -s / 2);
    } else {
        return 0;
    }
    // The pad outline grown by the clearance and half a fill line, rounded up. It picks the edges
    // that belong to this pad's gap.
    AppPoly ring;
    if (!pad->GetOutline(ring, (lw + 1) / 2 + c, layer, pour.GetSmoothness())) {
        return 0;
    }
    if (sw > lw) {
        AppPoly wide;
        if (!pad->GetOutline(wide, (sw + 1) / 2 + c, layer, pour.GetSmoothness())) {
            return 0;
        }
    }
    std::vector<Edge> edges;
    // An edge counts when at least one of its ends is inside the ring. The modulo adds the closing
    // edge from the last vertex back to the first.
    const auto collect = [&](const AppPoly& poly) {
        const int32_t n = poly.GetCount();
        for (int32_t i = 0; i < n; ++i) {
            const Edge edge{poly[i], poly[(i + 1) % n]};
            if (ring.ContainsPoint(edge.a) || ring.ContainsPoint(edge.b)) {
                edges.push_back(edge);
            }
        }
    };
    for (int32_t i = 0; i < island->GetCutoutCount(); ++i) {
        const CopperPourIsland* cutout = island->GetCutout(i);
        // The cheap box test comes first and spares the polygon test for cutouts far from the pad.
        if (BoxesMeet(cutout->GetOutlinePolygon().GetBounds(), search) &&
            cutout->GetOutlinePolygon().IntersectsRect(search)) {
            collect(cutout->GetOutlinePolygon());
        }
    }
    if (island->HitTestRect(search)) {
        collect(island->GetOutlinePolygon());
    }
    // Axis spokes no wider than a fill line go in without a rule check.
    const bool checked = sw > lw || type == 1;
    const AppPoint centre = pad->location;
    int32_t count = 0;
    for (int32_t k = 0; k < 4; ++k) {
        AppPoint from(centre.x + inner[k].x, centre.y + inner[k].y);
        AppPoint to(centre.x + outer[k].x, centre.y + outer[k].y);
        // The offsets describe the unturned pad, so they are rotated first and mirrored second,
        // both about its centre. Swapping the two would turn a flipped pad's spokes the other way.
        if (pad->rotation != 0) {
            from.Rotate(pad->rotation, centre);
            to.Rotate(pad->rotation, centre);
        }
        if (pad->IsFlipped()) {
            from.MirrorAboutX(centre);
            to.MirrorAboutX(centre);
        }
        int32_t held = -1;  // the spoke's index in the island
        // ended means a later crossing failed its check, which gives up this direction.
        // firstFailed means the first one did, which still leaves the corner search below.
        bool ended = false;
        bool firstFailed = false;
        for (const Edge& edge : edges) {
            if (!Meets(from, to, edge)) {
                continue;
            }
            // A ray that stops exactly on a vertex takes that vertex, which avoids rounding and
            // the parallel case.
            const AppPoint end =
                (to == edge.a || to == edge.b) ? to : SegmentLineIntersection(edge.a, edge.b,
                                                                              from, to);
            if (held < 0) {
                island->AddThermalSpoke(ThermalSpoke{from, end, sw});
                held = island->GetSpokeCount() - 1;
                ++count;
                if (checked && MakeThermalSpokeChecked(pad, held, island)) {
                    --count;
                    held = -1;
                    firstFailed = true;
                    break;
                }
                continue;
            }
            // A copy, because the entry is removed from the island below and may have to be put
            // back.
            const ThermalSpoke current = island->GetSpoke(held);
            if (checked) {
                island->RemoveThermalSpoke(held);
                island->AddThermalSpoke(ThermalSpoke{from, end, sw});
                held = island->GetSpokeCount() - 1;
                if (MakeThermalSpokeChecked(pad, held, island)) {
                    --count;
                    held = -1;
                    ended = true;
                    break;
                }
                // The trial passed, so the earlier spoke is restored before the two lengths are
                // compared.
                island->RemoveThermalSpoke(held);
                island->AddThermalSpoke(current);
                held = island->GetSpokeCount() - 1;
            }
            // The shorter spoke wins. Both ends lie on the same ray, so Manhattan distance orders
            // them correctly: from (5,0), a crossing at (50,0) with 45 replaces one at (60,0) with
            // 55.
            if (Manhattan(current.to, from) >= Manhattan(end, from)) {
                island->RemoveThermalSpoke(held);
                island->AddThermalSpoke(ThermalSpoke{from, end, sw});
                held = island->GetSpokeCount() - 1;
            }
        }
        if (ended || (held >= 0 && !firstFailed)) {
            continue;
        }
        // The ray passes only through a corner of the ring: the edges a little longer catch it.
        for (const Edge& edge : edges) {
            const double dx = static_cast<double>(edge.b.x) - edge.a.x;
            const double dy = static_cast<double>(edge.b.y) - edge.a.y;
            const double length = std::sqrt(dx * dx + dy * dy);
            // Repeated vertices make an edge without length, which would divide by zero below.
            if (length == 0.0) {
                continue;
            }
            // Half a fill line as a fraction of the edge: lw = 10 on an edge of 50 gives 0.1, so
            // both ends move out by 5.
            const double grow = (lw / 2) / length;
            const Edge longer{AppPoint(static_cast<int32_t>(edge.a.x - dx * grow),
                                       static_cast<int32_t>(edge.a.y - dy * grow)),
                              AppPoint(static_cast<int32_t>(edge.b.x + dx * grow),
                                       static_cast<int32_t>(edge.b.y + dy * grow))};
            if (!Meets(from, to, longer)) {
                continue;
            }
            // The spoke ends on a real vertex, not on the lengthened part, so it may lean slightly
            // off the ray.
            const AppPoint end = Manhattan(edge.a, to) < Manhattan(edge.b, to) ? edge.a : edge.b;
            island->AddThermalSpoke(ThermalSpoke{from, end, sw});
            ++count;
            if (checked && MakeThermalSpokeChecked(pad, island->GetSpokeCount() - 1, island)) {
                --count;
            }
            // The first edge that is met settles this direction, whether or not its spoke passed
            // the check.
            break;
        }
    }
    return count;
}

// Tests the spoke as a temporary line on the pour's layer. The checker fills in a list of nets,
// and one that differs from the pour's own is enough to remove the spoke. Bad arguments return
// false with the island unchanged.
bool CopperPourImage::MakeThermalSpokeChecked(DrawObj* object, int32_t spokeIndex,
                                              CopperPourIsland* island) {
    if (object == nullptr || island == nullptr || owner == nullptr || spokeIndex < 0 ||
        spokeIndex >= island->GetSpokeCount()) {
        ZASSERT_FAILED();
        return false;
    }
    const ThermalSpoke& spoke = island->GetSpoke(spokeIndex);
    std::unique_ptr<Line> line(
        Line::LineFromPoints(spoke.from, spoke.to, spoke.width, Line::kPenContinuous));
    line->SetLayer(owner->GetLayer());
    std::vector<int32_t> nets;
    GetPourRuleChecker().CheckSpoke(*line, owner->GetLayer(), object->GetNetIndex(), nets);
    for (const int32_t net : nets) {
        if (net != owner->GetNetIndex()) {
            // After this the spoke reference and the caller's index are no longer valid, so
            // callers must forget the index when they get true.
            island->RemoveThermalSpoke(spokeIndex);
            return true;
        }
    }
    return false;
}
