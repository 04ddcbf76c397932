// The push helpers: the workspace test, change stamps, grid outlines of obstacles and their
// union, and chains of trace objects.
#define ZASSERT_SOURCE "Pcb/PushUtils"
#include "Pcb/push/PushUtils.h"

#include <algorithm>

#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractPolygonUtils.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace PushUtils {

namespace {

// Null without a design, and also when the design's net manager is of another type, so each caller
// checks before use.
PcbNetMgr* BoardNetMgr() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr) : nullptr;
}

// An object whose net index is 0 or below has no net here: the answer is null without asking the
// manager.
Net* NetOf(const DrawObj& object) {
    NetMgr* mgr = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
    return mgr != nullptr && object.GetNetIndex() > 0 ? mgr->GetNet(object.GetNetIndex())
                                                      : nullptr;
}

bool IsPadOrVia(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kPad || object->GetKind() == ObjKind::kVia);
}

bool IsLine(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kLine;
}

// Horizontal, vertical or at 45 degrees.
bool IsOctilinearLine(const DrawObj* object) {
    if (!IsLine(object)) {
        return false;
    }
    const auto* line = static_cast<const Line*>(object);
    return IsOctilinear(line->StartPoint(), line->EndPoint());
}

// The box of the shape snapped outward to the active grid.
void SnapBoxOutward(const Ortho45Grid* grid, AppRect box, std::unique_ptr<Shape>& out) {
    // The two corners are snapped separately with opposite direction codes, so the box can grow
    // but not shrink. This takes left/bottom as the low corner, so the box must come in with its
    // sides in order. Without a grid it is kept as it is.
    AppPoint low(box.left, box.bottom);
    AppPoint high(box.right, box.top);
    if (grid != nullptr) {
        grid->SnapPointDirectional(low, 1, 1, -1);
        grid->SnapPointDirectional(high, 2, 2, -1);
    }
    out = std::make_unique<AbstractRectangle>(low.x, low.y, high.x, high.y);
}

AppRect ShapeBox(const Shape& shape) {
    return AppRect(AppRect::kCorners, shape.GetLeft(), shape.GetBottom(), shape.GetRight(),
                   shape.GetTop());
}

// Shared edges still count as enclosed: a box encloses itself.
bool Encloses(const AppRect& outer, const AppRect& inner) {
    return outer.left <= inner.left && outer.bottom <= inner.bottom &&
           outer.right >= inner.right && outer.top >= inner.top;
}

bool AlongAxes(const AppPoly& polygon) {
    const int32_t n = polygon.GetCount();
    // The modulo brings in the closing edge from the last vertex back to the first. An edge of
    // zero length passes, as both coordinates agree.
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& a = polygon[i];
        const AppPoint& b = polygon[(i + 1) % n];
        if (a.x != b.x && a.y != b.y) {
            return false;
        }
    }
    return true;
}

// The polygon made counter-clockwise, octilinear and moved onto the grid; false when it
// does not enclose the box it stands for.
bool GridPolygonEnclosing(const Ortho45Grid* grid, const AppPoly& source, const AppRect& box,
                          std::unique_ptr<Shape>& out) {
    // Route mode 2 asks for an outline of horizontal and vertical edges; other modes, or no
    // configuration, allow 45-degree edges too.
    PcbConfigMgr* config = GetPcbConfigMgr();
    const int32_t mode = config != nullptr && config->routeMode == 2 ? kOctilinearOrthogonal
                                                                       : kOctilinearDogleg;
    AppPoly ccw(source);
    ccw.MakeCounterClockwise();
    auto polygon = std::make_unique<AbstractPolygon>();
    OctilinearizePolygon(*polygon, ccw, mode, 0);
    // The grid snap takes an orthogonal outline as the octilinear one it is; what it makes of
    // it must still run along the axes, or the box stands in for it. (Asked for orthogonal
    // edges, the snap refuses every outline, and each slanted obstacle, a diagonal keepout
    // among them, would block its whole box.)
    if (polygon->GetCount() < 3 || !SnapOctilinearPolygonToGrid(grid, *polygon, kOctilinearDogleg) ||
        (mode == kOctilinearOrthogonal && !AlongAxes(*polygon))) {
        return false;
    }
    // The vertices have moved since the polygon was built, so the bounds are renewed before they
    // are compared. Moving onto the grid can pull an edge inward; an outline that no longer covers
    // the box would let a trace come too close, and is refused.
    polygon->UpdateBounds();
    if (!Encloses(polygon->GetBounds(), box)) {
        return false;
    }
    // Written only on success, so after a refusal the caller can still fill the output with the
    // snapped box.
    out = std::move(polygon);
    return true;
}

