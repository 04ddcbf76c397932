// How a schematic net stays one name over its connected groups: the split of a net whose
// groups fell apart (the oldest group, or the ones with a name carrier, keep the name), the
// split at the ends of an object dropped into a wire, the instances of common and tied pins
// joined and their separate groups tied by ports, pins that touch nothing taken out, pins
// connected and disconnected by ports, the re-numbering of a group's ports, and the
// placeholder nodes of a text read resolved into placed pins.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kPinTouchesSymbol = 5673;
constexpr uint32_t kPlaceholderPinMissing = 5657;
constexpr int32_t kPowerComponent = 1;
constexpr int32_t kPortTypeVertical = 1;
constexpr int32_t kPortTypeHorizontal = 2;
constexpr int32_t kNameRead = 31;
constexpr int32_t kWires[] = {ObjKind::kWire, 0};
constexpr int32_t kSplitStarts[] = {ObjKind::kWire, ObjKind::kSymbol, ObjKind::kBusEntry, 0};
constexpr int32_t kAtPinEnd[] = {ObjKind::kWire, ObjKind::kSymbol, ObjKind::kPort,
                                 ObjKind::kJunction, 0};

EcoMgr* Eco() { return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr; }

// The edit serial the object was filed in; a pin is filed with its symbol.
int32_t FilingGeneration(const DrawObj& obj) {
    if (obj.GetKind() == ObjKind::kPin) {
        if (const Symbol* symbol = static_cast<const Pin&>(obj).GetOwner()) {
            return symbol->addedInBatch;
        }
    }
    return obj.addedInBatch;
}

bool HoldsPort(const std::vector<DrawObj*>& group) {
    return std::any_of(group.begin(), group.end(),
                       [](const DrawObj* obj) { return obj->GetKind() == ObjKind::kPort; });
}

bool HoldsShownLabel(const std::vector<DrawObj*>& group) {
    return std::any_of(group.begin(), group.end(), [](const DrawObj* obj) {
        return obj->GetKind() == ObjKind::kWire &&
               static_cast<const Wire*>(obj)->GetLabelShown() != 0;
    });
}

// A new net under the next default name for a group split off; change recording stays off
// while it is made.
SchNet* MakeSplitNet(SchNetMgr& mgr) {
    EcoRecordingPause quiet(Eco());
    char name[21] = {};
    if (mgr.MakeNewNetName(name, sizeof name) <= 0) {
        return nullptr;
    }
    const uint16_t id = mgr.FindFreeIndex();
    // Net ids are signed 16 bits: a full table makes no net rather than one of a negative id.
    if (id == 0 || id > INT16_MAX) {
        return nullptr;
    }
    auto* net = new (std::nothrow) SchNet(static_cast<int16_t>(id));
    if (net == nullptr) {
        return nullptr;
    }
    if (!net->SetName(name) || !mgr.Add(net)) {
        delete net;
        return nullptr;
    }
    if (!mgr.RecordUndoNet(SchNetMgr::kUndoAdded, net)) {
        return nullptr;
    }
    return net;
}

// The group moved into a new net, whose end marks are then brought up to date.
bool MoveToNewNet(SchNetMgr& mgr, const std::vector<DrawObj*>& group) {
    SchNet* net = MakeSplitNet(mgr);
    if (net == nullptr || !mgr.MoveGroupToNet(group, net, true)) {
        return false;
    }
    return net->UpdateEndMarks();
}

}  // namespace

bool IsPowerPin(const DrawObj& obj) {
    if (obj.GetKind() != ObjKind::kPin) {
        return false;
    }
    const Symbol* symbol = static_cast<const Pin&>(obj).GetOwner();
    return symbol != nullptr && symbol->GetComponentType() == kPowerComponent;
}

bool HoldsNameCarrier(const std::vector<DrawObj*>& group) {
    return std::any_of(group.begin(), group.end(), [](const DrawObj* obj) {
        return obj->GetKind() == ObjKind::kPort || IsPowerPin(*obj);
    });
}

void TurnPortTo(SchPort& port, int32_t angle) {
    const int32_t by = ((angle - port.GetRotation()) % 3600 + 3600) % 3600;
    if (by != 0) {
        port.Rotate(by, nullptr, 0);
    }
}

bool StrictlyInsideSheet(const SchPort& port) {
    const AppRect area = GetSchSheetHooks().DrawingArea();
    const AppRect& box = port.GetBounds();
    return box.left > area.left && box.right < area.right && box.bottom > area.bottom &&
           box.top < area.top;
}

