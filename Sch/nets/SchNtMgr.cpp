// The schematic netlist manager's tables: nets, components by id and by reference, bus nets by
// id, placed symbols by name; ids, default and unique names; the component operations and the
// hidden power pins; the rubber-band forwarding and the object events.
#define ZASSERT_SOURCE "Sch/SchNtMgr"
#include "Sch/nets/SchNtMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/database/ObjectEvents.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Names are read to one character less than this, 30, and compared at that length; buffers for
// them are declared one larger.
constexpr int32_t kNameRead = 31;
// The longest reference that MakeUniqueComponentNameUnderscore may produce.
constexpr int32_t kMaxRef = 29;
// Bounds the part number asked of FindComponentWithFreePart and the walk over the parts in
// FindSymbolForPin.
constexpr int32_t kMaxParts = 5000;
constexpr uint32_t kUndoLevelsKey = 25052;
// The attribute sheet of several nets: its title, the marks of a value that differs between
// them and of an attribute to delete, and how much of a name counts.
constexpr uint32_t kAttributesTitle = 2551;
constexpr uint32_t kSeveralValuesMarker = 2037;
constexpr uint32_t kRemoveMarker = 2027;
// Attribute names are cut to this length before every lookup by name, on both the edited and the
// net's side, so the two cuts must stay the same.
constexpr size_t kAttrNameRead = 21;
constexpr int32_t kPowerComponent = 1;
constexpr int32_t kRefDesAttribute = 14526;
constexpr uint32_t kSymbolDescription = 2055;
constexpr uint32_t kBusDescription = 2056;
constexpr uint32_t kMarkerDescription = 2983;

// The bus-name counter: process-wide, never advanced past the name it offers.
int32_t gBusNameCounter = 0;

// Null while no design is open or the design has no change manager, so callers test it before they
// record anything.
EcoMgr* Eco() { return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr; }

void MarkModified() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
}

// A null name becomes an empty string, and a long one is cut to 30 characters; names that differ
// only after that are the same to callers.
std::string NameOf(const SetObj& obj) {
    const char* name = obj.GetNameText();
    return name != nullptr ? std::string(name).substr(0, kNameRead - 1) : std::string();
}

// A text longer than the buffer is cut and still terminated, and the answer is true all the same.
// A caller that must not lose characters checks the length first, as DescribeObject does.
bool CopyOut(const std::string& text, char* buffer, int32_t length) {
    if (buffer == nullptr || length < 1) {
        ZASSERT_FAILED();
        return false;
    }
    std::snprintf(buffer, static_cast<size_t>(length), "%s", text.c_str());
    return true;
}

// The entry of an id table: slot i holds the member of id i.
template <class T>
T* EntryAt(const std::vector<std::unique_ptr<T>>& table, int32_t id) {
    // Slot 0 is never used, so an id below 1 is a caller's mistake and asserts, while an id past
    // the end is simply not there and gives null quietly.
    if (id < 1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (static_cast<size_t>(id) >= table.size()) {
        return nullptr;
    }
    T* entry = table[static_cast<size_t>(id)].get();
    ZASSERT(entry == nullptr || entry->GetIndex() == id);
    return entry;
}

// The first empty slot from the hint on, else the next id to append; no slot below the hint
// is empty, and the hint moves up to the answer.
template <class T>
size_t FirstHole(const std::vector<std::unique_ptr<T>>& table, size_t& hint) {
    // With slots 1, 2 and 4 filled and the hint at 1 the answer is 3, and the hint becomes 3. With
    // no gap the answer equals the table's size, the id to append. The slot is not reserved:
    // asking twice without adding gives the same id.
    size_t i = std::max<size_t>(hint, 1);
    while (i < table.size() && table[i] != nullptr) {
        ++i;
    }
    hint = i;
    return i;
}

// A null never equals anything, not even another null, so two unnamed things do not match.
bool EqualNoCase(const char* a, const char* b) {
    return a != nullptr && b != nullptr && StrCompareNoCase(a, b) == 0;
}

// The same attributes with the same values, the reference designator aside.
bool SameAttributes(const CmpInst& a, const CmpInst& b) {
    const AttrMgr* left = a.GetAttrMgr();
    const AttrMgr* right = b.GetAttrMgr();
    const int32_t leftCount = left != nullptr ? left->GetCount() : 0;
    const int32_t rightCount = right != nullptr ? right->GetCount() : 0;
    // Besides telling different sets apart, equal counts make sure that right is not null once the
    // loop runs: a null manager counts as 0, and the loop needs at least 1.
    if (leftCount != rightCount) {
        return false;
    }
    for (int32_t i = 0; i < leftCount; ++i) {
        const Attr* attr = left->Attributes()[static_cast<size_t>(i)];
        if (attr->GetId() == kRefDesAttribute) {
            continue;
        }
        const Attr* other = right->FindLike(*attr);
        if (other == nullptr || other->GetValue() != attr->GetValue()) {
            return false;
        }
    }
    return true;
}

// The placeholder node of a hidden power pin joins the net, the pin notes the net, and the
// change records learn of it.
bool AttachHiddenPin(SchNet& net, const std::string& ref, CmpPin& pin, bool undo) {
    // The node comes first: if the net refuses it, the pin notes nothing and no change is
    // recorded, so pin, net and records stay in step.
    if (!net.AddTempNode(ref.c_str(), pin.GetDesignator())) {
        return false;
    }
    // For a hidden power pin this field holds the id of its net, with 0 for none.
    // DisconnectHiddenPowerPins and ConnectHiddenPowerPin find the net to leave through it.
    pin.symbolPinNumber = net.GetIndex();
    if (EcoMgr* eco = Eco(); eco != nullptr) {
        eco->RecordNetNodeAdd(NameOf(net).c_str(), ref.c_str(), pin.GetDesignator(), undo);
    }
    return true;
}

}  // namespace

SchNetMgr::SchNetMgr() = default;

SchNetMgr::~SchNetMgr() {
    // Runs while the nets are still filed, since DeleteKept asks GetNet whether a kept net has
    // gone back into the set; with the set already empty it would delete such a net and the set
    // would have deleted it too.
    DeleteKept();
    if (componentNames_ != nullptr) {
        ZASSERT(componentNames_->GetActiveIterators() == 0);
        // The name table only points at components that components_ owns, so it is emptied before
        // they are destroyed.
        componentNames_->RemoveAll();
    }
    // The nets go first: their placeholder nodes name components.
    SetMgr::Clear(false);
    ClearComponents();
    components_.clear();
    busNets_.clear();
}

// --- tables ---

bool SchNetMgr::Init() {
    // To be called once, before any component or bus net is added: AddComponent and AddBusNet
    // refuse while the tables are not made. A second call changes nothing and fails.
    if (tablesMade_) {
        ZASSERT_FAILED();
        return false;
    }
    componentNames_ = std::make_unique<HashTable>(NetMgr::kBuckets);
    components_.clear();
    components_.reserve(kComponentGrowth);
    // The empty slot 0 lets an id serve directly as the index, with ids starting at 1; the
    // cursors, which step before they look, rely on it too.
    components_.emplace_back();
    busNets_.clear();
    busNets_.reserve(kBusNetGrowth);
    busNets_.emplace_back();
    tablesMade_ = true;
    return true;
}

// Empties the manager but keeps the tables made, so Init is not needed again. What was kept
// without an undo group goes first, while GetNet can still tell which nets are filed.
bool SchNetMgr::Clear(bool keepIndexZero) {
    DeleteKept();
    const bool ok = NetMgr::Clear(keepIndexZero);
    if (!tablesMade_) {
        ZASSERT_FAILED();
        return false;
    }
    // The tables keep their empty entry 0; a table without it was never made.
    const bool hadComponents = !components_.empty();
    const bool hadBusNets = !busNets_.empty();
    componentNames_->RemoveAll();
    components_.resize(1);
    // All slots from 1 on are free again; a hint left higher would make FirstHole pass over them.
    componentHoleHint_ = 1;
    busNets_.resize(1);
    busNetHoleHint_ = 1;
    componentCursor_ = 0;
    busNetCursor_ = 0;
    return ok && hadComponents && hadBusNets;
}

// Counted afresh at each call, because the table has gaps: its size is the highest slot ever
// reached plus one, not the number of components.
int32_t SchNetMgr::CountComponents() const {
    int32_t n = 0;
    for (const auto& c : components_) {
        n += c != nullptr ? 1 : 0;
    }
    return n;
}

// --- ids and names ---

