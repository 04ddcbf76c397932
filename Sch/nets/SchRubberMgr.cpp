// The rubber-band records of a moving net: per owner the clones that follow it by an end or
// whole, stretched as the owner moves, turns and mirrors; at the commit each clone takes its
// source wire's place in the design, on a cancel the sources are the design's again.
#define ZASSERT_SOURCE "Sch/SchRubberMgr"

#include "Sch/nets/SchRubberMgr.h"

#include <algorithm>
#include <new>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"

namespace {

// The order in which Show, Commit, Cancel and Clear walk a record. The values run from 1 to 3 and
// the record's accessors subtract 1, so kWhole (3) reads slot 2; a value outside that range would
// index past the arrays.
constexpr int32_t kRubberEnds[] = {SchRubberMgr::kFirstEnd, SchRubberMgr::kSecondEnd,
                             SchRubberMgr::kWhole};

bool IsRubberLine(const DrawObj* obj) {
    return obj != nullptr && (obj->GetKind() == ObjKind::kWire || obj->GetKind() == ObjKind::kBus);
}

AppPoint Offset(const AppPoint& p, int32_t dx, int32_t dy) {
    return AppPoint(p.x + dx, p.y + dy);
}

// One end of a stretched line put through a change of its point.
template <typename Change>
void ChangeRubberEnd(Wire& wire, bool first, Change change) {
    // Only a clone that Add marked as dragged may be stretched; a wire without the mark keeps its
    // geometry.
    if (!wire.IsDragging()) {
        ZASSERT_FAILED();
        return;
    }
    // Setting an end recomputes the bounds.
    if (first) {
        wire.SetFirstEnd(change(wire.StartPoint()));
    } else {
        wire.SetSecondEnd(change(wire.EndPoint()));
    }
}

// Each clone of the record erased, changed and drawn: the end groups through the end change,
// the whole wires through the object's own.
template <typename EndChange, typename WholeChange>
void TransformFollowers(SchRubberMgr::MoveRecord& record, EndChange endChange, WholeChange wholeChange) {
    for (const int32_t end : {SchRubberMgr::kFirstEnd, SchRubberMgr::kSecondEnd}) {
        for (Wire* wire : record.Wires(end)) {
            // Erasing comes first, while the wire still has the geometry it was drawn with; after
            // the change the old picture could no longer be found from the wire.
            EraseIfShown(*wire);
            ChangeRubberEnd(*wire, end == SchRubberMgr::kFirstEnd, endChange);
            DrawIfShown(*wire);
        }
    }
    for (Wire* wire : record.Wires(SchRubberMgr::kWhole)) {
        if (!IsRubberLine(wire)) {
            ZASSERT_FAILED();
            continue;
        }
        EraseIfShown(*wire);
        wholeChange(*wire);
        DrawIfShown(*wire);
    }
}

}  // namespace

std::vector<AppPoint> SchRubberMgr::DraggedEnds(const Wire& line) {
    // The mode belongs to Line as a whole, not to the line passed in, so the answer holds only
    // while that mode stands. With mode 1 a line from (0,0) to (100,0) gives just (0,0).
    switch (Line::GetEditMode()) {
    case 0:
        return {line.StartPoint(), line.EndPoint()};
    case 1:
        return {line.StartPoint()};
    case 2:
        return {line.EndPoint()};
    case 3:
        return {};
    default:
        ZASSERT_FAILED();
        return {};
    }
}

SchRubberMgr::~SchRubberMgr() {
    if (!records_.empty()) {
        // In a destructor the call runs this class's Clear, even if a derived class overrides it.
        Clear();
    }
}

bool SchRubberMgr::Init() {
    // Only Clear resets the flag, so a manager can be initialised again after Clear but not
    // before.
    if (initialised_) {
        ZASSERT_FAILED();
        return false;
    }
    initialised_ = true;
    return true;
}

bool SchRubberMgr::IsEmpty() const {
    return !initialised_ || records_.empty();
}

SchRubberMgr::MoveRecord* SchRubberMgr::Find(const DrawObj* owner) {
    // A null owner finds nothing, since Add refuses to record one.
    const auto found = byOwner_.find(owner);
    return found != byOwner_.end() ? found->second : nullptr;
}

const SchRubberMgr::MoveRecord* SchRubberMgr::FindRecord(const DrawObj* owner) const {
    const auto found = byOwner_.find(owner);
    return found != byOwner_.end() ? found->second : nullptr;
}

bool SchRubberMgr::IsSource(const Wire* wire) const {
    // Only a marked wire can be one.
    if (wire == nullptr || !wire->IsRubberBand()) {
        return false;
    }
    // The mark sits on the wire and does not say who set it, so the lists of this manager have to
    // confirm it.
    for (const auto& record : records_) {
        for (const auto& sources : record->sources) {
            if (std::find(sources.begin(), sources.end(), wire) != sources.end()) {
                return true;
            }
        }
    }
    return false;
}

