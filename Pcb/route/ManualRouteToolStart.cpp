// Where a route starts on the picked object, the ordered chain of the route's own objects and
// its head, and the net's connection lines that lead on from the head.
#define ZASSERT_SOURCE "Pcb/ManualRouteTool"
#include <strings.h>

#include <cstdlib>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbLib3.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/route/ManualRouteTool.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/nets/MinSpanTree.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GeometricUtils.h"

namespace {

// The route's walks use the net builder's visit mark and clear it behind them.
constexpr int32_t kStartVisitMark = NetConnectivityGraph::kVisited;
// The configuration's integer setting that limits the nets whose connections are recomputed.
constexpr int32_t kRecomputeNodeLimit = 3;

// Accepts null, so callers can test a link or target directly; a true result is what permits the
// casts to PadVia further down.
bool StartIsPadOrVia(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kPad || object->GetKind() == ObjKind::kVia);
}

bool StartIsTrace(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kLine || object->GetKind() == ObjKind::kArc);
}

// Gives layer 0 when there is no current design or its layer manager is of another type.
int32_t StartCurrentLayer() {
    const auto* layers =
        CurrentDesign != nullptr ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr) : nullptr;
    return layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
}

int32_t StartCurrentWidth() {
    return TheEnvironment != nullptr ? TheEnvironment->GetCurrentLineWidth() : 0;
}

// The arc's two ends in the order its reversal flag gives.
void ArcEndsInOrder(const MorvelArc& arc, AppPoint& first, AppPoint& second) {
    // The stored geometry runs one way round, so the direction of travel lives in the end order: 0
    // reads startPoint then endPoint, another value reads them swapped.
    const AppArc& a = arc.GetAppArc();
    first = arc.GetEndOrder() == 0 ? a.startPoint : a.endPoint;
    second = arc.GetEndOrder() == 0 ? a.endPoint : a.startPoint;
}

// Where the object hands the chain on: a line's end, an arc's second end, a pad's location.
bool ExitPoint(const DrawObj* object, AppPoint& point) {
    // When false is returned, point keeps whatever the caller had in it; OrientAfter therefore
    // tests the result before comparing.
    if (object == nullptr) {
        return false;
    }
    switch (object->GetKind()) {
        case ObjKind::kLine:
            point = static_cast<const Line*>(object)->EndPoint();
            return true;
        case ObjKind::kArc: {
            AppPoint first;
            ArcEndsInOrder(*static_cast<const MorvelArc*>(object), first, point);
            return true;
        }
        case ObjKind::kPad:
        case ObjKind::kVia:
            point = static_cast<const PadVia*>(object)->location;
            return true;
        default:
            return false;
    }
}

void ReverseLine(Line& line) {
    // Both ends are copied before SetEnds overwrites them. The line is changed directly;
    // RebuildChain goes through RouteToolUtils where the turn must be undoable.
    const AppPoint s = line.StartPoint();
    const AppPoint e = line.EndPoint();
    line.SetEnds(e.x, e.y, s.x, s.y, 0);
}

