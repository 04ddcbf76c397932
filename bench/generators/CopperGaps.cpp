// The gap check, the direction check and the fine-grid path search, on geometry of their own.
#include "bench/generators/CopperGaps.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/util/MorvelLibUnits.h"

namespace coppergaps {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Integer coordinates round every laid vertex: a gap short of the clearance by no more than
// this (units) is rounding, not a violation.
constexpr double kRounding = 1.0;

// Leaves out the multi layer and the board layer even if these report themselves as signal layers.
// Callers use the list to spread an object over the layers it occupies. Without a layer manager it
// is empty.
std::vector<int32_t> SignalLayers(PcbDesign& design) {
    std::vector<int32_t> numbers;
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return numbers;
    }
    for (Layer* each : layers->GetLayers()) {
        auto* layer = dynamic_cast<PcbLayer*>(each);
        if (layer != nullptr && layer->IsSignal() && layer->GetNumber() != PcbLayerMgr::kMultiLayer &&
            layer->GetNumber() != PcbLayerMgr::kBoard) {
            numbers.push_back(layer->GetNumber());
        }
    }
    return numbers;
}

// Sets the box that the field's cells and Near rely on, so it has to run after the geometry is
// complete. A piece without a ring is a capsule, whose box is that of its two ends grown by the
// radius: ends at x 0 and 100 with radius 10 give -10 to 110. A ring ignores the radius.
void Bound(Piece& piece) {
    if (piece.ring.empty()) {
        piece.left = std::min(piece.ax, piece.bx) - piece.radius;
        piece.right = std::max(piece.ax, piece.bx) + piece.radius;
        piece.bottom = std::min(piece.ay, piece.by) - piece.radius;
        piece.top = std::max(piece.ay, piece.by) + piece.radius;
        return;
    }
    piece.left = piece.bottom = std::numeric_limits<double>::max();
    piece.right = piece.top = std::numeric_limits<double>::lowest();
    for (size_t i = 0; i + 1 < piece.ring.size(); i += 2) {
        piece.left = std::min(piece.left, piece.ring[i]);
        piece.right = std::max(piece.right, piece.ring[i]);
        piece.bottom = std::min(piece.bottom, piece.ring[i + 1]);
        piece.top = std::max(piece.top, piece.ring[i + 1]);
    }
}

// Covers everything within the radius of the segment from a to b; equal ends make a disc. The
// piece keeps only the address of the object, so the object must outlive it.
Piece Capsule(const DrawObj& object, int32_t layer, double ax, double ay, double bx, double by,
              double radius) {
    Piece piece;
    piece.object = &object;
    piece.net = object.GetNetIndex();
    piece.layer = layer;
    piece.ax = ax;
    piece.ay = ay;
    piece.bx = bx;
    piece.by = by;
    piece.radius = radius;
    Bound(piece);
    return piece;
}

// The object's own outline on the layer, for the shapes this check has no exact form of.
bool OutlinePiece(const DrawObj& object, int32_t layer, Piece& piece) {
    // The shape is released on return; its corners are copied as alternating x and y. Fewer than
    // three corners enclose nothing, and the piece is then left untouched.
    const std::unique_ptr<Shape> shape(object.GetShape(layer, 0, false));
    if (shape == nullptr || shape->GetVertexCount() < 3) {
        return false;
    }
    piece.object = &object;
    piece.net = object.GetNetIndex();
    piece.layer = layer;
    for (int32_t i = 0; i < shape->GetVertexCount(); ++i) {
        AppPoint v;
        shape->GetVertex(i, v);
        piece.ring.push_back(v.x);
        piece.ring.push_back(v.y);
    }
    Bound(piece);
    return true;
}