// The point the chain grows from at a line: its end when it runs along the chain.
AppPoint EndPointFor(const Line& line, int32_t endCode, bool backward) {
    // A line coded forward runs from start to end along the chain, so the chain grows forward from
    // its end and backward from its start. For a line coded backward it is the other way round:
    // growing backward then leaves from its end.
    const bool useEnd = (endCode == kChainForward && !backward) ||
                        (endCode == kChainBackward && backward);
    return useEnd ? line.EndPoint() : line.StartPoint();
}

bool InList(const std::vector<DrawObj*>& list, const DrawObj* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// One step of a chain's growth at its line `end`: what continues it, or false to stop.
bool GrowStep(DrawObj* end, int32_t endCode, bool backward, const std::vector<DrawObj*>& chain,
              const std::vector<DrawObj*>& input, std::vector<DrawObj*>& taken,
              std::vector<int32_t>& takenCodes) {
    taken.clear();
    takenCodes.clear();
    if (!IsLine(end)) {
        return false;
    }
    std::vector<DrawObj*> found;
    std::vector<int32_t> codes;
    if (!ConnectedAtEnd(static_cast<Line*>(end), endCode, backward, found, codes)) {
        return false;
    }
    // Meeting an object already in the chain means the traces close on themselves. Growth stops
    // here, which also keeps the loops in ExtractChain from running round such a ring for ever.
    for (DrawObj* object : found) {
        if (InList(chain, object)) {
            return false;
        }
    }
    // A single neighbour continues the chain even if the caller did not list it, so a chain can
    // grow past its input. An arc or a line at another angle stops it.
    if (found.size() == 1 && (IsPadOrVia(found[0]) || IsOctilinearLine(found[0]))) {
        taken = found;
        takenCodes = codes;
        return true;
    }
    // Pad or via plus one line: the chain passes through only if the caller listed the pad or via
    // itself. The test by position relies on ConnectedAtEnd putting pads and vias in front of
    // traces. Other pairs, and three or more neighbours, are a branch and end the growth.
    if (found.size() == 2 && IsPadOrVia(found[0]) && IsOctilinearLine(found[1]) &&
        InList(input, found[0])) {
        taken = found;
        takenCodes = codes;
        return true;
    }
    return false;
}

// The point moved along the diagonal direction to the first grid column it meets.
AppPoint SnapAlongDiagonal(const Ortho45Grid& grid, const AppPoint& p, int32_t direction) {
    // Directions 1, 3, 5 and 7 are up-right, up-left, down-left and down-right; other codes must
    // not be passed. Only x is snapped, and y moves by the same distance to stay on the diagonal.
    // With columns every 10, (13, 7) in direction 3 goes to column 10, so t is 3 and the result is
    // (10, 10). The y found this way may be off the grid, so the caller tests it.
    const int32_t dx = direction == 1 || direction == 7 ? 1 : -1;
    const int32_t dy = direction == 1 || direction == 3 ? 1 : -1;
    AppPoint column = p;
    grid.SnapPointDirectional(column, dx > 0 ? 2 : 1, 0, -1);
    const int32_t t = (column.x - p.x) * dx;
    return AppPoint(column.x, p.y + t * dy);
}

// Reversing a chain turns each line's sense around, while a pad or via has none and keeps its
// code.
int32_t SwappedCode(int32_t code) {
    return code == kChainForward ? kChainBackward : code == kChainBackward ? kChainForward : code;
}

}  // namespace

