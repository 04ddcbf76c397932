// The drivers that bring a schematic net back into normal form after edits, and the passes
// that work on its wires: zero-length and covered wires go, wires are cut where dots and ports
// meet their middle and joined where they continue in a straight line, wires inside two-pin
// ports go, and bus entries follow their wires (the end marks have a file of their own).
// Every pass looks only at the net's dirty sheets, and collects before it changes anything.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <algorithm>
#include <bitset>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SheetPointKey.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kWires[] = {ObjKind::kWire, 0};
constexpr int32_t kBusEntries[] = {ObjKind::kBusEntry, 0};
constexpr int32_t kDotsPortsWires[] = {ObjKind::kJunction, ObjKind::kPort, ObjKind::kWire, 0};
constexpr int32_t kInnerEnd[] = {ObjKind::kWire, ObjKind::kSymbol, ObjKind::kBusEntry,
                                 ObjKind::kPort, 0};

Wire* AsWire(DrawObj* obj) { return static_cast<Wire*>(obj); }

// The empty net taken out of the manager by its index and its removal recorded; false when
// the manager gave back no net.
bool TakeOutByIndex(SchNetMgr& mgr, SchNet& net) {
    Net* removed = mgr.RemoveNet(net.GetIndex());
    if (removed == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(removed == &net);
    ReleaseRemovedNet(mgr, removed);
    return true;
}

}  // namespace

// --- drivers ---

bool SchNet::ValidateAfterDelete(bool keepEmpty) {
    NetValidationMark busy(this);
    DirtyMemberScope listed(*this);
    if (!HasDirtySheet()) {
        return true;
    }
    NetPassScope scope;
    if (!IsEmpty()) {
        if (!RemoveZeroLengthWires() || !AddJunctions() || !RemoveRedundantJunctions() ||
            !SplitWiresAtJunctions() || !MergeCollinearWires() || !JoinTiedPinInstances(false) ||
            !RemoveIsolatedPins()) {
            return false;
        }
        if (TestFlag(kSplitCheckPending)) {
            if (!keepEmpty && !SplitDisconnectedGroups()) {
                ZASSERT_FAILED();
                return false;
            }
            SetFlag(kSplitCheckPending, false);
        }
        if (!UpdateEndMarks() || !UpdateBusEntryEndStyles()) {
            return false;
        }
    } else if (keepEmpty) {
        // Kept empty: no split is due.
        SetFlag(kSplitCheckPending, false);
    }
    SchNetMgr* mgr = GetNetMgr();
    if (mgr != nullptr && mgr->GetByIndex(GetIndex()) == this) {
        if (!IsEmpty() || keepEmpty) {
            SetFlag(kPortRemoved, false);
        } else {
            SetFlag(kSplitCheckPending, false);
            SetFlag(kPortRemoved, false);
            return TakeOutByIndex(*mgr, *this);
        }
    }
    dirtySheets.ClearAll();
    return true;
}

bool SchNet::ValidateAll() {
    NetValidationMark busy(this);
    DirtyMemberScope listed(*this);
    NetPassScope scope;
    SchNetMgr* mgr = GetNetMgr();
    // An empty net goes even without a dirty sheet: a net made for an object that was then
    // refused has nothing that marked it.
    if (!HasDirtySheet() && (!IsEmpty() || mgr == nullptr)) {
        return true;
    }
    if (!RemoveZeroLengthWires() || !AddJunctions() || !SplitWiresAtJunctions() ||
        !RemoveCoveredWires() || !RemoveRedundantJunctions() || !RemoveWiresInsidePorts() ||
        !MergeCollinearWires() || !RefreshBusEntries() || !JoinCommonPinInstances(false) ||
        !JoinTiedPinInstances(false) || !UpdateEndMarks() || !UpdateBusEntryEndStyles()) {
        return false;
    }
    dirtySheets.ClearAll();
    if (IsEmpty() && mgr != nullptr) {
        SetFlag(kSplitCheckPending, false);
        return TakeOutByIndex(*mgr, *this);
    }
    return true;
}