// Turns the line or arc so that it runs on from its predecessor: its first end on the point
// where the two meet.
void OrientAfter(const DrawObj* previous, DrawObj* object) {
    // Pads, vias and areas have no direction, so they stay as they are.
    if (!StartIsTrace(object)) {
        return;
    }
    AppPoint s;
    AppPoint e;
    if (object->GetKind() == ObjKind::kLine) {
        auto* line = static_cast<Line*>(object);
        s = line->StartPoint();
        e = line->EndPoint();
    } else {
        ArcEndsInOrder(*static_cast<MorvelArc*>(object), s, e);
    }
    AppPoint exit;
    bool reverse = false;
    // Example: the predecessor leaves at (100, 0) and the object runs from (200, 0) to (100, 0).
    // The exit equals its end and not its start, so it is reversed. An object whose two ends
    // coincide is left alone.
    if (ExitPoint(previous, exit) && (exit == s || exit == e)) {
        reverse = exit == e && exit != s;
    } else if (previous != nullptr && StartIsTrace(previous)) {
        // The predecessor may itself still run the other way: meet at whichever end they share.
        AppPoint ps;
        AppPoint pe;
        if (previous->GetKind() == ObjKind::kLine) {
            ps = static_cast<const Line*>(previous)->StartPoint();
            pe = static_cast<const Line*>(previous)->EndPoint();
        } else {
            ArcEndsInOrder(*static_cast<const MorvelArc*>(previous), ps, pe);
        }
        // Turns the object when its end alone is shared. If both ends meet the predecessor, the
        // present direction is kept, since neither is the better one.
        reverse = (e == ps || e == pe) && !(s == ps || s == pe);
    }
    if (!reverse) {
        return;
    }
    if (object->GetKind() == ObjKind::kLine) {
        ReverseLine(*static_cast<Line*>(object));
    } else {
        // An arc is turned by its flag; swapping its points instead would describe the
        // complementary arc.
        auto* arc = static_cast<MorvelArc*>(object);
        arc->SetEndOrder(arc->GetEndOrder() == 0 ? 1 : 0);
    }
}

// Compares by identity. RebuildChain relies on this to stop when the route's links lead back to an
// object it has already taken.
bool InChain(const std::vector<DrawObj*>& chain, const DrawObj* object) {
    for (const DrawObj* member : chain) {
        if (member == object) {
            return true;
        }
    }
    return false;
}

// A yes of a net attribute: the texts of strings 2047 and 2168, or "1", in any case.
bool IsYesText(const std::string& text) {
    return strcasecmp(text.c_str(), LoadResString(2047).c_str()) == 0 ||
           strcasecmp(text.c_str(), LoadResString(2168).c_str()) == 0 || text == "1";
}

// Marks every object connected to the start; connection lines are crossed only when asked.
void MarkConnected(DrawObj* start, std::vector<DrawObj*>& marked, bool acrossConnections) {
    // An object that an earlier call has marked adds nothing, so one list can collect several
    // islands in turn.
    if (start == nullptr || start->GetMark(kStartVisitMark)) {
        return;
    }
    start->SetMark(kStartVisitMark, true);
    marked.push_back(start);
    // The list doubles as the work queue: entries appended in the loop are visited later in the
    // same loop. It is indexed because push_back may move the storage, and it begins at the new
    // entry so that earlier islands are not walked again.
    for (size_t next = marked.size() - 1; next < marked.size(); ++next) {
        DrawObj* object = marked[next];
        const int32_t links = LinkCount(object);
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(object, i);
            if (other != nullptr && !other->GetMark(kStartVisitMark) &&
                (acrossConnections || other->GetKind() != ObjKind::kFromTo)) {
                // Marked when queued, not when visited, so an object reachable over two links
                // enters the list once.
                other->SetMark(kStartVisitMark, true);
                marked.push_back(other);
            }
        }
    }
}

// The tree's points of one object: pads and vias by location, traces by their free ends,
// polygons and pour islands by their outline; connection lines have none.
void AddTreePoints(MinSpanTree& tree, DrawObj* object, int32_t group) {
    switch (object->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia:
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly:
            tree.AddObjectPoints(object, group);
            return;
        case ObjKind::kCopperPourIsland: {
            const AppPoly& outline = static_cast<const VPolyObj*>(object)->GetPolygonRef();
            const int32_t count = outline.GetCount();
            // Thins out long outlines. Up to 10 vertices are taken one by one; 24 vertices give
            // step 2 and 12 points, 95 give step 10 and 10 points. An empty outline adds nothing.
            const int32_t step = count <= 10 ? 1 : (count + 5) / 10;
            for (int32_t v = 0; v < count; v += step) {
                tree.AddPoint(outline[v], group);
            }
            return;
        }
        default:
            return;
    }
}