SchPort* MakePort(int32_t netId, int32_t type, int32_t variant, const AppPoint& at,
                  int32_t angle, int16_t sheet) {
    auto* port = new (std::nothrow) SchPort(netId, type, -1, variant);
    if (port == nullptr) {
        return nullptr;
    }
    if (!port->UpdateNameText(nullptr, -1)) {
        delete port;
        return nullptr;
    }
    // Unfiled, its pins carry no net while it is turned, so nobody hears of the turn.
    port->SetNetAll(0);
    TurnPortTo(*port, angle);
    const AppPoint from = PortFirstPoint(*port);
    port->Translate(AppPoint(at.x - from.x, at.y - from.y), 0);
    port->SetNetAll(netId);
    port->SetLayer(sheet);
    port->UpdateBounds();
    return port;
}

namespace {

// Filed with AddObject (0, connect) and drawn; deleted when refused.
bool FilePort(SchNetMgr& mgr, SchPort* port, bool connect) {
    if (!mgr.AddObject(port, false, connect)) {
        delete port;
        return false;
    }
    DrawIfShown(*port);
    return true;
}

// The instances of a common or a tied pin.
std::vector<Pin*> Instances(const Pin& pin, bool tied) {
    std::vector<Pin*> out;
    if (tied) {
        pin.CollectGateEqPins(out);
    } else {
        pin.CollectCommonPinCopies(out);
    }
    return out;
}

bool IsShared(const Pin& pin, bool tied) { return tied ? pin.IsGateEqShared() : pin.IsCommonPin(); }

std::string NetNameOf(const SchNet& net) {
    char buffer[kNameRead + 1] = {};
    net.GetName(buffer, sizeof buffer, 0);
    return buffer;
}

void RecordPinJoined(const SchNet& net, const Pin& pin, bool undoFlag) {
    if (EcoMgr* eco = Eco()) {
        // The node is named by its component and designator; the pin's own name is its label.
        char component[kNameRead + 1] = {};
        pin.GetComponentName(component, sizeof component);
        eco->RecordNetNodeAdd(NetNameOf(net).c_str(), component, pin.GetDesignatorString().c_str(),
                              undoFlag);
    }
}

}  // namespace

// --- the split of a net that fell apart ---

bool SchNet::SplitDisconnectedGroups() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    std::vector<Pin*> shared;
    for (DrawObj* node = head; node != nullptr; node = node->GetNextInNet()) {
        if (node->GetKind() == ObjKind::kPin) {
            shared.push_back(static_cast<Pin*>(node));
        }
    }
    for (Pin* pin : shared) {
        bool portAdded = false;
        if (pin->IsCommonPin()) {
            if (!TieCommonPinGroups(pin, &portAdded)) {
                return false;
            }
        } else if (pin->IsGateEqShared() && !TieTiedPinGroups(pin, &portAdded)) {
            return false;
        }
        if (portAdded && !AddJunctions()) {
            return false;
        }
    }

    const bool named = IsPowerNet();
    bool firstKeeps = !named;
    // Pins, then ports, then the other members, of the dirty sheets; a port or member elsewhere
    // means a group on a clean sheet may be the oldest, so none keeps the net by age.
    std::vector<DrawObj*> work = MembersOnDirtySheets(ObjKind::kPin);
    for (SchPort* port : Ports()) {
        if (IsSheetDirty(port->GetLayer())) {
            work.push_back(port);
        } else {
            firstKeeps = false;
        }
    }
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->IsNetNode()) {
            continue;
        }
        if (IsSheetDirty(obj->GetLayer())) {
            work.push_back(obj);
        } else {
            firstKeeps = false;
        }
    }
    std::stable_sort(work.begin(), work.end(), [](const DrawObj* a, const DrawObj* b) {
        return FilingGeneration(*a) < FilingGeneration(*b);
    });
    std::unordered_map<const DrawObj*, size_t> position;
    position.reserve(work.size());
    for (size_t i = 0; i < work.size(); ++i) {
        position.emplace(work[i], i);
    }

    const bool portRemoved = TestFlag(kPortRemoved);
    for (size_t i = 0; i < work.size(); ++i) {
        if (work[i] == nullptr) {
            continue;
        }
        std::vector<DrawObj*> group;
        if (!CollectConnected(work[i], group, true)) {
            return false;
        }
        bool stays = false;
        if (!named && portRemoved) {
            firstKeeps = false;
            stays = HoldsShownLabel(group);
        } else if (firstKeeps) {
            firstKeeps = false;
            stays = true;
        } else if (named) {
            stays = HoldsNameCarrier(group);
        }
        // Taken out of the work before the move, which replaces members by copies.
        for (const DrawObj* member : group) {
            if (auto it = position.find(member); it != position.end()) {
                work[it->second] = nullptr;
            }
        }
        if (!stays && !MoveToNewNet(*mgr, group)) {
            return false;
        }
    }
    SetFlag(kPortRemoved, false);
    return true;
}