// Adds at most one piece for each signal layer: a disc, a capsule or a turned rectangle where the
// shape has such an exact form, otherwise the outline polygon. Layers are judged separately
// because shape and size are looked up for each.
void PadPieces(PcbDesign& design, const PadVia& pad, std::vector<Piece>& out) {
    for (const int32_t layer : SignalLayers(design)) {
        PadShapeParams params;
        if (!pad.GetLayerShape(layer, params)) {
            continue;
        }
        const double x = pad.location.x;
        const double y = pad.location.y;
        const int32_t code = params.shape;
        const bool round = code == PadShape::kEllipse || code == PadShape::kOval ||
                           code == PadShape::kTarget || code == PadShape::kMountingHole;
        if (!params.HasSize() || code == PadShape::kDirect || code == PadShape::kNoConnect) {
            // No copper here; a drilled hole still keeps its clearance.
            const int32_t hole = params.holeDiameter;
            if (hole > 0 && pad.IsDrilledOnLayer(layer)) {
                out.push_back(Capsule(pad, layer, x, y, x, y, hole / 2.0));
            }
            continue;
        }
        if (round && params.width == params.height) {
            out.push_back(Capsule(pad, layer, x, y, x, y, params.width / 2.0));
            continue;
        }
        // Rotation is in tenths of a degree. The remainder of a negative number is negative in
        // C++, hence the second step: -900 becomes 2700.
        const int32_t turn = ((pad.rotation % 3600) + 3600) % 3600;
        // Only quarter turns keep the oval along an axis; at other angles it falls through to the
        // outline.
        if (code == PadShape::kOval && turn % 900 == 0) {
            double w = params.width;
            double h = params.height;
            if (turn % 1800 != 0) {
                std::swap(w, h);
            }
            // A 100 by 40 oval gives radius 20 and half length 30, so the capsule runs from x - 30
            // to x + 30 and its round ends reach the full 50.
            const double r = std::min(w, h) / 2.0;
            const double half = std::max(w, h) / 2.0 - r;
            if (w >= h) {
                out.push_back(Capsule(pad, layer, x - half, y, x + half, y, r));
            } else {
                out.push_back(Capsule(pad, layer, x, y - half, x, y + half, r));
            }
            continue;
        }
        if (code == PadShape::kRect) {
            Piece piece;
            piece.object = &pad;
            piece.net = pad.GetNetIndex();
            piece.layer = layer;
            const double t = turn * kPi / 1800.0;
            const double c = std::cos(t);
            const double s = std::sin(t);
            const double hw = params.width / 2.0;
            const double hh = params.height / 2.0;
            // The corners are turned about the pad's centre and go round in order, as the ring
            // needs. At 900 the corner (hw, hh) lands at (-hh, hw).
            for (const auto& corner : {std::pair{-hw, -hh}, std::pair{hw, -hh},
                                       std::pair{hw, hh}, std::pair{-hw, hh}}) {
                piece.ring.push_back(x + corner.first * c - corner.second * s);
                piece.ring.push_back(y + corner.first * s + corner.second * c);
            }
            Bound(piece);
            out.push_back(std::move(piece));
            continue;
        }
        Piece piece;
        if (OutlinePiece(pad, layer, piece)) {
            out.push_back(std::move(piece));
        }
    }
}

void ArcPieces(const MorvelArc& arc, int32_t layer, std::vector<Piece>& out) {
    const AppArc& a = arc.GetAppArc();
    const double r = a.GetRadius();
    const double start = a.GetStartAngle() * kPi / 1800.0;
    double sweep = (a.GetEndAngle() - a.GetStartAngle()) * kPi / 1800.0;
    // An end angle at or below the start means the arc passes through zero: from 3500 to 100 the
    // difference of -340 degrees becomes 20. Equal angles give a full circle.
    if (sweep <= 0) {
        sweep += 2 * kPi;
    }
    // Chords short enough that the arc bulges past them by under a unit, which the radius
    // takes up.
    const int32_t steps = std::clamp(static_cast<int32_t>(std::ceil(sweep * std::sqrt(r / 8.0))),
                                     1, 4096);
    // Taken from the steps really used, so the capsules still cover the arc when the limit of 4096
    // makes the chords longer.
    const double bulge = r * (1 - std::cos(sweep / steps / 2));
    double px = a.centre.x + r * std::cos(start);
    double py = a.centre.y + r * std::sin(start);
    for (int32_t i = 1; i <= steps; ++i) {
        const double t = start + sweep * i / steps;
        const double qx = a.centre.x + r * std::cos(t);
        const double qy = a.centre.y + r * std::sin(t);
        out.push_back(Capsule(arc, layer, px, py, qx, qy, arc.GetWidth() / 2.0 + bulge));
        px = qx;
        py = qy;
    }
}

// Projects the point on the line through a and b and clamps the foot to the segment. A segment of
// no length leaves t at 0, so the result is the distance to a; discs depend on this.
double PointSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                   double dy) {
    // Each segment's ends must lie strictly on opposite sides of the other. Touching ends and
    // overlaps on one line do not count here; SegmentSegment still gives 0 for them, through the
    // distance of an end point.
    const double d1 = Cross(cx, cy, dx, dy, ax, ay);
    const double d2 = Cross(cx, cy, dx, dy, bx, by);
    const double d3 = Cross(ax, ay, bx, by, cx, cy);
    const double d4 = Cross(ax, ay, bx, by, dx, dy);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentSegment(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                      double dy) {
    if (SegmentsCross(ax, ay, bx, by, cx, cy, dx, dy)) {
        return 0;
    }
    // Two segments that do not cross are closest at an end of one of them, so four point distances
    // are enough.
    return std::min({PointSegment(ax, ay, cx, cy, dx, dy), PointSegment(bx, by, cx, cy, dx, dy),
                     PointSegment(cx, cy, ax, ay, bx, by), PointSegment(dx, dy, ax, ay, bx, by)});
}

// Counts the edges met by a ray running from the point towards larger x; an odd count is inside.
// Starting j at the last corner closes the ring, so the first corner need not be repeated.
bool InsideRing(const std::vector<double>& ring, double x, double y) {
    bool inside = false;
    const size_t n = ring.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = ring[2 * i];
        const double yi = ring[2 * i + 1];
        const double xj = ring[2 * j];
        const double yj = ring[2 * j + 1];
        // An end exactly at height y is taken as below it. A corner where the ray passes from one
        // edge to the next is thus counted once, and level edges drop out before the division by
        // yj - yi.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// The distance from a segment to a ring's boundary, or -1 when the segment reaches inside.
double SegmentRing(double ax, double ay, double bx, double by, const std::vector<double>& ring) {
    // Only the ends are tested for being inside. A segment that passes right through with both
    // ends outside crosses an edge, and the loop then gives 0.
    if (InsideRing(ring, ax, ay) || InsideRing(ring, bx, by)) {
        return -1;
    }
    double best = std::numeric_limits<double>::max();
    const size_t n = ring.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        best = std::min(best, SegmentSegment(ax, ay, bx, by, ring[2 * j], ring[2 * j + 1],
                                             ring[2 * i], ring[2 * i + 1]));
    }
    return best;
}

}  // namespace

