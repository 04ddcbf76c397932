// Filing drawing objects into a schematic and taking them out, with the derivation of their
// nets from what they touch: symbols, wires, buses and ports; the small adjustments made on
// the way (wire ends snapped to pins, wires cut around two-pin parts, bus entries following
// wires, port connections kept) and the selection of a connected group.
#define ZASSERT_SOURCE "Sch/SchNtMgr"
#include "Sch/nets/SchNtMgr.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/netdialogs/MergeNetDlg.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SheetNeighbours.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The componentType value that marks a power component. The connection methods give its pins nets
// named after the pins, while pins of other components take the net of whatever they touch.
constexpr int32_t kPowerComponent = 1;
// Longest name read into the local buffers. They are declared one char larger and zero-filled, so
// they hold an empty string before the read.
constexpr int32_t kNameRead = 31;

// Change records and the design's update bracket.
EcoMgr* Eco() { return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr; }

// Holds BeginUpdate open for a scope, so that the many early returns in the filing methods still
// reach EndUpdate. Brackets nest: RemoveObject can call AddObject for a bridging wire, and both
// hold one. CurrentDesign is read again at the end, so it must name the same design throughout the
// scope.
class UpdateBracket {
public:
    UpdateBracket() {
        if (CurrentDesign != nullptr) {
            CurrentDesign->BeginUpdate();
        }
    }
    ~UpdateBracket() {
        if (CurrentDesign != nullptr) {
            CurrentDesign->EndUpdate();
        }
    }
    // A copied bracket would call EndUpdate twice for a single BeginUpdate.
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;
};

bool Drawing() { return CurrentPort != nullptr && CurrentPort->IsDrawing(); }

// Null without a design and also while the active tool is of another class, so callers test the
// result before they touch the selection.
SelectTool* CurrentSelectTool() {
    return CurrentDesign != nullptr ? dynamic_cast<SelectTool*>(CurrentDesign->selectTool)
                                    : nullptr;
}

// The connection objects of the sheet filed last, kept beside its index for the filing's
// queries.
SheetNeighbours& Neighbours() {
    return SheetNeighbours::ForFiling();
}

// The objects of the kinds in the box, collected before anything changes: the index refuses
// changes while a walk is open.
std::vector<DrawObj*> CollectTouching(Locator* index, const AppRect& box, const int32_t* kinds) {
    std::vector<DrawObj*> out;
    // The short-circuit keeps a null index away from the neighbour list and answers it with an
    // empty result. When Collect returns false, the index itself is walked.
    if (index == nullptr || Neighbours().Collect(index, box, kinds, out)) {
        return out;
    }
    LocIter it(index);
    for (DrawObj* o = it.StartTouching(box, kinds); o != nullptr; o = it.Next()) {
        out.push_back(o);
    }
    return out;
}

// What a wire connects to: the kinds its box is searched for.
constexpr int32_t kWireNeighbourKinds[] = {ObjKind::kWire, ObjKind::kJunction, ObjKind::kSymbol,
                                           ObjKind::kPort, ObjKind::kBusEntry, 0};

// A box of no extent, both corners on the point, used to ask the index what lies at one spot. The
// hits are candidates only; callers still test for an exact connection.
AppRect PointBox(const AppPoint& p) { return AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y); }

bool IsPower(const CmpInst* c) { return c != nullptr && c->componentType == kPowerComponent; }

// Gives an empty string for id 0 or below. The result is a temporary, so a c_str() taken from it
// directly lasts just until the end of the full call expression.
std::string NetNameOf(SchNetMgr& mgr, int32_t id) {
    char name[kNameRead + 1] = {};
    if (id > 0) {
        mgr.GetNetName(id, name, sizeof name);
    }
    return name;
}

// The node addition of a pin in the change records.
void RecordPinAdded(SchNetMgr& mgr, Pin* pin) {
    EcoMgr* eco = Eco();
    // A pin with no net has no node to report, so the pin's net index must be set before this is
    // called.
    if (eco == nullptr || pin->GetNetIndex() == 0) {
        return;
    }
    char component[kNameRead + 1] = {};
    pin->GetComponentName(component, sizeof component);
    eco->RecordNetNodeAdd(NetNameOf(mgr, pin->GetNetIndex()).c_str(), component,
                          pin->GetDesignatorString().c_str(), mgr.IsUndoGroupOpen());
}

// A pin takes the net of the id as a node.
bool JoinPin(SchNetMgr& mgr, Pin* pin, int32_t id) {
    // Of three cases, one changes the net. For id 7, a pin that already holds 7 counts as success,
    // a pin on 5 is refused because its net would have to be merged instead, and a pin on 0 is
    // added as a node.
    SchNet* net = mgr.GetSchNet(id);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (pin->GetNetIndex() == id) {
        return true;
    }
    if (pin->GetNetIndex() != 0) {
        return false;
    }
    // A pin of a symbol not yet filed takes the id only; it joins as the symbol is filed.
    return net->AddNode(pin);
}

// The port's connection points: its first port pin's point and, when it has one, its
// second's.
std::vector<AppPoint> PortPoints(const SchPort& port) {
    // The result has one or two points. A port without a first pin is represented by its own
    // location, so callers can loop over the list without testing for an empty one.
    std::vector<AppPoint> out;
    if (port.FirstPin() != nullptr) {
        out.push_back(port.FirstPin()->FreeEnd());
    } else {
        out.push_back(port.GetLocation());
    }
    if (port.SecondPin() != nullptr) {
        out.push_back(port.SecondPin()->FreeEnd());
    }
    return out;
}

bool IsArcOfRadiusZero(DrawObj* obj) {
    if (obj->GetKind() != ObjKind::kArc) {
        return false;
    }
    const auto* arc = dynamic_cast<MorvelArc*>(obj);
    if (arc == nullptr) {
        return false;
    }
    return arc->GetAppArc().GetRadius() == 0;
}

// The cast is unchecked: callers must have established that the kind is a wire or a bus, since
// both are held as Wire objects.
bool EndsCoincide(const DrawObj* obj) {
    const auto* wire = static_cast<const Wire*>(obj);
    return wire->StartPoint() == wire->EndPoint();
}

// A net index alone does not prove membership, because an object can carry an id before it is
// linked. The comparison with the head matters for a net with a single member, which has neither a
// next nor a previous neighbour.
bool IsMember(const Net* net, const DrawObj* obj) {
    return obj->GetNextInNet() != nullptr || obj->GetPrevInNet() != nullptr ||
           (net != nullptr && net->GetHead() == obj);
}

}  // namespace

// --- filing ---

bool SchNetMgr::FileInTables(DrawObj* obj, CmpInst* component) {
    // Symbols go into the component table, bus entries and bus segments into their bus net. The
    // other kinds have no table and succeed at once; their membership comes from AttachToNet,
    // which the callers run afterwards.
    switch (obj->GetKind()) {
        case ObjKind::kSymbol: {
            auto* symbol = static_cast<Symbol*>(obj);
            if (!FileSymbol(symbol)) {
                return false;
            }
            // The symbol is filed before its part number is claimed on the component. If the claim
            // fails, the symbol is taken out again, so a false result leaves neither half behind.
            // A null component skips the claim.
            if (component != nullptr && !component->SetPartFlag(symbol->GetPartNumber())) {
                ZASSERT_FAILED();
                UnfileSymbol(symbol);
                return false;
            }
            // Symbols are announced here, but ports are not: AddObject and InsertObject post those
            // themselves. Posting ports here as well would announce them twice.
            PostObjectAdded(obj);
            return true;
        }
        case ObjKind::kBusEntry: {
            // A bus entry holds two ids: its net index for the ordinary net and GetBusNet for the
            // bus it sits on. A bus segment has just the net index, which for that kind counts in
            // the bus nets.
            BusNet* bus = GetBusNetById(static_cast<ChicFoot*>(obj)->GetBusNet());
            ZASSERT(bus != nullptr);
            return bus != nullptr && bus->AddEntry(static_cast<ChicFoot*>(obj));
        }
        case ObjKind::kBus: {
            BusNet* bus = obj->GetNetIndex() >= 1 ? GetBusNetById(obj->GetNetIndex()) : nullptr;
            ZASSERT(bus != nullptr);
            return bus != nullptr && bus->AddSegment(static_cast<Wire*>(obj));
        }
        default:
            return true;
    }
}