void SchNetMgr::ListComponentTypeNames(std::vector<std::string>& names) const {
    names.clear();
    for (const std::unique_ptr<CmpInst>& component : components_) {
        if (component != nullptr) {
            std::string name = component->GetOriginalNameString();
            if (!name.empty()) {
                names.push_back(std::move(name));
            }
        }
    }
    // Sorting brings equal names together, which std::unique needs, as it drops only neighbours.
    // The comparison is exact, so R0805 and r0805 would both stay.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

// Only finds the id. The slot is taken when AddComponent files a component under it, so two
// components may not ask one after the other before the first is added.
int32_t SchNetMgr::FindFreeComponentId() const {
    // A large design adds its components one by one: no walk from 1 for each.
    return static_cast<int32_t>(FirstHole(components_, componentHoleHint_));
}

// Bus net ids are signed 16 bits, so the next id after 32767 cannot be given; 0, which is no valid
// id, tells the caller that the table is full.
int16_t SchNetMgr::FindFreeBusNetId() const {
    const size_t next = FirstHole(busNets_, busNetHoleHint_);
    return next > 0x7FFF ? int16_t{0} : static_cast<int16_t>(next);
}

// Steps the counter past names in use and offers the first free one. With BUS00000 taken, the
// counter moves from 0 to 1 and BUS00001 is offered. The counter stays there, so the same name
// comes again until a bus net carries it. The result is the length written, after any cut to the
// buffer, or 0 on failure.
int32_t SchNetMgr::MakeUniqueBusName(char* buffer, int32_t length) {
    if (buffer == nullptr || length < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "BUS%05d", gBusNameCounter);
        ZASSERT(std::strlen(name) <= 30);
        if (FindBusNetByName(name) == nullptr) {
            std::snprintf(buffer, static_cast<size_t>(length), "%s", name);
            return static_cast<int32_t>(std::strlen(buffer));
        }
        // Stops before the increment below would overflow a signed integer.
        if (gBusNameCounter == INT32_MAX) {
            ZASSERT_FAILED();
            return 0;
        }
        ++gBusNameCounter;
    }
}

// A failure leaves the zeroed buffer as it is, so the result is an empty string, which
// CreateDefaultBusNet tests for.
std::string SchNetMgr::MakeUniqueBusName() {
    char name[32] = {};
    MakeUniqueBusName(name, sizeof name);
    return name;
}

// The next search starts at BUS00000 again; names still in use are stepped over as before, so a
// reset cannot produce a duplicate.
void SchNetMgr::ResetBusNameCounter() { gBusNameCounter = 0; }

// Makes a net under the first free id, files it and records it for undo. A net that cannot take
// the name or is refused by the set is deleted here, so the caller gets either a filed net or null
// and never has to delete one.
SchNet* SchNetMgr::AddNamedNet(const char* name) {
    const uint16_t id = FindFreeIndex();
    // Net ids are signed 16 bits: a full table makes no net rather than one of a negative id.
    if (id == 0 || id > INT16_MAX || name == nullptr) {
        return nullptr;
    }
    auto* net = new (std::nothrow) SchNet(static_cast<int16_t>(id));
    if (net == nullptr) {
        return nullptr;
    }
    if (!net->SetName(name) || !Add(net)) {
        delete net;
        return nullptr;
    }
    // Recorded only once the net is filed, so no undo step exists for a net that was refused and
    // deleted.
    RecordUndoNet(kUndoAdded, net);
    return net;
}

SchNet* SchNetMgr::CreateDefaultNet() {
    const std::string name = MakeNewNetName();
    return name.empty() ? nullptr : AddNamedNet(name.c_str());
}

// Id and name are settled before the bus net is filed, and a refusal deletes it. Nothing is
// recorded for undo here: that takes a separate call to RecordUndoBusNet.
BusNet* SchNetMgr::CreateDefaultBusNet() {
    const int16_t id = FindFreeBusNetId();
    if (id == 0) {
        return nullptr;
    }
    auto* bus = new (std::nothrow) BusNet(id);
    if (bus == nullptr) {
        return nullptr;
    }
    const std::string name = MakeUniqueBusName();
    if (name.empty() || !bus->SetName(name.c_str()) || !AddBusNet(bus)) {
        delete bus;
        return nullptr;
    }
    return bus;
}

// The net has id 0 and is in no table; it needs a real id before it can be filed.
SchNet* SchNetMgr::CreateNet() { return new (std::nothrow) SchNet(0); }

Net* SchNetMgr::NewNet(int16_t index) { return new (std::nothrow) SchNet(index); }

// Steps the number in the base of a name and puts a part suffix back unchanged. For U7:2 the base
// U7 is stepped and part 2 is appended again. The name is written only at the very end, so a
// failure leaves the caller's text untouched.
bool SchNetMgr::IncrementName(char* name, int32_t length, int32_t step) {
    if (name == nullptr || length < 2) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text = std::string(name).substr(0, 30);
    if (text.empty()) {
        return false;
    }
    // Read before the suffix is split off, since it is the part that tells digits from letters: a
    // part written as a letter must come back as a letter.
    const bool endsInDigit = std::isdigit(static_cast<unsigned char>(text.back())) != 0;
    int32_t part = 0;
    const size_t colon = text.rfind(':');
    // A colon in first place has no base before it and is not taken as the start of a part.
    if (colon != std::string::npos && colon > 0) {
        std::string base;
        part = SplitPartRef(text.c_str(), &base);
        text = base;
    }
    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    if (!NetMgr::IncrementNameNumber(buffer, sizeof buffer, step)) {
        return false;
    }
    const std::string result =
        part > 0 ? MakePartRef(buffer, part, !endsInDigit) : std::string(buffer);
    std::snprintf(name, static_cast<size_t>(length), "%s", result.c_str());
    return true;
}

bool SchNetMgr::MakeUniqueComponentName(const char* proposal, char* buffer, int32_t length,
                                        bool makeUnique, int32_t step, bool forceIncrement) {
    if (proposal == nullptr || buffer == nullptr || length < 2) {
        ZASSERT_FAILED();
        return false;
    }
    std::snprintf(buffer, static_cast<size_t>(length), "%s", proposal);
    const size_t n = std::strlen(buffer);
    // A proposal that ends in a digit is kept as it is unless forceIncrement is set: R5 stays R5
    // if it is free, while R has to get a number first. The test for length 0 comes first because
    // the next one reads the character before the end.
    if ((n == 0 || std::isdigit(static_cast<unsigned char>(buffer[n - 1])) == 0 ||
         forceIncrement) &&
        !IncrementName(buffer, length, step)) {
        return false;
    }
    // Each round steps the name already in the buffer, so the search goes on from the last
    // candidate. Without makeUnique the name is returned even if a component holds it.
    while (makeUnique && FindComponentByName(buffer) != nullptr) {
        if (!IncrementName(buffer, length, step)) {
            return false;
        }
    }
    return true;
}