// Both the field and the gap check turn objects into geometry here, so the two sides of a
// comparison are built alike. Kinds not handled below yield no pieces, and the casts rely on the
// kind matching the class.
std::vector<Piece> PiecesOf(PcbDesign& design, const DrawObj& object) {
    std::vector<Piece> pieces;
    const int32_t kind = object.GetKind();
    const int32_t layer = object.GetLayer();
    if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
        PadPieces(design, static_cast<const PadVia&>(object), pieces);
        return pieces;
    }
    std::vector<int32_t> layers;
    // An object on the multi layer gets pieces for each signal layer, because Facing compares
    // layer numbers for equality and would miss it otherwise.
    if (layer == PcbLayerMgr::kMultiLayer) {
        layers = SignalLayers(design);
    } else {
        layers.push_back(layer);
    }
    const bool keepout = kind == ObjKind::kLineKeepout || kind == ObjKind::kPolyKeepout;
    const bool outline = layer == PcbLayerMgr::kBoard;
    for (const int32_t on : layers) {
        if (kind == ObjKind::kLine || kind == ObjKind::kLineKeepout) {
            const auto& line = static_cast<const Line&>(object);
            // Keepouts and outlines are their centre lines.
            const double radius = keepout || outline ? 0.0 : line.GetWidth() / 2.0;
            pieces.push_back(Capsule(object, on, line.StartPoint().x, line.StartPoint().y,
                                     line.EndPoint().x, line.EndPoint().y, radius));
        } else if (kind == ObjKind::kArc) {
            const auto& arc = static_cast<const MorvelArc&>(object);
            if (outline) {
                // The pieces made from the copy point at it, and it is gone at the end of this
                // block, so they are turned to the real object. The vector holds only this arc's
                // pieces, since the board layer is a single entry in layers.
                MorvelArc centre(arc);
                centre.SetWidth(0);
                ArcPieces(centre, on, pieces);
                for (Piece& piece : pieces) {
                    piece.object = &object;
                }
            } else {
                ArcPieces(arc, on, pieces);
            }
        } else if (kind == ObjKind::kPolyKeepout || kind == ObjKind::kPcbPoly) {
            Piece piece;
            // A polygon on the board layer is asked for its shape on the top layer, then gets its
            // own layer number back, by which Facing knows that it meets every layer.
            if (OutlinePiece(object, on == PcbLayerMgr::kBoard ? PcbLayerMgr::kTop : on, piece)) {
                piece.layer = on;
                pieces.push_back(std::move(piece));
            }
        }
    }
    for (Piece& piece : pieces) {
        piece.keepout = keepout;
        piece.outline = outline;
    }
    return pieces;
}

// For two capsules this is the distance of the centre lines less both radii: discs of radius 50
// with centres 120 apart have a gap of 20, and at 90 apart a gap of -10. With a polygon, -1 only
// marks an end or corner inside and is no measure of depth.
double Gap(const Piece& a, const Piece& b) {
    if (a.ring.empty() && b.ring.empty()) {
        return SegmentSegment(a.ax, a.ay, a.bx, a.by, b.ax, b.ay, b.bx, b.by) - a.radius -
               b.radius;
    }
    if (a.ring.empty() || b.ring.empty()) {
        const Piece& capsule = a.ring.empty() ? a : b;
        const Piece& polygon = a.ring.empty() ? b : a;
        const double d = SegmentRing(capsule.ax, capsule.ay, capsule.bx, capsule.by, polygon.ring);
        return d < 0 ? -1 : d - capsule.radius;
    }
    for (size_t i = 0; i + 1 < a.ring.size(); i += 2) {
        if (InsideRing(b.ring, a.ring[i], a.ring[i + 1])) {
            return -1;
        }
    }
    double best = std::numeric_limits<double>::max();
    const size_t n = a.ring.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double d = SegmentRing(a.ring[2 * j], a.ring[2 * j + 1], a.ring[2 * i],
                                     a.ring[2 * i + 1], b.ring);
        if (d < 0) {
            return -1;
        }
        best = std::min(best, d);
    }
    return best;
}