PadVia* FindPadAtPoint(Net* net, const AppPoint& point, bool needHole, bool limitFlag,
                       int32_t limit) {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr || net == nullptr) {
        // The assertion fires only for a missing design or layer manager. A null net is an
        // ordinary case and gives null quietly.
        ZASSERT(CurrentDesign != nullptr && CurrentDesign->layerMgr != nullptr);
        return nullptr;
    }
    const int32_t layer = CurrentDesign->layerMgr->GetCurrentLayerNumber();
    // The kind is tested first because the cast below holds only for pads and vias. The batch
    // limit is exclusive: with limit 5, an object added in batch 4 qualifies and one added in
    // batch 5 does not.
    auto qualifies = [&](DrawObj* object, const AppPoint& at) {
        if (!IsPadOrVia(object)) {
            return false;
        }
        auto* pad = static_cast<PadVia*>(object);
        return pad->HasShapeOnLayer(layer) && pad->GetBounds().ContainsPoint(at) &&
               pad->ShapeContainsPoint(point, layer) &&
               (!limitFlag || pad->addedInBatch < limit) &&
               (!needHole || pad->GetHoleDiameter() > 0);
    };
    AppPoint snapped = point;
    if (const Ortho45Grid* grid = CurrentGrid()) {
        grid->SnapPointDirectional(snapped, 0, 0, -1);
    }
    for (const AppPoint& at : {point, snapped}) {
        // Every member: the pads of components are the net's nodes, vias its objects.
        for (DrawObj* object = net->GetHead(); object != nullptr; object = object->GetNextInNet()) {
            if (qualifies(object, at)) {
                return static_cast<PadVia*>(object);
            }
        }
        // With no grid, or a point already on it, the second pass would only repeat the first.
        if (snapped == point) {
            break;
        }
    }
    return nullptr;
}

// The border itself is outside: with the workspace's left edge at 0, a box starting at 0 is
// refused and one starting at 1 passes. An empty list passes. The entries must not be null.
bool InsideWorkspace(const std::vector<DrawObj*>& objects) {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect& workspace = CurrentDesign->layerMgr->GetWorkspace();
    for (const DrawObj* object : objects) {
        const AppRect& box = object->GetBounds();
        if (!(box.left > workspace.left && box.bottom > workspace.bottom &&
              box.right < workspace.right && box.top < workspace.top)) {
            return false;
        }
    }
    return true;
}

// Only lines are tested; other kinds are passed over. Without a grid just the directions count,
// and an empty list passes. The entries must not be null.
bool OnGridOctilinear(const std::vector<DrawObj*>& segments) {
    const Ortho45Grid* grid = CurrentGrid();
    for (const DrawObj* object : segments) {
        if (object->GetKind() != ObjKind::kLine) {
            continue;
        }
        const auto* line = static_cast<const Line*>(object);
        const AppPoint a = line->StartPoint();
        const AppPoint b = line->EndPoint();
        if (!IsOctilinear(a, b) || (grid != nullptr && (!grid->IsOnGrid(a) || !grid->IsOnGrid(b)))) {
            return false;
        }
    }
    return true;
}

// Appends to the list without clearing it. The mark is inclusive: an object stamped with the mark
// itself is collected.
void CollectChangedSince(int32_t mark, std::vector<DrawObj*>& objects) {
    PcbNetMgr* mgr = BoardNetMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (SetObj* member = mgr->First(); member != nullptr; member = mgr->Next()) {
        auto* net = dynamic_cast<Net*>(member);
        // A net's stamp stands for its objects, so an older one rules out the whole net without
        // reading them. This holds only while whoever stamps an object also stamps its net, as
        // Stamp does.
        if (net == nullptr || net->changeStamp < mark) {
            continue;
        }
        for (DrawObj* object = net->FirstObject(); object != nullptr; object = net->NextObject()) {
            if (mgr->GetChangeStamp(object->GetSerial()) >= mark) {
                objects.push_back(object);
            }
        }
    }
}

void Stamp(const std::vector<DrawObj*>& objects) {
    PcbNetMgr* mgr = BoardNetMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // One generation is read for the whole list, so the objects and their nets carry equal stamps
    // and a later collection finds them together.
    const int32_t stamp = mgr->GetBatchGeneration();
    for (DrawObj* object : objects) {
        mgr->SetChangeStamp(object->GetSerial(), stamp);
        Net* net = NetOf(*object);
        // Every object stamped is expected to have a net. CollectChangedSince reaches objects
        // through their nets, so a stamp on an object without one would not be found there.
        ZASSERT(net != nullptr);
        if (net != nullptr) {
            net->changeStamp = stamp;
        }
    }
}

