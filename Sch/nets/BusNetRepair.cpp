// The repairs that keep a bus net's geometry in normal form on its dirty sheets: degenerate
// and covered segments go, segments split where entries and other segments' ends sit inside
// them, entries off every segment end go, and straight continuations join. Each pass collects
// its objects first and changes them after, so no walk sees its own changes.
#define ZASSERT_SOURCE "Sch/BusNet"

#include <algorithm>
#include <memory>
#include <new>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/BusPass.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/UndoMgr.h"
#include "gen/Assert.h"

namespace {

// Ends don't count as interior. On (0,0)-(10,0) the point (4,0) is interior and (10,0) is not. The
// split loops end because of this: a piece that ends at the point no longer matches, and no split
// yields a piece of zero length.
bool IsInterior(const Wire& segment, const AppPoint& point) {
    return !segment.HasEndAt(point) && segment.ContainsPoint(point);
}

bool Contains(const std::vector<Wire*>& list, const Wire* segment) {
    return std::find(list.begin(), list.end(), segment) != list.end();
}

// A copy of the segment between the two points, with its bus net and sheet.
Wire* SegmentPiece(const Wire& from, const AppPoint& a, const AppPoint& b) {
    // Gives null when no copy was made, so callers test the result before they change the bus net.
    auto* piece = static_cast<Wire*>(from.Clone());
    if (piece != nullptr) {
        piece->SetPoints(a, b, 0);
    }
    return piece;
}

}  // namespace

// --- the sequences ---

bool BusNet::Validate() {
    // The order matters. Covered segments go a second time because a split can leave overlaps:
    // with 0-10 and 5-15 on one line, the second is split at 10 into 5-10 and 10-15, then 5-10
    // lies under 0-10 and is removed, and the merge joins the rest into 0-15. Entries off the
    // segments are left alone here.
    if (!HasDirtySheet()) {
        return true;
    }
    if (!RemoveZeroLengthSegments() || !RemoveCoveredSegments() || !SplitSegmentsAtEntries() ||
        !SplitSegmentsAtTees() || !RemoveCoveredSegments() || !MergeCollinearSegments()) {
        return false;
    }
    dirtySheets.ClearAll();
    return true;
}

// An empty bus net is looked at only when a sheet is dirty; RemoveIfEmpty has no such condition.
bool BusNet::ValidateOrRemove() {
    if (!HasDirtySheet()) {
        return true;
    }
    if (segments.empty()) {
        // This bus net may be deleted when the call returns, so no member may be touched after it.
        return RemoveFromManager(true);
    }
    if (!RemoveZeroLengthSegments() || !SplitSegmentsAtEntries() || !RemoveDanglingEntries() ||
        !MergeCollinearSegments()) {
        return false;
    }
    dirtySheets.ClearAll();
    return true;
}

// Splitting at entries must come before the dangling test, which accepts an entry only at a
// segment end. Merging comes last, once removed entries no longer block a join.
bool BusNet::ValidateAll() {
    if (!HasDirtySheet()) {
        return true;
    }
    if (!RemoveZeroLengthSegments() || !RemoveCoveredSegments() || !SplitSegmentsAtEntries() ||
        !RemoveDanglingEntries() || !MergeCollinearSegments()) {
        return false;
    }
    dirtySheets.ClearAll();
    return true;
}

// With segments present no repair pass runs and the dirty bits are simply cleared. Without
// segments no undo record is asked for, so a successful removal deletes the bus net.
bool BusNet::RemoveIfEmpty() {
    if (segments.empty()) {
        return RemoveFromManager(false);
    }
    dirtySheets.ClearAll();
    return true;
}

bool BusNet::RemoveFromManager(bool recordUndo) {
    // Must run while the dirty bits are still set, because the pass visits only entries on dirty
    // sheets. With no segment left, each entry it visits counts as dangling.
    if (!RemoveDanglingEntries()) {
        return false;
    }
    SchNetMgr* mgr = GetOwner();
    if (mgr == nullptr || mgr->Remove(this) != this) {
        ZASSERT_FAILED();
        return false;
    }
    dirtySheets.ClearAll();
    // Out of the manager nothing else holds the bus net: an undo record keeps it, or it goes.
    if (recordUndo && mgr->RecordUndoBusNet(SchNetMgr::kUndoRemoved, this)) {
        return true;
    }
    // Reached when no undo was wanted or the record was not made. Callers must not use the bus net
    // after a true result.
    delete this;
    return true;
}

// Covers the segments of every sheet, dirty or not.
void BusNet::ClearSegmentMarks() {
    for (Wire* segment : segments) {
        segment->SetMark(schmark::kChanged, false);
    }
}