// Square cells over the pieces' extent; a piece is filed in every cell its box touches.
struct Field::Grid {
    static constexpr double kCell = 254000.0;  // 100 mil
    // Cells hold indices into this vector and Near hands out addresses in it, so it must not
    // change once the constructor has finished.
    std::vector<Piece> pieces;
    double left = 0, bottom = 0;
    int64_t columns = 0, rows = 0;
    std::vector<std::vector<int32_t>> cells;

    // Coordinates outside the extent fall into the edge cells. Filing and looking up share this
    // rule, so a piece is still found when the number of columns is capped. With left at 0, an x
    // of 600000 gives column 2 and an x of -5 gives 0.
    int64_t Column(double x) const {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - left) / kCell)), 0,
                                   columns - 1);
    }
    int64_t Row(double y) const {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - bottom) / kCell)), 0,
                                   rows - 1);
    }
};

// Takes a snapshot of the geometry. Objects moved or added afterwards do not show, and the pieces
// keep the addresses of objects deleted later, so a field has to be made again after the board
// changes.
Field::Field(PcbDesign& design) : grid_(std::make_unique<Grid>()) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    std::unordered_set<const DrawObj*> seen;
    static constexpr int32_t kKinds[] = {ObjKind::kPad,         ObjKind::kVia,
                                         ObjKind::kLine,        ObjKind::kArc,
                                         ObjKind::kLineKeepout, ObjKind::kPolyKeepout,
                                         ObjKind::kPcbPoly,     0};
    for (Layer* layer : layers != nullptr ? layers->GetLayers() : std::vector<Layer*>{}) {
        auto* pcbLayer = dynamic_cast<PcbLayer*>(layer);
        if (pcbLayer == nullptr || pcbLayer->GetLocator() == nullptr ||
            (!pcbLayer->IsSignal() && pcbLayer->GetNumber() != PcbLayerMgr::kMultiLayer &&
             pcbLayer->GetNumber() != PcbLayerMgr::kBoard)) {
            continue;
        }
        LocIter it(pcbLayer->GetLocator());
        for (DrawObj* object = it.StartAll(kKinds); object != nullptr; object = it.Next()) {
            // An object met again in another layer's index must not be filed twice, as its pairs
            // would be measured again.
            if (object->removedInBatch || !seen.insert(object).second) {
                continue;
            }
            for (Piece& piece : PiecesOf(design, *object)) {
                grid_->pieces.push_back(std::move(piece));
            }
        }
    }
    Grid& g = *grid_;
    // One empty cell keeps the clamps in Column and Row valid, whose upper limit would otherwise
    // be -1, and lets Near run without a special case.
    if (g.pieces.empty()) {
        g.columns = g.rows = 1;
        g.cells.resize(1);
        return;
    }
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();
    g.left = g.bottom = std::numeric_limits<double>::max();
    for (const Piece& piece : g.pieces) {
        g.left = std::min(g.left, piece.left);
        g.bottom = std::min(g.bottom, piece.bottom);
        right = std::max(right, piece.right);
        top = std::max(top, piece.top);
    }
    // An extent of 600000 takes 3 columns. On an extent beyond the cap the far pieces gather in
    // the last column or row, which costs time but loses nothing.
    g.columns = std::clamp<int64_t>(static_cast<int64_t>((right - g.left) / Grid::kCell) + 1, 1,
                                    4096);
    g.rows = std::clamp<int64_t>(static_cast<int64_t>((top - g.bottom) / Grid::kCell) + 1, 1, 4096);
    g.cells.resize(static_cast<size_t>(g.columns * g.rows));
    for (size_t i = 0; i < g.pieces.size(); ++i) {
        const Piece& piece = g.pieces[i];
        for (int64_t row = g.Row(piece.bottom); row <= g.Row(piece.top); ++row) {
            for (int64_t column = g.Column(piece.left); column <= g.Column(piece.right);
                 ++column) {
                g.cells[static_cast<size_t>(row * g.columns + column)].push_back(
                    static_cast<int32_t>(i));
            }
        }
    }
}

// Defined here because deleting the Grid needs its full definition.
Field::~Field() = default;

size_t Field::Size() const { return grid_->pieces.size(); }

// Gives each piece whose box meets the given one, touching edges included, once. Only boxes are
// compared: layer, net and true distance are for the caller to judge. The addresses stay good as
// long as the field lives, and the vector is emptied first.
void Field::Near(double left, double bottom, double right, double top,
                 std::vector<const Piece*>& out) const {
    out.clear();
    const Grid& g = *grid_;
    std::unordered_set<int32_t> taken;
    for (int64_t row = g.Row(bottom); row <= g.Row(top); ++row) {
        for (int64_t column = g.Column(left); column <= g.Column(right); ++column) {
            for (const int32_t i : g.cells[static_cast<size_t>(row * g.columns + column)]) {
                const Piece& piece = g.pieces[static_cast<size_t>(i)];
                if (piece.right >= left && piece.left <= right && piece.top >= bottom &&
                    piece.bottom <= top && taken.insert(i).second) {
                    out.push_back(&piece);
                }
            }
        }
    }
}

