// The rubber-band manager: move pairs, rubber records built from what touches the moving
// copies, the transforms of a move, and the end of a move that commits or puts everything back.
#define ZASSERT_SOURCE "Pcb/Rubber"

#include "Pcb/nets/RubberMgr.h"

#include <strings.h>

#include <cstdlib>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PortDrawing.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/attributes/Attr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

// Makes the lines around moving objects follow them. AddMovePair swaps each original for its copy
// in the net, Begin turns what touches the copies into records, and the transforms shift the line
// ends those records name. Finish then puts the originals back into the net and keeps the
// stretched lines on the board, while Cancel deletes them and restores the lines they replaced.
// Contacts are read from the net's links, so the order in which objects leave and join the net
// matters throughout.
int32_t RubberMgr::draggedEnd_ = 0;

namespace {

bool IsRubberPadOrVia(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
}

bool IsLineOrConnection(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kLine || obj->GetKind() == ObjKind::kFromTo;
}

// The subtraction is done in 64 bits, so coordinates far apart cannot overflow. An x of 100
// matches 105 but not 106.
bool Within5(const AppPoint& a, const AppPoint& b) {
    return std::abs(static_cast<int64_t>(a.x) - b.x) <= 5 &&
           std::abs(static_cast<int64_t>(a.y) - b.y) <= 5;
}

void DrawIfDrawing(DrawObj* obj) {
    if (IsPortDrawing()) {
        obj->Draw(0, 0);
    }
}

void EraseIfDrawing(DrawObj* obj) {
    if (IsPortDrawing()) {
        obj->Erase();
    }
}

// Whether the object is copper that contains the point (its own layer).
bool ContainsOnOwnLayer(const DrawObj* s, const AppPoint& point) {
    if (IsRubberPadOrVia(s)) {
        // A pad or via counts at its exact location even where its shape test says no.
        return static_cast<const PadVia*>(s)->location == point || s->ContainsPoint(point);
    }
    return s->ContainsPoint(point);
}

bool PadHasShapeAt(const DrawObj* pad, const AppPoint& point, int32_t layer) {
    const auto* p = static_cast<const PadVia*>(pad);
    // Without a positive layer there is no shape to choose, so only the exact location counts.
    if (layer <= 0) {
        return p->location == point;
    }
    return p->ShapeContainsPoint(point, layer);
}

}  // namespace

// Reset empties this list once its lines are placed or deleted, so a line still listed belongs to
// the manager.
RubberMgr::~RubberMgr() {
    for (DrawObj* line : temporary_) {
        delete line;
    }
}

// --- membership ---

void RubberMgr::AddMember(DrawObj* obj) {
    if (obj->GetKind() == ObjKind::kPad) {
        // RemoveMember leaves a pad holding this net's index, so the index is cleared before the
        // pad is added as a node again.
        obj->SetNetIndex(0);
        if (!net_->AddNode(obj)) {
            ZASSERT_FAILED();
        }
        return;
    }
    const uint8_t visibility = obj->GetVisibility();
    if (!net_->AddObject(obj)) {
        ZASSERT_FAILED();
        return;
    }
    // A connection line keeps the display state it had before it joined.
    if (obj->GetKind() == ObjKind::kFromTo) {
        obj->SetVisibility(visibility);
    }
}

void RubberMgr::RemoveMember(DrawObj* obj) {
    if (obj->GetKind() == ObjKind::kPad) {
        if (!net_->RemoveNode(obj)) {
            ZASSERT_FAILED();
        }
        obj->SetNetIndex(net_->GetIndex());
        return;
    }
    if (!net_->RemoveObject(obj, 0)) {
        ZASSERT_FAILED();
    }
}

// Apply asserts both flags, so a line has to pass through here before its record is transformed.
void RubberMgr::MakeRubberImage(DrawObj* obj) const {
    obj->SetRubberBand(true);
    obj->SetDragging(true);
    if (obj->GetKind() == ObjKind::kFromTo) {
        const bool shown = (net_->displayFlags & (PcbNet::kConnectionsShown |
                                                  PcbNet::kConnectionsMarked)) != 0;
        obj->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
    }
}

void RubberMgr::ClearRubberImage(DrawObj* obj) {
    obj->SetRubberBand(false);
    obj->SetDragging(false);
}