// The graph's links of members that joined lately, before a walk reads them.
void LinkPending(PcbNet& net) {
    if (PcbNetConnectivityGraph* graph = net.GetPcbGraph()) {
        graph->LinkDeferred();
    }
}

// Has to follow each walk. A mark left behind would make the next MarkConnected return at once and
// treat the object as already joined.
void ClearMarks(std::vector<DrawObj*>& marked) {
    for (DrawObj* object : marked) {
        object->SetMark(kStartVisitMark, false);
    }
    marked.clear();
}

// The members of the tree for one net object: a copper pour by its islands.
template <typename Visit>
void ForEachTreeMember(DrawObj* object, Visit visit) {
    // The pour itself is not visited, just its islands, because separate islands can belong to
    // separate parts of the net. A pour without an image contributes nothing.
    if (object->GetKind() == ObjKind::kCopperPour) {
        const CopperPourImage* image = static_cast<CopperPour*>(object)->GetImage();
        if (image != nullptr) {
            for (CopperPourIsland* island : image->GetIslands()) {
                visit(island);
            }
        }
        return;
    }
    visit(object);
}

// The net's members as a list, so that deleting connection lines does not upset the walk.
std::vector<DrawObj*> NetMembers(Net& net) {
    std::vector<DrawObj*> members;
    for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
        members.push_back(m);
    }
    return members;
}

// The island tree: every island of the net its own group, the excluded object left out; the
// net's own connection adding joins them. The walk crosses connection lines, so that a line
// the head tree just laid joins the islands at its ends.
void ConnectIslands(PcbNet& net, const DrawObj* excluded) {
    // Comes before the walk: an object whose links are still deferred would look like an island of
    // its own.
    LinkPending(net);
    MinSpanTree tree(&net);
    // The sum is formed in 64 bits, so the doubling cannot overflow a 32-bit count.
    tree.Reserve(2 * (int64_t{net.GetNodeCount()} + net.GetObjectCount()));
    std::vector<DrawObj*> marked;
    int32_t island = 0;
    for (DrawObj* member : NetMembers(net)) {
        // Connection lines do not open an island themselves, but the walk below crosses them, so
        // two pieces of copper joined by such a line share one number.
        if (member->GetKind() == ObjKind::kFromTo) {
            continue;
        }
        ForEachTreeMember(member, [&](DrawObj* object) {
            if (object->GetMark(kStartVisitMark)) {
                return;
            }
            ++island;
            // Remembers where this island begins in the shared list; entries from here on were
            // reached from the present object.
            const size_t first = marked.size();
            MarkConnected(object, marked, true);
            for (size_t i = first; i < marked.size(); ++i) {
                // The excluded object still ties its island together during the walk but offers no
                // points to the tree.
                if (marked[i] != excluded) {
                    AddTreePoints(tree, marked[i], island);
                }
            }
        });
    }
    ClearMarks(marked);
    // With a single island, or fewer than two points, there is nothing to join.
    if (island > 1 && tree.Count() > 1) {
        tree.Compute(0, island, true, nullptr);
    }
}

}  // namespace