// --- the passes ---

bool BusNet::RemoveZeroLengthSegments() {
    BusPass pass(*this);
    for (Wire* segment : DirtySegments()) {
        if (segment->StartPoint() != segment->EndPoint()) {
            continue;
        }
        DeselectMember(*segment);
        // The segment is still used after it is taken out, so TakeOut must leave the object alive.
        // It is erased from the display only once the removal has succeeded.
        if (!pass.TakeOut(segment, 0, 1)) {
            return false;
        }
        EraseIfShown(*segment);
    }
    return true;
}

bool BusNet::RemoveCoveredSegments() {
    BusPass pass(*this);
    for (Wire* q : DirtySegments()) {
        // Segments are straight, so one that contains both ends of q contains all of q. The test
        // reads the live list, not the collected one: of two equal segments the first is removed,
        // and the second then finds nothing covering it and stays.
        const bool covered = std::any_of(segments.begin(), segments.end(), [q](const Wire* other) {
            return other != q && other->GetKind() == ObjKind::kBus &&
                   other->GetLayer() == q->GetLayer() && other->ContainsPoint(q->StartPoint()) &&
                   other->ContainsPoint(q->EndPoint());
        });
        if (!covered) {
            continue;
        }
        DeselectMember(*q);
        if (!pass.TakeOut(q, 0, 1)) {
            return false;
        }
        EraseIfShown(*q);
    }
    return true;
}

namespace {

// The segment replaced by its two pieces at the point: the copy up to the point, then a new
// piece from it. On a failure the segment is filed again and the pieces deleted.
bool SplitAt(BusPass& pass, Wire* segment, const AppPoint& point, bool eraseFirst,
             int32_t flags) {
    // Both pieces are made before anything changes, so a failed copy leaves the bus net as it was.
    std::unique_ptr<Wire> first(SegmentPiece(*segment, segment->StartPoint(), point));
    std::unique_ptr<Wire> second(SegmentPiece(*segment, point, segment->EndPoint()));
    if (first == nullptr || second == nullptr) {
        return false;
    }
    if (eraseFirst) {
        EraseIfShown(*segment);
    }
    DeselectMember(*segment);
    if (!pass.TakeOut(segment, 0, 1)) {
        return false;
    }
    // The unique_ptr keeps the piece until filing succeeds; on failure it deletes the piece and
    // the original segment goes back.
    if (!pass.PutIn(first.get(), flags, flags)) {
        pass.PutBack(segment);
        return false;
    }
    Wire* filedFirst = first.release();
    if (!pass.PutIn(second.get(), flags, flags)) {
        // The original returns only if the first piece could be withdrawn; otherwise the two would
        // lie on top of each other.
        if (pass.Withdraw(filedFirst)) {
            pass.PutBack(segment);
        }
        return false;
    }
    DrawIfShown(*filedFirst);
    DrawIfShown(*second.release());
    return true;
}

}  // namespace

bool BusNet::SplitSegmentsAtEntries() {
    BusPass pass(*this);
    std::vector<ChicFoot*> work = DirtyEntries();
    for (auto at = work.rbegin(); at != work.rend(); ++at) {
        ChicFoot* entry = *at;
        // The collected list can be older than the bus net's own, so an entry that has left it
        // meanwhile is skipped.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            continue;
        }
        const AppPoint point = entry->GetLocation();
        // Several segments can pass through one entry, so the search repeats until none has the
        // point inside. It starts afresh each time because a split changes the segment list and
        // makes the iterator invalid. For an entry at (4,0), (0,0)-(10,0) becomes (0,0)-(4,0) and
        // (4,0)-(10,0), and neither matches again.
        for (;;) {
            auto found = std::find_if(segments.begin(), segments.end(), [&](const Wire* s) {
                return s->GetLayer() == entry->GetLayer() && IsInterior(*s, point);
            });
            if (found == segments.end()) {
                break;
            }
            if (!SplitAt(pass, *found, point, true, 0)) {
                return false;
            }
        }
    }
    return true;
}