// Finds a free name by counting up behind the last underscore: R5 becomes R5_1, and R5_1 becomes
// R5_2. A suffix that is not a number reads as 0 and gives way, so A_B becomes A_1. The name
// changes only on success.
bool SchNetMgr::MakeUniqueComponentNameUnderscore(std::string& name) {
    if (name.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    const size_t underscore = name.rfind('_');
    std::string base = name;
    int32_t value = 0;
    if (underscore != std::string::npos) {
        base = name.substr(0, underscore);
        value = std::atoi(name.c_str() + underscore + 1);
    }
    for (;;) {
        ++value;
        const std::string candidate = base + "_" + std::to_string(value);
        // Also ends the loop: the counter makes candidates longer until one passes 29 characters.
        if (candidate.size() > static_cast<size_t>(kMaxRef)) {
            return false;
        }
        if (FindComponentByName(candidate.c_str()) == nullptr) {
            name = candidate;
            return true;
        }
    }
}

// --- nets ---

bool SchNetMgr::Add(SetObj* member) {
    // Bus nets have a table and ids of their own, so bus net 3 and net 3 can exist side by side;
    // the kind decides which table is meant here and in Remove.
    if (member != nullptr && member->GetKind() == ObjKind::kBusNet) {
        return AddBusNet(static_cast<BusNet*>(member));
    }
    return NetMgr::Add(member);
}

// The member is found by its id, not by its address. What is taken out is no longer the manager's,
// and the caller has to hand it to an undo record or delete it.
SetObj* SchNetMgr::Remove(SetObj* member) {
    if (member == nullptr) {
        return nullptr;
    }
    if (member->GetKind() == ObjKind::kBusNet) {
        return RemoveBusNetById(member->GetIndex());
    }
    return RemoveNet(member->GetIndex());
}

bool SchNetMgr::GetNetName(int32_t id, char* buffer, int32_t length) {
    if (id == 0 || buffer == nullptr || length < 1) {
        ZASSERT_FAILED();
        return false;
    }
    // An unknown id leaves the buffer as it was, unlike GetBusNetName, which empties it. A caller
    // that ignores the result starts with a zeroed buffer, as ReassignSymbol does.
    Net* net = GetNet(id);
    if (net == nullptr) {
        return false;
    }
    return CopyOut(NameOf(*net), buffer, length);
}

// The cast relies on each net of this manager being a SchNet, which is why NewNet and AddNamedNet
// create that type.
SchNet* SchNetMgr::GetSchNet(int32_t id) { return static_cast<SchNet*>(GetNet(id)); }

// --- bus nets ---

bool SchNetMgr::AddBusNet(BusNet* busNet) {
    // The manager owns the bus net only when this returns true. Every refusal comes before the
    // table takes it, so on false the caller still owns it and must delete or keep it.
    if (busNet == nullptr || !tablesMade_) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t id = busNet->GetIndex();
    if (id <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    // Names are compared without case over their first 30 characters, so BUSA and busa cannot both
    // be filed. A bus net without a name is let through.
    if (busNet->GetNameText() != nullptr && FindBusNetByName(busNet->GetNameText()) != nullptr) {
        return false;
    }
    if (static_cast<size_t>(id) < busNets_.size() && busNets_[static_cast<size_t>(id)] != nullptr) {
        return false;
    }
    if (static_cast<size_t>(id) >= busNets_.size()) {
        // An id beyond the end leaves empty slots in between. They lie at or above the hint, so
        // FirstHole hands them out later.
        busNets_.resize(static_cast<size_t>(id) + 1);
    }
    busNets_[static_cast<size_t>(id)].reset(busNet);
    busNet->SetOwner(this);
    MarkModified();
    return true;
}

BusNet* SchNetMgr::RemoveBusNetById(int32_t id) {
    if (id < 1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (static_cast<size_t>(id) >= busNets_.size()) {
        return nullptr;
    }
    // Released, not destroyed: the caller now owns the bus net, as BusNetUndo needs in order to
    // put it back.
    BusNet* bus = busNets_[static_cast<size_t>(id)].release();
    // The hint may not lie above an empty slot, or the freed id would never be given again. With
    // the hint at 9, removing id 4 sets it to 4.
    busNetHoleHint_ = std::min(busNetHoleHint_, static_cast<size_t>(id));
    MarkModified();
    return bus;
}

BusNet* SchNetMgr::GetBusNetById(int32_t id) { return EntryAt(busNets_, id); }

BusNet* SchNetMgr::FindBusNetByName(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    // Cut to 30 characters like the stored names, so that a longer name finds the bus net whose
    // own name is read at that length.
    const std::string wanted = std::string(name).substr(0, kNameRead - 1);
    for (const auto& bus : busNets_) {
        if (bus != nullptr && bus->GetNameText() != nullptr &&
            EqualNoCase(NameOf(*bus).c_str(), wanted.c_str())) {
            return bus.get();
        }
    }
    return nullptr;
}

bool SchNetMgr::GetBusNetName(int32_t id, char* buffer, int32_t length) {
    BusNet* bus = GetBusNetById(id);
    if (bus == nullptr) {
        // The buffer is emptied even on failure, so a caller that prints it regardless shows
        // nothing rather than old text.
        if (buffer != nullptr && length > 0) {
            buffer[0] = '\0';
        }
        return false;
    }
    return CopyOut(NameOf(*bus), buffer, length);
}

// The walk uses one cursor kept in the manager, so a second walk started inside the first moves
// the first one too. Removing a bus net during a walk is possible, because slots do not shift.
BusNet* SchNetMgr::FirstBusNet() {
    busNetCursor_ = 0;
    return NextBusNet();
}

BusNet* SchNetMgr::NextBusNet() {
    // Steps before it looks, so the walk started at 0 begins with slot 1, and a later call goes on
    // behind the last answer.
    while (++busNetCursor_ < busNets_.size()) {
        if (busNets_[busNetCursor_] != nullptr) {
            return busNets_[busNetCursor_].get();
        }
    }
    return nullptr;
}

// --- components ---

CmpInst* SchNetMgr::FindComponentById(int32_t id) { return EntryAt(components_, id); }

CmpInst* SchNetMgr::FindComponentByName(const char* reference) {
    // Before Init, or while the table has no buckets, there is nothing to find and the answer is
    // null rather than an assertion.
    if (reference == nullptr || componentNames_ == nullptr || !componentNames_->HasBuckets()) {
        return nullptr;
    }
    return static_cast<CmpInst*>(componentNames_->Find(reference));
}

bool SchNetMgr::GetComponentName(int32_t id, char* buffer, int32_t length) {
    if (buffer == nullptr || length < 1) {
        ZASSERT_FAILED();
        return false;
    }
    // Emptied first, so an id of 0 or one without a component leaves an empty text and returns
    // false.
    buffer[0] = '\0';
    CmpInst* c = id > 0 ? FindComponentById(id) : nullptr;
    return c != nullptr && CopyOut(c->GetNameString(), buffer, length);
}

// Like the bus net walk, this has a single cursor for the whole manager; NextComponent must be
// given the same type name to go on with the same selection.
CmpInst* SchNetMgr::FirstComponent(const char* typeName) {
    componentCursor_ = 0;
    return NextComponent(typeName);
}

CmpInst* SchNetMgr::NextComponent(const char* typeName) {
    while (++componentCursor_ < components_.size()) {
        CmpInst* c = components_[componentCursor_].get();
        if (c == nullptr) {
            continue;
        }
        // Without a type name each component is returned; with one, only those whose first 30
        // characters match it, case aside.
        if (typeName == nullptr ||
            EqualNoCase(c->GetOriginalNameString().substr(0, kNameRead - 1).c_str(), typeName)) {
            return c;
        }
    }
    return nullptr;
}

int32_t SchNetMgr::FindComponentWithFreePart(const char* typeName, char* reference,
                                             int32_t length, int32_t wantedPart,
                                             const CmpInst* like) {
    // The reference serves both ways. Empty on entry, it lets any component of the type qualify;
    // filled, it limits the search to that one. On success it receives the name of the component
    // found, and the result is the part number, with 0 for none.
    if (typeName == nullptr || reference == nullptr || wantedPart > kMaxParts) {
        ZASSERT_FAILED();
        return 0;
    }
    // Copied first, because the buffer is overwritten with the answer.
    const std::string named = reference;
    for (auto& entry : components_) {
        CmpInst* c = entry.get();
        if (c == nullptr || !EqualNoCase(c->GetOriginalNameString().c_str(), typeName)) {
            continue;
        }
        if (!named.empty() && !EqualNoCase(c->GetNameString().c_str(), named.c_str())) {
            continue;
        }
        if (like != nullptr && !SameAttributes(*like, *c)) {
            // References are unique in the table, so once the named component fails no other can
            // match, and the search ends here and below.
            if (!named.empty()) {
                break;
            }
            continue;
        }
        const int32_t part = c->FindFreePart(wantedPart, true);
        if (part > 0) {
            CopyOut(c->GetNameString(), reference, length);
            return part;
        }
        if (!named.empty()) {
            break;
        }
    }
    return 0;
}

// The symbols are looked up in an index that is rebuilt only when either change counter differs
// from the one noted at the last build. The returned reference points into that index, so it must
// not be kept across changes to symbols or components.
const std::vector<Symbol*>& SchNetMgr::SymbolsOfComponent(int32_t componentId) {
    SymbolIndex& index = symbolIndex_;
    const uint64_t tableChanges = GetComponentTableChanges();
    const uint64_t idChanges = Symbol::ComponentIdChanges();
    if (!index.made || index.tableChanges != tableChanges || index.idChanges != idChanges) {
        MakeSymbolIndex();
        index.tableChanges = tableChanges;
        index.idChanges = idChanges;
        index.made = true;
    }
    // The method returns a reference, so a component without placed symbols needs an empty list
    // that outlives the call.
    static const std::vector<Symbol*> kNone;
    // The ids are sorted and run parallel to the lists: position i in one belongs to position i in
    // the other. lower_bound may stop at the next higher id, hence the test for equality.
    const auto it = std::lower_bound(index.ids.begin(), index.ids.end(), componentId);
    return it != index.ids.end() && *it == componentId ? index.symbols[it - index.ids.begin()]
                                                       : kNone;
}

void SchNetMgr::MakeSymbolIndex() {
    // Flat pairs are sorted, then cut into runs of equal id. The pairs (3, a), (1, b), (3, c)
    // become (1, b), (3, a), (3, c), which gives the ids 1 and 3 with the lists b and a, c.
    std::vector<std::pair<int32_t, Symbol*>> filed;
    ForEachComponent([&](DrawObj* obj) {
        auto* symbol = static_cast<Symbol*>(obj);
        filed.emplace_back(symbol->GetComponentId(), symbol);
    });
    // Stable, so each component's symbols keep their filing order.
    std::stable_sort(filed.begin(), filed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    SymbolIndex& index = symbolIndex_;
    index.ids.clear();
    index.symbols.clear();
    // The header does not step, because the inner loop carries the position to the end of the run.
    for (size_t at = 0; at < filed.size();) {
        size_t end = at;
        while (end < filed.size() && filed[end].first == filed[at].first) {
            ++end;
        }
        index.ids.push_back(filed[at].first);
        std::vector<Symbol*>& symbols = index.symbols.emplace_back();
        symbols.reserve(end - at);
        for (; at < end; ++at) {
            symbols.push_back(filed[at].second);
        }
    }
    index.ids.shrink_to_fit();
    index.symbols.shrink_to_fit();
}

Symbol* SchNetMgr::FindSymbol(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    std::string base;
    // Two tables are involved: FindComponentByName looks among the logical components by bare
    // reference, while FindComponent of the base class looks among the placed symbols by full
    // name, part included. The component is needed first to learn how many parts it has.
    const int32_t part = SplitPartRef(name, &base);
    CmpInst* c = FindComponentByName(base.c_str());
    if (c == nullptr) {
        return nullptr;
    }
    auto lookup = [&](const std::string& n) {
        return static_cast<Symbol*>(FindComponent(n.c_str()));
    };
    if (part > 0) {
        // A part may be written in digits or letters, so the same part number is tried in both
        // forms, digits first.
        Symbol* s = lookup(MakePartRef(base.c_str(), part, false));
        return s != nullptr ? s : lookup(MakePartRef(base.c_str(), part, true));
    }
    // No part was named, though the component has several: the lowest part that is placed answers
    // for it.
    if (c->GetPartCount() > 1) {
        for (int32_t p = 1; p <= c->GetPartCount(); ++p) {
            if (Symbol* s = lookup(MakePartRef(base.c_str(), p, false)); s != nullptr) {
                return s;
            }
            if (Symbol* s = lookup(MakePartRef(base.c_str(), p, true)); s != nullptr) {
                return s;
            }
        }
        return nullptr;
    }
    return lookup(name);
}

Symbol* SchNetMgr::FindSymbolForPin(const char* reference, const char* pinDesignator) {
    if (reference == nullptr || pinDesignator == nullptr) {
        return nullptr;
    }
    std::string base;
    SplitPartRef(reference, &base);
    CmpInst* c = FindComponentByName(base.c_str());
    if (c == nullptr) {
        return nullptr;
    }
    const CmpPin* pin = nullptr;
    // The part is found through the pin: the first pin whose designator matches, case aside, names
    // the part whose symbol is wanted.
    for (int32_t i = 0; i < c->GetPinCount(); ++i) {
        const CmpPin* p = c->GetPin(i);
        if (p != nullptr && EqualNoCase(p->GetDesignator(), pinDesignator)) {
            pin = p;
            break;
        }
    }
    if (pin == nullptr) {
        return nullptr;
    }
    auto lookup = [&](int32_t part, bool letters) {
        return static_cast<Symbol*>(FindComponent(MakePartRef(base.c_str(), part, letters).c_str()));
    };
    if (c->GetPartCount() <= 1) {
        // A component of one part is filed under its plain reference, without a suffix. A pin with
        // part number 0 belongs to no symbol, here or below.
        return pin->partNumber != 0 ? static_cast<Symbol*>(FindComponent(base.c_str())) : nullptr;
    }
    if (pin->partNumber > 0) {
        Symbol* s = lookup(pin->partNumber, false);
        return s != nullptr ? s : lookup(pin->partNumber, true);
    }
    // A pin marked -1 is not tied to one part, so the first placed part found stands for it.
    if (pin->partNumber == -1) {
        for (int32_t p = 1; p <= std::min(c->GetPartCount(), kMaxParts); ++p) {
            if (Symbol* s = lookup(p, false); s != nullptr) {
                return s;
            }
            if (Symbol* s = lookup(p, true); s != nullptr) {
                return s;
            }
        }
    }
    return nullptr;
}

// Files the component under its reference and its id. Ownership passes to the manager only when
// the slot takes it; each return of false comes before that, so the caller still owns the
// component then.
bool SchNetMgr::AddComponent(CmpInst* component, bool connectHiddenPins, bool undoFlag,
                             const char* value, bool check) {
    if (component == nullptr || component->GetKind() != ObjKind::kCmpInst) {
        ZASSERT_FAILED();
        return false;
    }
    if (!tablesMade_) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string ref = component->GetNameString();
    if (componentNames_->HasBuckets() && componentNames_->Find(ref.c_str()) != nullptr) {
        return false;
    }
    const int32_t id = component->GetIndex();
    if (id <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (static_cast<size_t>(id) < components_.size() &&
        components_[static_cast<size_t>(id)] != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (static_cast<size_t>(id) >= components_.size()) {
        components_.resize(static_cast<size_t>(id) + 1);
    }
    // The name goes in before the slot takes ownership: if the name table refuses, the component
    // is still the caller's and only an empty slot may have been added.
    if (!componentNames_->Insert(component, ref.c_str())) {
        return false;
    }
    components_[static_cast<size_t>(id)].reset(component);
    // Only components of type 0 are reported to the change manager; the same test guards the
    // records of removal and renaming.
    if (component->componentType == 0) {
        if (EcoMgr* eco = Eco(); eco != nullptr) {
            std::string valueText;
            const std::string placeholder = LoadResString(8024);
            if (value != nullptr && value[0] != '\0') {
                // A value equal to the placeholder text is recorded as no value. A null argument
                // means the caller did not supply one, and the component's own value text is read
                // instead.
                if (placeholder != value) {
                    valueText = value;
                }
            } else if (value == nullptr) {
                char text[82] = {};
                bool found = false;
                component->GetValueText(text, sizeof text, &found);
                valueText = text;
            }
            eco->RecordCompAdd(component->GetOriginalNameString().c_str(), ref.c_str(),
                               valueText.c_str(), IsUndoGroupOpen());
        }
    }
    // Comes after the component's own record, so that the changes list the component before the
    // nodes that name it. A failure to connect pins does not undo the adding: the component stays
    // filed.
    if (connectHiddenPins) {
        ConnectHiddenPowerPins(component, undoFlag, check);
    }
    MarkModified();
    return true;
}

// Takes the component out only when none of its parts is in use.
bool SchNetMgr::RemoveComponent(CmpInst* component) {
    if (component == nullptr || component->GetKind() != ObjKind::kCmpInst) {
        ZASSERT_FAILED();
        return false;
    }
    if (!tablesMade_) {
        return false;
    }
    for (int32_t p = 1; p <= component->GetPartCount(); ++p) {
        if (!component->IsPartFlagClear(p)) {
            // True here means there was nothing to do, not that the component is gone.
            // ReassignSymbol can therefore call this after every move, and a caller must not take
            // true as leave to delete the component.
            return true;
        }
    }
    // The placeholder nodes carry the component's reference, so they leave their nets while the
    // component and its name are still filed.
    DisconnectHiddenPowerPins(component);
    const int32_t id = component->GetIndex();
    if (id <= 0 || static_cast<size_t>(id) >= components_.size() ||
        components_[static_cast<size_t>(id)].get() != component) {
        return false;
    }
    if (!componentNames_->Remove(component, component->GetNameString().c_str())) {
        return false;
    }
    // Released rather than reset: the component itself is not destroyed by its removal.
    components_[static_cast<size_t>(id)].release();
    componentHoleHint_ = std::min(componentHoleHint_, static_cast<size_t>(id));
    if (component->componentType == 0) {
        if (EcoMgr* eco = Eco(); eco != nullptr) {
            eco->RecordCompDelete(component->GetNameString().c_str(), IsUndoGroupOpen());
        }
    }
    MarkModified();
    return true;
}

bool SchNetMgr::RenameComponent(CmpInst* component, const char* newReference, bool redraw) {
    if (component == nullptr || newReference == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The method has many ways out, so the update of the design is closed by a destructor;
    // otherwise an early return would leave it open.
    struct Bracket {
        Bracket() {
            if (CurrentDesign != nullptr) {
                CurrentDesign->BeginUpdate();
            }
        }
        ~Bracket() {
            if (CurrentDesign != nullptr) {
                CurrentDesign->EndUpdate();
            }
        }
    } bracket;
    // The placed symbols first, so the table's cursor is free before anything changes.
    std::vector<Symbol*> symbols;
    for (DrawObj* s = NetMgr::FirstComponent(); s != nullptr; s = NetMgr::NextComponent()) {
        if (s->GetKind() == ObjKind::kSymbol &&
            static_cast<Symbol*>(s)->GetComponentId() == component->GetIndex()) {
            symbols.push_back(static_cast<Symbol*>(s));
        }
    }
    const bool onePart = component->GetPartCount() <= 1;
    // A component of one part gives its symbol the bare reference, one of several adds the part:
    // with the new reference U5, the symbol of part 2 is named from U5 and 2, in digits.
    auto nameFor = [&](const Symbol& s) {
        return onePart ? std::string(newReference)
                       : MakePartRef(newReference, s.GetPartNumber(), false);
    };
    const AppRect workspace = GetSchSheetHooks().DrawingArea();
    for (Symbol* s : symbols) {
        // Each symbol is tried on a detached copy first, since a longer name can push its bounds
        // over the edge of the drawing area. All copies are tested before the first real change,
        // so a refusal here leaves the component and all symbols as they were.
        std::unique_ptr<Symbol> trial(s->CloneDetached());
        if (trial == nullptr || !trial->SetName(nameFor(*s).c_str())) {
            return false;
        }
        trial->UpdateBounds();
        const AppRect& b = trial->GetBounds();
        if (!(b.left > workspace.left && b.bottom > workspace.bottom &&
              b.right < workspace.right && b.top < workspace.top)) {
            return false;
        }
    }
    const std::string oldReference = component->GetNameString();
    // The table finds an entry by its name, so the component must leave under the old reference
    // before it takes the new one.
    if (!componentNames_->Remove(component, oldReference.c_str())) {
        return false;
    }
    if (!component->Rename(newReference)) {
        // Puts the old entry back, or the component could no longer be found by name.
        componentNames_->Insert(component, oldReference.c_str());
        return false;
    }
    componentNames_->Insert(component, component->GetNameString().c_str());
    for (Symbol* s : symbols) {
        if (redraw) {
            s->Erase();
        }
        Locator* index = SheetIndex(s->GetLayer());
        if (index == nullptr) {
            return false;
        }
        const std::string oldName = s->GetNameString();
        // Out of the symbol table under its old name and out of the index; a refusal puts it
        // back under its old name, so that no symbol is left out of its sheet.
        if (!NetMgr::RemoveComponent(s)) {
            ZASSERT_FAILED();
            return false;
        }
        if (!index->Remove(s)) {
            ZASSERT_FAILED();
            NetMgr::AddComponent(s);
            return false;
        }
        // Name and bounds change only while the symbol is out of both tables: the symbol table
        // goes by name and the sheet's index by place.
        const bool renamed = s->SetName(nameFor(*s).c_str());
        s->UpdateBounds();
        if (!renamed || !index->Insert(s)) {
            ZASSERT_FAILED();
            s->SetName(oldName.c_str());
            s->UpdateBounds();
            index->Insert(s);
            NetMgr::AddComponent(s);
            return false;
        }
        NetMgr::AddComponent(s);
        if (redraw) {
            s->Draw(0, 0);
        }
    }
    // Components of type 0 go to the change manager as a was-is record; for the others the
    // observers are told of the rename by an event.
    if (component->componentType == 0) {
        if (EcoMgr* eco = Eco(); eco != nullptr) {
            eco->RecordWasIs(oldReference.c_str(), newReference, false);
        }
    } else if (CurrentDesign != nullptr && CurrentDesign->GetObserverMgr() != nullptr) {
        auto* event = new (std::nothrow) WasIsEvent;
        if (event != nullptr && event->Init(oldReference.c_str(), newReference)) {
            CurrentDesign->GetObserverMgr()->Notify(event);
        } else {
            // Reached only for an event that could not be made or set up; deleting null does
            // nothing.
            delete event;
        }
    }
    return true;
}

// Moves a placed symbol to another part, of the same component or another one. The new part must
// be free. The symbol leaves both tables, changes its id, part and name, and goes back in; then
// the part flags are brought up to date.
bool SchNetMgr::ReassignSymbol(Symbol* symbol, int32_t newComponentId, int32_t newPart) {
    if (symbol == nullptr || symbol->GetComponentId() <= 0 || newComponentId <= 0) {
        return false;
    }
    CmpInst* oldComponent = FindComponentById(symbol->GetComponentId());
    CmpInst* newComponent = FindComponentById(newComponentId);
    if (oldComponent == nullptr || newComponent == nullptr) {
        return false;
    }
    // Tested before the part flag: the symbol's own part is in use, so asking to stay where it is
    // would otherwise fail.
    if (oldComponent == newComponent && symbol->GetPartNumber() == newPart) {
        return true;
    }
    if (!newComponent->IsPartFlagClear(newPart)) {
        return false;
    }
    const std::string newName =
        newComponent->GetPartCount() > 1
            ? MakePartRef(newComponent->GetNameString().c_str(), newPart, false)
            : newComponent->GetNameString();
    Locator* index = SheetIndex(symbol->GetLayer());
    if (index == nullptr) {
        return false;
    }
    if (!NetMgr::RemoveComponent(symbol)) {
        return false;
    }
    if (!index->Remove(symbol)) {
        NetMgr::AddComponent(symbol);
        return false;
    }
    EcoMgr* eco = Eco();
    // To the records a pin is a reference plus a designator on a net, so a change of component
    // reads as nodes leaving under the old reference and joining under the new one. Pins on no net
    // have nothing to record.
    auto recordPins = [&](bool added, const std::string& ref) {
        if (eco == nullptr) {
            return;
        }
        for (Pin* pin : symbol->Pins()) {
            if (pin->GetNetIndex() == 0) {
                continue;
            }
            char net[kNameRead + 1] = {};
            GetNetName(pin->GetNetIndex(), net, sizeof net);
            const std::string designator = pin->GetDesignatorString();
            if (added) {
                eco->RecordNetNodeAdd(net, ref.c_str(), designator.c_str(), false);
            } else {
                eco->RecordNetNodeDelete(net, ref.c_str(), designator.c_str(), false);
            }
        }
    };
    if (oldComponent->componentType == 0) {
        recordPins(false, oldComponent->GetNameString());
    }
    // Must come before SetPartNumber, since the symbol still tells which part it leaves.
    oldComponent->ClearPartFlag(symbol->GetPartNumber());
    symbol->SetComponentId(newComponentId);
    symbol->SetPartNumber(newPart);
    symbol->SetName(newName.c_str());
    symbol->UpdateBounds();
    if (!index->Insert(symbol) || !NetMgr::AddComponent(symbol)) {
        ZASSERT_FAILED();
        return false;
    }
    newComponent->SetPartFlag(newPart);
    symbol->Invalidate(true);
    if (oldComponent->componentType == 0) {
        recordPins(true, newComponent->GetNameString());
    }
    // Drops the old component if that was its last part in use. It has to follow SetPartFlag: when
    // a symbol moves from part 1 to part 2 of the same component, flag 1 is cleared and flag 2
    // set, and this call then finds part 2 in use and keeps the component.
    RemoveComponent(oldComponent);
    return true;
}

// Gives the symbol's component a new reference, moving another holder of that name aside first. If
// U1 is to become U2 and U2 exists, the old U2 becomes U2_1. With splitOff, a symbol of a
// component with several parts gets a component of its own under the new name.
bool SchNetMgr::ChangeRefDes(Symbol* symbol, const char* newReference, bool splitOff) {
    if (symbol == nullptr || symbol->GetKind() != ObjKind::kSymbol || newReference == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (componentNames_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string reference;
    SplitPartRef(newReference, &reference);
    CmpInst* own = symbol->GetComponentId() > 0 ? FindComponentById(symbol->GetComponentId())
                                                : nullptr;
    if (CmpInst* holder = FindComponentByName(reference.c_str()); holder != nullptr) {
        if (splitOff && holder->GetPartCount() == 1) {
            splitOff = false;
        }
        // The symbol's own component needs to go aside only when splitting: the fresh component
        // takes over its name, and two components cannot share one.
        if (holder != own || splitOff) {
            std::string aside = reference;
            if (!MakeUniqueComponentNameUnderscore(aside) ||
                !RenameComponent(holder, aside.c_str(), false)) {
                return false;
            }
        }
    }
    if (own == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (splitOff && own->GetPartCount() > 1) {
        auto fresh = std::make_unique<CmpInst>();
        if (!own->CopyTo(*fresh)) {
            return false;
        }
        fresh->SetIndex(static_cast<int16_t>(FindFreeComponentId()));
        // The copy would otherwise carry over which parts of the original are in use, though none
        // of its own is placed yet.
        fresh->InitPartFlags();
        if (!fresh->SetName(reference.c_str())) {
            return false;
        }
        // Kept because fresh gives up its pointer below, once the manager has taken the component.
        CmpInst* made = fresh.get();
        if (!AddComponent(fresh.get(), true, true, nullptr, true)) {
            return false;
        }
        fresh.release();
        // Asks for the part number the symbol has now, so that it can keep it in the new
        // component.
        const int32_t part = made->FindFreePart(symbol->GetPartNumber(), true);
        if (part <= 0) {
            ZASSERT_FAILED();
            return false;
        }
        return ReassignSymbol(symbol, made->GetIndex(), part);
    }
    return RenameComponent(own, reference.c_str(), false);
}

void SchNetMgr::FillComponentTypeList(std::vector<std::string>& list) {
    // Adds to the list without clearing it, one entry per component: equal type names repeat,
    // unlike in ListComponentTypeNames.
    for (const auto& c : components_) {
        if (c != nullptr) {
            list.push_back(c->GetOriginalNameString().substr(0, kNameRead - 1));
        }
    }
}

bool SchNetMgr::DescribeObject(DrawObj* obj, char* buffer, int32_t length) {
    if (obj == nullptr || buffer == nullptr || length < 1) {
        return false;
    }
    std::string text;
    if (obj->GetKind() == ObjKind::kSymbol) {
        const std::string name = obj->GetNameString().substr(0, 200);
        text = FormatSelectText(kSymbolDescription, {name});
    } else if (obj->GetKind() == ObjKind::kBus) {
        char name[kNameRead + 1] = {};
        if (!GetBusNetName(obj->GetNetIndex(), name, sizeof name)) {
            return false;
        }
        text = FormatSelectText(kBusDescription, {name});
    } else if (obj->GetKind() == ObjKind::kInfoPoint) {
        const auto* marker = dynamic_cast<const InfoPoint*>(obj);
        const int32_t number = marker != nullptr ? marker->number : 0;
        ZASSERT(number >= 1);
        if (number < 1) {
            return false;
        }
        text = FormatSelectText(kMarkerDescription, {number});
    } else {
        return false;
    }
    // A description that does not fit is refused, not cut; the terminating zero needs the last
    // place, so 80 characters require a length of 81.
    if (text.size() >= static_cast<size_t>(length)) {
        return false;
    }
    return CopyOut(text, buffer, length);
}

// --- hidden power pins ---

bool SchNetMgr::ConnectHiddenPowerPins(CmpInst* component, bool undoFlag, bool check) {
    if (component == nullptr) {
        return false;
    }
    const std::string ref = component->GetNameString();
    // Components of another type get no placeholder nodes and the answer is false. One of type
    // kPowerComponent still sees to it that existing nets named by its hidden pins have a power
    // port.
    if (component->componentType != 0 && check) {
        if (component->componentType == kPowerComponent) {
            for (int32_t i = 0; i < component->GetPinCount(); ++i) {
                CmpPin* pin = component->GetPin(i);
                if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) ||
                    pin->GetPinName() == nullptr) {
                    continue;
                }
                auto* net = static_cast<SchNet*>(FindNet(pin->GetPinName()));
                if (net != nullptr && !net->IsPowerNet()) {
                    AttachPowerPort(net, undoFlag);
                }
            }
        }
        return false;
    }
    for (int32_t i = 0; i < component->GetPinCount(); ++i) {
        CmpPin* pin = component->GetPin(i);
        if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) || pin->GetDesignator() == nullptr) {
            continue;
        }
        SchNet* net = nullptr;
        // The pin already notes a net, so it goes back on that net whatever the pin's name says;
        // only a pin without one is matched to a net by name.
        if (pin->symbolPinNumber != 0) {
            net = GetSchNet(pin->symbolPinNumber);
            if (net == nullptr) {
                return false;
            }
            if (check && !AttachPowerPort(net, undoFlag)) {
                return false;
            }
            // The node is made anew below.
            pin->symbolPinNumber = 0;
        } else {
            if (pin->GetPinName() == nullptr || pin->GetPinName()[0] == '\0') {
                continue;
            }
            net = static_cast<SchNet*>(FindNet(pin->GetPinName()));
            if (net == nullptr) {
                // A net made here has nothing drawn on it yet, so unlike a net found by name it is
                // not asked for a power port.
                net = AddNamedNet(pin->GetPinName());
                if (net == nullptr) {
                    return false;
                }
            } else if (check && !AttachPowerPort(net, undoFlag)) {
                return false;
            }
        }
        if (!AttachHiddenPin(*net, ref, *pin, IsUndoGroupOpen())) {
            return false;
        }
    }
    return true;
}

bool SchNetMgr::DisconnectHiddenPowerPins(CmpInst* component) {
    // Only components of type 0 are connected by placeholder nodes in the loop of
    // ConnectHiddenPowerPins when check is set, and only those are disconnected here.
    if (component == nullptr || component->componentType != 0) {
        return false;
    }
    const std::string ref = component->GetNameString();
    for (int32_t i = 0; i < component->GetPinCount(); ++i) {
        CmpPin* pin = component->GetPin(i);
        if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) || pin->symbolPinNumber == 0 ||
            pin->GetDesignator() == nullptr) {
            continue;
        }
        SchNet* net = GetSchNet(pin->symbolPinNumber);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Whether the node really went is judged by the count. If it falls from 4 to 3, the pin
        // forgets its net and the change is recorded; if it stays the same, the pin keeps its
        // note.
        const int32_t before = net->GetNodeCount();
        net->RemoveTempNode(ref.c_str(), pin->GetDesignator());
        if (net->GetNodeCount() < before) {
            pin->symbolPinNumber = 0;
            if (EcoMgr* eco = Eco(); eco != nullptr) {
                eco->RecordNetNodeDelete(NameOf(*net).c_str(), ref.c_str(), pin->GetDesignator(),
                                         IsUndoGroupOpen());
            }
        }
    }
    return true;
}

// Puts one hidden pin on the named net, taking it off its present one first. A pin already on a
// net of that name, case aside, is left alone and counts as done.
bool SchNetMgr::ConnectHiddenPowerPin(CmpInst* component, CmpPin* pin, const char* netName,
                                      bool check) {
    if (component == nullptr || pin == nullptr || netName == nullptr ||
        !CmpInst::IsHiddenPowerPin(*pin) || pin->GetDesignator() == nullptr) {
        return false;
    }
    const std::string ref = component->GetNameString();
    if (pin->symbolPinNumber != 0) {
        SchNet* old = GetSchNet(pin->symbolPinNumber);
        if (old != nullptr && !EqualNoCase(NameOf(*old).c_str(), netName)) {
            const int32_t before = old->GetNodeCount();
            old->RemoveTempNode(ref.c_str(), pin->GetDesignator());
            if (old->GetNodeCount() < before) {
                if (EcoMgr* eco = Eco(); eco != nullptr) {
                    eco->RecordNetNodeDelete(NameOf(*old).c_str(), ref.c_str(),
                                             pin->GetDesignator(), IsUndoGroupOpen());
                }
            }
        } else if (old != nullptr) {
            return true;
        }
        // Cleared also when the noted net no longer exists, so that the pin starts without a net
        // before it joins the new one.
        pin->symbolPinNumber = 0;
    }
    auto* net = static_cast<SchNet*>(FindNet(netName));
    if (net != nullptr) {
        if (check && !AttachPowerPort(net, true)) {
            return false;
        }
    } else {
        net = AddNamedNet(netName);
        if (net == nullptr) {
            return false;
        }
    }
    return AttachHiddenPin(*net, ref, *pin, IsUndoGroupOpen());
}

bool SchNetMgr::AttachPowerPort(SchNet* net, bool report) {
    if (net == nullptr) {
        return false;
    }
    // A net that is a power net already, or has nothing on it, needs no port and counts as done.
    if (net->IsPowerNet() || net->IsEmpty()) {
        return true;
    }
    DrawObj* start = net->FirstObject();
    // Nothing drawn: the net may still join pins directly, so a pin serves as the start. Other
    // nodes are passed over.
    if (start == nullptr) {
        for (DrawObj* n = net->FirstNode(); n != nullptr; n = net->NextNode()) {
            if (n->GetKind() == ObjKind::kPin) {
                start = n;
                break;
            }
        }
    }
    if (start == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<DrawObj*> group;
    // The port is added to the connected group that holds the start object, not to every separate
    // piece of the net.
    if (!net->CollectConnected(start, group, true)) {
        return false;
    }
    AppPoint point;
    if (!net->AddPortToGroup(group, &point)) {
        return false;
    }
    if (report) {
        const std::string x = UnitsToCString(point.x, 5, true);
        const std::string y = UnitsToCString(point.y, 5, true);
        InfoBox(kButtonsOk, kPowerPortAdded, nullptr, NameOf(*net).c_str(), x.c_str(), y.c_str(),
                static_cast<int32_t>(start->GetLayer()));
    }
    return true;
}

// --- nodes and attributes ---

void SchNetMgr::EditNetsAttributes(const std::vector<SchNet*>& nets) {
    // The sheet shows what the nets have in common. If the first net has width 10 and length 5 and
    // the second only width 12, length is dropped and width shows the marker for several values.
    // The edits are then applied to each net in turn.
    if (nets.empty() || nets.front() == nullptr) {
        return;
    }
    const std::string several = LoadResString(kSeveralValuesMarker);
    if (several.empty()) {
        ZASSERT_FAILED();
        return;
    }
    AttrMgr working;
    if (!nets.front()->GetAttrs().CopyTo(working)) {
        ZASSERT_FAILED();
        return;
    }
    for (size_t i = 1; i < nets.size(); ++i) {
        if (nets[i] == nullptr) {
            continue;
        }
        const AttrMgr& own = nets[i]->GetAttrs();
        // Walks a copy of the list, because Remove takes entries out of the original during the
        // loop.
        for (Attr* attr : std::vector<Attr*>(working.Attributes())) {
            const std::string name = attr->GetName().substr(0, kAttrNameRead);
            const Attr* held = own.FindByName(name.c_str());
            if (held == nullptr) {
                delete working.Remove(attr);
            } else if (AString(held->GetValue()).Differs(AString(attr->GetValue()))) {
                attr->SetValue(several.c_str());
            }
        }
        for (const Attr* attr : own.Attributes()) {
            Attr* common = working.FindByName(attr->GetName().substr(0, kAttrNameRead).c_str());
            if (common != nullptr && AString(common->GetValue()).Differs(AString(attr->GetValue()))) {
                common->SetValue(several.c_str());
            }
        }
    }
    working.RunPropertySheet(nullptr, LoadResString(kAttributesTitle).c_str(), {});
    // Applied without asking how the sheet was closed: values left alone equal the net's own or
    // show the marker, and ApplyNetAttributeEdits passes over both.
    for (SchNet* net : nets) {
        if (net != nullptr) {
            ApplyNetAttributeEdits(*net, working);
        }
    }
}

void SchNetMgr::ApplyNetAttributeEdits(SchNet& net, const AttrMgr& edited) {
    const std::string several = LoadResString(kSeveralValuesMarker);
    const std::string removed = LoadResString(kRemoveMarker);
    SchDesign* design = CurrentSchDesign();
    EcoMgr* eco = Eco();
    const bool undo = GetUndoMgr().IsGroupOpen();
    const std::string netName = net.GetNameString();
    AttrMgr& own = net.GetAttrs();
    const auto changed = [&] {
        if (design != nullptr) {
            design->SetModified();
        }
    };
    // Only the attributes in the edited set are looked at. One that the net holds but the set
    // lacks is kept, so a deletion must be asked for by the remove marker as its value.
    for (const Attr* attr : edited.Attributes()) {
        const std::string name = attr->GetName().substr(0, kAttrNameRead);
        const std::string value = attr->GetValue();
        Attr* held = own.FindByName(name.c_str());
        if (held != nullptr) {
            if (value == removed) {
                // The record below uses the name copied earlier, since the attribute is gone after
                // this.
                delete own.Remove(held);
                changed();
                if (eco != nullptr) {
                    eco->RecordNetAttrDelete(netName.c_str(), name.c_str(), undo);
                }
            } else if (value != several && AString(held->GetValue()).Differs(AString(value))) {
                held->SetValue(value.c_str());
                changed();
                if (eco != nullptr) {
                    eco->RecordNetAttrModify(netName.c_str(), held, undo);
                }
            }
        } else if (value != removed) {
            // Each net gets a copy of its own, since the edited set is applied to all nets and
            // keeps its attributes.
            auto* copy = dynamic_cast<Attr*>(attr->Clone());
            if (copy == nullptr) {
                ZASSERT_FAILED();
                return;
            }
            copy->SetLayer(0);
            own.Add(copy);
            changed();
            if (eco != nullptr) {
                eco->RecordNetAttrAdd(netName.c_str(), copy, undo);
            }
        }
    }
}

bool SchNetMgr::DisconnectNode(DrawObj* node) {
    if (node == nullptr ||
        (node->GetKind() != ObjKind::kPin && node->GetKind() != ObjKind::kDrawObj)) {
        ZASSERT_FAILED();
        return false;
    }
    SchNet* net = node->GetNetIndex() > 0 ? GetSchNet(node->GetNetIndex()) : nullptr;
    if (net == nullptr) {
        // On no net: nothing to take out, nothing to record.
        return true;
    }
    // The node leaves the net's node list, which records the removal with the change
    // manager; a node left in the list while it joins another net would be in two.
    return net->RemoveNode(node, 0, 1);
}

bool SchNetMgr::ReconnectPin(Pin* pin) {
    if (pin == nullptr || pin->GetKind() != ObjKind::kPin) {
        ZASSERT_FAILED();
        return false;
    }
    // Attaching may change the pin's net index, so the net is looked up only afterwards. A pin
    // that ends up on no net is not recorded, and the answer is still true.
    pin->AttachToNet();
    if (SchNet* net = pin->GetNetIndex() > 0 ? GetSchNet(pin->GetNetIndex()) : nullptr;
        net != nullptr) {
        if (EcoMgr* eco = Eco(); eco != nullptr) {
            char component[kNameRead + 1] = {};
            pin->GetComponentName(component, sizeof component);
            eco->RecordNetNodeAdd(NameOf(*net).c_str(), component,
                                  pin->GetDesignatorString().c_str(), true);
        }
    }
    return true;
}

// --- settings ---

bool SchNetMgr::SaveUndoLevels() {
    if (TheIniFile == nullptr) {
        return false;
    }
    const int32_t levels = undo.GetGroupLimit();
    ZASSERT(levels >= 1);
    // Stored under the same key LoadUndoLevels reads, so the limit carries over to the next start.
    return TheIniFile->WriteIntById(kUndoLevelsKey, levels) != 0;
}

bool SchNetMgr::LoadUndoLevels() {
    if (TheIniFile == nullptr) {
        return false;
    }
    // Only a positive count is taken.
    int32_t levels = 0;
    // A key that is absent, zero or negative leaves the present limit in force and does not count
    // as a failure.
    if (TheIniFile->GetIntById(kUndoLevelsKey, levels) && levels > 0) {
        undo.SetGroupLimit(levels);
    }
    return true;
}

// --- rubber bands ---

namespace {

// The two kinds keep the id in different places: a bus has it as its net index, whereas a bus
// entry uses the net index for its ordinary net and keeps the bus net apart.
BusNet* BusNetOf(SchNetMgr& mgr, DrawObj* obj) {
    if (obj->GetKind() == ObjKind::kBus) {
        return mgr.GetBusNetById(obj->GetNetIndex());
    }
    if (obj->GetKind() == ObjKind::kBusEntry) {
        return mgr.GetBusNetById(static_cast<ChicFoot*>(obj)->GetBusNet());
    }
    return nullptr;
}

bool IsBusObject(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kBus || obj->GetKind() == ObjKind::kBusEntry;
}

}  // namespace

// Sends one rubber-band step to whatever the object hangs on: a bus to its bus net, a bus entry to
// its bus net and then its net, a symbol to the nets of its pins, anything else to its own net.
// The public methods below differ only in the step they pass.
template <class NetStep, class BusStep>
static bool ForwardRubber(SchNetMgr& mgr, DrawObj* obj, bool portEnds, NetStep netStep,
                          BusStep busStep) {
    // A symbol has no net of its own, so it alone may come without a net index.
    if (obj == nullptr || (obj->GetKind() != ObjKind::kSymbol && obj->GetNetIndex() < 1)) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsBusObject(obj)) {
        BusNet* bus = BusNetOf(mgr, obj);
        if (bus == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (!busStep(*bus)) {
            return false;
        }
        // A bus is finished here: its net index names a bus net and must not be looked up among
        // the nets below. A bus entry goes on to its net.
        if (obj->GetKind() == ObjKind::kBus) {
            return true;
        }
    }
    if (portEnds && obj->GetKind() == ObjKind::kPort) {
        return true;
    }
    if (obj->GetKind() == ObjKind::kSymbol) {
        // A symbol moves the rubber bands of each of its pins' nets.
        bool ok = true;
        for (Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
            if (SchNet* net = pin->GetNetIndex() > 0 ? mgr.GetSchNet(pin->GetNetIndex()) : nullptr;
                net != nullptr) {
                // The step stands before ok so that it runs for every pin even after one has
                // failed; the other way round, the first failure would leave the remaining bands
                // behind.
                ok = netStep(*net, pin) && ok;
            }
        }
        return ok;
    }
    SchNet* net = mgr.GetSchNet(obj->GetNetIndex());
    // A net index without a net counts as success, since there is no band to treat.
    return net == nullptr || netStep(*net, obj);
}

bool SchNetMgr::BeginRubber(DrawObj* obj, DrawObj* dragCopy) {
    // The only step that passes true for portEnds: a port starts no band here, though the later
    // steps do reach its net. For a symbol, the net is given the pin, not the symbol, while
    // dragCopy is the same for all pins.
    return ForwardRubber(
        *this, obj, true, [&](SchNet& n, DrawObj* o) { return n.BeginRubber(o, dragCopy); },
        [&](BusNet& b) { return b.BeginRubber(obj, dragCopy); });
}

bool SchNetMgr::MoveRubber(DrawObj* obj, int32_t dx, int32_t dy) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.MoveRubber(o, dx, dy); },
        [&](BusNet& b) { return b.MoveRubber(obj, dx, dy); });
}

bool SchNetMgr::FinishRubber(DrawObj* obj, int32_t a, int32_t b) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.FinishRubber(o, a, b); },
        [&](BusNet& bus) { return bus.FinishRubber(obj, a, b); });
}