bool SchNetMgr::UnfileFromTables(DrawObj* obj) {
    switch (obj->GetKind()) {
        case ObjKind::kSymbol: {
            auto* symbol = static_cast<Symbol*>(obj);
            // The component is looked up before the symbol leaves the table, because its part flag
            // is cleared in the second step.
            CmpInst* component = symbol->GetComponentId() > 0
                                     ? FindComponentById(symbol->GetComponentId())
                                     : nullptr;
            ZASSERT(component != nullptr);
            if (!UnfileSymbol(symbol)) {
                return false;
            }
            // If the part flag cannot be cleared, the symbol is filed again, so table and flag
            // still agree when the caller sees false.
            if (component != nullptr && !component->ClearPartFlag(symbol->GetPartNumber())) {
                ZASSERT_FAILED();
                FileSymbol(symbol);
                return false;
            }
            PostObjectDeleted(obj);
            return true;
        }
        case ObjKind::kBusEntry: {
            BusNet* bus = GetBusNetById(static_cast<ChicFoot*>(obj)->GetBusNet());
            ZASSERT(bus != nullptr);
            return bus != nullptr && bus->RemoveEntry(static_cast<ChicFoot*>(obj));
        }
        case ObjKind::kBus: {
            BusNet* bus = obj->GetNetIndex() >= 1 ? GetBusNetById(obj->GetNetIndex()) : nullptr;
            ZASSERT(bus != nullptr);
            return bus != nullptr && bus->RemoveSegment(static_cast<Wire*>(obj));
        }
        default:
            return true;
    }
}

bool SchNetMgr::FileSymbol(Symbol* symbol) { return NetMgr::AddComponent(symbol); }

bool SchNetMgr::UnfileSymbol(Symbol* symbol) { return NetMgr::RemoveComponent(symbol); }

// Files a new object in this order: checks, net derivation, sheet index, tables, undo record, net
// list. With connect false the object must already carry its final net id. On false the object
// still belongs to the caller; the callers here delete it. lastError has meaning after a false
// result, since the nested calls reset and set it too.
bool SchNetMgr::AddObject(DrawObj* obj, bool interactive, bool connect) {
    lastError = kErrorNone;
    if (obj == nullptr) {
        lastError = kErrorNoObject;
        return false;
    }
    UpdateBracket bracket;
    const int32_t kind = obj->GetKind();
    CmpInst* component = nullptr;
    if (IsArcOfRadiusZero(obj)) {
        lastError = kErrorZeroRadius;
        return false;
    }
    if (kind == ObjKind::kSymbol) {
        auto* symbol = static_cast<Symbol*>(obj);
        component = symbol->GetComponentId() > 0 ? FindComponentById(symbol->GetComponentId())
                                                 : nullptr;
        ZASSERT(component != nullptr);
        // A symbol is refused while one with the same name is filed. The test runs before
        // ConnectSymbol, so a duplicate causes no net to be made or merged.
        if (FindComponent(symbol->GetNameString().c_str()) != nullptr) {
            lastError = kErrorRefused;
            return false;
        }
        if (connect && !ConnectSymbol(symbol, interactive)) {
            lastError = kErrorRefused;
            return false;
        }
    } else if (kind == ObjKind::kWire || kind == ObjKind::kBus) {
        // The ends are compared before connecting, as a wire of no length must not merge the nets
        // that happen to lie at that point.
        if (EndsCoincide(obj)) {
            lastError = kErrorZeroLength;
            return false;
        }
        if (connect) {
            auto* wire = static_cast<Wire*>(obj);
            if (kind == ObjKind::kBus) {
                if (!ConnectBus(wire, interactive)) {
                    return false;
                }
            } else if (!SnapAndConnectWire(wire, interactive)) {
                return false;
            }
        }
    } else if (kind == ObjKind::kPort && connect) {
        auto* port = static_cast<SchPort*>(obj);
        port->SetNetAll(port->GetNetIndex());
        if (!ConnectPort(port)) {
            // ConnectPort can fail without setting an error, for example when the connected group
            // cannot be collected. A more specific code that it did set is kept.
            if (lastError == kErrorNone) {
                lastError = kErrorRefused;
            }
            return false;
        }
    }
    Locator* index = SheetIndex(obj->GetLayer());
    if (index == nullptr) {
        ZASSERT_FAILED();
        lastError = kErrorNoObject;
        return false;
    }
    // The count has to be read before Insert, since NoteInserted is given the state from which
    // this insertion started. A reading taken afterwards would hand it a different starting point.
    const uint64_t changesBefore = Locator::ChangeCount();
    if (!index->Insert(obj)) {
        lastError = kErrorRefused;
        return false;
    }
    Neighbours().NoteInserted(index, obj, changesBefore);
    // The stamp ties the object to the current batch. Clearing removedInBatch matters for an
    // object that was taken out earlier and comes back, because ConnectWire skips objects that
    // carry the flag.
    obj->addedInBatch = batchGeneration;
    obj->removedInBatch = false;
    if (!FileInTables(obj, component)) {
        // Without this removal the object could still be found by a search of the sheet although
        // the tables do not know it.
        index->Remove(obj);
        lastError = kErrorRefused;
        return false;
    }
    if (kind == ObjKind::kPort) {
        PostObjectAdded(obj);
    }
    Reclaim(obj);
    RecordUndoObject(kUndoAdded, obj);
    if (kind != ObjKind::kLine) {
        obj->SetMark(schmark::kChanged, true);
    }
    // A bus's net index names a bus net, and AddSegment has already entered the segment there. For
    // the other kinds this call makes the object a member of the net that the connection step
    // chose.
    if (kind != ObjKind::kBus) {
        obj->AttachToNet();
    }
    // This comes last because the split looks for the wire in the net of the symbol's pins and
    // then divides that net at the symbol, which must therefore be filed and attached. The pieces
    // are added with connect false, so they start no further derivation.
    if (kind == ObjKind::kSymbol && connect) {
        SplitWireAtTwoPinObject(obj, interactive);
    }
    return true;
}

// Takes an object out of the index, the tables and its net but does not delete it, so an undo
// record or the caller can go on using it. With disconnect true it also repairs what the removal
// leaves open: a double port can be replaced by a wire, and bus entries at a removed wire go too.
bool SchNetMgr::RemoveObject(DrawObj* obj, bool disconnect, int32_t, int32_t, bool recordUndo) {
    lastError = kErrorNone;
    if (obj == nullptr) {
        lastError = kErrorNoObject;
        return false;
    }
    UpdateBracket bracket;
    Locator* index = SheetIndex(obj->GetLayer());
    if (index == nullptr) {
        ZASSERT_FAILED();
        lastError = kErrorNoObject;
        return false;
    }
    if (!index->Remove(obj)) {
        lastError = kErrorRefused;
        return false;
    }
    // ConnectWire reads this flag to pass over objects in its collected list that a merge has
    // meanwhile taken out.
    obj->removedInBatch = true;
    const int32_t kind = obj->GetKind();
    if (!UnfileFromTables(obj)) {
        // The tables refused, so the object returns to the index and stays findable.
        index->Insert(obj);
        lastError = kErrorRefused;
        return false;
    }
    if (kind == ObjKind::kPort && disconnect) {
        auto* port = static_cast<SchPort*>(obj);
        const SelectTool* tool = CurrentSelectTool();
        // A selection of mixed kinds suppresses the bridging wire. Without a select tool, or with
        // nothing selected, the value is false and the bridge may be drawn.
        const bool mixed = tool != nullptr && tool->GetSelection().GetCount() > 0 && tool->IsMixedKinds();
        if (SchPort::IsDouble(port->GetStyle()) && !mixed) {
            if (port->FirstPin() == nullptr || port->SecondPin() == nullptr) {
                ZASSERT_FAILED();
            } else {
                // A port that joined two wired points leaves a wire between them.
                const int32_t id = port->GetNetIndex();
                // Tells whether something else on the port's net connects exactly at the point.
                // For a symbol that takes a pin of this net whose end is the point itself; other
                // kinds are asked through IsConnectionPoint. The index box is just a first filter.
                auto hasNetAt = [&](const AppPoint& p) {
                    static const int32_t kinds[] = {ObjKind::kWire, ObjKind::kPort,
                                                    ObjKind::kSymbol, ObjKind::kBusEntry, 0};
                    for (DrawObj* o : CollectTouching(index, PointBox(p), kinds)) {
                        if (o == port) {
                            continue;
                        }
                        if (o->GetKind() == ObjKind::kSymbol) {
                            const Pin* pin = static_cast<Symbol*>(o)->FindPinAt(p);
                            if (pin != nullptr && pin->GetNetIndex() == id &&
                                pin->GetEndPoint() == p) {
                                return true;
                            }
                        } else if (o->GetNetIndex() == id &&
                                   SchNet::IsConnectionPoint(*o, p, obj->GetLayer())) {
                            return true;
                        }
                    }
                    return false;
                };
                const AppPoint first = port->FirstPin()->FreeEnd();
                const AppPoint second = port->SecondPin()->FreeEnd();
                // Both ends must be occupied, or the new wire would hang loose at one side. With
                // net 7 wired at (0,0) and at (100,0), removing the port leaves a wire from (0,0)
                // to (100,0) on net 7; with a wire at just one of them nothing is added.
                if (id != 0 && hasNetAt(first) && hasNetAt(second)) {
                    const SchEnvironment* env = TheSchEnvironment();
                    Wire* bridge = Wire::WireFromPoints(
                        ObjKind::kWire, first, second, 0,
                        env != nullptr ? env->GetWireWidth() : SchEnvironment::kDefaultWireWidth);
                    if (bridge != nullptr) {
                        bridge->SetLayer(obj->GetLayer());
                        bridge->SetNetIndex(id);
                    }
                    // The bridge is filed while the port is still in its net, so the net already
                    // holds the replacement when the port is detached below. connect is false
                    // because the id is known. After a failure the wire is still owned here and is
                    // deleted; deleting null does nothing.
                    if (bridge == nullptr || !AddObject(bridge, false, false)) {
                        ZASSERT_FAILED();
                        delete bridge;
                    }
                }
            }
        }
        PostObjectDeleted(obj);
    }
    // Bus segments left their bus net in UnfileFromTables, so their index must not be used to
    // detach them from an ordinary net.
    if (kind != ObjKind::kBus) {
        obj->DetachFromNet(disconnect ? 1 : 0);
    }
    if (recordUndo) {
        RecordUndoObject(kUndoRemoved, obj);
    }
    obj->SetMark(schmark::kChanged, true);
    // The entries are looked up from the wire's geometry, which is still intact although the wire
    // has already left the index and its net.
    if (disconnect && kind == ObjKind::kWire) {
        RemoveBusEntriesAtWire(static_cast<Wire*>(obj), disconnect);
    }
    return true;
}