bool BusNet::SplitSegmentsAtTees() {
    BusPass pass(*this);
    for (Wire* p : DirtySegments()) {
        for (;;) {
            // An earlier round may have split p itself, so it is looked up before its ends are
            // read.
            if (!Contains(segments, p)) {
                break;
            }
            const AppPoint r = p->StartPoint();
            const AppPoint q = p->EndPoint();
            Wire* tee = nullptr;
            AppPoint at;
            for (Wire* t : segments) {
                // A segment sharing an end with p is passed over. If p's other end lay on it too,
                // p would lie along it, which is a case for RemoveCoveredSegments.
                if (t == p || t->GetLayer() != p->GetLayer() || t->HasEndAt(r) ||
                    t->HasEndAt(q)) {
                    continue;
                }
                if (t->ContainsPoint(r)) {
                    tee = t;
                    at = r;
                } else if (t->ContainsPoint(q)) {
                    tee = t;
                    at = q;
                }
                // The walk stops before the split, which changes the list being walked. With p
                // from (5,0) to (5,8), the segment (0,0)-(10,0) is split at (5,0).
                if (tee != nullptr) {
                    break;
                }
            }
            if (tee == nullptr) {
                break;
            }
            if (!SplitAt(pass, tee, at, false, 1)) {
                return false;
            }
        }
    }
    return true;
}

bool BusNet::MergeCollinearSegments() {
    BusPass pass(*this);
    bool restart = true;
    // Each join takes out at least two segments and files at most one, so the count falls with
    // every restart and the loop ends. The work list is collected again because the joined segment
    // is new.
    while (restart) {
        restart = false;
        std::vector<Wire*> work = DirtySegments();
        for (size_t i = 0; i < work.size() && !restart; ++i) {
            Wire* s = work[i];
            if (s == nullptr || !Contains(segments, s)) {
                continue;
            }
            const int32_t sheet = s->GetLayer();
            AppPoint ends[2] = {s->StartPoint(), s->EndPoint()};
            bool blocked[2] = {false, false};
            Wire* partner[2] = {nullptr, nullptr};
            for (int32_t e = 0; e < 2; ++e) {
                // An entry at the end blocks the join: the end would vanish into the middle of the
                // longer segment, and RemoveDanglingEntries would then drop the entry.
                blocked[e] = std::any_of(entries.begin(), entries.end(), [&](const ChicFoot* f) {
                    return f->GetLayer() == sheet && f->GetLocation() == ends[e];
                });
                for (Wire* t : segments) {
                    if (t == s || t->GetLayer() != sheet || !t->HasEndAt(ends[e])) {
                        continue;
                    }
                    if (s->IsCollinearWith(*t, false)) {
                        partner[e] = t;
                    } else {
                        // A segment leaving in another direction makes this a corner or a tee,
                        // which must stay an end.
                        blocked[e] = true;
                    }
                }
            }
            if (blocked[0] && blocked[1]) {
                continue;
            }
            bool absorbed = false;
            for (int32_t e = 0; e < 2; ++e) {
                Wire* t = partner[e];
                if (blocked[e] || t == nullptr || !Contains(segments, t)) {
                    continue;
                }
                EraseIfShown(*t);
                // The end moves to the far end of the absorbed segment. With s from 0 to 4 and t
                // from 4 to 10, ends[1] goes from 4 to 10 and the joined segment runs from 0 to
                // 10.
                ends[e] = t->StartPoint() == ends[e] ? t->EndPoint() : t->StartPoint();
                DeselectMember(*t);
                if (!pass.TakeOut(t, 0, 1)) {
                    return false;
                }
                std::replace(work.begin(), work.end(), t, static_cast<Wire*>(nullptr));
                absorbed = true;
            }
            if (!absorbed) {
                continue;
            }
            std::unique_ptr<Wire> joined;
            if (ends[0] != ends[1]) {
                joined.reset(SegmentPiece(*s, ends[0], ends[1]));
                if (joined == nullptr) {
                    return false;
                }
            }
            DeselectMember(*s);
            if (!pass.TakeOut(s, 0, 1)) {
                return false;
            }
            if (joined != nullptr) {
                if (!pass.PutIn(joined.get(), 0, 0)) {
                    pass.PutBack(s);
                    return false;
                }
                DrawIfShown(*joined.release());
            }
            restart = true;
        }
    }
    return true;
}

bool BusNet::RemoveDanglingEntries() {
    BusPass pass(*this);
    for (ChicFoot* entry : DirtyEntries()) {
        // Only a segment end on the same sheet holds an entry. One in the middle of a segment
        // counts as dangling, so SplitSegmentsAtEntries has to run first.
        const bool held = std::any_of(segments.begin(), segments.end(), [entry](const Wire* s) {
            return s->GetLayer() == entry->GetLayer() && s->HasEndAt(entry->GetLocation());
        });
        if (held) {
            continue;
        }
        DeselectMember(*entry);
        EraseIfShown(*entry);
        pass.TakeOut(entry, 1, 1);
    }
    return true;
}