bool SchNetMgr::CancelRubber(DrawObj* obj, int32_t a, int32_t b) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.CancelRubber(o, a, b); },
        [&](BusNet& bus) { return bus.CancelRubber(obj, a, b); });
}

bool SchNetMgr::RotateRubber(DrawObj* obj, int32_t angle, const AppPoint& centre) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.RotateRubber(o, angle, centre); },
        [&](BusNet& b) { return b.RotateRubber(obj, angle, centre); });
}

bool SchNetMgr::RotateRubber90(DrawObj* obj, const AppPoint& centre) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.RotateRubber90(o, centre); },
        [&](BusNet& b) { return b.RotateRubber90(obj, centre); });
}

bool SchNetMgr::MirrorRubber(DrawObj* obj, const AppPoint& point) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.MirrorRubber(o, point); },
        [&](BusNet& b) { return b.MirrorRubber(obj, point); });
}

bool SchNetMgr::EraseRubber(DrawObj* obj) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.EraseRubber(o); },
        [&](BusNet& b) { return b.EraseRubber(obj); });
}

bool SchNetMgr::DrawRubber(DrawObj* obj) {
    return ForwardRubber(
        *this, obj, false, [&](SchNet& n, DrawObj* o) { return n.DrawRubber(o); },
        [&](BusNet& b) { return b.DrawRubber(obj); });
}