// The objects passed in only name the nets to search. What gets stamped is whatever those nets
// hold that was added after the mark and is still on the board, whether listed or not. The mark is
// exclusive here, unlike in CollectChangedSince.
void StampAddedSince(const std::vector<DrawObj*>& objects, int32_t mark) {
    std::vector<Net*> nets;
    for (const DrawObj* object : objects) {
        Net* net = object != nullptr ? NetOf(*object) : nullptr;
        // Each net is kept once; a net listed twice would be walked twice and its new objects
        // gathered twice.
        if (net != nullptr && std::find(nets.begin(), nets.end(), net) == nets.end()) {
            nets.push_back(net);
        }
    }
    std::vector<DrawObj*> added;
    for (Net* net : nets) {
        for (DrawObj* object = net->FirstObject(); object != nullptr; object = net->NextObject()) {
            if (!object->removedInBatch && object->addedInBatch > mark) {
                added.push_back(object);
            }
        }
    }
    if (!added.empty()) {
        Stamp(added);
    }
}

// Without a net manager the answer is 0, the same as for an object whose stamp is 0.
int32_t StampOf(const DrawObj& object) {
    PcbNetMgr* mgr = BoardNetMgr();
    return mgr != nullptr ? mgr->GetChangeStamp(object.GetSerial()) : 0;
}

// Tries the closest outline first and falls back to coarser ones, ending with the box snapped
// outward, which blocks more room but still covers the shape. False comes only for a shape that is
// neither octagon, rectangle nor polygon, and the output is then empty.
bool SnapToGridPolygon(const Shape& shape, std::unique_ptr<Shape>& polygon) {
    ZASSERT(polygon == nullptr);
    polygon.reset();
    const Ortho45Grid* grid = CurrentGrid();
    if (const auto* octagon = dynamic_cast<const Abstract45Octagon*>(&shape)) {
        // At 90 degrees an octagon's cuts would lead what follows the outline off the two
        // directions: it takes the orthogonal outline below instead.
        const PcbConfigMgr* config = GetPcbConfigMgr();
        const bool orthogonal = config != nullptr && config->routeMode == 2;
        auto fitted = std::make_unique<Abstract45Octagon>();
        bool exact = false;
        // The fitted octagon is handed over only when the fit succeeds; otherwise it is dropped
        // and the octagon is tried as a general polygon.
        if (!orthogonal && grid != nullptr && FitOctagonToGrid(grid, *octagon, *fitted, exact)) {
            polygon = std::move(fitted);
            return true;
        }
        AbstractPolygon outline;
        if (ShapeToPolygon(*octagon, outline) &&
            GridPolygonEnclosing(grid, outline, ShapeBox(*octagon), polygon)) {
            return true;
        }
        SnapBoxOutward(grid, ShapeBox(*octagon), polygon);
        return true;
    }
    if (dynamic_cast<const AbstractRectangle*>(&shape) != nullptr) {
        SnapBoxOutward(grid, ShapeBox(shape), polygon);
        return true;
    }
    if (const auto* general = dynamic_cast<const AbstractPolygon*>(&shape)) {
        AppRect box = general->GetBounds();
        if (GridPolygonEnclosing(grid, *general, box, polygon)) {
            return true;
        }
        // The sides are put in order first, since SnapBoxOutward takes left and bottom as the low
        // corner.
        box.Normalize();
        SnapBoxOutward(grid, box, polygon);
        return true;
    }
    ZASSERT_FAILED();
    return false;
}

// Grows the obstacle so that the line can be treated as its bare centre line: a centre line
// running along the outline keeps the clearance. True means both outputs are set; on false both
// are empty.
bool InflateAgainst(const DrawObj& obstacle, const Line& line, int32_t width, const Shape*& grown,
                    std::unique_ptr<Shape>& polygon) {
    ZASSERT(grown == nullptr && polygon == nullptr);
    grown = nullptr;
    polygon.reset();
    // An obstacle on the multi-layer or the board layer counts for a line on whichever layer; one
    // on another layer than the line's is not in its way.
    const int32_t layer = obstacle.GetLayer();
    if (layer != PcbLayerMgr::kMultiLayer && layer != PcbLayerMgr::kBoard &&
        layer != line.GetLayer()) {
        return false;
    }
    // Half the line's width is added to the clearance because the outline is for its centre. With
    // a clearance of 8 and a width of 10 the obstacle grows by 13; a width of 11 gives 13 as well,
    // as the division drops the half.
    const int32_t amount = ViolationUtils::Clearance(line, obstacle, 0) + width / 2;
    grown = ViolationUtils::GrownShape(obstacle, line.GetLayer(), amount);
    if (grown != nullptr && SnapToGridPolygon(*grown, polygon) && polygon != nullptr) {
        return true;
    }
    grown = nullptr;
    polygon.reset();
    return false;
}