// Begin, AttachAt and Apply all build on this answer: yes means that the unselected connection
// lines are taken out for the move and new ones are computed at each step.
bool RubberMgr::ShowsConnections() const {
    ConfigMgr* config = GetConfigMgr();
    // The limit is 20 without a configuration: a net of 20 nodes passes and one of 21 does not.
    const int32_t limit = config != nullptr ? config->GetInteger(kMaxRubberNodesIndex) : 20;
    if (net_->GetNodeCount() > limit) {
        return false;
    }
    // A net without the attribute counts as yes. A value that is present has to match one of the
    // two resource texts, ignoring case, or be exactly 1.
    Attr* attr = net_->GetAttrs().FindById(PcbNet::kOptimizeAttr);
    if (attr == nullptr) {
        return true;
    }
    const std::string text = attr->GetValue();
    return strcasecmp(text.c_str(), LoadResString(2047).c_str()) == 0 ||
           strcasecmp(text.c_str(), LoadResString(2168).c_str()) == 0 || text == "1";
}

// --- the move ---

bool RubberMgr::AddMovePair(DrawObj* obj, DrawObj* copy) {
    if (obj == nullptr || copy == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(obj->IsSelected());
    ZASSERT(obj->GetNetIndex() == net_->GetIndex() && copy->GetNetIndex() == net_->GetIndex());
    // Pours and planes are accepted without a pair. If nothing else moves, active_ stays 0 and
    // Begin, the transforms, Finish and Cancel do nothing.
    if (copy->GetKind() == ObjKind::kCopperPour || copy->GetKind() == ObjKind::kPlane) {
        return true;
    }
    active_ = 1;
    ZASSERT(obj->IsSelected() && copy->IsSelected());
    // The original leaves the net before its copy joins, so Begin finds the contacts of the copy.
    // Both stay selected, which keeps moving objects out of each other's contact lists.
    RemoveMember(obj);
    AddMember(copy);
    pairs_.push_back({copy, obj});
    return true;
}

int32_t RubberMgr::Begin() {
    if (active_ == 0) {
        return 0;
    }
    ZASSERT(records_.empty());
    if (ShowsConnections()) {
        // The lines are listed first because removing one during the walk would break the chain
        // that the walk follows.
        std::vector<DrawObj*> lines;
        for (DrawObj* m = net_->GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == ObjKind::kFromTo && !m->IsSelected()) {
                lines.push_back(m);
            }
        }
        for (DrawObj* line : lines) {
            RemoveMember(line);
            // The line is erased while it still has its visible state, and then hidden. takenOut_
            // holds it until Finish or Cancel.
            if (line->GetVisibility() != DrawObj::kHidden) {
                EraseIfDrawing(line);
            }
            line->SetVisibility(DrawObj::kHidden);
            takenOut_.push_back(line);
        }
    }
    int32_t processed = 0;
    // The records are built once all copies are in the net. A line between two of them is then met
    // from both sides, and the second meeting can turn its record into a whole-line one.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const MoveObjRecord pair = pairs_[i];
        ZASSERT(pair.copy->IsSelected() && pair.object->IsSelected());
        BuildRecords(pair);
        ++processed;
    }
    return processed;
}

void RubberMgr::CollectTouching(DrawObj* copy, std::vector<DrawObj*>& out) const {
    // For a line or connection, 1 drags the start alone and 2 the end alone; with any other value
    // the contacts at both ends are collected.
    const bool oneEnd = IsLineOrConnection(copy) && (draggedEnd_ == 1 || draggedEnd_ == 2);
    AppPoint dragged;
    if (oneEnd) {
        const auto* line = static_cast<const Line*>(copy);
        dragged = draggedEnd_ == 1 ? line->StartPoint() : line->EndPoint();
    }
    const int32_t links = LinkCount(copy);
    for (int32_t i = 0; i < links; ++i) {
        DrawObj* m = LinkAt(copy, i);
        // Selected neighbours move by themselves and need no rubber line; kinds outside the range
        // from pad to arc are left out too.
        if (m == nullptr || m->IsSelected() || m->GetKind() < ObjKind::kPad ||
            m->GetKind() > ObjKind::kArc) {
            continue;
        }
        // What touches the resting end stays joined without help: with draggedEnd_ 2, a line from
        // (0,0) to (100,0) collects just its contacts at (100,0).
        if (oneEnd && net_->GetContactPoint(m, copy) != dragged) {
            continue;
        }
        out.push_back(m);
    }
}