// --- events ---

void SchNetMgr::PostObjectAdded(DrawObj* obj) {
    // Without an open design or its observers nothing is created, so the call may be made at any
    // time.
    ObserverMgr* observers = CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
    if (observers != nullptr && obj != nullptr) {
        observers->Notify(new (std::nothrow) ObjectAddedEvent(obj));
    }
}

void SchNetMgr::PostObjectDeleted(DrawObj* obj) {
    ObserverMgr* observers = CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
    if (observers != nullptr && obj != nullptr) {
        observers->Notify(new (std::nothrow) ObjectDeletedEvent(obj));
    }
}

// --- undo steps and what is taken out ---

namespace {

// The undo record of a bus net that came into or left its manager: whichever side of the
// change leaves it outside the manager, the record holds it there.
class BusNetUndo : public UndoMgr::UndoEvent {
public:
    // A bus net just added belongs to the manager, one just removed to this record; owned_ starts
    // accordingly.
    BusNetUndo(BusNet* busNet, bool added) : busNet_(busNet), added_(added), owned_(!added) {}
    // Undo records are dropped in either state, so the bus net is deleted only while it is outside
    // the manager.
    ~BusNetUndo() override {
        if (owned_) {
            delete busNet_;
        }
    }
    // Undoing an addition takes the bus net out, undoing a removal puts it in, and Redo does the
    // opposite. For an added one, Undo removes it and owned_ becomes true; Redo files it again and
    // owned_ becomes false.
    void Undo(UndoMgr& mgr) override { Apply(mgr, !added_); }
    void Redo(UndoMgr& mgr) override { Apply(mgr, added_); }

private:
    void Apply(UndoMgr& mgr, bool putIn) {
        auto* nets = static_cast<SchNetMgr*>(mgr.GetOwner());
        // Putting in needs a bus net held here, taking out one held by the manager. If the two
        // differ, it is already on the wanted side and nothing is done.
        if (nets == nullptr || putIn != owned_) {
            return;
        }
        if (putIn) {
            // AddBusNet refuses if the name or the id has been taken meanwhile; the record then
            // goes on owning the bus net.
            owned_ = !nets->AddBusNet(busNet_);
        } else {
            owned_ = nets->RemoveBusNetById(busNet_->GetIndex()) == busNet_;
        }
    }