int32_t Required(PcbDesign& design, const Piece& mine, const Piece& other) {
    // With 1 required and one unit of rounding allowed in CheckGaps, a keepout is broken only by a
    // gap below 0; touching it is not reported.
    if (mine.keepout || other.keepout) {
        return 1;
    }
    if (mine.outline && other.outline) {
        return 0;
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    if (rules == nullptr || mine.object == nullptr || other.object == nullptr) {
        return 0;
    }
    const int32_t layer = mine.layer != PcbLayerMgr::kBoard ? mine.layer : other.layer;
    return rules->GetClearance(mine.object, other.object, layer);
}

namespace {

// Whether two pieces meet each other at all: on one signal layer, or one of them the board
// outline; never two pieces of one net.
bool Facing(const Piece& a, const Piece& b) {
    // Numbers of 0 or below do not count as a shared net, so two pieces with net 0 face each other
    // unless they belong to one object.
    if (a.object == b.object || (a.net > 0 && a.net == b.net)) {
        return false;
    }
    return a.layer == b.layer || a.layer == PcbLayerMgr::kBoard || b.layer == PcbLayerMgr::kBoard;
}

// The clearance cache of the rules on for the time of a check.
class RulesCache {
public:
    explicit RulesCache(PcbDesign& design)
        : rules_(dynamic_cast<PcbRulesMgr*>(design.rulesMgr)) {
        // Turned on only if it was off, and only then turned off again by the destructor, so a
        // check made while the cache is already on leaves it on.
        if (rules_ != nullptr && !rules_->IsCacheEnabled()) {
            rules_->SetCacheEnabled(true);
            owned_ = true;
        }
    }
    ~RulesCache() {
        if (owned_) {
            rules_->SetCacheEnabled(false);
        }
    }
    RulesCache(const RulesCache&) = delete;
    RulesCache& operator=(const RulesCache&) = delete;

private:
    PcbRulesMgr* rules_;
    bool owned_ = false;
};

int32_t LargestReach(PcbDesign& design) {
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    return rules != nullptr ? rules->GetMaxClearance() : 0;
}

}  // namespace

Gaps CheckGaps(PcbDesign& design, const std::vector<DrawObj*>& objects) {
    // Building the field reads the whole board, so several checks on an unchanged board are
    // cheaper with one field passed to the other form.
    const Field field(design);
    return CheckGaps(design, field, objects);
}

Gaps CheckGaps(PcbDesign& design, const Field& field, const std::vector<DrawObj*>& objects) {
    Gaps gaps;
    const RulesCache cache(design);
    // The 2 extra units keep keepouts, which ask for 1, and rounded coordinates within reach even
    // when the rules give 0.
    const double reach = LargestReach(design) + 2.0;
    std::vector<const Piece*> near;
    bool anyPair = false;
    // Each pair of objects is judged once, by its smallest gap.
    for (const DrawObj* object : objects) {
        if (object == nullptr) {
            continue;
        }
        ++gaps.objects;
        std::vector<std::pair<const DrawObj*, Finding>> closest;
        for (const Piece& mine : PiecesOf(design, *object)) {
            field.Near(mine.left - reach, mine.bottom - reach, mine.right + reach,
                       mine.top + reach, near);
            for (const Piece* other : near) {
                if (!Facing(mine, *other)) {
                    continue;
                }
                const int32_t required = Required(design, mine, *other);
                const double gap = Gap(mine, *other);
                const double slack = gap - required;
                // Slack is what is left of the gap after the clearance. Pairs with more than the
                // reach to spare are dropped, so pairs and worstSlack speak only of neighbours.
                if (slack > reach) {
                    continue;
                }
                auto found = std::find_if(closest.begin(), closest.end(),
                                          [&](const auto& c) { return c.first == other->object; });
                if (found == closest.end()) {
                    closest.push_back({other->object, Finding{}});
                    found = closest.end() - 1;
                    found->second.gap = std::numeric_limits<double>::max();
                    found->second.required = required;
                }
                // The comparison is by slack and not by gap, because the clearance can differ from
                // piece to piece. A gap of 100 with 60 required leaves 40 and loses to a gap of
                // 120 with 100 required, which leaves 20.
                if (slack < found->second.gap - found->second.required) {
                    found->second.object = object;
                    found->second.other = other->object;
                    found->second.gap = gap;
                    found->second.required = required;
                    found->second.near = AppPoint(static_cast<int32_t>((mine.ax + mine.bx) / 2),
                                                  static_cast<int32_t>((mine.ay + mine.by) / 2));
                }
            }
        }
        for (const auto& [other, finding] : closest) {
            ++gaps.pairs;
            const double slack = finding.gap - finding.required;
            if (!anyPair || slack < gaps.worstSlack) {
                gaps.worstSlack = slack;
                anyPair = true;
            }
            // With 2540 required, a gap of 2539.5 passes and a gap of 2538 is a violation.
            if (slack < -kRounding) {
                gaps.violations.push_back(finding);
            }
        }
    }
    return gaps;
}

// Reads the objects behind the findings, so it has to be called before any of them is deleted. The
// first line counts all violations; shown limits only the details.
std::string Gaps::Describe(int32_t shown) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "gap check: %zu violations among %" PRId64 " objects (%" PRId64
                  " pairs within reach), worst slack %.2f mil",
                  violations.size(), objects, pairs, DUnitsToMils(worstSlack));
    std::string text = line;
    for (size_t i = 0; i < violations.size() && i < static_cast<size_t>(shown); ++i) {
        const Finding& f = violations[i];
        std::snprintf(line, sizeof line,
                      "\n  kind %d net %d near (%.0f, %.0f) mil: %.2f mil from kind %d net %d, "
                      "%.2f mil required",
                      f.object->GetKind(), f.object->GetNetIndex(),
                      DUnitsToMils(f.near.x), DUnitsToMils(f.near.y),
                      DUnitsToMils(f.gap), f.other->GetKind(), f.other->GetNetIndex(),
                      DUnitsToMils(f.required));
        text += line;
    }
    return text;
}