void RubberMgr::BuildRecords(const MoveObjRecord& pair) {
    DrawObj* copy = pair.copy;
    std::vector<DrawObj*> members;
    CollectTouching(copy, members);
    const int32_t kind = copy->GetKind();
    if (IsRubberPadOrVia(copy)) {
        const AppPoint at = static_cast<PadVia*>(copy)->location;
        // A new line to a fastened member takes precedence. Only if none is needed do the touching
        // lines themselves stretch.
        if (!AttachAt(copy, at, members)) {
            for (DrawObj* m : members) {
                StretchAt(m, at);
            }
        }
        return;
    }
    AppPoint start;
    AppPoint end;
    if (!GetTraceEnds(copy, start, end)) {
        return;
    }
    const bool arc = kind == ObjKind::kArc;
    // An arc uses both ends, whatever draggedEnd_ says.
    const bool useStart = arc || draggedEnd_ == 0 || draggedEnd_ == 1;
    const bool useEnd = arc || draggedEnd_ == 0 || draggedEnd_ == 2;
    // An end that is not dragged counts as done, so the stretching loop below leaves it alone.
    const bool startDone = !useStart || AttachAt(copy, start, members);
    const bool endDone = !useEnd || AttachAt(copy, end, members);
    // A moving connection line may gain new lines at its ends, but it does not stretch what it
    // touches.
    if (kind == ObjKind::kFromTo) {
        return;
    }
    for (DrawObj* m : members) {
        if (!startDone && ContainsOnOwnLayer(m, start)) {
            StretchAt(m, start);
        } else if (!endDone && ContainsOnOwnLayer(m, end)) {
            StretchAt(m, end);
        }
    }
}

// Decides whether s holds the point in place. If it does, the copy needs a new line to stay joined
// to it; if not, s may be stretched instead. The order matters: a fixed object holds the point
// before its kind is looked at.
bool RubberMgr::IsFastened(DrawObj* s, const AppPoint& point, DrawObj* copy) const {
    if (s->IsFixed() && ContainsOnOwnLayer(s, point)) {
        return true;
    }
    if (copy->GetKind() == ObjKind::kFromTo) {
        return s->ContainsPoint(point);
    }
    if (IsRubberPadOrVia(s)) {
        return PadHasShapeAt(s, point, copy->GetLayer());
    }
    if (s->GetKind() == ObjKind::kArc && IsRubberPadOrVia(copy)) {
        return PadHasShapeAt(copy, point, s->GetLayer());
    }
    if (net_->GetContactPoint(s, copy) != point) {
        return false;
    }
    // StretchAt passes arcs over, so an arc that touches here has to be reached by a new line.
    if (s->GetKind() == ObjKind::kArc) {
        return true;
    }
    if (s->GetKind() != ObjKind::kLine || IsRubberPadOrVia(copy)) {
        return false;
    }
    const auto* line = static_cast<const Line*>(s);
    // A line holds the point only between its ends. For one from (0,0) to (100,0), a contact at
    // (50,0) is fastened, while at (100,0) the line's own end can follow the move.
    return point != line->StartPoint() && point != line->EndPoint();
}