// Tests references without changing anything: true means that the net and bus ids the object
// carries can be resolved.
bool SchNetMgr::CheckObject(DrawObj* obj) {
    const int32_t kind = obj->GetKind();
    // Id 0 means no net and passes; other ids must belong to an existing net.
    auto namesNet = [&](int32_t id) { return id == 0 || GetNet(id) != nullptr; };
    switch (kind) {
        case ObjKind::kWire:
        case ObjKind::kJunction:
        case ObjKind::kPort:
            return namesNet(obj->GetNetIndex());
        case ObjKind::kBusEntry:
            // An entry needs a bus as well as a valid net id. A bus id below 1 is looked up as 1:
            // for 0 the lookup uses max(1, 0) = 1.
            return namesNet(obj->GetNetIndex()) &&
                   GetBusNetById(std::max(1, static_cast<ChicFoot*>(obj)->GetBusNet())) !=
                       nullptr;
        case ObjKind::kBus:
            // Unlike a wire, a bus cannot be filed without a net, so 0 fails here.
            return obj->GetNetIndex() >= 1 && GetBusNetById(obj->GetNetIndex()) != nullptr;
        case ObjKind::kSymbol:
            // The symbol has no net of its own to test; a single pin with an unknown net id
            // refuses the whole symbol.
            for (const Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
                if (!namesNet(pin->GetNetIndex())) {
                    return false;
                }
            }
            return true;
        default:
            return true;
    }
}

// Files an object exactly as it stands: net ids are taken from the object and not derived from
// neighbours, no undo record is written and the changed mark is left alone. That makes it the way
// to put back an object removed earlier, as UpdateBusEntries and PutBack do, and to file objects
// during a replay.
bool SchNetMgr::InsertObject(DrawObj* obj) {
    lastError = kErrorNone;
    if (obj == nullptr) {
        lastError = kErrorNoObject;
        return false;
    }
    UpdateBracket bracket;
    const int32_t kind = obj->GetKind();
    if (IsArcOfRadiusZero(obj)) {
        lastError = kErrorZeroRadius;
        return false;
    }
    CmpInst* component = nullptr;
    if (kind == ObjKind::kSymbol) {
        auto* symbol = static_cast<Symbol*>(obj);
        component = symbol->GetComponentId() > 0 ? FindComponentById(symbol->GetComponentId())
                                                 : nullptr;
        ZASSERT(component != nullptr);
        if (FindComponent(symbol->GetNameString().c_str()) != nullptr) {
            lastError = kErrorRefused;
            return false;
        }
        // During a replay the symbol's attributes are merged into its component before the symbol
        // is filed. Outside a replay the component is left as it is.
        if (IsReplaying() && component != nullptr) {
            component->MergeSymbolAttributes(*symbol);
        }
    }
    if ((kind == ObjKind::kWire || kind == ObjKind::kBus) && EndsCoincide(obj)) {
        lastError = kErrorZeroLength;
        return false;
    }
    // What a file names must exist: a net id without its net would leave the object in no net.
    if (!CheckObject(obj)) {
        lastError = kErrorRefused;
        return false;
    }
    Locator* index = SheetIndex(obj->GetLayer());
    if (index == nullptr) {
        ZASSERT_FAILED();
        lastError = kErrorNoObject;
        return false;
    }
    if (!index->Insert(obj)) {
        lastError = kErrorRefused;
        return false;
    }
    // A replay leaves the batch marks as they were, so replayed objects do not count as added in
    // the current batch.
    if (!IsReplaying()) {
        obj->addedInBatch = batchGeneration;
        obj->removedInBatch = false;
    }
    // Takes back the one step done so far, the index entry, and supplies the false result, so the
    // caller can return its value directly.
    auto undoIndex = [&]() {
        index->Remove(obj);
        lastError = kErrorRefused;
        return false;
    };
    if (!FileInTables(obj, component)) {
        return undoIndex();
    }
    switch (kind) {
        case ObjKind::kSymbol:
            // Pins read with their net ids join those nets; pins still listed stay.
            for (Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
                // ExtractObject does not detach a symbol's pins, so a returning symbol may have
                // pins that are still linked in their nets. Attaching such a pin again would link
                // it twice. GetNet finds a net here because CheckObject has already accepted the
                // ids.
                if (pin->GetNetIndex() != 0 && !IsMember(GetNet(pin->GetNetIndex()), pin)) {
                    pin->AttachToNet();
                }
            }
            break;
        case ObjKind::kBusEntry:
        case ObjKind::kJunction:
        case ObjKind::kWire:
            if (obj->GetNetIndex() != 0) {
                obj->AttachToNet();
            }
            break;
        case ObjKind::kPort:
            if (obj->GetNetIndex() != 0) {
                obj->AttachToNet();
            }
            // The posting is made whether or not the port has a net. For symbols it was made in
            // FileInTables.
            PostObjectAdded(obj);
            break;
        default:
            break;
    }
    Reclaim(obj);
    return true;
}

// The counterpart of InsertObject: it takes an object out without writing an undo record, drawing
// a bridging wire or removing bus entries. Net ids stay the basis for a later InsertObject. The
// three numbers are not used.
bool SchNetMgr::ExtractObject(DrawObj* obj, int32_t, int32_t, int32_t) {
    lastError = kErrorNone;
    if (obj == nullptr) {
        lastError = kErrorNoObject;
        return false;
    }
    UpdateBracket bracket;
    Locator* index = SheetIndex(obj->GetLayer());
    if (index == nullptr) {
        lastError = kErrorNoObject;
        return false;
    }
    if (!index->Remove(obj)) {
        lastError = kErrorRefused;
        return false;
    }
    if (!IsReplaying()) {
        obj->removedInBatch = true;
    }
    // A symbol also needs the component buckets to exist. The test comes before UnfileFromTables,
    // so without them the tables are not touched, and restoring the index entry is enough.
    if ((obj->GetKind() == ObjKind::kSymbol && !HasComponentBuckets()) || !UnfileFromTables(obj)) {
        index->Insert(obj);
        lastError = kErrorRefused;
        return false;
    }
    switch (obj->GetKind()) {
        case ObjKind::kSymbol:
            if (IsReplaying()) {
                // Replaying merges the attributes of the departing symbol into its component, as
                // InsertObject does for an arriving one.
                if (CmpInst* c = FindComponentById(static_cast<Symbol*>(obj)->GetComponentId());
                    c != nullptr) {
                    c->MergeSymbolAttributes(*static_cast<Symbol*>(obj));
                }
            }
            break;
        case ObjKind::kBusEntry:
        case ObjKind::kJunction:
        case ObjKind::kWire:
            if (obj->GetNetIndex() != 0) {
                obj->DetachFromNet(0);
            }
            break;
        case ObjKind::kPort:
            if (obj->GetNetIndex() != 0) {
                // UnfileFromTables does nothing for a port, so putting the index entry back undoes
                // all the filing work done so far. The deletion has not been posted yet at this
                // point.
                if (GetNet(obj->GetNetIndex()) == nullptr) {
                    ZASSERT_FAILED();
                    index->Insert(obj);
                    lastError = kErrorRefused;
                    return false;
                }
                obj->DetachFromNet(0);
            }
            PostObjectDeleted(obj);
            break;
        default:
            break;
    }
    return true;
}