namespace {

// Whether the point lies on the segment a-b.
bool OnSegment(const AppPoint& p, const AppPoint& a, const AppPoint& b) {
    // The cross product is exact, with no tolerance. Coordinates are widened before subtracting
    // because the products outgrow 32 bits: sides of 100000 already give 10000000000.
    const int64_t cross = (int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) -
                          (int64_t{b.y} - a.y) * (int64_t{p.x} - a.x);
    return cross == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

}  // namespace

// Records where the lines with a net run, in the form CheckAngles takes as its earlier state, so
// it has to be called before those lines are changed.
std::vector<Course> LineCourses(PcbDesign& design) {
    std::vector<Course> courses;
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    static constexpr int32_t kLines[] = {ObjKind::kLine, 0};
    for (Layer* layer : layers != nullptr ? layers->GetLayers() : std::vector<Layer*>{}) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* object = it.StartAll(kLines); object != nullptr; object = it.Next()) {
            const auto* line = static_cast<const Line*>(object);
            if (!object->removedInBatch && object->GetNetIndex() > 0) {
                courses.push_back({object->GetNetIndex(), line->StartPoint(), line->EndPoint()});
            }
        }
    }
    return courses;
}

// Mode 0 allows every direction, mode 1 level, upright and 45 degree segments, and any other mode
// only level and upright ones. Arcs are passed over and not counted.
Angles CheckAngles(const std::vector<DrawObj*>& objects, int32_t routeMode,
                   const std::vector<Course>& before) {
    Angles angles;
    for (const DrawObj* object : objects) {
        if (object == nullptr || object->GetKind() != ObjKind::kLine) {
            continue;
        }
        ++angles.lines;
        const auto* line = static_cast<const Line*>(object);
        const int64_t dx = std::llabs(int64_t{line->EndPoint().x} - line->StartPoint().x);
        const int64_t dy = std::llabs(int64_t{line->EndPoint().y} - line->StartPoint().y);
        const bool straight = dx == 0 || dy == 0;
        // There is no tolerance: in mode 1 a segment with dx 300 and dy 300 passes and one with
        // 300 and 299 does not. A line of no length counts as straight.
        const bool ok = routeMode == 0 || straight || (routeMode == 1 && dx == dy);
        // Both ends on an earlier line of the same net mean the whole segment lies on it, so what
        // remains of an old line at an odd angle after cutting or shortening is not reported.
        const auto kept = [&](const Course& c) {
            return c.net == line->GetNetIndex() && OnSegment(line->StartPoint(), c.a, c.b) &&
                   OnSegment(line->EndPoint(), c.a, c.b);
        };
        if (!ok && std::none_of(before.begin(), before.end(), kept)) {
            angles.off.push_back(object);
        }
    }
    return angles;
}

std::string Angles::Describe(int32_t shown) const {
    char line[256];
    std::snprintf(line, sizeof line, "segments off the route mode's directions: %zu of %" PRId64,
                  off.size(), lines);
    std::string text = line;
    for (size_t i = 0; i < off.size() && i < static_cast<size_t>(shown); ++i) {
        const auto* l = static_cast<const Line*>(off[i]);
        std::snprintf(line, sizeof line, "\n  net %d (%.1f, %.1f)-(%.1f, %.1f) mil",
                      l->GetNetIndex(), DUnitsToMils(l->StartPoint().x),
                      DUnitsToMils(l->StartPoint().y), DUnitsToMils(l->EndPoint().x),
                      DUnitsToMils(l->EndPoint().y));
        text += line;
    }
    return text;
}