bool RubberMgr::AttachAt(DrawObj* copy, const AppPoint& point, const std::vector<DrawObj*>& members) {
    DrawObj* member = nullptr;
    // The first fastened member is enough, since one new line at this point keeps the copy joined.
    for (DrawObj* m : members) {
        if (IsFastened(m, point, copy)) {
            member = m;
            break;
        }
    }
    if (member == nullptr) {
        return false;
    }
    Line* line = nullptr;
    const int32_t kind = copy->GetKind();
    if (kind == ObjKind::kLine || kind == ObjKind::kArc) {
        const int32_t width = kind == ObjKind::kLine ? static_cast<Line*>(copy)->GetWidth()
                                                     : static_cast<MorvelArc*>(copy)->GetWidth();
        line = Line::LineFromPoints(point, point, width, Line::kPenContinuous);
        line->SetLayer(copy->GetLayer());
    } else if (kind == ObjKind::kFromTo) {
        auto* fromTo = new PcbFromTo;
        fromTo->SetPoints(point, point, PcbFromTo::kWidth);
        line = fromTo;
    } else if (member->GetKind() == ObjKind::kLine || member->GetKind() == ObjKind::kArc) {
        // The contact may lie off the centre of the pad or via, so the new line begins there and
        // takes the width and layer of the trace it extends.
        const AppPoint contact = net_->GetContactPoint(copy, member);
        const int32_t width = member->GetKind() == ObjKind::kLine
                                  ? static_cast<Line*>(member)->GetWidth()
                                  : static_cast<MorvelArc*>(member)->GetWidth();
        line = Line::LineFromPoints(contact, contact, width, Line::kPenContinuous);
        line->SetLayer(member->GetLayer());
    } else if (ShowsConnections()) {
        return true;
    } else {
        ZASSERT_FAILED();
        auto* fromTo = new PcbFromTo;
        fromTo->SetPoints(point, point, PcbFromTo::kWidth);
        line = fromTo;
    }
    line->SetNetIndex(net_->GetIndex());
    line->UpdateBounds();
    MakeRubberImage(line);
    AddMember(line);
    // Both ends begin at the same point, and only the start follows. From (10,20), a move by (5,0)
    // gives a line from (15,20) to (10,20), its end still on the fastened member.
    records_.push_back({line, kStartFollows, nullptr});
    return true;
}

RubberMgr::RubberRecord* RubberMgr::FindRecord(const DrawObj* line) {
    for (RubberRecord& r : records_) {
        if (r.line == line) {
            return &r;
        }
    }
    return nullptr;
}