// On true the manager owns the clone and will delete it or hand it to the design; on false the
// clone was not recorded and stays with the caller. The checks run before anything is marked, so a
// refusal leaves the source untouched.
bool SchRubberMgr::Add(DrawObj* owner, Wire* wire, Wire* source, int32_t end) {
    if (owner == nullptr || !initialised_ || !IsRubberLine(wire)) {
        ZASSERT_FAILED();
        return false;
    }
    if (end < kFirstEnd || end > kWhole) {
        ZASSERT_FAILED();
        return false;
    }
    if (source != nullptr) {
        // A source that already carries the mark is refused, which keeps one source from being
        // replaced by two clones, even under different owners. Kind, layer and net must agree
        // because the clone will stand in for the source.
        if (source->IsRubberBand() || source->GetKind() != wire->GetKind() ||
            source->GetLayer() != wire->GetLayer() ||
            source->GetNetIndex() != wire->GetNetIndex()) {
            ZASSERT_FAILED();
            return false;
        }
    }
    MoveRecord* record = Find(owner);
    if (record == nullptr) {
        auto made = std::unique_ptr<MoveRecord>(new (std::nothrow) MoveRecord);
        if (made == nullptr) {
            return false;
        }
        made->owner = owner;
        // The plain pointer is taken before the move empties made. The record itself stays where
        // it is on the heap when records_ grows, so the pointers in byOwner_ remain valid.
        record = made.get();
        records_.push_back(std::move(made));
        byOwner_.emplace(owner, record);
    }
    std::vector<Wire*>& sources = record->Sources(end);
    if (source != nullptr) {
        if (std::find(sources.begin(), sources.end(), source) != sources.end()) {
            ZASSERT_FAILED();
            return false;
        }
        source->SetRubberBand(true);
    }
    // A null source is stored too, so that the two lists run in step: a stub a followed by a clone
    // b of s gives sources {null, s} and wires {a, b}.
    sources.push_back(source);
    record->Wires(end).push_back(wire);
    ZASSERT(!wire->IsDragging());
    // Without this mark ChangeRubberEnd would refuse to stretch the clone.
    wire->SetDragging(true);
    DrawIfShown(*wire);
    return true;
}

bool SchRubberMgr::Show(DrawObj* owner, bool draw) {
    MoveRecord* record = Find(owner);
    if (record == nullptr) {
        return true;
    }
    for (const int32_t end : kRubberEnds) {
        for (Wire* wire : record->Wires(end)) {
            if (end == kWhole && !IsRubberLine(wire)) {
                ZASSERT_FAILED();
                continue;
            }
            if (draw) {
                DrawIfShown(*wire);
            } else {
                EraseIfShown(*wire);
            }
        }
    }
    return true;
}

bool SchRubberMgr::Erase(DrawObj* owner) {
    return Show(owner, false);
}

bool SchRubberMgr::Draw(DrawObj* owner) {
    return Show(owner, true);
}

template <typename EndChange, typename WholeChange>
bool SchRubberMgr::Change(DrawObj* owner, EndChange endChange, WholeChange wholeChange) {
    // An owner that nothing follows is no failure, so callers may pass any moving object.
    if (MoveRecord* record = Find(owner)) {
        TransformFollowers(*record, endChange, wholeChange);
    }
    return true;
}

bool SchRubberMgr::MoveBy(DrawObj* owner, int32_t dx, int32_t dy) {
    // For a move by (10,-5), a clone from (0,0) to (100,0) held by its second end becomes (0,0) to
    // (110,-5), while one held whole becomes (10,-5) to (110,-5).
    return Change(
        owner, [dx, dy](const AppPoint& p) { return Offset(p, dx, dy); },
        [dx, dy](Wire& wire) { wire.Translate(AppPoint(dx, dy), 0); });
}

bool SchRubberMgr::Rotate(DrawObj* owner, int32_t angle, const AppPoint& centre) {
    // The centre is captured by reference, which holds because Change runs both functions before
    // it returns. The point is taken by value, so the rotation works on a copy.
    return Change(
        owner, [angle, &centre](AppPoint p) { return p.Rotate(angle, centre); },
        [angle, &centre](Wire& wire) { wire.Rotate(angle, &centre, 0); });
}

bool SchRubberMgr::Rotate90(DrawObj* owner, const AppPoint& centre) {
    // 900 is 90 degrees in tenths, so the end clones turn by the same quarter as the whole ones.
    return Change(
        owner, [&centre](AppPoint p) { return p.Rotate(900, centre); },
        [&centre](Wire& wire) { wire.Rotate90(&centre, 0); });
}