// Adds the shapes one at a time to a running union. On false the polygon may hold the union of the
// shapes before the one that failed, so it is to be used only on true.
bool UniteOutlines(const std::vector<const Shape*>& shapes, AppPoly& polygon, bool cleanUp) {
    polygon.Clear();
    if (shapes.empty()) {
        return false;
    }
    for (const Shape* shape : shapes) {
        AbstractPolygon piece;
        if (const auto* general = dynamic_cast<const AbstractPolygon*>(shape)) {
            piece = AbstractPolygon(*general);
        } else if (shape == nullptr || !ShapeToPolygon(*shape, piece)) {
            return false;
        }
        // The first outline starts the union, as there is nothing yet to unite it with.
        if (polygon.GetCount() == 0) {
            polygon = piece;
        } else if (!PolygonUnion(polygon, piece, polygon)) {
            return false;
        }
    }
    if (cleanUp) {
        // The turns looked for below are right turns, which are inward notches only when the
        // outline runs counter-clockwise.
        polygon.MakeCounterClockwise();
        const Ortho45Grid* grid = CurrentGrid();
        for (int32_t i = 0; grid != nullptr && i < polygon.GetCount(); ++i) {
            // Read again in each round, because a notch filled below adds a vertex.
            const int32_t n = polygon.GetCount();
            const AppPoint previous = polygon[(i + n - 1) % n];
            const AppPoint vertex = polygon[i];
            const AppPoint next = polygon[(i + 1) % n];
            if (grid->IsOnGrid(vertex)) {
                continue;
            }
            const Ortho45Line arriving(previous, vertex);
            const Ortho45Line leaving(vertex, next);
            const int32_t in = arriving.GetDirection();
            const int32_t out = leaving.GetDirection();
            // Two diagonals meeting in a right turn: up-left then up-right, and its three
            // rotations. Such a notch can arise where two slanted outlines cross, at a point
            // between grid points.
            const bool quarterTurn = (in == 3 && out == 1) || (in == 5 && out == 3) ||
                                     (in == 7 && out == 5) || (in == 1 && out == 7);
            if (!quarterTurn) {
                continue;
            }
            // Back along the arriving edge and on along the leaving one, onto grid points.
            const AppPoint back = SnapAlongDiagonal(*grid, vertex, OppositeDirection(in));
            // Together with the point before, this replaces the tip of the notch by a straight
            // edge. With a grid of 10 and a tip at (15, 15), arriving up-left and leaving
            // up-right, back is (20, 10) and on is (20, 20): the edge along x = 20 fills the
            // notch, so the outline grows rather than cutting into an obstacle.
            const AppPoint on = SnapAlongDiagonal(*grid, vertex, out);
            const Ortho45Line arrivingLine(in, previous);
            const Ortho45Line leavingLine(out, vertex);
            if (arrivingLine.SideOf(back) == 2 && leavingLine.SideOf(on) == 2 &&
                grid->IsOnGrid(back) && grid->IsOnGrid(on) && (back.x == on.x || back.y == on.y)) {
                // The tip becomes the first point and the second is inserted after it, in the
                // outline's running order. The extra step of the index passes over the inserted
                // point. Where the conditions fail, the vertex stays off the grid.
                polygon.SetVertex(back, i);
                polygon.InsertAt(on, i + 1);
                ++i;
            }
        }
    }
    // Done with or without the clean-up, since the union can leave repeated or collinear points;
    // it also renews the polygon's bounds.
    RemoveRedundantVertices(polygon);
    return true;
}