    // A plain pointer, because the owner changes with each step; owned_ says who it is.
    BusNet* busNet_;
    bool added_;
    bool owned_;
};

}  // namespace

bool SchNetMgr::RecordUndoBusNet(int32_t op, BusNet* busNet) {
    if (busNet == nullptr || (op != kUndoAdded && op != kUndoRemoved)) {
        ZASSERT_FAILED();
        return false;
    }
    // With no group open there is no step to join, so nothing is recorded and a removed bus net
    // stays the caller's.
    if (!IsUndoGroupOpen()) {
        return false;
    }
    auto record = std::unique_ptr<BusNetUndo>(new (std::nothrow) BusNetUndo(busNet, op == kUndoAdded));
    return record != nullptr && undo.RecordEvent(std::move(record));
}


// With an undo group open the base class records the change. Without one, a removed object is set
// aside in keptObjects_ and lives until DeleteKept, so pointers to it stay valid until the manager
// is cleared or destroyed.
bool SchNetMgr::RecordUndoObject(int32_t op, DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsUndoGroupOpen()) {
        return NetMgr::RecordObjectUndo(op, obj);
    }
    if (op == kUndoRemoved) {
        // A set, so an object removed twice is still deleted once.
        keptObjects_.insert(obj);
    }
    return true;
}