// Stops at the first object that is refused. Objects before it stay filed, and lastError describes
// the one that failed. The order matters, because each object is connected to those filed before
// it.
bool SchNetMgr::AddObjects(const std::vector<DrawObj*>& objects) {
    for (DrawObj* obj : objects) {
        if (!AddObject(obj, true, true)) {
            return false;
        }
    }
    return true;
}

// --- derivation ---

SchNet* SchNetMgr::CreatePowerNetForPin(Pin* pin) {
    // Returns the net that bears the pin's name, making it if there is none, so two power pins
    // named VCC end up on one net. Null comes back for a null pin, a pin lacking a name or
    // designator, or a net that cannot be added. The pin itself is not joined; that is left to the
    // caller.
    if (pin == nullptr) {
        return nullptr;
    }
    char name[kNameRead + 1] = {};
    char designator[81] = {};
    pin->GetName(name, sizeof name);
    pin->GetDesignator(designator, sizeof designator);
    if (name[0] == '\0' || designator[0] == '\0') {
        return nullptr;
    }
    if (auto* net = static_cast<SchNet*>(FindNet(name)); net != nullptr) {
        return net;
    }
    return AddNamedNet(name);
}

// Gives the symbol's pins their net ids from what lies under them. The symbol is not filed yet, so
// its own pins just receive ids through SetNetIndex, while pins of symbols already in the drawing
// join as nodes through JoinPin. Ordinary pins adopt the net they touch; pins of a power component
// impose the net of their own name.
bool SchNetMgr::ConnectSymbol(Symbol* symbol, bool interactive) {
    CmpInst* own = symbol->GetComponentId() > 0 ? FindComponentById(symbol->GetComponentId())
                                                : nullptr;
    if (own == nullptr || symbol->GetLayer() < 1) {
        ZASSERT_FAILED();
        return false;
    }
    Locator* index = SheetIndex(symbol->GetLayer());
    if (index == nullptr) {
        return false;
    }
    const bool groupMove = IsGroupMove();
    const bool ownPower = IsPower(own);
    static const int32_t kinds[] = {ObjKind::kWire, ObjKind::kJunction, ObjKind::kSymbol,
                                    ObjKind::kPort, 0};
    // Each pass collects what lies under the symbol, then settles the pins; a merge changes
    // the drawing, so the search starts again after one.
    for (int32_t restarts = 0; restarts < 1000; ++restarts) {
        bool restart = false;
        const std::vector<DrawObj*> found = CollectTouching(index, symbol->GetBounds(), kinds);
        for (DrawObj* o : found) {
            if (restart) {
                break;
            }
            if (o == symbol) {
                continue;
            }
            for (Pin* p : symbol->Pins()) {
                if (restart) {
                    break;
                }
                if (o->GetKind() == ObjKind::kSymbol) {
                    auto* other = static_cast<Symbol*>(o);
                    CmpInst* theirs = other->GetComponentId() > 0
                                          ? FindComponentById(other->GetComponentId())
                                          : nullptr;
                    for (Pin* q : other->Pins()) {
                        if (!SchNet::ObjectsTouch(*q, *p, false)) {
                            continue;
                        }
                        const int32_t pNet = p->GetNetIndex();
                        const int32_t qNet = q->GetNetIndex();
                        // Equal ids need no work. The break leaves the other symbol's pins, as one
                        // touching pin settles this pin against that symbol.
                        if (pNet != 0 && pNet == qNet) {
                            break;
                        }
                        // In a group move, a pin that is not part of the selection must not have
                        // its net merged with the moving one. Both nets stay as they are and
                        // conflictSeen tells the caller of the clash.
                        if (!q->IsSelected() && pNet != 0 && qNet != 0 && pNet != qNet &&
                            groupMove) {
                            conflictSeen = true;
                            break;
                        }
                        // Two power components that touch are left alone, since both name their
                        // nets and neither has precedence.
                        if (ownPower && IsPower(theirs)) {
                            break;
                        }
                        if (ownPower) {
                            SchNet* qn = qNet != 0 ? GetSchNet(qNet) : nullptr;
                            // The user is asked when the touched pin already belongs to a power
                            // net, because the step below would pull that net into this one. A
                            // refusal leaves both pins as they were.
                            if (interactive && qn != nullptr && qn->IsPowerNet()) {
                                char pinName[kNameRead + 1] = {};
                                p->GetName(pinName, sizeof pinName);
                                if (WarningBox(kButtonsYesNo, kJoinPowerNet, nullptr,
                                               NetNameOf(*this, qNet).c_str(),
                                               pinName) != kAnswerOkYes) {
                                    break;
                                }
                            }
                            SchNet* n = CreatePowerNetForPin(p);
                            if (n == nullptr) {
                                break;
                            }
                            p->SetNetIndex(n->GetIndex());
                            // A pin with a net brings its whole net along, which changes the
                            // drawing and makes the collected list stale, hence the restart. A pin
                            // without a net simply becomes a node, and the pass can go on.
                            if (qn != nullptr) {
                                MergeNets(qNet, n->GetIndex());
                                restart = true;
                            } else if (JoinPin(*this, q, n->GetIndex())) {
                                RecordPinAdded(*this, q);
                            }
                            break;
                        }
                        // Three cases for an ordinary symbol: a touched pin with a net passes its
                        // net on, a touched power pin without one first gets the net of its name,
                        // and two pins without nets start a default net together.
                        if (qNet != 0) {
                            p->SetNetIndex(qNet);
                            RecordPinAdded(*this, p);
                        } else if (IsPower(theirs)) {
                            SchNet* n = CreatePowerNetForPin(q);
                            if (n != nullptr) {
                                p->SetNetIndex(n->GetIndex());
                                if (JoinPin(*this, q, n->GetIndex())) {
                                    RecordPinAdded(*this, q);
                                }
                                RecordPinAdded(*this, p);
                            }
                        } else {
                            SchNet* n = CreateDefaultNet();
                            if (n == nullptr) {
                                return false;
                            }
                            p->SetNetIndex(n->GetIndex());
                            if (JoinPin(*this, q, n->GetIndex())) {
                                RecordPinAdded(*this, q);
                            }
                            RecordPinAdded(*this, p);
                        }
                        break;
                    }
                    continue;
                }
                // A junction, wire or port under the pin.
                if (!SchNet::ObjectsTouch(*o, *p, true) || o->GetNetIndex() == 0 ||
                    p->GetNetIndex() == o->GetNetIndex()) {
                    continue;
                }
                const int32_t oNet = o->GetNetIndex();
                // The pin already has a net and the object stays behind, so the clash is noted and
                // the pin keeps its id. A pin without a net still takes the object's net during a
                // group move.
                if (!o->IsSelected() && p->GetNetIndex() != 0 && groupMove) {
                    conflictSeen = true;
                    continue;
                }
                if (!ownPower) {
                    p->SetNetIndex(oNet);
                    RecordPinAdded(*this, p);
                    continue;
                }
                SchNet* on = GetSchNet(oNet);
                if (on == nullptr) {
                    ZASSERT_FAILED();
                    continue;
                }
                char pinName[kNameRead + 1] = {};
                p->GetName(pinName, sizeof pinName);
                const std::string oName = NetNameOf(*this, oNet);
                // The question is skipped when the names differ just in case: a pin named vcc on
                // the net VCC is no conflict.
                if (interactive && on->IsPowerNet() && StrCompareNoCase(oName.c_str(), pinName) != 0 &&
                    WarningBox(kButtonsYesNo, kJoinPowerNet, nullptr, oName.c_str(), pinName) !=
                        kAnswerOkYes) {
                    continue;
                }
                SchNet* n = CreatePowerNetForPin(p);
                if (n == nullptr) {
                    continue;
                }
                p->SetNetIndex(n->GetIndex());
                // A power net may reach many unconnected places, so just the part connected to
                // this object changes. If a GND pin lands on a VCC wire, the group around that
                // wire goes to GND and VCC elsewhere stays. An ordinary net is merged as a whole.
                if (on->IsPowerNet()) {
                    std::vector<DrawObj*> group;
                    if (!on->CollectConnected(o, group, true) ||
                        !MoveGroupToNet(group, n, false)) {
                        return false;
                    }
                } else {
                    MergeNets(oNet, n->GetIndex());
                }
                restart = true;
            }
        }
        if (!restart) {
            break;
        }
    }
    // Pins still without a net take the net of another instance of a shared pin.
    for (Pin* p : symbol->Pins()) {
        if (p->GetNetIndex() != 0) {
            continue;
        }
        // Common pins take precedence over gate-equivalent ones. The copies are read from the back
        // and the first with a net wins: copies on nets 4, 9 and 0 give 9.
        std::vector<Pin*> copies;
        if (p->IsCommonPin()) {
            p->CollectCommonPinCopies(copies);
        } else if (p->IsGateEqShared()) {
            p->CollectGateEqPins(copies);
        }
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
            if (*it != p && (*it)->GetNetIndex() != 0) {
                p->SetNetIndex((*it)->GetNetIndex());
                break;
            }
        }
    }
    return true;
}

