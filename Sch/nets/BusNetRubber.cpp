// The rubber bands of a bus net: the segments that stretch behind dragged entries and
// segments, recorded when the move begins and handed to the rubber-band manager after.
#define ZASSERT_SOURCE "Sch/BusNet"

#include <algorithm>
#include <memory>
#include <new>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchRubberMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

// Created on first need and kept in a local until Init succeeds, so a non-null rubber is always an
// initialised manager.
bool BusNet::EnsureRubberMgr() {
    if (rubber != nullptr) {
        return true;
    }
    auto mgr = std::unique_ptr<SchRubberMgr>(new (std::nothrow) SchRubberMgr);
    if (mgr == nullptr || !mgr->Init()) {
        return false;
    }
    rubber = std::move(mgr);
    return true;
}

// Called after a failed Add and after a finish or cancel. Once the pointer is null, the drawing
// and moving calls return true at once.
void BusNet::DropRubberIfEmpty() {
    if (rubber != nullptr && rubber->IsEmpty()) {
        rubber->Clear();
        rubber.reset();
    }
}

bool BusNet::IsRubberSource(const Wire* segment) const {
    if (rubber == nullptr) {
        return false;
    }
    return rubber->IsSource(segment);
}

// An unselected entry stays in place during the drag, so it pins whatever ends at its point.
ChicFoot* BusNet::FindUnselectedEntryAtPoint(const AppPoint& point, int32_t sheet) const {
    for (ChicFoot* entry : entries) {
        if (!entry->IsSelected() && entry->GetLayer() == sheet && entry->GetLocation() == point) {
            return entry;
        }
    }
    return nullptr;
}

// Looks for something else that moves along at this point; the object being dragged is left out
// through except.
bool BusNet::OtherSelectedAtPoint(const DrawObj* except, const AppPoint& point,
                                  int32_t sheet) const {
    auto at = [&](const DrawObj* obj) {
        return obj != except && obj->IsSelected() && BusObjectAtPoint(*obj, point, sheet);
    };
    return std::any_of(entries.begin(), entries.end(), at) ||
           std::any_of(segments.begin(), segments.end(), at);
}

bool BusNet::BeginRubber(DrawObj* obj, DrawObj* dragCopy) {
    if (obj == nullptr || dragCopy == nullptr || !obj->IsSelected() ||
        obj->GetKind() != dragCopy->GetKind()) {
        ZASSERT_FAILED();
        return false;
    }
    if (obj->GetKind() == ObjKind::kBusEntry) {
        return StretchSegmentsAtPoint(obj, static_cast<ChicFoot*>(obj)->GetLocation());
    }
    if (obj->GetKind() != ObjKind::kBus) {
        ZASSERT_FAILED();
        return true;
    }
    const std::vector<AppPoint> ends = SchRubberMgr::DraggedEnds(*static_cast<Wire*>(obj));
    for (const AppPoint& end : ends) {
        // A stationary entry at a dragged end keeps its place, so a new segment grows between the
        // two. Without one, the segments meeting that end stretch instead.
        const bool held = FindUnselectedEntryAtPoint(end, obj->GetLayer()) != nullptr;
        if (!(held ? StartStretchSegment(obj, end) : StretchSegmentsAtPoint(obj, end))) {
            return false;
        }
    }
    return true;
}

bool BusNet::StartStretchSegment(DrawObj* obj, const AppPoint& point) {
    // Starts with both ends on the same point and gets its length as the first end follows the
    // dragged object. It has no source segment, hence the null passed to Add.
    std::unique_ptr<Wire> stub(Wire::WireFromPoints(ObjKind::kBus, point, point, 0, 0));
    if (stub == nullptr) {
        return false;
    }
    const int16_t sheet = GetSchSheetHooks().CurrentSheet();
    stub->SetNetIndex(index);
    stub->SetLayer(sheet);
    MarkSheetDirty(sheet);
    if (!EnsureRubberMgr()) {
        return false;
    }
    if (!rubber->Add(obj, stub.get(), nullptr, SchRubberMgr::kFirstEnd)) {
        // The manager may have been created just for this record, so it is not kept if it holds
        // nothing.
        DropRubberIfEmpty();
        return false;
    }
    // Ownership passes to the manager only after Add has succeeded; on the failure path the
    // unique_ptr deletes the stub.
    stub.release();
    return true;
}