namespace {

// The eight grid steps.
constexpr int32_t kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                  {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Breadth-first over the nodes whose room is at least the floor, by the first `steps` of the
// steps (4: along the axes only).
bool Connected(const std::vector<float>& room, int64_t columns, int64_t rows, int64_t from,
               int64_t to, float floor, int32_t steps) {
    if (room[static_cast<size_t>(from)] < floor || room[static_cast<size_t>(to)] < floor) {
        return false;
    }
    std::vector<uint8_t> seen(room.size(), 0);
    std::deque<int64_t> queue{from};
    seen[static_cast<size_t>(from)] = 1;
    while (!queue.empty()) {
        const int64_t at = queue.front();
        queue.pop_front();
        if (at == to) {
            return true;
        }
        const int64_t column = at % columns;
        const int64_t row = at / columns;
        for (int32_t i = 0; i < steps; ++i) {
            const int64_t c = column + kSteps[i][0];
            const int64_t r = row + kSteps[i][1];
            // Checked on column and row, not on the index: a step left from column 0 would
            // otherwise land at the end of the row before.
            if (c < 0 || r < 0 || c >= columns || r >= rows) {
                continue;
            }
            const int64_t next = r * columns + c;
            // Marked when queued, not when taken out, so a node enters the queue at most once.
            if (seen[static_cast<size_t>(next)] == 0 && room[static_cast<size_t>(next)] >= floor) {
                seen[static_cast<size_t>(next)] = 1;
                queue.push_back(next);
            }
        }
    }
    return false;
}

}  // namespace

// Whether the legal nodes (room of at least the floor) join start and goal once the nodes
// inside or on the router's outlines of the obstacles are taken away: each object of
// another net on the probe's layer, the multi layer or the board layer, grown by half the
// width and their clearance and snapped outward to the active grid.
bool PathOutsideGridOutlines(PcbDesign& design, const Line& probe, std::vector<float> room,
                             int64_t columns, int64_t rows, double step, const AppRect& window,
                             int64_t start, int64_t goal, float floor, int32_t steps) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        // Nothing can be taken away then, and the caller has already found start and goal joined.
        return true;
    }
    const int32_t layer = probe.GetLayer();
    // Growing and snapping move outlines outward, so objects outside the window can still block
    // nodes in it. Four times the largest growth leaves space for the snapping.
    const double reach = 4.0 * (LargestReach(design) + probe.GetWidth() / 2.0);
    const AppRect around(AppRect::kCorners, static_cast<int32_t>(window.left - reach),
                         static_cast<int32_t>(window.bottom - reach),
                         static_cast<int32_t>(window.right + reach),
                         static_cast<int32_t>(window.top + reach));
    for (const int32_t number : {layer, static_cast<int32_t>(PcbLayerMgr::kMultiLayer),
                                 static_cast<int32_t>(PcbLayerMgr::kBoard)}) {
        PcbLayer* filed = layers->GetPcbLayer(number);
        if (filed == nullptr || filed->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(filed->GetLocator());
        for (DrawObj* object = it.StartTouching(around); object != nullptr; object = it.Next()) {
            if (object->GetNetIndex() == probe.GetNetIndex() && object->GetNetIndex() != 0) {
                continue;
            }
            const int32_t margin =
                probe.GetWidth() / 2 + ViolationUtils::Clearance(probe, *object, layer);
            const Shape* grown = ViolationUtils::GrownShape(*object, layer, margin);
            std::unique_ptr<Shape> outline;
            if (grown == nullptr || !PushUtils::SnapToGridPolygon(*grown, outline) ||
                outline == nullptr) {
                continue;
            }
            // Nodes under the outline's box, cut to the window. An outline wholly outside gives a
            // first index above the last, and the loops do not run.
            const auto c0 = std::max<int64_t>(
                0, static_cast<int64_t>(std::floor((outline->GetLeft() - window.left) / step)));
            const auto c1 = std::min<int64_t>(
                columns - 1,
                static_cast<int64_t>(std::ceil((outline->GetRight() - window.left) / step)));
            const auto r0 = std::max<int64_t>(
                0, static_cast<int64_t>(std::floor((outline->GetBottom() - window.bottom) / step)));
            const auto r1 = std::min<int64_t>(
                rows - 1,
                static_cast<int64_t>(std::ceil((outline->GetTop() - window.bottom) / step)));
            for (int64_t r = r0; r <= r1; ++r) {
                for (int64_t c = c0; c <= c1; ++c) {
                    const AppPoint p(static_cast<int32_t>(std::llround(window.left + c * step)),
                                     static_cast<int32_t>(std::llround(window.bottom + r * step)));
                    // On the outline counts as blocked too: outlines snapped to one grid
                    // often share a side, and the way between them has no width.
                    if (outline->ContainsPoint(p)) {
                        // The lowest float is below the floor, so Connected cannot enter the node;
                        // if it is the start or the goal, the answer is false. The vector was
                        // passed by value, so the caller's stays as it was.
                        room[static_cast<size_t>(r * columns + c)] =
                            -std::numeric_limits<float>::max();
                    }
                }
            }
        }
    }
    return Connected(room, columns, rows, start, goal, floor, steps);
}