void RemoveRedundantVertices(AppPoly& polygon) {
    int32_t i = 0;
    // Stops at three vertices, the fewest that still make a polygon.
    while (polygon.GetCount() >= 4 && i < polygon.GetCount()) {
        const int32_t n = polygon.GetCount();
        const AppPoint& previous = polygon[(i + n - 1) % n];
        const AppPoint& vertex = polygon[i];
        const AppPoint& next = polygon[(i + 1) % n];
        // On the segment: collinear (64-bit cross product) and between its ends.
        const int64_t cross = int64_t{vertex.x - previous.x} * (int64_t{next.y} - previous.y) -
                              int64_t{vertex.y - previous.y} * (int64_t{next.x} - previous.x);
        // Collinear alone is not enough. In (0, 0), (5, 0), (10, 0) the middle point lies between
        // its neighbours and goes; in (0, 0), (10, 0), (5, 0) it is the tip of a spike, and
        // removing it would change the outline's extent.
        const bool between = std::min(previous.x, next.x) <= vertex.x &&
                             vertex.x <= std::max(previous.x, next.x) &&
                             std::min(previous.y, next.y) <= vertex.y &&
                             vertex.y <= std::max(previous.y, next.y);
        if (vertex == previous || vertex == next || (cross == 0 && between)) {
            // The index stays, as the next vertex has moved into this place. The references above
            // must not be used after the removal.
            polygon.RemoveAt(i);
        } else {
            ++i;
        }
    }
    polygon.UpdateBounds();
}

// Reads the line's connectivity links and keeps those that meet its growing end exactly. The two
// lists run in parallel, pads and vias first. True with empty lists means a loose end; false comes
// only for a null line or an end code of 0.
bool ConnectedAtEnd(Line* line, int32_t endCode, bool backward, std::vector<DrawObj*>& objects,
                    std::vector<int32_t>& codes) {
    objects.clear();
    codes.clear();
    if (line == nullptr || endCode == 0) {
        return false;
    }
    const AppPoint point = EndPointFor(*line, endCode, backward);
    const int32_t links = LinkCount(line);
    for (int32_t i = 0; i < links; ++i) {
        DrawObj* other = LinkAt(line, i);
        if (other == nullptr || other == line ||
            (other->GetLayer() != 0 && other->GetLayer() != line->GetLayer())) {
            continue;
        }
        if (IsPadOrVia(other)) {
            // Only a pad or via centred exactly on the point counts; one the line merely reaches
            // into is left out.
            if (static_cast<PadVia*>(other)->location == point) {
                objects.insert(objects.begin(), other);
                codes.insert(codes.begin(), kChainPadVia);
            }
            continue;
        }
        if (other->GetKind() != ObjKind::kLine && other->GetKind() != ObjKind::kArc) {
            continue;
        }
        AppPoint start;
        AppPoint end;
        if (!GetTraceEnds(other, start, end)) {
            continue;
        }
        // The code tells whether the neighbour runs along the chain. Growing backward from the
        // start (0, 0) of a forward line, a neighbour from (0, 10) to (0, 0) leads into it and is
        // forward, while one from (0, 0) to (0, 10) is backward.
        if (start == point) {
            objects.push_back(other);
            codes.push_back(backward ? kChainBackward : kChainForward);
        } else if (end == point) {
            objects.push_back(other);
            codes.push_back(backward ? kChainForward : kChainBackward);
        }
    }
    return true;
}