bool SchNetMgr::ConnectWire(Wire* wire, bool interactive) {
    return ConnectWire(wire, interactive, nullptr);
}

bool SchNetMgr::SnapAndConnectWire(Wire* wire, bool interactive) {
    // The snap looks at the symbols and ports among what the connection looks at, in the same
    // order: one walk of the index serves both while the snap leaves the wire's box as it was.
    Locator* index = SheetIndex(wire->GetLayer());
    // The box is copied before snapping, so it can be compared with the wire's box afterwards.
    const AppRect box = wire->GetBounds();
    std::vector<DrawObj*> touching;
    if (index != nullptr) {
        touching = CollectTouching(index, box, kWireNeighbourKinds);
        SnapWireEnds(wire, touching);
    }
    // Tested ahead of ConnectWire, which may create or merge nets that a refused wire must not
    // touch.
    if (EndsCoincide(wire)) {
        lastError = kErrorZeroLength;
        return false;
    }
    // A list collected for the old box may miss neighbours of a longer wire. If the end at (100,0)
    // is pulled to (110,0), the box has changed and ConnectWire searches again.
    const bool sameBox = index != nullptr && wire->GetBounds() == box;
    return ConnectWire(wire, interactive, sameBox ? &touching : nullptr);
}

// Works in three stages: gather the nets and unconnected pins the wire touches, choose one target
// net, then bring the others into it. The wire gets its id last and is not filed here. A list
// passed as collected must match the wire's present box; null makes the method search for itself.
bool SchNetMgr::ConnectWire(Wire* wire, bool interactive, const std::vector<DrawObj*>* collected) {
    if (wire->GetLayer() < 1) {
        ZASSERT_FAILED();
        lastError = kErrorRefused;
        return false;
    }
    Locator* index = SheetIndex(wire->GetLayer());
    if (index == nullptr) {
        lastError = kErrorRefused;
        return false;
    }
    // The ids of the nets met so far, in the order met: a wire touches a handful of nets, so
    // a look along the list is cheaper than a bit for every possible net id.
    std::vector<int32_t> seenIds;
    const auto seen = [&seenIds](int32_t id) {
        return std::find(seenIds.begin(), seenIds.end(), id) != seenIds.end();
    };
    std::vector<DrawObj*> touching;   // T
    std::vector<Pin*> unwired;        // U
    const bool groupMove = IsGroupMove();
    const int32_t own = wire->GetNetIndex();
    // Notes which objects stand for the nets met. One object is enough for an ordinary net, since
    // a merge moves all of it, but a power net moves group by group and needs each touching
    // object. Two wires on net 5 and two on power net 2 leave three entries in touching and two
    // ids in seenIds.
    auto note = [&](DrawObj* o, int32_t id) {
        SchNet* net = GetSchNet(id);
        if (net == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        const bool met = seen(id);
        if (net->IsPowerNet() || !met) {
            touching.push_back(o);
        }
        if (!met) {
            seenIds.push_back(id);
        }
    };
    const std::vector<DrawObj*> found =
        collected != nullptr ? std::vector<DrawObj*>()
                             : CollectTouching(index, wire->GetBounds(), kWireNeighbourKinds);
    for (DrawObj* o : collected != nullptr ? *collected : found) {
        if (o == wire) {
            continue;
        }
        if (o->GetKind() == ObjKind::kSymbol) {
            auto* symbol = static_cast<Symbol*>(o);
            CmpInst* component = symbol->GetComponentId() > 0
                                     ? FindComponentById(symbol->GetComponentId())
                                     : nullptr;
            for (Pin* q : symbol->Pins()) {
                if (!SchNet::ObjectsTouch(*q, *wire, true)) {
                    continue;
                }
                const int32_t qNet = q->GetNetIndex();
                // A pin outside the selection on a foreign net is not connected during a group
                // move. The break also passes over the remaining pins of that symbol.
                if (!q->IsSelected() && qNet != 0 && qNet != own && groupMove) {
                    conflictSeen = true;
                    break;
                }
                // A power pin is given its named net first, so that name takes part in the choice
                // of the target. Other pins without a net wait in unwired, as the wire's net is
                // not known yet.
                if (qNet == 0) {
                    if (IsPower(component)) {
                        if (SchNet* n = CreatePowerNetForPin(q); n != nullptr) {
                            JoinPin(*this, q, n->GetIndex());
                        }
                    }
                    if (q->GetNetIndex() == 0) {
                        unwired.push_back(q);
                    } else {
                        note(q, q->GetNetIndex());
                    }
                    continue;
                }
                note(q, qNet);
            }
            continue;
        }
        if (!SchNet::ObjectsTouch(*o, *wire, true)) {
            continue;
        }
        // Objects that move along, objects on the wire's own net, and all objects outside a group
        // move may be joined. The rest are left alone and reported through conflictSeen.
        if (o->IsSelected() || o->GetNetIndex() == own || !groupMove) {
            if (o->GetNetIndex() == 0) {
                ZASSERT_FAILED();
                continue;
            }
            note(o, o->GetNetIndex());
        } else {
            conflictSeen = true;
        }
    }
    if (seenIds.empty()) {
        // No net was met, so a wire that has an id keeps it, and one without starts a default net.
        // The waiting pins then join that net at the end.
        if (own == 0) {
            SchNet* net = CreateDefaultNet();
            if (net == nullptr) {
                lastError = kErrorRefused;
                return false;
            }
            wire->SetNetIndex(net->GetIndex());
            wire->RefreshNetLabel();
        } else if (GetNet(own) == nullptr) {
            ZASSERT_FAILED();
        }
    } else {
        // The wire's own net takes part in the choice although no object stands for it in
        // touching.
        if (own != 0 && !seen(own)) {
            seenIds.push_back(own);
        }
        // Sorting makes the choice depend on the ids and not on the order in which the index
        // returned the objects.
        std::sort(seenIds.begin(), seenIds.end());
        std::vector<int32_t> candidates;
        int32_t fallback = 0;
        for (int32_t id : seenIds) {
            SchNet* net = GetSchNet(id);
            if (net == nullptr) {
                continue;
            }
            // Power nets and nets with a given name compete as targets; default names are a
            // fallback. The wire's own id is the preferred fallback, otherwise the last one stays:
            // default nets 3 and 8 around a new wire give 8, and 3 is merged into it.
            if (net->IsPowerNet() || !net->HasDefaultName()) {
                candidates.push_back(id);
            } else {
                fallback = own != 0 ? own : id;
            }
        }
        int32_t target = 0;
        // The user is asked when at least two names compete. A cancel returns before any of the
        // nets is merged. Without interaction the candidate with the lowest id wins.
        if (interactive && candidates.size() > 1) {
            target = ChooseNetName(candidates, false);
            if (target == 0) {
                lastError = kErrorCancelled;
                return false;
            }
        } else if (candidates.empty()) {
            target = fallback;
        } else {
            target = candidates.front();
        }
        for (auto it = touching.rbegin(); it != touching.rend(); ++it) {
            DrawObj* t = *it;
            // A member already moved, or re-filed as a copy, is settled.
            if (t->GetNetIndex() == target || t->GetNetIndex() == 0 || t->removedInBatch) {
                continue;
            }
            SchNet* from = GetSchNet(t->GetNetIndex());
            if (from == nullptr) {
                continue;
            }
            // As for symbols, just the connected part of a power net is moved to the target, while
            // an ordinary net is merged completely.
            if (from->IsPowerNet()) {
                std::vector<DrawObj*> group;
                if (!from->CollectConnected(t, group, true) ||
                    !MoveGroupToNet(group, GetSchNet(target), false)) {
                    lastError = kErrorRefused;
                    return false;
                }
            } else {
                MergeNets(from->GetIndex(), target);
            }
        }
        wire->SetNetIndex(target);
        wire->RefreshNetLabel();
    }
    for (Pin* q : unwired) {
        // The id is tested again because a merge or an earlier entry in the list may have given
        // the pin a net in the meantime.
        if (q->GetNetIndex() == 0 && JoinPin(*this, q, wire->GetNetIndex())) {
            RecordPinAdded(*this, q);
        }
    }
    return true;
}

bool SchNetMgr::ConnectBus(Wire* bus, bool interactive) {
    // The bus's own id comes first, followed by the ids of touching buses in the order found,
    // without duplicates. Both the group move and the choice without interaction below rely on
    // that order.
    std::vector<int32_t> ids;
    if (bus->GetNetIndex() > 0) {
        ids.push_back(bus->GetNetIndex());
    }
    if (bus->GetLayer() < 1) {
        ZASSERT_FAILED();
    }
    Locator* index = SheetIndex(bus->GetLayer());
    if (index == nullptr) {
        lastError = kErrorRefused;
        return false;
    }
    static const int32_t kinds[] = {ObjKind::kBus, 0};
    for (DrawObj* o : CollectTouching(index, bus->GetBounds(), kinds)) {
        if (o == bus || o->GetNetIndex() == 0) {
            ZASSERT(o == bus || o->GetNetIndex() != 0);
            continue;
        }
        if (BusObjectsTouch(*o, *bus, true) &&
            std::find(ids.begin(), ids.end(), o->GetNetIndex()) == ids.end()) {
            ids.push_back(o->GetNetIndex());
        }
    }
    int32_t chosen = 0;
    if (ids.empty()) {
        BusNet* made = CreateDefaultBusNet();
        if (made == nullptr) {
            lastError = kErrorRefused;
            return false;
        }
        chosen = made->GetIndex();
    } else if (ids.size() == 1) {
        chosen = ids.front();
    } else if (IsGroupMove()) {
        // During a group move the bus nets are not merged. A bus without an id takes the last one
        // found, so it can still be filed, and the clash is reported.
        conflictSeen = true;
        if (bus->GetNetIndex() == 0) {
            bus->SetNetIndex(ids.back());
            bus->RefreshNetLabel();
        }
        return true;
    } else {
        if (interactive) {
            // The dialog may return a bus net that is not in the list, for a name typed anew. The
            // loop below then merges all the listed nets into it.
            chosen = ChooseNetName(ids, true);
            if (chosen == 0) {
                lastError = kErrorCancelled;
                return false;
            }
        } else {
            // Without interaction a name that does not begin with BUS, in any case, is preferred.
            // For BUS1, DATA and BUS2 the choice is DATA; if all begin with BUS, the first id
            // stays.
            chosen = ids.front();
            for (int32_t id : ids) {
                BusNet* b = GetBusNetById(id);
                const char* name = b != nullptr ? b->GetNameText() : nullptr;
                if (name != nullptr && StrCompareNoCase(std::string(name).substr(0, 3).c_str(), "BUS") != 0) {
                    chosen = id;
                    break;
                }
            }
        }
        for (int32_t id : ids) {
            if (id != chosen) {
                MergeBusNets(id, chosen);
            }
        }
    }
    bus->SetNetIndex(chosen);
    bus->RefreshNetLabel();
    return true;
}

// A port must already have an existing net, and that net wins: what it touches is brought into the
// port's net without asking. The search ends at the first object of another net, while pins
// without a net are joined as they are met.
bool SchNetMgr::ConnectPort(SchPort* port) {
    SchNet* net = GetSchNet(port->GetNetIndex());
    if (net == nullptr || port->GetLayer() < 1) {
        ZASSERT_FAILED();
        lastError = kErrorRefused;
        return false;
    }
    Locator* index = SheetIndex(port->GetLayer());
    if (index == nullptr) {
        ZASSERT_FAILED();
        lastError = kErrorRefused;
        return false;
    }
    const int32_t id = port->GetNetIndex();
    static const int32_t kinds[] = {ObjKind::kJunction, ObjKind::kWire, ObjKind::kSymbol,
                                    ObjKind::kPort, ObjKind::kBusEntry, 0};
    DrawObj* hit = nullptr;
    for (const AppPoint& x : PortPoints(*port)) {
        for (DrawObj* o : CollectTouching(index, PointBox(x), kinds)) {
            if (o == port) {
                continue;
            }
            if (o->GetKind() == ObjKind::kSymbol) {
                Pin* pin = static_cast<Symbol*>(o)->FindPinAt(x);
                if (pin == nullptr || pin->GetNetIndex() == id ||
                    !SchNet::IsConnectionPoint(*pin, x, port->GetLayer())) {
                    continue;
                }
                // A pin on another net is treated like a wire below, so the pin itself is
                // remembered and not its symbol, which has no single net.
                if (pin->GetNetIndex() != 0) {
                    hit = pin;
                    break;
                }
                if (JoinPin(*this, pin, id)) {
                    RecordPinAdded(*this, pin);
                } else {
                    ZASSERT_FAILED();
                }
                continue;
            }
            if (o->GetNetIndex() == id) {
                continue;
            }
            if (SchNet::ObjectsTouch(*o, *port, true)) {
                hit = o;
                break;
            }
        }
        if (hit != nullptr) {
            break;
        }
    }
    if (hit == nullptr) {
        return true;
    }
    // An object that stays behind keeps its net during a group move, and so does the port. This
    // counts as success, and the clash shows in conflictSeen.
    if (!hit->IsSelected() && IsGroupMove()) {
        conflictSeen = true;
        return true;
    }
    SchNet* other = hit->GetNetIndex() > 0 ? GetSchNet(hit->GetNetIndex()) : nullptr;
    if (other == nullptr || other == net) {
        ZASSERT_FAILED();
        return true;
    }
    // Just the group connected to the object found leaves the power net. The result of the move
    // decides whether the port can be filed.
    if (other->IsPowerNet()) {
        std::vector<DrawObj*> group;
        if (!other->CollectConnected(hit, group, true)) {
            ZASSERT_FAILED();
            return false;
        }
        return MoveGroupToNet(group, net, false);
    }
    if (!MergeNets(other->GetIndex(), id)) {
        ZASSERT_FAILED();
    }
    return true;
}

// --- adjustments ---

void SchNetMgr::SnapWireEndsToPins(Wire* wire) {
    // For callers that want the snap without the connection. Without an index the wire stays as it
    // is.
    Locator* index = SheetIndex(wire->GetLayer());
    if (index == nullptr) {
        return;
    }
    static const int32_t kinds[] = {ObjKind::kSymbol, ObjKind::kPort, 0};
    SnapWireEnds(wire, CollectTouching(index, wire->GetBounds(), kinds));
}

void SchNetMgr::SnapWireEnds(Wire* wire, const std::vector<DrawObj*>& touching) {
    // The ends are worked on as copies, so an object later in the list sees an end already moved
    // by an earlier one. The wire changes once, after the loop.
    AppPoint a = wire->StartPoint();
    AppPoint b = wire->EndPoint();
    bool involved = false;
    for (DrawObj* o : touching) {
        // The list may come from ConnectWire's wider search and hold wires, junctions and bus
        // entries too.
        if (o->GetKind() != ObjKind::kPort && o->GetKind() != ObjKind::kSymbol) {
            continue;
        }
        if (o->GetKind() == ObjKind::kPort) {
            auto* port = static_cast<SchPort*>(o);
            for (PortPin* pp : {port->FirstPin(), port->SecondPin()}) {
                if (pp == nullptr) {
                    continue;
                }
                const AppPoint p = pp->FreeEnd();
                // If the port pin's free end is already an end of the wire, the other end is not
                // pulled to it. The pins below follow the same rule.
                if (a == p || b == p) {
                    involved = true;
                } else if (pp->ContainsPoint(a)) {
                    a = p;
                    involved = true;
                } else if (pp->ContainsPoint(b)) {
                    b = p;
                    involved = true;
                }
            }
            continue;
        }
        for (Pin* pin : static_cast<Symbol*>(o)->Pins()) {
            const AppPoint end = pin->GetEndPoint();
            // This test must precede the two that move an end. A wire from the pin end (100,0)
            // back along the pin to (60,0) would otherwise have its second end pulled to (100,0)
            // and shrink to a point.
            if (end == a || end == b) {
                involved = true;
            } else if (pin->IsOnPinLine(a)) {
                a = end;
                involved = true;
            } else if (pin->IsOnPinLine(b)) {
                b = end;
                involved = true;
            }
        }
    }
    if (involved) {
        wire->SetPoints(a, b, 0);
        wire->UpdateBounds();
    }
}

void SchNetMgr::SplitWireAtTwoPinObject(DrawObj* obj, bool interactive) {
    // Cuts out the stretch of wire between the two ends of a part that was placed on it. In a
    // group move the wires are left whole.
    if (obj == nullptr || IsGroupMove()) {
        return;
    }
    AppPoint p1;
    AppPoint p2;
    int32_t id = 0;
    if (obj->GetKind() == ObjKind::kSymbol) {
        const auto& pins = static_cast<Symbol*>(obj)->Pins();
        // A part dropped onto a wire has both pins on that wire's net, so two equal, non-zero ids
        // are the sign to look for.
        if (pins.size() != 2 || pins[0]->GetNetIndex() == 0 ||
            pins[0]->GetNetIndex() != pins[1]->GetNetIndex()) {
            return;
        }
        p1 = pins[0]->GetEndPoint();
        p2 = pins[1]->GetEndPoint();
        id = pins[0]->GetNetIndex();
    } else if (obj->GetKind() == ObjKind::kPort) {
        auto* port = static_cast<SchPort*>(obj);
        if (port->SecondPin() == nullptr || port->GetNetIndex() == 0 ||
            port->FirstPin() == nullptr) {
            return;
        }
        p1 = port->FirstPin()->FreeEnd();
        p2 = port->SecondPin()->FreeEnd();
        id = port->GetNetIndex();
    } else {
        return;
    }
    SchNet* net = GetSchNet(id);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Wire* w = nullptr;
    // Being on one net is not enough, as the pins may touch different wires. The cut needs a
    // single wire on the same sheet that runs through both points.
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() == ObjKind::kWire && m->GetLayer() == obj->GetLayer() &&
            m->ContainsPoint(p1) && m->ContainsPoint(p2)) {
            w = static_cast<Wire*>(m);
            break;
        }
    }
    if (w == nullptr) {
        return;
    }
    const AppPoint r = w->StartPoint();
    const AppPoint s = w->EndPoint();
    auto dist = [](const AppPoint& a, const AppPoint& b) {
        // The coordinates are converted to double before the subtraction and hypot works in
        // double, so large distances do not overflow an integer.
        return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
    };
    const double o = dist(p1, r);
    const double t = dist(p1, s);
    const double v = dist(p2, r);
    const double u = dist(p2, s);
    AppPoint firstFrom;
    AppPoint firstTo;
    AppPoint secondFrom;
    AppPoint secondTo;
    // The point nearest to a wire end is paired with that end, the other point with the opposite
    // end. For a wire from (0,0) to (100,0) with p1 at (30,0) and p2 at (60,0), 30 is less than
    // 40, so the pieces run from (30,0) to (0,0) and from (60,0) to (100,0). A tie takes the
    // second branch.
    if (std::min(o, t) < std::min(v, u)) {
        firstFrom = p1;
        firstTo = o < t ? r : s;
        secondFrom = p2;
        secondTo = o < t ? s : r;
    } else {
        firstFrom = p2;
        firstTo = v < u ? r : s;
        secondFrom = p1;
        secondTo = v < u ? s : r;
    }
    // Width, sheet and visibility are taken from the wire while it is still filed, as the pieces
    // inherit them.
    const int32_t width = w->GetWidth();
    const int16_t sheet = w->GetLayer();
    const bool shown = sheet == GetSchSheetHooks().CurrentSheet() && Drawing();
    if (shown) {
        w->Erase();
    }
    // disconnect is false, so bus entries at the wire's ends stay in place for the pieces. The
    // removal is recorded for undo, and the wire is not deleted here.
    if (!RemoveObject(w, false, 1, 0, true)) {
        return;
    }
    for (const auto& [from, to] : {std::pair{firstFrom, firstTo}, std::pair{secondFrom, secondTo}}) {
        // A pin exactly on the end of the wire needs no piece on that side; a piece there would
        // have no length and be refused.
        if (from == to) {
            continue;
        }
        Wire* piece = Wire::WireFromPoints(ObjKind::kWire, from, to, 0, width);
        if (piece == nullptr) {
            continue;
        }
        piece->SetLayer(sheet);
        // The pieces keep the old id and are filed without derivation. If AddObject refuses one,
        // it still belongs to this loop and is deleted.
        piece->SetNetIndex(id);
        if (!AddObject(piece, interactive, false)) {
            delete piece;
            continue;
        }
        if (shown) {
            piece->Draw(0, 0);
        }
    }
    // Both pieces are still in one net although just the part lies between them, so the net is
    // divided once they are filed. A port has one net id for both of its ends, so its pieces stay
    // together.
    if (obj->GetKind() == ObjKind::kSymbol) {
        net->SplitAtObjectEnds(obj);
    }
}