bool SchRubberMgr::Mirror(DrawObj* owner, const AppPoint& centre) {
    // With the centre at x = 100, an end at x = 130 goes to 70 and its y stays.
    return Change(
        owner, [&centre](const AppPoint& p) { return AppPoint(2 * centre.x - p.x, p.y); },
        [&centre](Wire& wire) { wire.Flip(&centre, 0); });
}

std::unique_ptr<SchRubberMgr::MoveRecord> SchRubberMgr::Detach(const MoveRecord* record) {
    const auto at = std::find_if(records_.begin(), records_.end(),
                                 [record](const auto& r) { return r.get() == record; });
    if (at == records_.end()) {
        return nullptr;
    }
    std::unique_ptr<MoveRecord> taken = std::move(*at);
    records_.erase(at);
    // The owner is read through taken, because the erase has invalidated the iterator. Freeing a
    // record does not free its wires, so Commit and Cancel empty the lists before they come here.
    byOwner_.erase(taken->owner);
    return taken;
}

bool SchRubberMgr::Commit(DrawObj* owner, int32_t first, int32_t second, int32_t netIndex) {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (owner == nullptr || !initialised_ || nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MoveRecord* record = Find(owner);
    if (record == nullptr) {
        return true;
    }
    bool removedSource = false;
    for (const int32_t end : kRubberEnds) {
        std::vector<Wire*>& wires = record->Wires(end);
        std::vector<Wire*>& sources = record->Sources(end);
        // The whole group is prepared before any of its sources leaves the design, and the sources
        // leave before the group's clones enter it.
        for (Wire* wire : wires) {
            EraseIfShown(*wire);
            wire->SetDragging(false);
            wire->SetNetIndex(netIndex);
        }
        while (!sources.empty()) {
            Wire* source = sources.front();
            if (source == nullptr) {
                sources.erase(sources.begin());
                continue;
            }
            if (source->IsSelected()) {
                DeselectMember(*source);
            }
            // The source stays at the front of the list until its removal succeeds, so a refusal
            // keeps it and those behind it on record.
            if (!nets->RemoveObject(source, false, 1, 0, 1)) {
                // What is left stays recorded for a later cancel or clear.
                ZASSERT_FAILED();
                return false;
            }
            sources.erase(sources.begin());
            removedSource = true;
            ZASSERT(source->IsRubberBand());
            source->SetRubberBand(false);
            EraseIfShown(*source);
        }
        while (!wires.empty()) {
            Wire* wire = wires.front();
            // The wire leaves the list before its fate is decided, so the record never points to
            // one that was deleted or given to the design.
            wires.erase(wires.begin());
            ZASSERT(wire->GetNetIndex() == netIndex);
            // A stub that stretched to nothing, or a wire the design refuses, goes.
            if (wire->StartPoint() == wire->EndPoint() || !nets->AddObject(wire, false, false)) {
                delete wire;
            } else {
                DrawIfShown(*wire);
            }
        }
    }
    // The returned record is freed at the end of this test; the pointer must not be used below it.
    if (Detach(record) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Done once after all the groups, not per source.
    if (removedSource) {
        if (SchDesign* design = CurrentSchDesign(); design && design->GetSheetMgr()) {
            design->GetSheetMgr()->RecomputeExtents();
        }
    }
    return true;
}

bool SchRubberMgr::Cancel(DrawObj* owner) {
    MoveRecord* record = Find(owner);
    if (record == nullptr) {
        return true;
    }
    // The design needs no change here: Add only marked the sources and left them in it.
    for (const int32_t end : kRubberEnds) {
        for (Wire* wire : record->Wires(end)) {
            if (!IsRubberLine(wire)) {
                ZASSERT_FAILED();
            }
            EraseIfShown(*wire);
            delete wire;
        }
        record->Wires(end).clear();
        for (Wire* source : record->Sources(end)) {
            if (source != nullptr) {
                ZASSERT(source->IsRubberBand());
                source->SetRubberBand(false);
            }
        }
        record->Sources(end).clear();
    }
    if (Detach(record) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

// Unlike Cancel, this deletes the clones without erasing them from the view. Afterwards Add fails
// until Init is called again.
void SchRubberMgr::Clear() {
    for (const auto& record : records_) {
        // A move left open: its clones go, its sources are the design's again.
        ZASSERT_FAILED();
        for (const int32_t end : kRubberEnds) {
            for (Wire* wire : record->Wires(end)) {
                delete wire;
            }
            for (Wire* source : record->Sources(end)) {
                if (source != nullptr) {
                    source->SetRubberBand(false);
                }
            }
        }
    }
    records_.clear();
    byOwner_.clear();
    initialised_ = false;
}