// Follows the same rule as RecordUndoObject, with removed nets kept in a list of their own.
bool SchNetMgr::RecordUndoNet(int32_t op, Net* net) {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsUndoGroupOpen()) {
        return NetMgr::RecordNetUndo(op, net);
    }
    if (op == kUndoRemoved) {
        keptNets_.push_back(net);
    }
    return true;
}

// An object that is to be used again must leave the kept set, or DeleteKept would delete it while
// it is filed.
void SchNetMgr::Reclaim(DrawObj* obj) {
    if (!keptObjects_.empty()) {
        keptObjects_.erase(obj);
    }
}

void SchNetMgr::DeleteKept() {
    for (DrawObj* obj : keptObjects_) {
        delete obj;
    }
    keptObjects_.clear();
    for (Net* net : keptNets_) {
        // A net taken out and then filed again is the manager's set's once more.
        if (GetNet(net->GetIndex()) != net) {
            delete net;
        }
    }
    keptNets_.clear();
    keptComponents_.clear();
}

// --- state ---

bool SchNetMgr::IsGroupMove() const {
    const auto* tool =
        CurrentDesign != nullptr ? dynamic_cast<const SelectTool*>(CurrentDesign->selectTool)
                                 : nullptr;
    // One moving object is not a group; without a design or with another kind of tool the pointer
    // is null and the answer is false.
    return tool != nullptr && tool->GetMoving().GetCount() > 1;
}

Locator* SchNetMgr::SheetIndex(int32_t sheet) {
    // Checked before the cast to 16 bits, where a sheet number such as 65537 would turn into 1 and
    // give the index of another sheet.
    if (sheet < 0 || sheet > 0x7FFF) {
        return nullptr;
    }
    return GetSchSheetHooks().SheetIndex(static_cast<int16_t>(sheet));
}

SchNetMgr* CurrentSchNetMgr() {
    if (CurrentDesign == nullptr) {
        return nullptr;
    }
    // Asked for every object filed and every net or component looked up: a manager that is a
    // schematic one itself is told by its type alone, without walking the class tree.
    NetMgr* mgr = CurrentDesign->netMgr;
    // The null test comes first because typeid of a dereferenced null pointer throws.
    if (mgr != nullptr && typeid(*mgr) == typeid(SchNetMgr)) {
        return static_cast<SchNetMgr*>(mgr);
    }
    // Reached for a class derived from SchNetMgr, for another kind of manager, and for null; the
    // last two give null.
    return dynamic_cast<SchNetMgr*>(mgr);
}