namespace {

// The passes Validate and ValidateAndSplit share up to the merge of collinear wires.
bool FirstValidatePasses(SchNet& net) {
    return net.RemoveZeroLengthWires() && net.RemoveCoveredWires() && net.RefreshBusEntries() &&
           net.AddJunctions() && net.SplitWiresAtJunctions() && net.RemoveWiresInsidePorts() &&
           net.MergeCollinearWires();
}

bool LastValidatePasses(SchNet& net) {
    return net.JoinCommonPinInstances(false) && net.JoinTiedPinInstances(false) &&
           net.UpdateEndMarks() && net.UpdateBusEntryEndStyles();
}

// An empty net leaves the manager as an object, its removal recorded for undo.
bool RemoveEmptyNet(SchNet& net, bool onlyWhenFiled) {
    SchNetMgr* mgr = net.GetNetMgr();
    if (!net.IsEmpty() || mgr == nullptr ||
        (onlyWhenFiled && mgr->GetByIndex(net.GetIndex()) != &net)) {
        return true;
    }
    if (mgr->Remove(&net) == nullptr) {
        return false;
    }
    ReleaseRemovedNet(*mgr, &net);
    return true;
}

}  // namespace

bool SchNet::Validate(int32_t /*flag*/) {
    NetValidationMark busy(this);
    DirtyMemberScope listed(*this);
    NetPassScope scope;
    if (!HasDirtySheet()) {
        // Nothing changed, but an empty net still goes (see ValidateAll).
        return RemoveEmptyNet(*this, false);
    }
    if (!FirstValidatePasses(*this) || !LastValidatePasses(*this)) {
        return false;
    }
    dirtySheets.ClearAll();
    return RemoveEmptyNet(*this, false);
}

bool SchNet::ValidateAndSplit() {
    NetValidationMark busy(this);
    DirtyMemberScope listed(*this);
    if (!HasDirtySheet()) {
        return true;
    }
    NetPassScope scope;
    if (!FirstValidatePasses(*this) || !SplitDisconnectedGroups() || !LastValidatePasses(*this)) {
        return false;
    }
    dirtySheets.ClearAll();
    return RemoveEmptyNet(*this, true);
}

bool SchNet::ValidateIfDirty() {
    // Held open so that a net the full validation gave up outlives the call.
    NetPassScope scope;
    if (!ValidateAll()) {
        return false;
    }
    dirtySheets.ClearAll();
    return true;
}

bool SchNet::RemoveIfEmpty() {
    NetPassScope scope;
    SchNetMgr* mgr = GetNetMgr();
    if (!IsEmpty() || mgr == nullptr) {
        dirtySheets.ClearAll();
        return true;
    }
    return TakeOutByIndex(*mgr, *this);
}

bool SchNet::RevalidateSharedPins() {
    NetValidationMark busy(this);
    DirtyMemberScope listed(*this);
    if (!HasDirtySheet()) {
        return true;
    }
    NetPassScope scope;
    if (!JoinCommonPinInstances(false) || !JoinTiedPinInstances(false) || !UpdateEndMarks() ||
        !UpdateBusEntryEndStyles() || !RedrawMarkedPorts()) {
        return false;
    }
    dirtySheets.ClearAll();
    return true;
}

// --- wire passes ---