// Obstacles lower the room of the nodes around them, and two searches then bracket the truth: a
// strict one that proves a path, and a loose one whose failure proves there is none. If neither
// settles it, reach keeps its starting value.
Search SearchPath(PcbDesign& design, const Field& field, int32_t net, const AppPoint& from,
                  const AppPoint& to, int32_t width, int32_t layer, const AppRect& window,
                  bool orthogonal) {
    Search search;
    const RulesCache cache(design);
    // As fine as 1 mil, coarser where the window would take more than 16 million nodes.
    double step = MilsToUnits(1.0);
    const double w = static_cast<double>(window.right) - window.left;
    const double h = static_cast<double>(window.top) - window.bottom;
    // A window 10000 mils square has about 100 million nodes at 1 mil and 25 million at 2, so the
    // step ends at 4 mils with about 6.25 million.
    while ((w / step + 1) * (h / step + 1) > 16.0e6) {
        step *= 2;
    }
    const int64_t columns = static_cast<int64_t>(w / step) + 1;
    const int64_t rows = static_cast<int64_t>(h / step) + 1;
    search.step = step;
    search.nodes = columns * rows;
    // Each node's room: how far its point is from breaking the nearest clearance.
    std::vector<float> room(static_cast<size_t>(columns * rows), std::numeric_limits<float>::max());
    // This line is not put on the board; it gives the rules and outlines a width, layer and net to
    // work with. The piece below points at it, so it has to live to the end of the search.
    std::unique_ptr<Line> probe(Line::LineFromPoints(from, to, width, Line::kPenContinuous));
    probe->SetLayer(static_cast<int16_t>(layer));
    probe->SetNetIndex(static_cast<int16_t>(net));
    Piece mine;
    mine.object = probe.get();
    mine.net = net;
    mine.layer = layer;
    const double reach = LargestReach(design) + width / 2.0 + 2 * step;
    std::vector<const Piece*> near;
    field.Near(window.left - reach, window.bottom - reach, window.right + reach,
               window.top + reach, near);
    for (const Piece* other : near) {
        if (!Facing(mine, *other)) {
            continue;
        }
        // Measured from the path's centre line: a clearance of 20000 and a width of 10000 need
        // 25000, so a node 27000 from the copper has 2000 of room.
        const double needed = Required(design, mine, *other) + width / 2.0;
        // Nodes farther out have more than two steps of room. The searches ask for about 0.7 of a
        // step plus the rounding at most, so leaving those nodes untouched changes no answer.
        const double spread = needed + 2 * step;
        const auto c0 = std::max<int64_t>(0, static_cast<int64_t>(
                                                 std::floor((other->left - spread - window.left) / step)));
        const auto c1 = std::min<int64_t>(columns - 1, static_cast<int64_t>(std::ceil(
                                                           (other->right + spread - window.left) / step)));
        const auto r0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(
                                                 (other->bottom - spread - window.bottom) / step)));
        const auto r1 = std::min<int64_t>(rows - 1, static_cast<int64_t>(std::ceil(
                                                        (other->top + spread - window.bottom) / step)));
        Piece dot;
        for (int64_t r = r0; r <= r1; ++r) {
            for (int64_t c = c0; c <= c1; ++c) {
                dot.ax = dot.bx = window.left + c * step;
                dot.ay = dot.by = window.bottom + r * step;
                const double value = Gap(dot, *other) - needed;
                float& cell = room[static_cast<size_t>(r * columns + c)];
                cell = std::min(cell, static_cast<float>(value));
            }
        }
    }
    auto node = [&](const AppPoint& p) {
        const int64_t c = std::clamp<int64_t>(std::llround((p.x - window.left) / step), 0, columns - 1);
        const int64_t r = std::clamp<int64_t>(std::llround((p.y - window.bottom) / step), 0, rows - 1);
        return r * columns + c;
    };
    // Any point of a path lies within half a diagonal of a node, and the room changes no
    // faster than the distance: a legal path passes only nodes with room of at least minus
    // that. A diagonal step between two nodes with at least that much room is legal itself.
    const float half = static_cast<float>(step * std::sqrt(2.0) / 2.0 + kRounding);
    const int64_t start = node(from);
    const int64_t goal = node(to);
    // A path along the axes only is one of 90 degree steps; no path of any shape is none of
    // those either.
    if (Connected(room, columns, rows, start, goal, half, orthogonal ? 4 : 8)) {
        search.reach = Reach::kRoutes;
        search.outsideGridOutlines = PathOutsideGridOutlines(
            design, *probe, room, columns, rows, step, window, start, goal, half,
            orthogonal ? 4 : 8);
    } else if (!Connected(room, columns, rows, start, goal, -half, 8)) {
        // Reached only if nodes short of the clearance by up to half, taken in all eight
        // directions, still do not join. It speaks for the window alone; a way round outside it is
        // not ruled out.
        search.reach = Reach::kNoPath;
    }
    return search;
}

// The default covers the case SearchPath leaves open, where the loose search succeeded and the
// strict one did not.
const char* ReachName(Reach reach) {
    switch (reach) {
        case Reach::kRoutes:
            return "a legal path exists";
        case Reach::kNoPath:
            return "no legal path in the window";
        default:
            return "undecided";
    }
}

}  // namespace coppergaps