void RubberMgr::StretchAt(DrawObj* s, const AppPoint& point) {
    if (s->IsRubberBand()) {
        // A rubber line met again is touched by a second moving copy, so its record is changed
        // instead of a second clone being made.
        RubberRecord* record = IsLineOrConnection(s) ? FindRecord(s) : nullptr;
        if (record == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        const auto* line = static_cast<const Line*>(s);
        // Take a line from (0,0) to (100,0) between two moving pads: the first pad gives
        // kStartFollows, the second finds the end at (100,0), and from then on both ends move.
        if ((record->mode == kStartFollows && line->EndPoint() == point) ||
            (record->mode == kEndFollows && line->StartPoint() == point)) {
            record->mode = kWholeLine;
        }
        return;
    }
    if (!IsLineOrConnection(s)) {
        return;
    }
    const auto* line = static_cast<const Line*>(s);
    int32_t mode = kStartFollows;
    // The start wins unless the end alone is within 5 units. On a line from (0,0) to (4,0) touched
    // at (4,0) both ends qualify, so the start follows.
    if (!Within5(line->StartPoint(), point) && Within5(line->EndPoint(), point)) {
        mode = kEndFollows;
    }
    // The move works on a clone, so the original keeps its shape and Cancel can return it to the
    // net unchanged.
    DrawObj* copy = s->Clone();
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    copy->SetNetIndex(net_->GetIndex());
    MakeRubberImage(copy);
    records_.push_back({copy, mode, s});
    RemoveMember(s);
    AddMember(copy);
}

// --- transforms ---

void RubberMgr::TransformPoint(AppPoint& p, const Transform& t) {
    switch (t.step) {
    case Step::kMove:
        p = AppPoint{p.x + t.point.x, p.y + t.point.y};
        break;
    case Step::kRotate:
        p.Rotate(t.angle, t.point);
        break;
    case Step::kRotate90:
        // Angles are in tenths of a degree, so 900 is a quarter turn.
        p.Rotate(900, t.point);
        break;
    case Step::kFlip:
        p.MirrorAboutX(t.point);
        break;
    }
}

void RubberMgr::Apply(const Transform& t) {
    if (active_ == 0) {
        return;
    }
    for (RubberRecord& r : records_) {
        DrawObj* obj = r.line;
        if (obj == nullptr || !IsLineOrConnection(obj)) {
            ZASSERT_FAILED();
            continue;
        }
        ZASSERT(obj->IsRubberBand() && obj->IsDragging());
        auto* line = static_cast<Line*>(obj);
        // The line is erased before its ends change, because afterwards its old image could no
        // longer be found from its coordinates.
        EraseIfDrawing(line);
        AppPoint s = line->StartPoint();
        AppPoint e = line->EndPoint();
        // kStartFollows moves the start, kEndFollows the end, and kWholeLine passes both tests.
        // With kEndFollows, a move by (10,0) turns (0,0) to (50,0) into (0,0) to (60,0). Steps add
        // up, so each offset counts from the last step and not from the start of the move.
        if (r.mode != kEndFollows) {
            TransformPoint(s, t);
        }
        if (r.mode != kStartFollows) {
            TransformPoint(e, t);
        }
        line->SetStart(s);
        line->SetEnd(e);
        line->UpdateBounds();
        DrawIfDrawing(line);
    }
    if (ShowsConnections()) {
        // The lines of the previous step go before the connections are computed for the new
        // positions.
        DeleteTemporaryLines();
        net_->GetPcbGraph()->RecomputeConnectionLines();
    }
}

void RubberMgr::MoveBy(const AppPoint& offset) {
    Apply({Step::kMove, offset, 0});
}

void RubberMgr::Rotate(int32_t angle, const AppPoint& centre) {
    Apply({Step::kRotate, centre, angle});
}

void RubberMgr::Rotate90(const AppPoint& centre) {
    Apply({Step::kRotate90, centre, 900});
}

void RubberMgr::Flip(const AppPoint& axis) {
    Apply({Step::kFlip, axis, 0});
}

// Takes over the line, which is deleted at the next recomputation or on Cancel, or placed on the
// board by Finish. It receives the net's index but is not added to the net here.
void RubberMgr::AddTemporaryLine(DrawObj* line) {
    if (line == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ZASSERT(!line->IsDragging() && !line->IsRubberBand());
    line->SetNetIndex(net_->GetIndex());
    MakeRubberImage(line);
    temporary_.push_back(line);
}

void RubberMgr::Hide() {
    // The flag makes a repeated Hide do nothing, and Show likewise acts only after a Hide.
    if (hidden_ != 0) {
        return;
    }
    hidden_ = 1;
    for (RubberRecord& r : records_) {
        EraseIfDrawing(r.line);
    }
    for (DrawObj* line : temporary_) {
        EraseIfDrawing(line);
    }
}

void RubberMgr::Show() {
    if (hidden_ == 0) {
        return;
    }
    hidden_ = 0;
    for (RubberRecord& r : records_) {
        DrawIfDrawing(r.line);
    }
    for (DrawObj* line : temporary_) {
        DrawIfDrawing(line);
    }
}

// --- the end of a move ---

void RubberMgr::UndoMovePairs() {
    for (const MoveObjRecord& pair : pairs_) {
        RemoveMember(pair.copy);
        AddMember(pair.object);
    }
}

// Puts the replaced lines back into the net but keeps the records, because Finish and Cancel still
// walk them to place or delete the rubber lines.
void RubberMgr::ReleaseRecords() {
    for (RubberRecord& r : records_) {
        ClearRubberImage(r.line);
        RemoveMember(r.line);
        if (r.replaced != nullptr) {
            AddMember(r.replaced);
        }
    }
}

void RubberMgr::DeleteTemporaryLines() {
    for (DrawObj* line : temporary_) {
        EraseIfDrawing(line);
        ClearRubberImage(line);
        delete line;
    }
    temporary_.clear();
}

// Forgets the pointers without freeing anything, so each list must have passed on or deleted its
// objects before this call.
void RubberMgr::Reset() {
    records_.clear();
    pairs_.clear();
    takenOut_.clear();
    temporary_.clear();
    active_ = 0;
}

void RubberMgr::Finish() {
    if (active_ == 0) {
        return;
    }
    // The net first returns to its members from before the move. The board calls below then
    // unplace replaced lines that are members again and place new ones that are not yet members.
    UndoMovePairs();
    for (DrawObj* line : temporary_) {
        ClearRubberImage(line);
    }
    ReleaseRecords();
    PcbNetMgr* mgr = net_->GetPcbOwner();
    for (RubberRecord& r : records_) {
        if (r.replaced != nullptr) {
            EraseIfDrawing(r.replaced);
            if (mgr == nullptr || !mgr->UnplaceAndHide(r.replaced)) {
                ZASSERT_FAILED();
            }
        }
        auto* line = static_cast<Line*>(r.line);
        // A line whose ends coincide joins nothing. This happens when a line made at a fastened
        // point is moved back to where it began, so it is deleted instead of placed.
        if (line->StartPoint() == line->EndPoint()) {
            delete line;
        } else if (mgr != nullptr && mgr->PlaceObject(line, 1, 1)) {
            DrawIfDrawing(line);
        } else {
            ZASSERT_FAILED();
            delete line;
        }
    }
    const bool shown =
        (net_->displayFlags & (PcbNet::kConnectionsShown | PcbNet::kConnectionsMarked)) != 0;
    // The old connection lines rejoin the net before any of them is unplaced; the temporary lines
    // placed below take over from them.
    for (DrawObj* line : takenOut_) {
        line->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
        AddMember(line);
    }
    for (DrawObj* line : takenOut_) {
        DrawObj* taken = line;
        if (mgr == nullptr || !mgr->UnplaceAndHide(taken)) {
            ZASSERT_FAILED();
        }
    }
    for (DrawObj* line : temporary_) {
        if (mgr != nullptr && mgr->PlaceObject(line, 1, 1)) {
            DrawIfDrawing(line);
        } else {
            ZASSERT_FAILED();
            delete line;
        }
    }
    Reset();
}

void RubberMgr::Cancel() {
    if (active_ == 0) {
        return;
    }
    UndoMovePairs();
    DeleteTemporaryLines();
    ReleaseRecords();
    // The temporary lines are already gone, so the connection lines from before the move return
    // without overlapping them.
    for (DrawObj* line : takenOut_) {
        AddMember(line);
        line->SetVisibility((net_->displayFlags & PcbNet::kConnectionsShown) != 0
                                ? DrawObj::kShown
                                : DrawObj::kHidden);
        DrawIfDrawing(line);
    }
    // ReleaseRecords has taken these lines out of the net, so no member is deleted; the originals
    // in replaced live on.
    for (RubberRecord& r : records_) {
        delete r.line;
    }
    Reset();
}

// Swaps a pad or via for another in the middle of a move and carries along the line ends that sat
// exactly on its location. The old object leaves the net but is not deleted here.
void RubberMgr::ReplaceObject(DrawObj* obj, DrawObj* replacement, const AppPoint& offset) {
    if (obj == nullptr || replacement == nullptr || !IsRubberPadOrVia(obj) ||
        !IsRubberPadOrVia(replacement)) {
        ZASSERT_FAILED();
        return;
    }
    const AppPoint at = static_cast<PadVia*>(obj)->location;
    const AppPoint newAt = static_cast<PadVia*>(replacement)->location;
    std::vector<DrawObj*> members;
    // The contacts are read while obj is still a member, since they come from its links in the
    // net.
    CollectTouching(obj, members);
    struct NotedEnd {
        Line* line;
        bool start;
    };
    std::vector<NotedEnd> noted;
    for (DrawObj* m : members) {
        if (!IsLineOrConnection(m)) {
            continue;
        }
        ZASSERT(m->GetNetIndex() == obj->GetNetIndex());
        auto* line = static_cast<Line*>(m);
        if (line->StartPoint() == at) {
            noted.push_back({line, true});
        } else if (line->EndPoint() == at) {
            noted.push_back({line, false});
        }
    }
    RemoveMember(obj);
    auto moveEnd = [](const NotedEnd& n, const AppPoint& p) {
        if (n.start) {
            n.line->SetStart(p);
        } else {
            n.line->SetEnd(p);
        }
        n.line->UpdateBounds();
    };
    // The ends move twice. With the old location (100,100), the replacement at (500,500) and an
    // offset of (20,0), they go to (500,500) so that they meet the replacement as it joins the
    // net, and then on to (120,100).
    for (const NotedEnd& n : noted) {
        moveEnd(n, newAt);
    }
    AddMember(replacement);
    for (const NotedEnd& n : noted) {
        moveEnd(n, AppPoint{at.x + offset.x, at.y + offset.y});
    }
    // The pair must name the object that is now in the net, because UndoMovePairs removes
    // pair.copy at the end of the move.
    for (MoveObjRecord& pair : pairs_) {
        if (pair.copy == obj) {
            pair.copy = replacement;
            break;
        }
    }
}