namespace {

// Every wire of the net on its dirty sheets for which the test holds is removed, in member
// order.
template <class Test>
bool RemoveWiresWhere(SchNet& net, Test goes) {
    SchNetMgr* mgr = net.GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    for (DrawObj* obj : net.MembersOnDirtySheets(ObjKind::kWire)) {
        if (goes(*AsWire(obj)) && !RemoveMember(*mgr, obj)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SchNet::RemoveZeroLengthWires() {
    return RemoveWiresWhere(*this, [](const Wire& w) { return w.StartPoint() == w.EndPoint(); });
}

namespace {

// Whether a wire of the net other than this one holds both its ends; one that does touches
// the start.
bool CoveredBySearch(const Wire& wire, int32_t netId, Locator* index) {
    LocIter it(index);
    for (DrawObj* other = it.StartTouching(PointBox(wire.StartPoint()), kWires); other != nullptr;
         other = it.Next()) {
        if (other != &wire && other->GetNetIndex() == netId &&
            other->ContainsPoint(wire.StartPoint()) && other->ContainsPoint(wire.EndPoint())) {
            return true;
        }
    }
    return false;
}

// The same from a small net's own wires.
bool CoveredByOwnWire(const Wire& wire, NetMembersAtPoint& own) {
    bool covered = false;
    own.ForEachAt(wire.GetLayer(), wire.StartPoint(), ObjKind::kWire, [&](DrawObj* other) {
        covered = covered || (other != &wire && other->ContainsPoint(wire.StartPoint()) &&
                              other->ContainsPoint(wire.EndPoint()));
    });
    return covered;
}

}  // namespace

bool SchNet::RemoveCoveredWires() {
    NetMembersAtPoint own(*this);
    // Of two identical wires the one listed first goes: the other no longer finds it.
    return RemoveWiresWhere(*this, [this, &own](const Wire& wire) {
        Locator* index = SchNetMgr::SheetIndex(wire.GetLayer());
        if (index == nullptr) {
            return false;
        }
        if (!own.Usable()) {
            return CoveredBySearch(wire, GetIndex(), index);
        }
        const bool covered = CoveredByOwnWire(wire, own);
#ifndef NDEBUG
        // The development build holds the net's own wires to the search.
        ZASSERT(covered == CoveredBySearch(wire, GetIndex(), index));
#endif
        return covered;
    });
}

namespace {

bool CrossesAt(const Wire& wire, const AppPoint& p) {
    return wire.StartPoint() != p && wire.EndPoint() != p && wire.ContainsPoint(p);
}

// The first wire of the net, in the index's order, that the point lies on away from its ends.
Wire* WireCrossedBySearch(const AppPoint& p, int32_t netId, Locator* index) {
    for (DrawObj* obj : ObjectsTouching(index, PointBox(p), kWires)) {
        Wire* wire = AsWire(obj);
        if (wire->GetNetIndex() == netId && CrossesAt(*wire, p)) {
            return wire;
        }
    }
    return nullptr;
}

// The same from a small net's own wires where they name one wire or none; where two cross
// there, the index's order picks.
Wire* WireCrossedAt(const AppPoint& p, int32_t sheet, Locator* index, NetMembersAtPoint& own) {
    if (!own.Usable()) {
        return WireCrossedBySearch(p, own.NetId(), index);
    }
    Wire* crossed = nullptr;
    int32_t count = 0;
    own.ForEachAt(sheet, p, ObjKind::kWire, [&](DrawObj* obj) {
        if (CrossesAt(*AsWire(obj), p)) {
            crossed = AsWire(obj);
            ++count;
        }
    });
    if (count > 1) {
        return WireCrossedBySearch(p, own.NetId(), index);
    }
#ifndef NDEBUG
    // The development build holds the net's own wires to the search.
    ZASSERT(crossed == WireCrossedBySearch(p, own.NetId(), index));
#endif
    return crossed;
}

}  // namespace

bool SchNet::SplitWiresAtJunctions() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    NetMembersAtPoint own(*this);
    std::vector<DrawObj*> items = MembersOnDirtySheets(ObjKind::kJunction);
    for (DrawObj* port : MembersOnDirtySheets(ObjKind::kPort)) {
        ZASSERT(port->GetKind() == ObjKind::kPort && port->GetNetIndex() == GetIndex());
        items.push_back(port);
    }
    while (!items.empty()) {
        DrawObj* item = items.back();
        items.pop_back();
        ConnectionPoints points;
        GetConnectionPoints(*item, points);
        Locator* index = SchNetMgr::SheetIndex(item->GetLayer());
        for (int32_t i = 0; i < points.count; ++i) {
            const AppPoint p = points.at[i];
            Wire* target = WireCrossedAt(p, item->GetLayer(), index, own);
            if (target == nullptr) {
                continue;
            }
            auto* head = static_cast<Wire*>(target->Clone());
            Wire* tail = Wire::WireFromPoints(ObjKind::kWire, p, target->EndPoint(), 0,
                                              target->GetWidth());
            if (head == nullptr || tail == nullptr) {
                delete head;
                delete tail;
                return false;
            }
            head->SetSecondEnd(p);
            for (Wire* piece : {head, tail}) {
                piece->SetLayer(target->GetLayer());
                piece->SetNetIndex(GetIndex());
                piece->UpdateBounds();
            }
            if (!ReplaceMemberWithTwo(*mgr, target, head, tail)) {
                return false;
            }
            // The item's points are searched again from the first.
            i = -1;
        }
    }
    return true;
}

namespace {

// What MergeCollinearWires finds around a wire: whether each end is held by a dot or a port
// pin, and the wire that continues it in a straight line there.
struct MergeEnds {
    bool startBlocked = false;
    bool endBlocked = false;
    Wire* startWith = nullptr;
    Wire* endWith = nullptr;
};

// The end of the wire that is not at the point.
AppPoint FarEnd(const Wire& wire, const AppPoint& at) {
    return wire.StartPoint() == at ? wire.EndPoint() : wire.StartPoint();
}

// Whether the other wire, meeting at the joint, leads away from the wire's far end.
bool RunsOn(const Wire& other, const AppPoint& joint, const AppPoint& far) {
    const AppPoint beyond = FarEnd(other, joint);
    const int64_t dot = (int64_t{beyond.x} - joint.x) * (int64_t{far.x} - joint.x) +
                        (int64_t{beyond.y} - joint.y) * (int64_t{far.y} - joint.y);
    return dot < 0;
}

// Whether a dot or port pin of the net blocks either end of the wire; shared by the walks.
void NoteBlocker(DrawObj& obj, const AppPoint& s, const AppPoint& e, MergeEnds& ends) {
    if (obj.GetKind() == ObjKind::kJunction) {
        const AppPoint& at = static_cast<Junction&>(obj).GetLocation();
        ends.startBlocked |= at == s;
        ends.endBlocked |= at == e;
        return;
    }
    const auto& port = static_cast<SchPort&>(obj);
    AppPoint pin = PortFirstPoint(port);
    if (pin != s && pin != e && !PortSecondPoint(port, pin)) {
        return;
    }
    ends.startBlocked |= pin == s;
    ends.endBlocked |= pin == e;
}

// Which end of the wire the other wire continues in a straight line: 1 the start, 2 the end,
// 0 neither. A wire meeting both ends counts for the start.
int32_t ContinuedEnd(const Wire& wire, const Wire& other) {
    const AppPoint s = wire.StartPoint();
    const AppPoint e = wire.EndPoint();
    const bool atStart = other.StartPoint() == s || other.EndPoint() == s;
    const bool atEnd = other.StartPoint() == e || other.EndPoint() == e;
    if (!wire.IsCollinearWith(other, false)) {
        return 0;
    }
    // Only a wire that runs on beyond the end continues it; one folded back over the wire
    // would shorten the joined wire and drop what it covers.
    if (atStart && RunsOn(other, s, e)) {
        return 1;
    }
    if (!atStart && atEnd && RunsOn(other, e, s)) {
        return 2;
    }
    return 0;
}

// The findings from one walk over the wire's box: where two wires continue one end, the last
// met in the walk is taken.
MergeEnds FindMergeEndsOverBox(Wire& wire, int32_t netId) {
    MergeEnds ends;
    const AppPoint s = wire.StartPoint();
    const AppPoint e = wire.EndPoint();
    Locator* index = SchNetMgr::SheetIndex(wire.GetLayer());
    for (DrawObj* obj : ObjectsTouching(index, wire.GetBounds(), kDotsPortsWires)) {
        if (ends.startBlocked && ends.endBlocked) {
            break;
        }
        if (obj == &wire || obj->GetNetIndex() != netId) {
            continue;
        }
        if (obj->GetKind() != ObjKind::kWire) {
            NoteBlocker(*obj, s, e, ends);
            continue;
        }
        Wire* other = AsWire(obj);
        const int32_t end = ContinuedEnd(wire, *other);
        if (end == 1) {
            ends.startWith = other;
        } else if (end == 2) {
            ends.endWith = other;
        }
    }
    return ends;
}

// Whether each dot's and each port's box of the net holds its points, so that the walk over a
// wire's box meets every one of them that sits at the wire's ends.
bool BlockersHeldAtTheirPoints(SchNet& net) {
    for (DrawObj* obj : net.MembersOnDirtySheets(ObjKind::kJunction)) {
        if (!RectHoldsPoint(obj->GetBounds(), static_cast<Junction*>(obj)->GetLocation())) {
            return false;
        }
    }
    for (DrawObj* obj : net.MembersOnDirtySheets(ObjKind::kPort)) {
        const auto* port = static_cast<SchPort*>(obj);
        AppPoint second;
        if (port->FirstPin() == nullptr ||
            !RectHoldsPoint(port->GetBounds(), PortFirstPoint(*port)) ||
            (PortSecondPoint(*port, second) && !RectHoldsPoint(port->GetBounds(), second))) {
            return false;
        }
    }
    return true;
}

// The two findings agree in everything the merge takes from them.
[[maybe_unused]] bool SameMergeEnds(const MergeEnds& a, const MergeEnds& b) {
    return a.startBlocked == b.startBlocked && a.endBlocked == b.endBlocked &&
           (a.startBlocked || a.startWith == b.startWith) &&
           (a.endBlocked || a.endWith == b.endWith);
}

// Objects filed by the sheet point they sit at, each point's objects in the order they came.
// A net's few entries are kept in one array and found by a scan, which costs far less than
// building a hash table for them; past a few dozen the entries move into one.
template <class T>
class PointFiling {
public:
    void Add(const SheetPointKey& key, T* obj) {
        if (hashed_.empty()) {
            flat_.push_back({key, obj});
            if (flat_.size() > kFlatLimit) {
                MoveIntoTable();
            }
            return;
        }
        hashed_[key].push_back(obj);
    }
    void AddOnce(const SheetPointKey& key, T* obj) {
        bool filed = false;
        ForEachAt(key, [&](T* here) { filed = filed || here == obj; });
        if (!filed) {
            Add(key, obj);
        }
    }
    void Remove(const SheetPointKey& key, T* obj) {
        if (hashed_.empty()) {
            std::erase_if(flat_, [&](const Entry& e) { return e.key == key && e.obj == obj; });
        } else if (auto it = hashed_.find(key); it != hashed_.end()) {
            std::erase(it->second, obj);
        }
    }
    // Calls visit on each object at the point, in the order they were added.
    template <class Visit>
    void ForEachAt(const SheetPointKey& key, Visit visit) const {
        if (hashed_.empty()) {
            for (const Entry& e : flat_) {
                if (e.key == key) {
                    visit(e.obj);
                }
            }
        } else if (auto it = hashed_.find(key); it != hashed_.end()) {
            for (T* obj : it->second) {
                visit(obj);
            }
        }
    }

private:
    static constexpr size_t kFlatLimit = 32;
    struct Entry {
        SheetPointKey key;
        T* obj;
    };
    void MoveIntoTable() {
        for (const Entry& e : flat_) {
            hashed_[e.key].push_back(e.obj);
        }
        flat_.clear();
    }
    std::vector<Entry> flat_;
    std::unordered_map<SheetPointKey, std::vector<T*>, SheetPointKeyHash> hashed_;
};

// The net's wires by the points where they end, and its dots and ports by their points, on the
// sheets a pass looks at: what the merge weighs at a wire's ends, without a search of the index.
class MergePointTable {
public:
    void AddWire(Wire* wire) {
        wires_.Add(KeyOf(wire->GetLayer(), wire->StartPoint()), wire);
        if (wire->EndPoint() != wire->StartPoint()) {
            wires_.Add(KeyOf(wire->GetLayer(), wire->EndPoint()), wire);
        }
    }
    void RemoveWire(Wire* wire) {
        for (const AppPoint& p : {wire->StartPoint(), wire->EndPoint()}) {
            wires_.Remove(KeyOf(wire->GetLayer(), p), wire);
        }
    }
    void AddBlocker(DrawObj* obj, const AppPoint& at) {
        blockers_.AddOnce(KeyOf(obj->GetLayer(), at), obj);
    }
    template <class Visit>
    void ForWiresAt(int32_t sheet, const AppPoint& p, Visit visit) const {
        wires_.ForEachAt(KeyOf(sheet, p), visit);
    }
    template <class Visit>
    void ForBlockersAt(int32_t sheet, const AppPoint& p, Visit visit) const {
        blockers_.ForEachAt(KeyOf(sheet, p), visit);
    }

private:
    static SheetPointKey KeyOf(int32_t sheet, const AppPoint& p) {
        return SheetPointKey::Of(sheet, p);
    }
    PointFiling<Wire> wires_;
    PointFiling<DrawObj> blockers_;
};

// The net's dots and ports of the sheets the pass looks at, filed by their points.
void AddBlockers(SchNet& net, MergePointTable& table) {
    for (DrawObj* obj : net.MembersOnDirtySheets(ObjKind::kJunction)) {
        table.AddBlocker(obj, static_cast<Junction*>(obj)->GetLocation());
    }
    for (DrawObj* obj : net.MembersOnDirtySheets(ObjKind::kPort)) {
        const auto* port = static_cast<SchPort*>(obj);
        table.AddBlocker(obj, PortFirstPoint(*port));
        AppPoint second;
        if (PortSecondPoint(*port, second)) {
            table.AddBlocker(obj, second);
        }
    }
}

// The findings from the net's own members at the wire's ends. When each dot's and port's box
// holds its points, these are what the walk over the wire's box meets there; the walk decides
// only where two wires continue one open end, as the one it meets last is taken.
MergeEnds FindMergeEnds(Wire& wire, int32_t netId, const MergePointTable* table) {
    if (table == nullptr) {
        return FindMergeEndsOverBox(wire, netId);
    }
    MergeEnds ends;
    const AppPoint s = wire.StartPoint();
    const AppPoint e = wire.EndPoint();
    const int32_t sheet = wire.GetLayer();
    for (const AppPoint& at : {s, e}) {
        table->ForBlockersAt(sheet, at,
                             [&](DrawObj* blocker) { NoteBlocker(*blocker, s, e, ends); });
    }
    int32_t startWires = 0;
    int32_t endWires = 0;
    table->ForWiresAt(sheet, s, [&](Wire* other) {
        if (other != &wire && ContinuedEnd(wire, *other) == 1) {
            ends.startWith = other;
            ++startWires;
        }
    });
    table->ForWiresAt(sheet, e, [&](Wire* other) {
        if (other != &wire && ContinuedEnd(wire, *other) == 2) {
            ends.endWith = other;
            ++endWires;
        }
    });
    if ((startWires > 1 && !ends.startBlocked) || (endWires > 1 && !ends.endBlocked)) {
        return FindMergeEndsOverBox(wire, netId);
    }
#ifndef NDEBUG
    // The development build holds the findings to the walk over the box.
    ZASSERT(SameMergeEnds(ends, FindMergeEndsOverBox(wire, netId)));
#endif
    return ends;
}

}  // namespace

bool SchNet::MergeCollinearWires() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    const bool atPoints = BlockersHeldAtTheirPoints(*this);
    bool merged = true;
    while (merged) {
        merged = false;
        std::vector<DrawObj*> listed = MembersOnDirtySheets(ObjKind::kWire);
        // The wires still to weigh, the next one last.
        std::vector<Wire*> work;
        work.reserve(listed.size());
        MergePointTable table;
        for (DrawObj* obj : listed) {
            table.AddWire(AsWire(obj));
        }
        for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
            work.push_back(AsWire(*it));
        }
        if (atPoints) {
            AddBlockers(*this, table);
        }
        // Wires merged into another leave the work where they stand (they stay with the
        // manager while the pass runs).
        std::unordered_set<const Wire*> mergedAway;
        while (!work.empty()) {
            Wire* wire = work.back();
            work.pop_back();
            if (mergedAway.contains(wire)) {
                continue;
            }
            const MergeEnds ends = FindMergeEnds(*wire, GetIndex(), atPoints ? &table : nullptr);
            std::vector<Wire*> absorbed;
            AppPoint s = wire->StartPoint();
            AppPoint e = wire->EndPoint();
            if (!ends.startBlocked && ends.startWith != nullptr) {
                s = FarEnd(*ends.startWith, s);
                absorbed.push_back(ends.startWith);
            }
            if (!ends.endBlocked && ends.endWith != nullptr) {
                e = FarEnd(*ends.endWith, e);
                absorbed.push_back(ends.endWith);
            }
            if (absorbed.empty()) {
                continue;
            }
            merged = true;
            const Wire* last = absorbed.back();
            const bool select = wire->IsSelected() || last->IsSelected();
            table.RemoveWire(wire);
            for (Wire* gone : absorbed) {
                table.RemoveWire(gone);
                mergedAway.insert(gone);
            }
            Wire* copy = nullptr;
            if (s != e) {
                copy = static_cast<Wire*>(wire->Clone());
                if (copy == nullptr) {
                    ZASSERT_FAILED();
                    return false;
                }
                copy->SetPoints(s, e, wire->GetWidth());
                copy->SetLayer(wire->GetLayer());
                copy->SetNetIndex(GetIndex());
                if (copy->GetLabelShown() == 0 && last->GetLabelShown() != 0) {
                    const AppPoint at = last->GetLabelLocation();
                    copy->CreateNetNameLabel(&at, 0);
                    copy->SetLabelShown(1);
                }
                copy->UpdateBounds();
                // The merged wire is filed before its pieces go: when it is refused, nothing
                // of the drawing is lost.
                if (!ReplaceMember(*mgr, wire, copy)) {
                    return false;
                }
                if (select && !copy->IsSelected()) {
                    SelectMember(*copy);
                }
            } else if (!RemoveMember(*mgr, wire)) {
                return false;
            }
            for (Wire* gone : absorbed) {
                if (!RemoveMember(*mgr, gone)) {
                    return false;
                }
            }
            if (copy != nullptr) {
                table.AddWire(copy);
                work.push_back(copy);
            }
        }
    }
    return true;
}

bool SchNet::RemoveWiresInsidePorts() {
    SchNetMgr* mgr = GetNetMgr();
    if (!HasPortArray() || mgr == nullptr) {
        return true;
    }
    NetPassScope scope;
    bool removedAny = false;
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kPort)) {
        auto* port = static_cast<SchPort*>(obj);
        AppPoint p2;
        if (!PortSecondPoint(*port, p2)) {
            continue;
        }
        const AppPoint p1 = PortFirstPoint(*port);
        const AppRect box = port->GetBounds();
        Locator* index = SchNetMgr::SheetIndex(port->GetLayer());
        std::vector<Wire*> wires;
        for (DrawObj* hit : ObjectsTouching(index, box, kWires)) {
            if (hit->GetNetIndex() == GetIndex()) {
                wires.push_back(AsWire(hit));
            }
        }
        const auto onPin = [&](const AppPoint& p) { return p == p1 || p == p2; };
        const auto inside = [&](const AppPoint& p) {
            return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
        };
        while (!wires.empty()) {
            Wire* wire = wires.back();
            wires.pop_back();
            const AppPoint ws = wire->StartPoint();
            const AppPoint we = wire->EndPoint();
            bool remove = onPin(ws) && onPin(we);
            if (!remove && ((onPin(ws) && inside(we)) || (onPin(we) && inside(ws)))) {
                const AppPoint q = onPin(ws) ? we : ws;
                bool kept = false;
                for (DrawObj* other : ObjectsTouching(index, PointBox(q), kInnerEnd)) {
                    if (other == wire || other == port) {
                        continue;
                    }
                    if (other->GetKind() == ObjKind::kSymbol) {
                        kept = static_cast<Symbol*>(other)->FindPinAt(q) != nullptr;
                    } else {
                        kept = other->GetNetIndex() == GetIndex() &&
                               IsConnectionPoint(*other, q, other->GetLayer());
                    }
                    if (kept) {
                        break;
                    }
                }
                remove = !kept;
            }
            if (remove) {
                // A refused removal leaves the wire; the others are still looked at.
                removedAny |= RemoveMember(*mgr, wire);
            }
        }
        if (index != nullptr && removedAny) {
            index->RecomputeExtent();
        }
    }
    if (removedAny) {
        return RemoveRedundantJunctions();
    }
    return true;
}