// Returns the object the route starts on, or null. For a picked connection line that is the copper
// at its nearer end, and the line itself goes out through connectionOut; for other picks
// connectionOut stays null.
DrawObj* ManualRouteTool::ResolveStart(const AppPoint& point, DrawObj* picked,
                                       AppPoint& startPointOut, PcbFromTo*& connectionOut) {
    connectionOut = nullptr;
    if (picked == nullptr) {
        return nullptr;
    }
    if (picked->GetKind() == ObjKind::kFromTo) {
        auto* connection = static_cast<PcbFromTo*>(picked);
        connectionOut = connection;
        // Must run before the search: it sets startPointOut to the nearer end, and the links are
        // tested against that point.
        AdoptConnection(point, connection, startPointOut);
        DrawObj* fallback = nullptr;
        const int32_t links = LinkCount(connection);
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(connection, i);
            if (other == nullptr || other->GetKind() == ObjKind::kFromTo ||
                !PcbNet::HasConnectionPointAt(other, startPointOut, other->GetLayer())) {
                continue;
            }
            // A pad or via at the end wins at once, even after a trace was met; the first other
            // object is kept in case none turns up. With links trace, then pad, the pad is
            // returned.
            if (StartIsPadOrVia(other)) {
                return other;
            }
            if (fallback == nullptr) {
                fallback = other;
            }
        }
        ZASSERT(fallback != nullptr);
        return fallback;
    }
    startPointOut = NearestPointOf(picked, point);
    // The route starts on the part of the pour under the point as picked, not under the snapped
    // start point. Without an image there is no part, and null is returned although startPointOut
    // has been set.
    if (picked->GetKind() == ObjKind::kCopperPour) {
        const auto* pour = static_cast<CopperPour*>(picked);
        return pour->GetImage() != nullptr ? pour->FindPartIn(point) : nullptr;
    }
    return picked;
}

