// The drivers that bring a schematic net back into normal form after edits, and the passes
// that work on its wires: zero-length and covered wires go, wires are cut where dots and ports
// meet their middle and joined where they continue in a straight line, wires inside two-pin
// ports go, and bus entries follow their wires (the end marks have a file of their own).
// Every pass looks only at the net's dirty sheets, and collects before it changes anything.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <deque>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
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

bool SchNet::RemoveCoveredWires() {
    // Of two identical wires the one listed first goes: the other no longer finds it.
    return RemoveWiresWhere(*this, [this](const Wire& wire) {
        // A wire that holds both ends touches the start.
        Locator* index = SchNetMgr::SheetIndex(wire.GetLayer());
        if (index == nullptr) {
            return false;
        }
        LocIter it(index);
        for (DrawObj* other = it.StartTouching(PointBox(wire.StartPoint()), kWires);
             other != nullptr; other = it.Next()) {
            if (other != &wire && other->GetNetIndex() == GetIndex() &&
                other->ContainsPoint(wire.StartPoint()) && other->ContainsPoint(wire.EndPoint())) {
                return true;
            }
        }
        return false;
    });
}

bool SchNet::SplitWiresAtJunctions() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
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
            Wire* target = nullptr;
            for (DrawObj* obj : ObjectsTouching(index, PointBox(p), kWires)) {
                Wire* wire = AsWire(obj);
                if (wire->GetNetIndex() == GetIndex() && wire->StartPoint() != p &&
                    wire->EndPoint() != p && wire->ContainsPoint(p)) {
                    target = wire;
                    break;
                }
            }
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

MergeEnds FindMergeEnds(Wire& wire, int32_t netId) {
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
        switch (obj->GetKind()) {
            case ObjKind::kJunction: {
                const AppPoint& at = static_cast<Junction*>(obj)->GetLocation();
                ends.startBlocked |= at == s;
                ends.endBlocked |= at == e;
                break;
            }
            case ObjKind::kPort: {
                const auto* port = static_cast<SchPort*>(obj);
                AppPoint pin = PortFirstPoint(*port);
                if (pin != s && pin != e && !PortSecondPoint(*port, pin)) {
                    break;
                }
                ends.startBlocked |= pin == s;
                ends.endBlocked |= pin == e;
                break;
            }
            case ObjKind::kWire: {
                Wire* other = AsWire(obj);
                const bool atStart = other->StartPoint() == s || other->EndPoint() == s;
                const bool atEnd = other->StartPoint() == e || other->EndPoint() == e;
                if (!wire.IsCollinearWith(*other, false)) {
                    break;
                }
                // Only a wire that runs on beyond the end continues it; one folded back over
                // the wire would shorten the joined wire and drop what it covers.
                if (atStart && RunsOn(*other, s, e)) {
                    ends.startWith = other;
                } else if (!atStart && atEnd && RunsOn(*other, e, s)) {
                    ends.endWith = other;
                }
                break;
            }
            default:
                break;
        }
    }
    return ends;
}

}  // namespace

bool SchNet::MergeCollinearWires() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    bool merged = true;
    while (merged) {
        merged = false;
        std::vector<DrawObj*> listed = MembersOnDirtySheets(ObjKind::kWire);
        std::deque<Wire*> work;
        for (DrawObj* obj : listed) {
            work.push_back(AsWire(obj));
        }
        while (!work.empty()) {
            Wire* wire = work.front();
            work.pop_front();
            const MergeEnds ends = FindMergeEnds(*wire, GetIndex());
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
            for (Wire* gone : absorbed) {
                std::erase(work, gone);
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
                work.push_front(copy);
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
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kWire)) {
        Wire* wire = AsWire(obj);
        const ChicFoot* atStart = nullptr;
        const ChicFoot* atEnd = nullptr;
        Locator* index = SchNetMgr::SheetIndex(wire->GetLayer());
        for (DrawObj* hit : ObjectsTouching(index, wire->GetBounds(), kBusEntries)) {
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