bool SchNet::RefreshBusEntries() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    std::vector<DrawObj*> wires = MembersOnDirtySheets(ObjKind::kWire);
    while (!wires.empty()) {
        Wire* wire = AsWire(wires.back());
        wires.pop_back();
        ZASSERT(wire->GetNetIndex() == GetIndex());
        if (!mgr->UpdateBusEntries(wire)) {
            return false;
        }
    }
    return true;
}

bool SchNet::UpdateBusEntryEndStyles() {
    // Only a sheet on which the net has a bus entry is searched: the entries the search takes
    // are the net's own.
    std::bitset<kSheetBits> entrySheets;
    bool entryOffSheets = false;
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kBusEntry)) {
        const int32_t sheet = obj->GetLayer();
        if (sheet >= 0 && sheet < kSheetBits) {
            entrySheets.set(static_cast<size_t>(sheet));
        } else {
            entryOffSheets = true;
        }
    }
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kWire)) {
        Wire* wire = AsWire(obj);
        const ChicFoot* atStart = nullptr;
        const ChicFoot* atEnd = nullptr;
        const int32_t sheet = wire->GetLayer();
        const bool searched = entryOffSheets || sheet < 0 || sheet >= kSheetBits ||
                              entrySheets.test(static_cast<size_t>(sheet));
        Locator* index = SchNetMgr::SheetIndex(wire->GetLayer());
#ifndef NDEBUG
        // The development build holds the sheets passed over to the plain search.
        if (!searched) {
            for (DrawObj* hit : ObjectsTouching(index, wire->GetBounds(), kBusEntries)) {
                ZASSERT(hit->GetNetIndex() != GetIndex());
            }
        }
#endif
        const std::vector<DrawObj*> entries =
            searched ? ObjectsTouching(index, wire->GetBounds(), kBusEntries)
                     : std::vector<DrawObj*>();
        for (DrawObj* hit : entries) {
            if (hit->GetNetIndex() != GetIndex()) {
                continue;
            }
            const auto* entry = static_cast<ChicFoot*>(hit);
            AppPoint p;
            entry->GetWirePoint(p);
            if (atStart == nullptr && p == wire->StartPoint()) {
                atStart = entry;
            }
            if (atEnd == nullptr && p == wire->EndPoint()) {
                atEnd = entry;
            }
        }
        const auto isEntryStyle = [](int32_t style) {
            return style >= ChicFoot::kBothLegs && style <= ChicFoot::kSecondLeg;
        };
        if (atStart != nullptr && atStart->GetLegs() != wire->GetFirstEndStyle()) {
            wire->SetFirstEndStyle(atStart->GetLegs());
        } else if (atStart == nullptr && isEntryStyle(wire->GetFirstEndStyle())) {
            wire->SetFirstEndStyle(0);
        }
        if (atEnd != nullptr && atEnd->GetLegs() != wire->GetSecondEndStyle()) {
            wire->SetSecondEndStyle(atEnd->GetLegs());
        } else if (atEnd == nullptr && isEntryStyle(wire->GetSecondEndStyle())) {
            wire->SetSecondEndStyle(0);
        }
    }
    return true;
}

bool SchNet::RedrawMarkedPorts() {
    NetPassScope scope;
    const int32_t shown = GetSchSheetHooks().CurrentSheet();
    for (SchPort* port : Ports()) {
        // The highlight is the port's display mark.
        if (port->GetLayer() == shown && port->GetHighlight() != 0) {
            EraseIfShown(*port);
            DrawIfShown(*port);
        }
    }
    return true;
}