bool SchNetMgr::UpdateBusEntries(Wire* wire) {
    if (wire == nullptr || wire->GetKind() != ObjKind::kWire) {
        return true;
    }
    // The bus nets are listed first, because the loop below adds and removes objects and
    // FirstBusNet and NextBusNet keep their position outside this function.
    std::vector<BusNet*> buses;
    for (BusNet* b = FirstBusNet(); b != nullptr; b = NextBusNet()) {
        buses.push_back(b);
    }
    for (BusNet* bus : buses) {
        if (bus->WireEndOnSegment(*wire, nullptr, nullptr)) {
            // The bus hands back the wire to continue with, which the following buses must be
            // tested against. Null means that connecting failed.
            wire = bus->ConnectWire(wire);
            if (wire == nullptr) {
                return false;
            }
        } else if (bus->WireAtEntry(*wire, nullptr, nullptr)) {
            std::vector<ChicFoot*> entries;
            // Entries of a different width are listed before any is replaced, since the
            // replacement changes the bus's own list of entries.
            for (ChicFoot* e : bus->Entries()) {
                if (e->GetLayer() == wire->GetLayer() && e->FindConnectedWire() == wire &&
                    e->GetWidth() != wire->GetWidth()) {
                    entries.push_back(e);
                }
            }
            for (ChicFoot* e : entries) {
                // The entry is replaced by a copy and not altered in place, so the removal record
                // refers to an entry with its old width. Cloning comes first: if it fails, this
                // entry has not been touched.
                auto* copy = static_cast<ChicFoot*>(e->Clone());
                if (copy == nullptr) {
                    return false;
                }
                copy->SetWidth(wire->GetWidth());
                copy->UpdateBounds();
                // Read before the removal, so that the selection can be passed from the old entry
                // to its copy.
                const bool selected = e->IsSelected();
                if (!RemoveObject(e, false, 1, 0, true)) {
                    delete copy;
                    return false;
                }
                if (Drawing()) {
                    e->Erase();
                }
                if (selected && CurrentSelectTool() != nullptr) {
                    CurrentSelectTool()->Deselect(e);
                }
                if (!AddObject(copy, false, false)) {
                    delete copy;
                    // The old entry returns with its ids unchanged and without derivation, after
                    // the copy has been refused.
                    InsertObject(e);
                    return false;
                }
                if (selected && CurrentSelectTool() != nullptr) {
                    CurrentSelectTool()->Select(copy, nullptr);
                }
                if (Drawing()) {
                    copy->Draw(0, 0);
                }
            }
        }
    }
    return true;
}