void ManualRouteTool::AdoptConnection(const AppPoint& point, PcbFromTo* connection,
                                      AppPoint& nearerEnd) {
    if (connection == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppPoint s = connection->StartPoint();
    const AppPoint e = connection->EndPoint();
    // Example: ends (0, 0) and (100, 0) with the point at (80, 0) give distances 80 and 20, so the
    // line is turned and nearerEnd becomes (100, 0). At equal distances the direction stays.
    if (PointDistance(point, e) < PointDistance(point, s)) {
        // The connection is made to start where the route does.
        connection->SetEnds(e.x, e.y, s.x, s.y, 0);
        nearerEnd = e;
    } else {
        nearerEnd = s;
    }
    // GetHeadConnection accepts lines stamped at or after startStamp, so this stamp is what lets
    // it find a line that was there before the route.
    connection->addedInBatch = startStamp;
}

// Replaces a line or arc by two parts that meet at the point. Both outputs null means that no cut
// was made and the object is still on the board; otherwise both are set.
void ManualRouteTool::SplitAt(DrawObj* object, const AppPoint& point, DrawObj*& firstPart,
                              DrawObj*& secondPart) {
    firstPart = nullptr;
    secondPart = nullptr;
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (object->GetKind() == ObjKind::kLine) {
        std::unique_ptr<Line> first;
        std::unique_ptr<Line> second;
        // Both outputs are still null here, which reports that the line stays whole.
        if (!SplitLineAt(object, point, first, second)) {
            return;
        }
        firstPart = first.release();
        secondPart = second.release();
    } else if (object->GetKind() == ObjKind::kArc) {
        const auto* arc = static_cast<const MorvelArc*>(object);
        const AppArc& whole = arc->GetAppArc();
        // The cut lies on the circle at the point's angle seen from the centre.
        const AppArc at(whole.centre, whole.GetRadius(), AngleTenths(whole.centre, point),
                        AngleTenths(whole.centre, point));
        // A cut at either end would leave a part without length, so the arc stays whole.
        if (at.startPoint == whole.startPoint || at.startPoint == whole.endPoint) {
            return;
        }
        // Both parts are clones that then receive their own stretch of the same circle, start to
        // cut and cut to end. Each runs in the direction of the stored geometry, hence end order
        // 0.
        auto* first = static_cast<MorvelArc*>(arc->Clone());
        auto* second = static_cast<MorvelArc*>(arc->Clone());
        first->SetAppArc(AppArc(whole.centre, whole.startPoint, at.startPoint));
        second->SetAppArc(AppArc(whole.centre, at.startPoint, whole.endPoint));
        first->SetEndOrder(0);
        second->SetEndOrder(0);
        firstPart = first;
        secondPart = second;
    } else {
        ZASSERT_FAILED();
        return;
    }
    // The cut object leaves the board; both parts take its net and fixed state.
    const int32_t netIndex = object->GetNetIndex();
    const uint8_t fixedState = object->GetFixed() != DrawObj::kNotFixed ? DrawObj::kFixed
                                                                          : DrawObj::kNotFixed;
    object->SetHighlightColor(0);
    RouteToolUtils::DeleteObject(object);
    for (DrawObj* part : {firstPart, secondPart}) {
        // Layer, net, fixed state and bounds are complete before AddObject, so the part joins the
        // board in its final state.
        part->SetLayer(object->GetLayer());
        part->SetNetIndex(netIndex);
        part->SetFixed(fixedState);
        part->UpdateBounds();
        RouteToolUtils::AddObject(part);
    }
    // The parts must touch, and the given point must be a connection point of both. A point that
    // is not on the cut object fails these checks.
    ZASSERT(PcbNet::ObjectsTouch(firstPart, secondPart));
    ZASSERT(PcbNet::HasConnectionPointAt(firstPart, point, 0) &&
            PcbNet::HasConnectionPointAt(secondPart, point, 0));
    // The first part is made to end where the route starts.
    if (firstPart->GetKind() == ObjKind::kLine) {
        auto* line = static_cast<Line*>(firstPart);
        // Just the first part is turned, since it serves as the piece leading up to the route;
        // RebuildChain expects a starting line to end at startPoint.
        if (line->StartPoint() == point) {
            ReverseLine(*line);
        }
    } else {
        auto* arc = static_cast<MorvelArc*>(firstPart);
        if (arc->PathStart() == point) {
            arc->SetEndOrder(arc->GetEndOrder() == 0 ? 1 : 0);
        }
    }
}

// Lays a short line from a start point with an odd coordinate to the neighbouring even point, then
// moves startPoint there. At least one coordinate must be odd.
void ManualRouteTool::AddStartStub() {
    const AppPoint from = startPoint;
    AppPoint to = startPoint;
    // Odd values go up by one: (101, 200) becomes (102, 200), and -3 becomes -2. Even values stay.
    if ((to.x & 1) != 0) {
        to.x += 1;
    }
    if ((to.y & 1) != 0) {
        to.y += 1;
    }
    if (to == from) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t layer = StartCurrentLayer();
    int32_t width = StartCurrentWidth();
    if (StartIsPadOrVia(startObject)) {
        const auto* pad = static_cast<const PadVia*>(startObject);
        // On a pad the stub is as wide as the smaller side, capped by the preferred width, or by
        // the current width if no such rule is set. A 60 by 40 shape with preferred 25 gives 25,
        // with preferred 50 it gives 40.
        const int32_t preferred = NetWidthRule(kRulePreferredWidth);
        const int32_t cap = preferred > 0 ? preferred : StartCurrentWidth();
        width = std::min(pad->GetShapeWidth(layer), pad->GetShapeHeight(layer));
        width = std::min(width, cap);
    } else if (startObject != nullptr && startObject->GetKind() == ObjKind::kLine) {
        width = static_cast<const Line*>(startObject)->GetWidth();
    } else if (startObject != nullptr && startObject->GetKind() == ObjKind::kArc) {
        width = static_cast<const MorvelArc*>(startObject)->GetWidth();
    }
    Line* stub = Line::LineFromPoints(from, to, width, Line::kPenContinuous);
    stub->SetLayer(static_cast<int16_t>(layer));
    stub->SetNetIndex(net != nullptr ? net->GetIndex() : 0);
    stub->UpdateBounds();
    // The start moves to the far end of the stub, so the next segment begins on even coordinates.
    startPoint = to;
    RouteToolUtils::AddObject(stub);
}

// Rebuilds the ordered list from the links on the board, starting at startObject, and then turns
// its members to run head to tail. It has to be called after steps are laid, undone or glossed,
// since the stored pointers may then name objects that have been replaced. The flag asks for the
// fixed state of the route's objects to be set as well.
void ManualRouteTool::RebuildChain(bool fix) {
    chain.clear();
    if (startObject == nullptr) {
        return;
    }
    chain.push_back(startObject);
    const PcbConfigMgr* config = GetPcbConfigMgr();
    for (;;) {
        DrawObj* last = chain.back();
        DrawObj* next = nullptr;
        const int32_t links = LinkCount(last);
        for (int32_t i = 0; i < links && next == nullptr; ++i) {
            DrawObj* other = LinkAt(last, i);
            // The stamp keeps older copper of the net out, connection lines are passed over, and
            // InChain ends the walk at a loop. The first link that fits is followed, so a branch
            // does not split the chain.
            if (other != nullptr && other->GetKind() != ObjKind::kFromTo &&
                other->addedInBatch >= startStamp && !InChain(chain, other)) {
                next = other;
            }
        }
        if (next == nullptr) {
            break;
        }
        // Applied to the objects found on the walk; the start object keeps its own state.
        if (fix) {
            next->SetFixed(config != nullptr && config->fixNewRoutes ? DrawObj::kFixed
                                                                      : DrawObj::kNotFixed);
        }
        chain.push_back(next);
    }
    if (chain.size() == 1) {
        if (startObject->GetKind() == ObjKind::kLine) {
            auto* line = static_cast<Line*>(startObject);
            // With no route object yet, the starting line itself must end at startPoint, since the
            // next segment continues from there.
            if (line->StartPoint() == startPoint) {
                // The line is the board's: turned with undo, so that a cancel or an undo of
                // the route turns it back. Outside a step it takes a group of the route's own.
                PcbDesign* design = CurrentPcbDesign();
                PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
                // BeginBatch is called here just when no group is open; inside a step the turn
                // joins the group already running and is taken back with it.
                const bool ownGroup = nets != nullptr && !nets->GetUndoMgr().IsGroupOpen();
                if (ownGroup) {
                    RouteToolUtils::BeginBatch();
                    firstGroupEdited = 1;
                }
                RouteToolUtils::ReverseLine(line);
                if (ownGroup) {
                    RouteToolUtils::EndBatch();
                }
            }
            ZASSERT(line->EndPoint() == startPoint);
        }
        return;
    }
    // Goes front to back because each object is turned to fit its predecessor, which must already
    // have its final direction. The start object at index 0 is not turned.
    for (size_t i = 1; i < chain.size(); ++i) {
        OrientAfter(chain[i - 1], chain[i]);
    }
}

AppPoint ManualRouteTool::GetHeadPoint() const {
    // While the chain holds no more than the start object, the head is the chosen start point,
    // which may lie anywhere along that object.
    if (chain.size() < 2) {
        return startPoint;
    }
    const DrawObj* last = chain.back();
    switch (last->GetKind()) {
        case ObjKind::kLine:
            return static_cast<const Line*>(last)->EndPoint();
        case ObjKind::kPad:
        case ObjKind::kVia:
            return static_cast<const PadVia*>(last)->location;
        // The free end of an arc is found from what touches it, in three stages: a line of this
        // route at one end, then another linked object at one end, then the stored direction.
        case ObjKind::kArc: {
            const AppArc& arc = static_cast<const MorvelArc*>(last)->GetAppArc();
            const AppPoint ends[2] = {arc.startPoint, arc.endPoint};
            bool lineAt[2] = {false, false};
            bool touchedAt[2] = {false, false};
            const int32_t links = LinkCount(last);
            for (int32_t i = 0; i < links; ++i) {
                const DrawObj* other = LinkAt(last, i);
                if (other == nullptr || other->GetKind() == ObjKind::kFromTo) {
                    continue;
                }
                for (int32_t end = 0; end < 2; ++end) {
                    // Connection lines were skipped above and older lines are left out here,
                    // because the route's own line is the strongest sign of where the arc was
                    // entered.
                    if (other->GetKind() == ObjKind::kLine && other->addedInBatch >= startStamp) {
                        const auto* line = static_cast<const Line*>(other);
                        lineAt[end] = lineAt[end] || line->StartPoint() == ends[end] ||
                                      line->EndPoint() == ends[end];
                    }
                    touchedAt[end] = touchedAt[end] || PcbNet::HasConnectionPointAt(
                                                           other, ends[end], last->GetLayer());
                }
            }
            // Decides just when exactly one end is taken. If a route line meets ends[0] and none
            // meets ends[1], the head is ends[1]. With both or neither, the next test has to
            // decide.
            if (lineAt[0] != lineAt[1]) {
                return lineAt[0] ? ends[1] : ends[0];
            }
            if (touchedAt[0] != touchedAt[1]) {
                return touchedAt[0] ? ends[1] : ends[0];
            }
            AppPoint first;
            AppPoint second;
            // Neither test singled out an end, so the second end in path order is the head.
            ArcEndsInOrder(*static_cast<const MorvelArc*>(last), first, second);
            return second;
        }
        default:
            return startPoint;
    }
}

PcbFromTo* ManualRouteTool::GetHeadConnection() const {
    // Works before the chain has been built too, by looking at the links of the start object.
    const DrawObj* last = chain.empty() ? startObject : chain.back();
    if (last == nullptr) {
        return nullptr;
    }
    const int32_t links = LinkCount(last);
    for (int32_t i = 0; i < links; ++i) {
        DrawObj* other = LinkAt(last, i);
        // Older connection lines at the same object are ignored; AdoptConnection and
        // ReanchorConnection stamp the ones meant to be found.
        if (other != nullptr && other->GetKind() == ObjKind::kFromTo &&
            other->addedInBatch >= startStamp) {
            return static_cast<PcbFromTo*>(other);
        }
    }
    return nullptr;
}

bool ManualRouteTool::ShouldRecomputeConnections() const {
    if (net == nullptr) {
        return false;
    }
    const ConfigMgr* config = GetConfigMgr();
    const int32_t limit = config != nullptr ? config->GetInteger(kRecomputeNodeLimit) : 0;
    // With a limit of 100, a net of 100 nodes is recomputed and one of 101 is not. Without a
    // configuration the limit is 0, which refuses a net that has nodes.
    if (net->GetNodeCount() > limit) {
        return false;
    }
    const Attr* attr = net->GetAttrs().FindById(kAttrRecompute);
    // A net without the attribute counts as yes; once present, its text has to say so.
    return attr == nullptr || IsYesText(attr->GetValue());
}

// Replaces the net's connection lines in two passes: first a line from the head to the copper it
// has not reached, then lines between the islands still separate. The first pass reports its lines
// through AddConnectionToTool.
void ManualRouteTool::RecomputeConnections(DrawObj* headObject, const AppPoint& headPoint) {
    connectionsMade = 0;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The old lines go first, because the island walk crosses connection lines and would take
    // their ends as joined.
    for (DrawObj* member : NetMembers(*net)) {
        if (member->GetKind() == ObjKind::kFromTo) {
            RouteToolUtils::DeleteObject(member);
        }
    }
    // The head already sits on copper of the net, so it needs no line of its own and no object is
    // excluded.
    if (onTarget) {
        ConnectIslands(*net, nullptr);
        return;
    }
    // The head tree: the head point alone against the rest of the net not joined to it.
    MinSpanTree tree(net, &ManualRouteTool::AddConnectionToTool, this);
    tree.Reserve(2 * (int64_t{net->GetNodeCount()} + net->GetObjectCount()));
    tree.AddPoint(headPoint, 1);
    LinkPending(*net);
    std::vector<DrawObj*> marked;
    // Walks over copper alone. What the head already reaches is marked and so stays out of group
    // 2; otherwise the head could be connected back to its own route.
    MarkConnected(headObject, marked, false);
    bool rest = false;
    for (DrawObj* member : NetMembers(*net)) {
        if (member->GetKind() == ObjKind::kFromTo) {
            continue;
        }
        ForEachTreeMember(member, [&](DrawObj* object) {
            if (!object->GetMark(kStartVisitMark)) {
                AddTreePoints(tree, object, 2);
                // This can be set by an object that yields no points, which is why the point count
                // is tested as well.
                rest = true;
            }
        });
    }
    ClearMarks(marked);
    if (!rest || tree.Count() < 2) {
        return;
    }
    tree.Compute(0, 2, true, nullptr);
    // Has to follow the head tree: the line just laid then counts as a join, and its islands are
    // not connected twice. The head object offers no points, so that further lines do not end on
    // the route.
    ConnectIslands(*net, headObject);
}

// Makes the line start at the point by swapping its ends when it does not do so yet. The point is
// expected to be one of the two ends; it is not checked.
void ManualRouteTool::ReanchorConnection(const AppPoint& point, PcbFromTo* connection) {
    if (connection == nullptr) {
        return;
    }
    if (connection->StartPoint() != point) {
        const AppPoint s = connection->StartPoint();
        const AppPoint e = connection->EndPoint();
        connection->SetEnds(e.x, e.y, s.x, s.y, 0);
    }
    connection->addedInBatch = startStamp;
}

// Keeps the far end and brings the near one to the new head. A line still on the board is moved;
// one already removed is replaced by a copy.
void ManualRouteTool::MoveConnectionStart(PcbFromTo* connection, const AppPoint& head) {
    if (connection == nullptr) {
        return;
    }
    if (!connection->removedInBatch) {
        RouteToolUtils::MoveLineStart(connection, head);
        return;
    }
    // The removed line is left unchanged and a copy is added with the new start. Geometry and
    // bounds are set before AddObject.
    auto* copy = new PcbFromTo(*connection);
    copy->SetEnds(head.x, head.y, connection->EndPoint().x, connection->EndPoint().y, 0);
    copy->UpdateBounds();
    RouteToolUtils::AddObject(copy);
}

// Tells whether copper on the current layer awaits the route at the far end of the connection. The
// far end is taken to be EndPoint, so the line must already start at the route.
bool ManualRouteTool::FarEndReachable(PcbFromTo* connection) const {
    if (connection == nullptr) {
        return false;
    }
    const AppPoint end = connection->EndPoint();
    const int32_t layer = StartCurrentLayer();
    const int32_t links = LinkCount(connection);
    for (int32_t i = 0; i < links; ++i) {
        const DrawObj* other = LinkAt(connection, i);
        // The contact is tested on the object's own layer; whether that helps on the current layer
        // is decided separately below.
        if (other == nullptr || other->GetKind() == ObjKind::kFromTo ||
            !PcbNet::HasConnectionPointAt(other, end, other->GetLayer())) {
            continue;
        }
        // A pad or via need not carry the current layer number itself; a shape on that layer is
        // enough.
        if (other->GetLayer() == layer ||
            (StartIsPadOrVia(other) && static_cast<const PadVia*>(other)->HasShapeOnLayer(layer))) {
            return true;
        }
    }
    return false;
}

// Sets connectionsMade, which RecomputeConnections clears at its start, so the flag tells whether
// the head tree produced a line.
void ManualRouteTool::AddConnection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    connectionsMade = 1;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    auto* line = new PcbFromTo;
    line->SetPoints(AppPoint(x1, y1), AppPoint(x2, y2), kConnectionWidth);
    line->SetMarked(false);
    line->UpdateBounds();
    net->PlaceConnectionLine(line);
}

// Static form for MinSpanTree, which hands back the pointer given at its construction. The net
// argument is ignored because the tool adds to its own net.
void ManualRouteTool::AddConnectionToTool(void* tool, Net*, int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2) {
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    static_cast<ManualRouteTool*>(tool)->AddConnection(x1, y1, x2, y2);
}