bool SchNet::SplitOffGroupAt(const AppPoint& point, LocIter* sheetIterator, bool named,
                             bool* moved) {
    if (moved != nullptr) {
        *moved = false;
    }
    SchNetMgr* mgr = GetNetMgr();
    if (sheetIterator == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* start = nullptr;
    for (DrawObj* obj = sheetIterator->StartTouching(PointBox(point), kSplitStarts);
         obj != nullptr && start == nullptr; obj = sheetIterator->Next()) {
        if (obj->GetKind() == ObjKind::kSymbol) {
            Pin* pin = static_cast<Symbol*>(obj)->FindPinAt(point);
            if (pin != nullptr && pin->GetNetIndex() == GetIndex()) {
                start = pin;
            }
        } else if (obj->GetNetIndex() == GetIndex() &&
                   IsConnectionPoint(*obj, point, obj->GetLayer())) {
            start = obj;
        }
    }
    // The index takes changes only once the walk is over.
    sheetIterator->Reset();
    if (start == nullptr) {
        return true;
    }
    std::vector<DrawObj*> group;
    if (!CollectConnected(start, group, true)) {
        return false;
    }
    if (named && HoldsNameCarrier(group)) {
        return true;
    }
    if (moved != nullptr) {
        *moved = true;
    }
    return MoveToNewNet(*mgr, group);
}

bool SchNet::SplitAtObjectEnds(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ConnectionPoints points;
    if (obj->GetKind() == ObjKind::kSymbol) {
        const std::vector<Pin*>& pins = static_cast<Symbol*>(obj)->Pins();
        if (pins.size() != 2) {
            return true;
        }
        points.at[0] = pins[0]->GetEndPoint();
        points.at[1] = pins[1]->GetEndPoint();
        points.count = 2;
    } else if (obj->GetKind() != ObjKind::kWire && obj->GetKind() != ObjKind::kPort) {
        return true;
    } else {
        GetConnectionPoints(*obj, points);
    }
    const bool named = IsPowerNet();
    Locator* index = obj->GetLayer() >= 1 ? SchNetMgr::SheetIndex(obj->GetLayer()) : nullptr;
    if (index == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetPassScope scope;
    LocIter it(index);
    bool moved = false;
    if (!SplitOffGroupAt(points.at[0], &it, named, &moved)) {
        return false;
    }
    if (named && !moved && points.count > 1) {
        return SplitOffGroupAt(points.at[1], &it, named, &moved);
    }
    return true;
}

// --- common and tied pins ---

namespace {

// The connected groups one walk over a net's shared pins has gathered. The pins of one group
// are often instances of several shared pins, and a group is the same from whichever of its
// objects of the net it is gathered: it is gathered once, as long as nothing was filed or
// taken out and the net's members stayed as they were.
class SharedPinGroups {
public:
    explicit SharedPinGroups(const SchNet& net) : net_(net), previous_(active_) { active_ = this; }
    ~SharedPinGroups() { active_ = previous_; }
    SharedPinGroups(const SharedPinGroups&) = delete;
    SharedPinGroups& operator=(const SharedPinGroups&) = delete;

    // The group of start, as CollectConnected(start, group, true) gives it.
    static bool Collect(SchNet& net, DrawObj* start, std::vector<DrawObj*>& group) {
        SharedPinGroups* known = active_;
        if (known == nullptr || &known->net_ != &net || start->GetNetIndex() != net.GetIndex()) {
            return net.CollectConnected(start, group, true);
        }
        known->Follow();
        known->GatherFromMembers();
        if (const auto it = known->groupOf_.find(start); it != known->groupOf_.end()) {
            group = known->groups_[it->second];
#ifndef NDEBUG
            // The development build holds the kept group to a new walk's.
            std::vector<DrawObj*> walked;
            ZASSERT(net.CollectConnected(start, walked, true) &&
                    std::unordered_set<DrawObj*>(walked.begin(), walked.end()) ==
                        std::unordered_set<DrawObj*>(group.begin(), group.end()));
#endif
            return true;
        }
        if (!net.CollectConnected(start, group, true)) {
            return false;
        }
        const size_t id = known->groups_.size();
        known->groups_.push_back(group);
        for (DrawObj* obj : group) {
            if (obj->GetNetIndex() == net.GetIndex()) {
                known->groupOf_.emplace(obj, id);
            }
        }
        return true;
    }

private:
    // A net of more members gathers its groups one walk at a time: it may change between
    // walks, and each change would list all of it again.
    static constexpr int32_t kMostListedMembers = 256;

    // What was gathered is dropped once anything was filed or taken out, or the net changed.
    void Follow() {
        if (indexChanges_ != Locator::ChangeCount() || memberChanges_ != net_.GetMemberChanges()) {
            groups_.clear();
            groupOf_.clear();
            listed_ = false;
            indexChanges_ = Locator::ChangeCount();
            memberChanges_ = net_.GetMemberChanges();
        }
    }
    // Every group at once from a small net's members, where they tell them.
    void GatherFromMembers() {
        if (listed_ || net_.GetNodeCount() + net_.GetObjectCount() > kMostListedMembers) {
            return;
        }
        listed_ = true;
        std::vector<std::vector<DrawObj*>> groups;
        if (!groups_.empty() || !net_.GroupsOfMembers(groups)) {
            return;
        }
        for (std::vector<DrawObj*>& group : groups) {
            const size_t id = groups_.size();
            for (DrawObj* obj : group) {
                groupOf_.emplace(obj, id);
            }
            groups_.push_back(std::move(group));
        }
    }

    static inline SharedPinGroups* active_ = nullptr;
    const SchNet& net_;
    SharedPinGroups* previous_;
    uint64_t indexChanges_ = 0;
    uint32_t memberChanges_ = 0;
    bool listed_ = false;
    std::vector<std::vector<DrawObj*>> groups_;
    std::unordered_map<const DrawObj*, size_t> groupOf_;
};

// What JoinCommonPinInstances and JoinTiedPinInstances share: every instance of a marked
// shared pin is brought into the pin's net, then the pin's groups are tied by ports.
bool JoinSharedPins(SchNet& net, bool all, bool tied) {
    SchNetMgr* mgr = net.GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    std::vector<int32_t> left;
    std::vector<Pin*> pins;
    const SharedPinGroups gathered(net);
    for (DrawObj* node : net.MembersOfKind(ObjKind::kPin)) {
        auto* pin = static_cast<Pin*>(node);
        // The mark first: finding the library pin costs more than the walk.
        if ((all || pin->GetMark(schmark::kSharedPinCheck)) && IsShared(*pin, tied)) {
            pins.push_back(pin);
        }
    }
    for (Pin* pin : pins) {
        pin->SetMark(schmark::kSharedPinCheck, false);
        std::vector<Pin*> instances = Instances(*pin, tied);
        while (!instances.empty()) {
            Pin* instance = instances.back();
            instances.pop_back();
            instance->SetMark(schmark::kSharedPinCheck, false);
            if (instance->GetNetIndex() == pin->GetNetIndex()) {
                continue;
            }
            if (instance->GetNetIndex() == 0) {
                if (!net.AddNode(instance)) {
                    return false;
                }
                if (tied) {
                    RecordPinJoined(net, *instance, mgr->IsUndoGroupOpen());
                }
                continue;
            }
            SchNet* other = mgr->GetSchNet(instance->GetNetIndex());
            std::vector<DrawObj*> group;
            if (other == nullptr || !other->CollectConnected(instance, group, true)) {
                ZASSERT_FAILED();
                return false;
            }
            if (group.size() > 1) {
                if (!mgr->MoveGroupToNet(group, &net, false)) {
                    ZASSERT_FAILED();
                    return false;
                }
                left.push_back(other->GetIndex());
            }
        }
        bool portAdded = false;
        if (!(tied ? net.TieTiedPinGroups(pin, &portAdded)
                   : net.TieCommonPinGroups(pin, &portAdded))) {
            return false;
        }
    }
    // A net that gave up a group may have been validated already in this walk: it is put
    // right now, so that no walk leaves an emptied or changed net behind.
    for (int32_t id : left) {
        SchNet* other = mgr->GetSchNet(id);
        if (other != nullptr && other != &net && !NetValidationMark::IsMarked(other) &&
            !other->ValidateAll()) {
            ZASSERT_FAILED();
        }
    }
    return true;
}

// A port at the pin's end that names the pin's group: turned from the pin's rotation, and for a
// tied pin turned on until it fits the sheet.
bool AddTiePort(SchNet& net, SchNetMgr& mgr, const Pin& pin, bool tied) {
    const int32_t r = pin.GetRotation();
    const bool upright = r != 0 && r != 1800;
    const int32_t type = upright ? kPortTypeVertical : kPortTypeHorizontal;
    const int32_t angle = upright ? (r + 2700) % 3600 : r;
    SchPort* port = MakePort(net.GetIndex(), type, SchPort::kLongPins, pin.GetEndPoint(), angle,
                             pin.GetLayer());
    if (port == nullptr) {
        return false;
    }
    for (int32_t turns = 0; tied && turns < 3 && !StrictlyInsideSheet(*port); ++turns) {
        port->SetNetAll(0);
        port->Rotate90(nullptr, 0);
        port->SetNetAll(net.GetIndex());
    }
    return FilePort(mgr, port, tied && net.GetIndex() != pin.GetNetIndex());
}

bool TieSharedPinGroups(SchNet& net, Pin* pin, bool* portAdded, bool tied) {
    SchNetMgr* mgr = net.GetNetMgr();
    if (pin == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<Pin*> remaining = Instances(*pin, tied);
    if (remaining.empty()) {
        return true;
    }
    NetPassScope scope;
    Pin* current = pin;
    bool firstGroup = true;
    while (current != nullptr) {
        std::vector<DrawObj*> group;
        if (!SharedPinGroups::Collect(net, current, group)) {
            ZASSERT_FAILED();
            return false;
        }
        bool hasPort = false;
        if (group.size() > 1) {
            const std::unordered_set<const DrawObj*> members(group.begin(), group.end());
            hasPort = HoldsPort(group);
            std::erase_if(remaining, [&](const Pin* p) { return members.contains(p); });
        }
        if ((!remaining.empty() || !firstGroup) && !hasPort) {
            if (!AddTiePort(net, *mgr, *current, tied)) {
                return false;
            }
            if (portAdded != nullptr) {
                *portAdded = true;
            }
        }
        firstGroup = false;
        current = nullptr;
        if (!remaining.empty()) {
            current = remaining.front();
            remaining.erase(remaining.begin());
        }
    }
    return true;
}

}  // namespace

bool SchNet::JoinCommonPinInstances(bool all) {
    NetPassScope scope;
    return JoinSharedPins(*this, all, false);
}

bool SchNet::JoinTiedPinInstances(bool all) {
    NetPassScope scope;
    return JoinSharedPins(*this, all, true);
}

bool SchNet::TieCommonPinGroups(Pin* pin, bool* portAdded) {
    return TieSharedPinGroups(*this, pin, portAdded, false);
}

bool SchNet::TieTiedPinGroups(Pin* pin, bool* portAdded) {
    return TieSharedPinGroups(*this, pin, portAdded, true);
}

// --- pins without connections ---

bool SchNet::RemoveIsolatedPins() {
    NetPassScope scope;
    std::vector<Pin*> isolated;
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kPin)) {
        auto* pin = static_cast<Pin*>(obj);
        const AppPoint p = pin->GetEndPoint();
        const int32_t sheet = pin->GetLayer();
        bool connected = false;
        for (DrawObj* other :
             ObjectsTouching(SchNetMgr::SheetIndex(sheet), PointBox(p), kAtPinEnd)) {
            if (other->GetKind() == ObjKind::kSymbol) {
                for (const Pin* node : static_cast<Symbol*>(other)->Pins()) {
                    connected |= node != pin && node->GetNetIndex() == GetIndex() &&
                                 node->GetEndPoint() == p;
                }
            } else if (other->GetKind() != ObjKind::kJunction) {
                connected = other->GetNetIndex() == GetIndex() &&
                            IsConnectionPoint(*other, p, sheet);
            }
            if (connected) {
                break;
            }
        }
        if (!connected) {
            isolated.push_back(pin);
        }
    }
    while (!isolated.empty()) {
        Pin* pin = isolated.back();
        isolated.pop_back();
        if (pin->GetNetIndex() == 0) {
            continue;
        }
        EraseIfShown(*pin);
        if (!RemoveNode(pin, 0, 1)) {
            return false;
        }
        DrawIfShown(*pin);
        const bool common = pin->IsCommonPin();
        if (!common && !pin->IsGateEqShared()) {
            continue;
        }
        for (Pin* instance : Instances(*pin, !common)) {
            ZASSERT(instance->GetNetIndex() != 0);
            bool portAdded = false;
            if (instance->GetNetIndex() != 0 && !DisconnectPin(instance, &portAdded)) {
                return true;
            }
        }
    }
    return RemoveRedundantJunctions();
}

bool SchNet::DisconnectPin(Pin* pin, bool* portAdded) {
    SchNetMgr* mgr = GetNetMgr();
    Locator* index = pin != nullptr ? SchNetMgr::SheetIndex(pin->GetLayer()) : nullptr;
    if (index == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetPassScope scope;
    const AppPoint p = pin->GetEndPoint();
    const int32_t sheet = pin->GetLayer();
    bool refused = false;
    bool messageDue = false;
    std::vector<DrawObj*> attached;
    for (DrawObj* obj : ObjectsTouching(index, PointBox(p), kAtPinEnd)) {
        if (obj->GetKind() == ObjKind::kSymbol) {
            if (obj == pin->GetOwner()) {
                continue;
            }
            for (const Pin* other : static_cast<Symbol*>(obj)->Pins()) {
                if (ObjectsTouch(*other, *pin, false)) {
                    refused = true;
                    messageDue = pin->GetNetIndex() != 0 && pin->IsCommonPin();
                    break;
                }
            }
        } else if (obj->GetNetIndex() == GetIndex() && ObjectsTouch(*obj, *pin, true)) {
            // Another net's wire, port or junction at the point is no part of this pin's
            // connection: it stays, and so do its marks.
            attached.push_back(obj);
        }
        if (refused) {
            break;
        }
    }
    if (messageDue) {
        char symbol[kNameRead + 1] = {};
        char designator[kNameRead + 1] = {};
        if (pin->GetOwner() != nullptr) {
            pin->GetOwner()->GetName(symbol, sizeof symbol, 0);
        }
        pin->GetDesignator(designator, sizeof designator);
        WarningBox(kButtonsOk, kPinTouchesSymbol, nullptr, symbol, designator);
        pin->SetMark(schmark::kSharedPinCheck, true);
        JoinCommonPinInstances(false);
        AddJunctions();
    }
    if (refused) {
        return false;
    }
    // Where each wire taken away went on, the rest of the net keeps its name by a port.
    std::vector<AppPoint> farEnds;
    for (DrawObj* obj : attached) {
        if (obj->GetKind() == ObjKind::kWire) {
            auto* wire = static_cast<Wire*>(obj);
            farEnds.push_back(wire->StartPoint() == p ? wire->EndPoint() : wire->StartPoint());
        }
        if (!RemoveMember(*mgr, obj)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    ZASSERT(pin->GetNetIndex() >= 1);
    EraseIfShown(*pin);
    if (!RemoveNode(pin, 0, 1)) {
        return false;
    }
    DrawIfShown(*pin);
    for (const AppPoint& f : farEnds) {
        std::vector<DrawObj*> hits;
        static constexpr int32_t kinds[] = {ObjKind::kWire, ObjKind::kSymbol, 0};
        if (!CollectAtPoint(f, sheet, kinds, hits)) {
            return false;
        }
        auto start = std::find_if(hits.begin(), hits.end(),
                                  [&](const DrawObj* o) { return o->GetNetIndex() == GetIndex(); });
        if (start == hits.end()) {
            continue;
        }
        std::vector<DrawObj*> group;
        if (!CollectConnected(*start, group, true)) {
            ZASSERT_FAILED();
            continue;
        }
        AppPoint at;
        if (!HoldsPort(group)) {
            if (!AddPortToGroup(group, &at)) {
                ZASSERT_FAILED();
            } else if (portAdded != nullptr) {
                *portAdded = true;
            }
        }
    }
    return true;
}

bool SchNet::ConnectPinByPort(Pin* pin) {
    SchNetMgr* mgr = GetNetMgr();
    if (pin == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetPassScope scope;
    if (!IsPowerNet() && (GetNodeCount() > 0 || GetObjectCount() > 0)) {
        DrawObj* start = nullptr;
        for (DrawObj* obj = head; obj != nullptr && start == nullptr; obj = obj->GetNextInNet()) {
            if (obj->IsNetNode() && obj->GetKind() == ObjKind::kPin && obj != pin) {
                start = obj;
            }
        }
        for (DrawObj* obj = head; obj != nullptr && start == nullptr; obj = obj->GetNextInNet()) {
            if (!obj->IsNetNode()) {
                start = obj;
            }
        }
        if (start != nullptr) {
            std::vector<DrawObj*> group;
            AppPoint at;
            if (!CollectConnected(start, group, true) || !AddPortToGroup(group, &at)) {
                return false;
            }
        }
    }
    int32_t angle = 0;
    int32_t type = kPortTypeHorizontal;
    switch (pin->GetRotation()) {
        case 900:
            type = kPortTypeVertical;
            break;
        case 1800:
            angle = 1800;
            break;
        case 2700:
            angle = 1800;
            type = kPortTypeVertical;
            break;
        case 0:
        case 3600:
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    SchPort* port =
        MakePort(GetIndex(), type, SchPort::kLongPins, pin->GetEndPoint(), angle, pin->GetLayer());
    return port != nullptr && FilePort(*mgr, port, true);
}

// --- ports that name a group ---

bool SchNet::AddPortToGroup(const std::vector<DrawObj*>& group, AppPoint* point) {
    return AddPortToGroup(group, point, GetIndex());
}

bool SchNet::AddPortToGroup(const std::vector<DrawObj*>& group, AppPoint* point, int32_t netId) {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    NetPassScope scope;
    const DrawObj* entry = nullptr;
    const Pin* pin = nullptr;
    const Wire* noted = nullptr;
    for (const DrawObj* obj : group) {
        if (obj->GetKind() == ObjKind::kBusEntry) {
            entry = obj;
            break;
        }
        if (pin == nullptr && obj->GetKind() == ObjKind::kPin) {
            pin = static_cast<const Pin*>(obj);
        } else if (noted == nullptr && obj->GetKind() == ObjKind::kWire) {
            noted = static_cast<const Wire*>(obj);
        }
    }
    const Wire* wire = noted;
    if (entry != nullptr || pin != nullptr) {
        // The wire that lies at the chosen place; without one the port goes at the pin, and a
        // bus entry alone gives no place.
        AppPoint place;
        const DrawObj* reference = entry != nullptr ? entry : pin;
        if (entry != nullptr) {
            static_cast<const ChicFoot*>(entry)->GetWirePoint(place);
        } else {
            place = pin->GetEndPoint();
        }
        wire = nullptr;
        Locator* index = SchNetMgr::SheetIndex(reference->GetLayer());
        if (index != nullptr) {
            LocIter it(index);
            for (DrawObj* obj = it.StartAtPoint(place, kWires); obj != nullptr; obj = it.Next()) {
                wire = static_cast<const Wire*>(obj);
                break;
            }
        }
        if (wire == nullptr && pin == nullptr) {
            return false;
        }
    } else if (wire == nullptr) {
        return false;
    }

    AppPoint at;
    int32_t angle = 0;
    int16_t sheet = 0;
    if (wire != nullptr) {
        const AppPoint s = wire->StartPoint();
        const AppPoint e = wire->EndPoint();
        if (s.y == e.y) {
            at = s.x <= e.x ? s : e;
        } else {
            at = s.y <= e.y ? s : e;
            angle = 900;
        }
        sheet = wire->GetLayer();
    } else {
        at = pin->GetEndPoint();
        angle = (pin->GetRotation() + 900) % 3600;
        sheet = pin->GetLayer();
    }
    SchPort* port = MakePort(netId, kPortTypeHorizontal, SchPort::kLongPins, at, angle, sheet);
    if (port == nullptr) {
        return false;
    }
    for (int32_t turn : {1800, 900, 2700}) {
        if (StrictlyInsideSheet(*port)) {
            break;
        }
        port->SetNetAll(0);
        TurnPortTo(*port, (angle + turn) % 3600);
        port->SetNetAll(netId);
    }
    if (!StrictlyInsideSheet(*port)) {
        port->SetNetAll(0);
        TurnPortTo(*port, angle);
        port->SetNetAll(netId);
    }
    if (!FilePort(*mgr, port, netId != GetIndex())) {
        return false;
    }
    if (point != nullptr) {
        *point = PortFirstPoint(*port);
    }
    return true;
}

bool SchNet::CollectGroupPorts(DrawObj* start, std::vector<SchPort*>& out) {
    out.clear();
    std::vector<DrawObj*> group;
    if (!CollectConnected(start, group, true)) {
        return false;
    }
    for (DrawObj* obj : group) {
        if (obj->GetKind() == ObjKind::kPort) {
            out.push_back(static_cast<SchPort*>(obj));
        }
    }
    return true;
}

namespace {

// A copy of the port on the other net, filed where the port was, keeping what its old point
// connected; false (the copy deleted) when any step fails.
bool RenumberedCopyFiled(SchNetMgr& mgr, const SchPort& port, int32_t netId, int32_t oldId,
                         const AppPoint& reference) {
    auto* copy = static_cast<SchPort*>(port.Clone());
    if (copy == nullptr) {
        return false;
    }
    if (!copy->SetNetAndStyle(netId, -1)) {
        delete copy;
        return false;
    }
    copy->SetNetAll(netId);
    if (!mgr.KeepPortConnection(reference, copy, oldId) || !mgr.AddObject(copy, false, true)) {
        delete copy;
        return false;
    }
    DrawIfShown(*copy);
    return true;
}

}  // namespace

bool SchNet::RenumberGroupPorts(DrawObj* start, int32_t netId) {
    SchNetMgr* mgr = GetNetMgr();
    std::vector<SchPort*> ports;
    if (mgr == nullptr || !CollectGroupPorts(start, ports)) {
        return false;
    }
    NetPassScope scope;
    const int32_t oldId = GetIndex();
    std::vector<SchPort*> takenOut;
    for (SchPort* port : ports) {
        DeselectMember(*port);
        EraseIfShown(*port);
        if (!mgr->RemoveObject(port, false, 1, 0, false)) {
            // What was taken out goes back.
            for (SchPort* back : takenOut) {
                mgr->InsertObject(back);
            }
            return false;
        }
        takenOut.push_back(port);
    }
    while (!takenOut.empty()) {
        SchPort* port = takenOut.back();
        AppPoint reference;
        if (!PortSecondPoint(*port, reference)) {
            reference = PortFirstPoint(*port);
        }
        if (!RenumberedCopyFiled(*mgr, *port, netId, oldId, reference)) {
            // The ports not yet renumbered go back as they were.
            for (SchPort* back : takenOut) {
                if (!mgr->InsertObject(back)) {
                    ZASSERT_FAILED();
                }
            }
            return false;
        }
        takenOut.pop_back();
        ReleaseRemovedMember(*mgr, port);
    }
    return true;
}

bool SchNet::AddPortAtPin(Pin* pin, int32_t netId) {
    SchNetMgr* mgr = GetNetMgr();
    if (pin == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetPassScope scope;
    const int32_t r = pin->GetRotation();
    const int32_t type = r == 900 || r == 2700 ? kPortTypeHorizontal : kPortTypeVertical;
    SchPort* port =
        MakePort(netId, type, SchPort::kShortPins, pin->GetEndPoint(), 0, pin->GetLayer());
    return port != nullptr && FilePort(*mgr, port, true);
}

// --- placeholder nodes of a text read ---

bool SchNet::ResolvePlaceholderNodes(bool setIds, bool markEnds) {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    std::vector<DrawObj*> table;
    table.reserve(static_cast<size_t>(GetNodeCount()));
    std::vector<Pin*> taken;
    // A file may name one pin twice in a net: the pin joins it once.
    std::unordered_set<const Pin*> joined;
    while (DrawObj* node = FirstNode()) {
        if (node->GetKind() != ObjKind::kDrawObj) {
            ZASSERT_FAILED();
            break;
        }
        auto* temp = static_cast<TempNode*>(node);
        if (!RemoveNode(temp, 0, 1)) {
            ZASSERT_FAILED();
            break;
        }
        const std::string component = temp->ComponentName() ? temp->ComponentName()->substr(0, 80) : "";
        const std::string pinName = temp->PinName() ? temp->PinName()->substr(0, 80) : "";
        if (component.empty() || pinName.empty()) {
            ZASSERT_FAILED();
            delete temp;
            continue;
        }
        if (Symbol* symbol = mgr->FindSymbolForPin(component.c_str(), pinName.c_str())) {
            ZASSERT(symbol->GetKind() == ObjKind::kSymbol);
            delete temp;
            Pin* pin = symbol->FindPinByDesignator(pinName.c_str());
            if (pin == nullptr) {
                const std::string a = symbol->GetAttributeValue(14526).value_or("");
                const std::string b = symbol->GetAttributeValue(14527).value_or("");
                ErrorBox(kButtonsOk, kPlaceholderPinMissing, nullptr, a.c_str(), b.c_str());
                continue;
            }
            // An instance of a common pin that another net took already is not this net's
            // either: a file names the pin once in each net its instances are drawn on.
            const auto elsewhere = [this](const Pin& p) {
                return p.GetMark(schmark::kVisited) ||
                       (p.GetNetIndex() != 0 && p.GetNetIndex() != GetIndex());
            };
            if (pin->IsCommonPin() && elsewhere(*pin)) {
                std::vector<Pin*> instances = Instances(*pin, false);
                for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
                    if (!elsewhere(**it)) {
                        pin = *it;
                        break;
                    }
                }
            }
            if (!joined.insert(pin).second) {
                continue;
            }
            if (setIds) {
                pin->SetNetIndex(GetIndex());
            }
            ZASSERT(pin->GetNetIndex() == GetIndex() && pin->GetOwner() != nullptr);
            table.push_back(pin);
            if (pin->IsCommonPin()) {
                pin->SetMark(schmark::kVisited, true);
                taken.push_back(pin);
            }
            continue;
        }
        // Only a hidden power pin stands in a net without a placed pin; the node of a pin
        // whose symbol is not placed (or was left out of a read) goes.
        CmpInst* owner = mgr->FindComponentByName(component.c_str());
        const CmpPin* hidden = owner != nullptr ? owner->FindPin(pinName.c_str()) : nullptr;
        if (hidden != nullptr && CmpInst::IsHiddenPowerPin(*hidden)) {
            table.push_back(temp);
        } else {
            delete temp;
        }
    }
    for (DrawObj* node : table) {
        node->SetNetIndex(0);
        if (!AddNode(node)) {
            ZASSERT_FAILED();
            if (node->GetKind() == ObjKind::kDrawObj) {
                delete node;
            }
        }
    }
    for (Pin* pin : taken) {
        pin->SetMark(schmark::kVisited, false);
    }
    if (markEnds && !UpdateEndMarks()) {
        return false;
    }
    dirtySheets.ClearAll();
    return true;
}

bool SchNet::ApplyHiddenPinNets() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        return false;
    }
    for (DrawObj* node = head; node != nullptr; node = node->GetNextInNet()) {
        if (node->GetKind() != ObjKind::kDrawObj) {
            continue;
        }
        auto* temp = static_cast<TempNode*>(node);
        CmpInst* component = temp->ComponentName() != nullptr
                                 ? mgr->FindComponentByName(temp->ComponentName()->c_str())
                                 : nullptr;
        CmpPin* hidden = component != nullptr && temp->PinName() != nullptr
                             ? component->FindPin(temp->PinName()->c_str())
                             : nullptr;
        if (hidden == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        ZASSERT(CmpInst::IsHiddenPowerPin(*hidden));
        // The library pin keeps the net of its hidden connection in its symbol pin number.
        hidden->symbolPinNumber = GetIndex();
    }
    return true;
}