// Orders loose trace objects into one connected run by growing from a line in both directions. The
// outputs must come in empty. The chain may hold more than was asked for, and on false it may be
// partly filled.
bool ExtractChain(const std::vector<DrawObj*>& objects, std::vector<DrawObj*>& chain,
                  std::vector<int32_t>& codes) {
    ZASSERT(chain.empty() && codes.empty());
    chain.clear();
    codes.clear();
    if (objects.empty()) {
        return true;
    }
    if (objects.size() == 1) {
        DrawObj* only = objects[0];
        if (!IsPadOrVia(only) && !IsLine(only)) {
            return false;
        }
        chain.push_back(only);
        codes.push_back(IsPadOrVia(only) ? kChainPadVia : kChainForward);
        return true;
    }
    // The objects must share one connection group; group 0 stands for none and is refused.
    const int32_t group = objects[0]->UpdateNetConnections();
    DrawObj* firstLine = nullptr;
    for (DrawObj* object : objects) {
        if (group == 0 || (!IsPadOrVia(object) && !IsLine(object)) ||
            object->UpdateNetConnections() != group) {
            return false;
        }
        if (firstLine == nullptr && IsLine(object)) {
            firstLine = object;
        }
    }
    // Growth needs a line to start from, so several pads or vias without a line make no chain.
    if (firstLine == nullptr) {
        return false;
    }
    chain.push_back(firstLine);
    codes.push_back(kChainForward);
    std::vector<DrawObj*> taken;
    std::vector<int32_t> takenCodes;
    while (GrowStep(chain.back(), codes.back(), false, chain, objects, taken, takenCodes)) {
        chain.insert(chain.end(), taken.begin(), taken.end());
        codes.insert(codes.end(), takenCodes.begin(), takenCodes.end());
        // A pad or via reached without a line beyond it ends the chain on this side.
        if (!IsLine(chain.back())) {
            break;
        }
    }
    while (GrowStep(chain.front(), codes.front(), true, chain, objects, taken, takenCodes)) {
        // The nearest object goes next to the chain, the one beyond it in front of that.
        for (size_t i = 0; i < taken.size(); ++i) {
            chain.insert(chain.begin(), taken[i]);
            codes.insert(codes.begin(), takenCodes[i]);
        }
        if (!IsLine(chain.front())) {
            break;
        }
    }
    // The chain follows the order of the input's first and last objects. For input C, A and a
    // grown chain A, B, C the positions are 2 and 0, so it is turned into C, B, A.
    const int32_t firstAt = IndexOf(chain, objects.front());
    const int32_t lastAt = IndexOf(chain, objects.back());
    if (firstAt >= 0 && lastAt >= 0 && firstAt > lastAt) {
        std::reverse(chain.begin(), chain.end());
        std::reverse(codes.begin(), codes.end());
        // Walked the other way, a forward line becomes a backward one; without this swap
        // EndPointFor would pick the wrong ends.
        std::transform(codes.begin(), codes.end(), codes.begin(), SwappedCode);
    }
    // Succeeds only when each object asked for was reached; a branch or gap between them leaves
    // some out.
    return std::all_of(objects.begin(), objects.end(),
                       [&](const DrawObj* object) { return InList(chain, object); });
}

void ChainFlags(const std::vector<DrawObj*>& chain, bool& firstBlocked, bool& middleBlocked,
                bool& lastBlocked) {
    firstBlocked = middleBlocked = lastBlocked = false;
    if (chain.empty()) {
        return;
    }
    // Pads, vias, arcs and fixed lines all count as blocked.
    auto isFree = [](const DrawObj* object) { return IsLine(object) && !object->IsFixed(); };
    firstBlocked = !isFree(chain.front());
    lastBlocked = !isFree(chain.back());
    // A free line, later a blocked object, later again a free line.
    bool seenFree = false;
    // Blocked objects at the ends do not count as the middle: via, line, line sets only the first
    // flag, and line, via, line only the middle one. A chain with no free line sets the first and
    // last flags.
    bool blockedAfterFree = false;
    for (const DrawObj* object : chain) {
        if (isFree(object)) {
            if (blockedAfterFree) {
                middleBlocked = true;
                return;
            }
            seenFree = true;
        } else if (seenFree) {
            blockedAfterFree = true;
        }
    }
}

// The caller owns the line returned. The net and layer given are used only for a new line; a copy
// of the chain's first line is handed back without applying them.
Line* TemplateLine(int32_t net, int16_t layer, const std::vector<DrawObj*>& chain) {
    for (const DrawObj* object : chain) {
        if (IsLine(object)) {
            if (auto* copy = dynamic_cast<Line*>(object->Clone())) {
                return copy;
            }
            break;
        }
    }
    auto* line = new Line(1, 0);
    line->SetLayer(layer);
    line->SetNetIndex(net);
    return line;
}

// The widest line decides, so a clearance worked out from this width also suits the narrower ones.
int32_t ChainWidth(const std::vector<DrawObj*>& chain) {
    int32_t widest = 0;
    bool anyLine = false;
    for (const DrawObj* object : chain) {
        if (IsLine(object)) {
            anyLine = true;
            widest = std::max(widest, static_cast<const Line*>(object)->GetWidth());
        }
    }
    // A flag rather than a test of the width, so that a chain of zero-width lines is not taken for
    // one without lines, which gets the current line width.
    if (anyLine) {
        return widest;
    }
    if (TheEnvironment == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return TheEnvironment->GetCurrentLineWidth();
}

// The first position when the object is listed more than once, and -1 when it is absent;
// ExtractChain tests for that before comparing positions.
int32_t IndexOf(const std::vector<DrawObj*>& list, const DrawObj* object) {
    const auto found = std::find(list.begin(), list.end(), object);
    return found != list.end() ? static_cast<int32_t>(found - list.begin()) : -1;
}

}  // namespace PushUtils