bool SchNetMgr::RemoveBusEntriesAtWire(Wire* wire, bool disconnect) {
    if (wire == nullptr || wire->GetKind() != ObjKind::kWire) {
        return true;
    }
    std::vector<BusNet*> buses;
    for (BusNet* b = FirstBusNet(); b != nullptr; b = NextBusNet()) {
        buses.push_back(b);
    }
    for (BusNet* bus : buses) {
        // WireAtEntry filters the buses, so removal is tried just where an entry meets the wire.
        // The first failure ends the work; entries removed before it stay removed.
        if (bus->WireAtEntry(*wire, nullptr, nullptr) &&
            !bus->RemoveEntryAtWire(*wire, disconnect)) {
            return false;
        }
    }
    return true;
}

bool SchNetMgr::KeepPortConnection(const AppPoint& oldPoint, SchPort* port, int32_t netId) {
    // Called once the port stands at its new place: oldPoint is where it connected before, q where
    // it connects now. Whatever was joined at the old point is kept by stretching a lone wire or
    // by drawing a new one between the two points.
    if (port == nullptr) {
        return false;
    }
    // The second pin is the one followed when the port has two; otherwise the port's location
    // stands for its connection point.
    const AppPoint q = port->SecondPin() != nullptr ? port->SecondPin()->FreeEnd()
                                                    : port->GetLocation();
    if (q == oldPoint) {
        return true;
    }
    Locator* index = SheetIndex(port->GetLayer());
    if (index == nullptr) {
        return false;
    }
    SchNet* net = GetSchNet(netId);
    static const int32_t kinds[] = {ObjKind::kWire, ObjKind::kPort, ObjKind::kSymbol,
                                    ObjKind::kBusEntry, 0};
    std::vector<DrawObj*> counted;
    std::vector<DrawObj*> group;
    Wire* single = nullptr;
    bool first = true;
    for (DrawObj* o : CollectTouching(index, PointBox(oldPoint), kinds)) {
        if (o == port) {
            continue;
        }
        DrawObj* at = o;
        if (o->GetKind() == ObjKind::kSymbol) {
            at = static_cast<Symbol*>(o)->FindPinAt(oldPoint);
            if (at == nullptr || static_cast<Pin*>(at)->GetEndPoint() != oldPoint) {
                first = false;
                continue;
            }
        } else if (!SchNet::IsConnectionPoint(*o, oldPoint, port->GetLayer())) {
            first = false;
            continue;
        }
        if (first && net != nullptr) {
            net->CollectConnected(at, group, false);
        }
        first = false;
        counted.push_back(at);
        // A pin, or a second object, already settles that a linking wire is needed, so the search
        // can stop. A wire that ends there alone can be stretched instead.
        if (at->GetKind() == ObjKind::kPin || counted.size() >= 2) {
            break;
        }
    }
    if (counted.size() == 1 && counted.front()->GetKind() == ObjKind::kWire) {
        single = static_cast<Wire*>(counted.front());
    }
    std::vector<DrawObj*> newcomers;
    for (DrawObj* o : CollectTouching(index, PointBox(q), kinds)) {
        if (o == port) {
            continue;
        }
        DrawObj* at = o;
        if (o->GetKind() == ObjKind::kSymbol) {
            at = static_cast<Symbol*>(o)->FindPinAt(q);
            if (at == nullptr) {
                continue;
            }
        }
        // Objects in the group were connected to the old point already. The others at the new
        // point are new contacts, which the message at the end is about.
        if (std::find(group.begin(), group.end(), at) == group.end() &&
            SchNet::ObjectsTouch(*at, *port, false)) {
            newcomers.push_back(at);
        }
    }
    const SchEnvironment* env = TheSchEnvironment();
    const int32_t width = env != nullptr ? env->GetWireWidth() : SchEnvironment::kDefaultWireWidth;
    if (!counted.empty()) {
        // Example: with a pin at the old point (0,0) and the port now at (50,0), a wire from (0,0)
        // to (50,0) keeps them joined. It takes the given net id and is filed without derivation.
        if (single == nullptr) {
            Wire* link = Wire::WireFromPoints(ObjKind::kWire, oldPoint, q, 0, width);
            if (link == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            link->SetLayer(port->GetLayer());
            link->SetNetIndex(netId);
            link->SetEndConnected(Wire::kFirstEnd | Wire::kSecondEnd);
            if (!AddObject(link, false, false)) {
                ZASSERT_FAILED();
                delete link;
                return false;
            }
            if (Drawing()) {
                link->Draw(0, 0);
            }
        } else {
            AppPoint s = single->StartPoint();
            AppPoint e = single->EndPoint();
            // The copy is made before the wire is removed, and the removed wire itself stays
            // unchanged for the undo record.
            auto* copy = static_cast<Wire*>(single->Clone());
            if (Drawing()) {
                single->Erase();
            }
            if (!RemoveObject(single, false, 1, 0, true)) {
                delete copy;
                return false;
            }
            (s == oldPoint ? s : e) = q;
            // The end that lay at the old point has been moved to q. A wire from (0,0) to (100,0)
            // whose port went from (100,0) to (140,0) becomes (0,0) to (140,0). If the port moved
            // onto the far end (0,0), no length is left, and the wire goes without a replacement.
            if (copy != nullptr && s != e) {
                copy->SetPoints(s, e, 0);
                copy->SetLayer(port->GetLayer());
                copy->SetNetIndex(netId);
                copy->SetEndConnected(Wire::kFirstEnd | Wire::kSecondEnd);
                if (!AddObject(copy, false, false)) {
                    ZASSERT_FAILED();
                    delete copy;
                    return false;
                }
                if (Drawing()) {
                    copy->Draw(0, 0);
                }
            } else {
                delete copy;
            }
        }
    }
    // Tells the user about a new contact at q that does not also connect at the first pin's point.
    // One message is enough, so the loop ends after it.
    if (port->SecondPin() != nullptr && port->FirstPin() != nullptr) {
        const AppPoint firstPoint = port->FirstPin()->FreeEnd();
        for (DrawObj* o : newcomers) {
            if (!SchNet::IsConnectionPoint(*o, firstPoint, port->GetLayer())) {
                const std::string x = UnitsToCString(q.x, kUnitDisplay, true);
                const std::string y = UnitsToCString(q.y, kUnitDisplay, true);
                const SchDesign* design = CurrentSchDesign();
                const SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
                // The sheet's position is shown counting from 1: index 0 becomes 1. Without a
                // sheet manager it is 0.
                const int32_t place =
                    sheets != nullptr ? sheets->IndexOfSheetNumber(port->GetLayer()) + 1 : 0;
                InfoBox(kButtonsOk, kPortPinUnconnected, nullptr, x.c_str(), y.c_str(), place,
                        GetSchSheetHooks().SheetName(port->GetLayer()).c_str());
                break;
            }
        }
    }
    return true;
}

// Extends the selection to everything connected with the object. False leaves the selection as it
// was.
bool SchNetMgr::SelectConnected(DrawObj* obj) {
    // A bus is excluded because its net index counts in the bus nets and would find an unrelated
    // ordinary net.
    if (obj == nullptr || obj->GetNetIndex() == 0 || obj->GetKind() == ObjKind::kBus) {
        return false;
    }
    SchNet* net = GetSchNet(obj->GetNetIndex());
    SelectTool* tool = CurrentSelectTool();
    if (net == nullptr || tool == nullptr) {
        return false;
    }
    std::vector<DrawObj*> group;
    if (!net->CollectConnected(obj, group, true)) {
        return false;
    }
    const auto selected = std::count_if(group.begin(), group.end(),
                                        [](const DrawObj* o) { return o->IsSelected(); });
    // Equal counts mean that the present selection lies within the group. With four objects
    // selected, three of them in the group, one is outside and nothing is extended.
    if (selected != tool->GetSelection().GetCount()) {
        return false;
    }
    for (DrawObj* o : group) {
        // Pins belong to the group but are not selected by themselves.
        if (!o->IsSelected() && o->GetKind() != ObjKind::kPin) {
            tool->Select(o, nullptr);
        }
    }
    return true;
}

// Returns the id of the net the user settled on, or 0 when the dialog is cancelled, no name is
// given or a new net cannot be made. A name that is not in use creates a net, so the id need not
// be among the candidates.
int32_t SchNetMgr::ChooseNetName(const std::vector<int32_t>& candidates, bool isBus) {
    MergeNetDlg dialog(&candidates, isBus);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return 0;
    }
    char name[kNameRead + 1] = {};
    if (dialog.GetChosenName(name, sizeof name) == 0) {
        return 0;
    }
    if (isBus) {
        if (BusNet* bus = FindBusNetByName(name); bus != nullptr) {
            return bus->GetIndex();
        }
        const int16_t id = FindFreeBusNetId();
        // Id 0 means that no bus id is free. The conditions run from left to right, so a failed
        // allocation is never dereferenced, and a net that could not be named or added is still
        // owned here and deleted.
        auto* made = id != 0 ? new (std::nothrow) BusNet(id) : nullptr;
        if (made == nullptr || !made->SetName(name) || !AddBusNet(made)) {
            delete made;
            return 0;
        }
        return made->GetIndex();
    }
    if (Net* net = FindNet(name); net != nullptr) {
        return net->GetIndex();
    }
    SchNet* made = AddNamedNet(name);
    return made != nullptr ? made->GetIndex() : 0;
}

void SchNetMgr::PutBack(DrawObj* obj) {
    // Last resort for returning an object to the drawing: if InsertObject refuses, the steps below
    // file it without the checks on names, length and net ids, and without reporting a result.
    if (obj == nullptr || InsertObject(obj)) {
        return;
    }
    Locator* index = SheetIndex(obj->GetLayer());
    if (index == nullptr || !index->Insert(obj)) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t kind = obj->GetKind();
    // A symbol returns to the index alone, not to the component table. For the other kinds a
    // failure is asserted, but the object stays in the index.
    if (kind != ObjKind::kSymbol && !FileInTables(obj, nullptr)) {
        ZASSERT_FAILED();
    }
    // A bus is left out because its id names a bus net, which FileInTables has dealt with.
    if (kind != ObjKind::kBus && obj->GetNetIndex() != 0) {
        obj->AttachToNet();
    }
    Reclaim(obj);
}