bool BusNet::StretchSegmentsAtPoint(DrawObj* obj, const AppPoint& point) {
    // Collected first: recording marks the sources, which the test below reads.
    std::vector<Wire*> followers;
    for (Wire* t : segments) {
        // Selected segments are dragged themselves, and one that is already a source must not be
        // recorded twice.
        if (!t->IsSelected() && !IsRubberSource(t) &&
            (t->StartPoint() == point || t->EndPoint() == point) &&
            BusObjectAtPoint(*obj, point, t->GetLayer())) {
            followers.push_back(t);
        }
    }
    for (Wire* t : followers) {
        std::unique_ptr<Wire> copy(static_cast<Wire*>(t->Clone()));
        if (copy == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        MarkSheetDirty(t->GetLayer());
        if (!EnsureRubberMgr()) {
            return false;
        }
        // The end at the dragged point is the one that moves. For a segment (0,0)-(10,0) dragged
        // at (10,0) it is the second end, and far is (0,0).
        int32_t end = t->StartPoint() == point ? SchRubberMgr::kFirstEnd
                                               : SchRubberMgr::kSecondEnd;
        const AppPoint far = end == SchRubberMgr::kFirstEnd ? t->EndPoint() : t->StartPoint();
        // When another selected object holds the far end and no unselected entry pins it, both
        // ends travel, so the segment moves whole instead of stretching. A segment of zero length
        // is excluded because its far end is the dragged point itself.
        if (FindUnselectedEntryAtPoint(far, t->GetLayer()) == nullptr &&
            OtherSelectedAtPoint(obj, far, t->GetLayer()) && t->StartPoint() != t->EndPoint()) {
            end = SchRubberMgr::kWhole;
        }
        if (!rubber->Add(obj, copy.get(), t, end)) {
            DropRubberIfEmpty();
            return false;
        }
        copy.release();
    }
    return true;
}

namespace {

// Tests for null before reading the selection, so a null object is refused and not dereferenced.
bool CheckMoving(const DrawObj* obj, bool mustBeSelected) {
    if (obj == nullptr || (mustBeSelected && !obj->IsSelected())) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

}  // namespace

bool BusNet::DrawRubber(DrawObj* obj) {
    // Without a manager no band exists, so the call succeeds before the object is even checked.
    if (rubber == nullptr) {
        return true;
    }
    return CheckMoving(obj, true) && rubber->Draw(obj);
}

bool BusNet::EraseRubber(DrawObj* obj) {
    if (rubber == nullptr) {
        return true;
    }
    return CheckMoving(obj, true) && rubber->Erase(obj);
}

bool BusNet::MoveRubber(DrawObj* obj, int32_t dx, int32_t dy) {
    if (rubber == nullptr) {
        return true;
    }
    return CheckMoving(obj, true) && rubber->MoveBy(obj, dx, dy);
}

bool BusNet::FinishRubber(DrawObj* obj, int32_t a, int32_t b) {
    if (rubber == nullptr) {
        return true;
    }
    if (!CheckMoving(obj, true)) {
        return false;
    }
    // The result is saved first because the next call may delete the manager. Objects that still
    // have records keep it alive.
    const bool done = rubber->Commit(obj, a, b, index);
    DropRubberIfEmpty();
    return done;
}

bool BusNet::CancelRubber(DrawObj* obj, int32_t a, int32_t b) {
    if (rubber == nullptr) {
        return true;
    }
    if (!CheckMoving(obj, true)) {
        return false;
    }
    // Only the records of this object are cancelled; the manager goes when the last record does.
    const bool done = rubber->Cancel(obj);
    DropRubberIfEmpty();
    return done;
}

bool BusNet::RotateRubber(DrawObj* obj, int32_t angle, const AppPoint& centre) {
    if (rubber == nullptr) {
        return true;
    }
    // Rotating and mirroring happen within a drag, so the manager is not dropped here as it may be
    // after a finish or cancel.
    return CheckMoving(obj, true) && rubber->Rotate(obj, angle, centre);
}

bool BusNet::RotateRubber90(DrawObj* obj, const AppPoint& centre) {
    if (rubber == nullptr) {
        return true;
    }
    return CheckMoving(obj, true) && rubber->Rotate90(obj, centre);
}

bool BusNet::MirrorRubber(DrawObj* obj, const AppPoint& axisPoint) {
    if (rubber == nullptr) {
        return true;
    }
    return CheckMoving(obj, true) && rubber->Mirror(obj, axisPoint);
}
