// The schematic net's own state and membership: its ports, dirty sheets and flags, node and
// object changes with their undo steps, events and change records, and its netlist entry.
#define ZASSERT_SOURCE "Sch/SchNet"
#include "Sch/nets/SchNet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "Sch/nets/SchNetNodeIndex.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SchRubberMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// Keeps a schematic net's membership in step with everything that follows it. A change goes
// through the base member list or the port array first, and only once accepted does it owe end
// marks, dirty the member's sheet and raise the changed flag; node changes also record undo steps
// and send events. Validation passes then pick members by dirty sheet, from cached lists while a
// DirtyMemberScope is open on the net. The member and port change counts show whether those lists
// and the end-mark ledger still hold, so a change that moves neither count goes unseen by them.
constexpr int32_t kPortGrowth = 4;
// NetName keeps one character fewer than this, 30, while the component and pin buffers are
// declared one larger, 32 bytes.
constexpr int32_t kNameRead = 31;
constexpr uint32_t kNoComponentText = 14442;
constexpr uint32_t kPinAtFormat = 25105;
constexpr int32_t kPowerComponent = 1;

std::string NetName(const SchNet& net) {
    // Building a std::string from a null pointer is undefined, so an unnamed net gives an empty
    // string.
    const char* name = net.GetNameText();
    return name != nullptr ? std::string(name).substr(0, kNameRead - 1) : std::string();
}

// The caller gives the event up: without a design or an observer manager it is deleted here, so it
// must not be used after the call.
void Notify(DesignChangeEvent* event) {
    ObserverMgr* observers = CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
    if (observers == nullptr) {
        delete event;
        return;
    }
    observers->Notify(event);
}

// A failed allocation or Init drops the event quietly. The membership change it would have
// reported has already been made and stands.
template <class E>
void SendNodeEvent(const std::string& net, const char* component, const char* pin) {
    auto* event = new (std::nothrow) E;
    if (event == nullptr || !event->Init(net.c_str(), component, pin)) {
        delete event;
        return;
    }
    Notify(event);
}

// Null when the pin has no symbol, or its symbol has a component id of zero or less. Callers read
// null as "nothing to name this pin by" and leave out its texts and events.
CmpInst* ComponentOfPin(const Pin& pin) {
    const Symbol* symbol = pin.GetOwner();
    if (symbol == nullptr || symbol->GetComponentId() <= 0) {
        return nullptr;
    }
    return pin.GetComponent();
}

bool IsTiedPin(const Pin& pin) { return pin.IsGateEqShared(); }

}  // namespace

SchNet::SchNet(int16_t index) : Net(index), dirtySheets(kSheetBits) {
    ZASSERT(GetKind() == ObjKind::kNet);
    if (!dirtySheets.Allocate()) {
        ZASSERT_FAILED();
    }
    dirtySheets.ClearAll();
}

// Rubber bands are expected to be finished before the net goes; any still held raise an assertion
// and are released here. The destructor must stay in this file, because the header only declares
// SchRubberMgr and unique_ptr needs the full type to delete it.
SchNet::~SchNet() {
    if (rubber != nullptr) {
        ZASSERT_FAILED();
        rubber.reset();
    }
}

SetObj* SchNet::Clone() const {
    auto* copy = new (std::nothrow) SchNet(0);
    if (copy == nullptr) {
        return nullptr;
    }
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool SchNet::CopyTo(SchNet& other) const {
    if (!Net::CopyTo(other) || !dirtySheets.CopyTo(other.dirtySheets)) {
        return false;
    }
    ZASSERT(rubber == nullptr);
    // Only the split-check and changed bits come across; kPortRemoved stays as the target had it.
    // With 0x01 here and 0x04 in the target, the result is 0x05.
    other.flags = static_cast<uint8_t>((other.flags & ~0x03) | (flags & 0x03));
    // The copy lists its own ports: two nets sharing one array would both release it, and the
    // ports listed here still name this net.
    other.ports.reset();
    // Emptying the target's port array is a port change like any other. Without the count, a scope
    // open on the target would go on handing out its old ports.
    ++other.portChanges_;
    other.rubber.reset();
    other.ForgetOwedEndMarks();
    return true;
}

// The cast is unchecked, so a schematic net may only be owned by a SchNetMgr or by nothing.
SchNetMgr* SchNet::GetNetMgr() const { return static_cast<SchNetMgr*>(GetOwner()); }

// --- state ---

bool SchNet::IsSheetDirty(int32_t sheet) const {
    // The range is tested before the bit, so sheets -1 and 1001 answer false without reaching the
    // array.
    return sheet >= 0 && sheet < kSheetBits && dirtySheets.Test(sheet);
}

void SchNet::MarkSheetDirty(int32_t sheet) {
    ForgetOwedEndMarks();
    SetSheetBit(sheet);
}

bool SchNet::HasDirtySheet() const {
    int32_t first = 0;
    return dirtySheets.FindNext(&first, true, 0, false);
}

// The argument may be a mask of several flags: RemoveObject passes kSplitCheckPending |
// kPortRemoved, 0x05, to set both at once.
void SchNet::SetFlag(uint8_t bit, bool on) {
    flags = on ? static_cast<uint8_t>(flags | bit) : static_cast<uint8_t>(flags & ~bit);
}

const std::vector<SchPort*>& SchNet::Ports() const {
    // The array is not made until AddObject first needs it; this shared empty list lets callers
    // loop without a null test.
    static const std::vector<SchPort*> none;
    return ports != nullptr ? *ports : none;
}

// Returns a list of its own, never a reference into the cache, so a pass can add and remove
// members while it walks the result. Ports are not on the member chain: kind 0 leaves them out,
// and they must be asked for with kPort.
std::vector<DrawObj*> SchNet::MembersOnDirtySheets(int32_t kind) const {
    std::vector<DrawObj*> out;
    DirtyMemberScope* scope = DirtyMemberScope::Of(*this);
    if (kind == ObjKind::kPort) {
        if (scope != nullptr) {
            return scope->PortsOnDirtySheets();
        }
        for (SchPort* p : Ports()) {
            if (IsSheetDirty(p->GetLayer())) {
                out.push_back(p);
            }
        }
        return out;
    }
    if (scope != nullptr) {
        // Counted first: a pass asks for a handful of members, which growing the list one by
        // one would move through as many heap blocks.
        const auto wanted = [kind](const DrawObj* m) { return kind == 0 || m->GetKind() == kind; };
        const std::vector<DrawObj*>& listed = scope->OnDirtySheets();
        out.reserve(static_cast<size_t>(std::count_if(listed.begin(), listed.end(), wanted)));
        std::copy_if(listed.begin(), listed.end(), std::back_inserter(out), wanted);
        return out;
    }
    // With no scope open the chain is read on every call, giving the same members in the same
    // order as the cached list.
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if ((kind == 0 || m->GetKind() == kind) && IsSheetDirty(m->GetLayer())) {
            out.push_back(m);
        }
    }
    return out;
}

// Unlike in MembersOnDirtySheets, the kind is matched exactly: 0 is no wildcard, and the separate
// port array is not looked at.
std::vector<DrawObj*> SchNet::MembersOfKind(int32_t kind) const {
    std::vector<DrawObj*> out;
    if (DirtyMemberScope* scope = DirtyMemberScope::Of(*this); scope != nullptr) {
        const auto& listed = scope->All();
        out.reserve(static_cast<size_t>(
            std::count_if(listed.begin(), listed.end(),
                          [kind](const DirtyMemberScope::Listed& m) { return m.kind == kind; })));
        for (const DirtyMemberScope::Listed& m : listed) {
            if (m.kind == kind) {
                out.push_back(m.obj);
            }
        }
        return out;
    }
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() == kind) {
            out.push_back(m);
        }
    }
    return out;
}

// --- the members during a validation ---

namespace {

// One stack serves all nets, newest scope last. Being a local static, it is built at first use. It
// has no lock, so scopes must be opened and closed on one thread.
std::vector<SchNet::DirtyMemberScope*>& OpenDirtyMemberScopes() {
    static std::vector<SchNet::DirtyMemberScope*> scopes;
    return scopes;
}

}  // namespace

SchNet::DirtyMemberScope::DirtyMemberScope(const SchNet& net) : net_(&net) {
    OpenDirtyMemberScopes().push_back(this);
}

SchNet::DirtyMemberScope::~DirtyMemberScope() {
    std::vector<DirtyMemberScope*>& scopes = OpenDirtyMemberScopes();
    // Searched from the newest end, where a nested scope is found at once; a scope closed out of
    // order is still found further down.
    auto it = std::find(scopes.rbegin(), scopes.rend(), this);
    if (it != scopes.rend()) {
        // A reverse iterator's base lies one past its element, so it is advanced once first. With
        // scopes {A, B} and it at B, base() alone would be the end, while next(it).base() is B's
        // own position.
        scopes.erase(std::next(it).base());
    }
}

SchNet::DirtyMemberScope* SchNet::DirtyMemberScope::Of(const SchNet& net) {
    const std::vector<DirtyMemberScope*>& scopes = OpenDirtyMemberScopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        if ((*it)->net_ == &net) {
            return *it;
        }
    }
    return nullptr;
}

const std::vector<SchNet::DirtyMemberScope::Listed>& SchNet::DirtyMemberScope::All() {
    // The flag is needed beside the count: a new scope starts with count 0, which could equal the
    // net's and pass an unread, empty list as current.
    if (allListed_ && allChanges_ == net_->GetMemberChanges()) {
        return all_;
    }
    all_.clear();
    // The counts only size the array; the walk decides what goes in. The floor at 0 keeps a
    // negative sum from turning into a huge size_t.
    all_.reserve(static_cast<size_t>(std::max(0, net_->nodeCount + net_->objectCount)));
    for (DrawObj* m = net_->head; m != nullptr; m = m->GetNextInNet()) {
        // Kind and sheet are copied, so a member whose sheet changed without its joining or
        // leaving would keep the old sheet in this list.
        all_.push_back({m, m->GetKind(), m->GetLayer()});
    }
    allChanges_ = net_->GetMemberChanges();
    allListed_ = true;
    return all_;
}

// The dirty bits are compared by value because GetDirtySheets hands out the array itself, so they
// can change with no count moving. kWords is (1001 + 31) / 32 = 32, so 128 bytes are compared; the
// word count is tested first, which keeps memcmp inside the net's array.
bool SchNet::DirtyMemberScope::DirtyListsCurrent() const {
    const BitArray& dirty = net_->dirtySheets;
    return dirtyListed_ && dirtyMemberChanges_ == net_->GetMemberChanges() &&
           dirtyPortChanges_ == net_->portChanges_ && dirty.GetWordCount() == kWords &&
           dirty.GetWords() != nullptr &&
           std::memcmp(dirtyWords_, dirty.GetWords(), sizeof dirtyWords_) == 0;
}

void SchNet::DirtyMemberScope::PickDirtyLists() {
    onDirty_.clear();
    // All() rereads the member chain first if a member has joined or left, so the pick never
    // starts from an outdated list.
    for (const Listed& m : All()) {
        if (net_->IsSheetDirty(m.sheet)) {
            onDirty_.push_back(m.obj);
        }
    }
    portsOnDirty_.clear();
    for (SchPort* p : net_->Ports()) {
        if (net_->IsSheetDirty(p->GetLayer())) {
            portsOnDirty_.push_back(p);
        }
    }
    // The counts and bits stored from here on are the ones both lists were picked at. Both are
    // picked together, so one stamp serves members and ports alike.
    dirtyMemberChanges_ = net_->GetMemberChanges();
    dirtyPortChanges_ = net_->portChanges_;
    const BitArray& dirty = net_->dirtySheets;
    // Words of another count are never taken as current: the lists are picked each time.
    dirtyListed_ = dirty.GetWordCount() == kWords && dirty.GetWords() != nullptr;
    if (dirtyListed_) {
        std::memcpy(dirtyWords_, dirty.GetWords(), sizeof dirtyWords_);
    }
}

// The reference is to the scope's own vector, which the next pick clears and refills. Code that
// changes members while walking must copy it first, as MembersOnDirtySheets does.
const std::vector<DrawObj*>& SchNet::DirtyMemberScope::OnDirtySheets() {
    if (!DirtyListsCurrent()) {
        PickDirtyLists();
    }
    return onDirty_;
}

const std::vector<DrawObj*>& SchNet::DirtyMemberScope::PortsOnDirtySheets() {
    if (!DirtyListsCurrent()) {
        PickDirtyLists();
    }
    return portsOnDirty_;
}

// --- names of nodes ---

// A node's component or pin text: a placeholder's own, a pin's through its component; empty
// for a pin of no component.
template <class FromTemp, class FromPin>
static int32_t NodeText(DrawObj* node, char* buffer, int32_t size, FromTemp fromTemp,
                        FromPin fromPin) {
    if (buffer == nullptr || size < 1 || node == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // Terminated before the node's kind is looked at, so each later path that returns 0 without
    // writing leaves an empty string.
    buffer[0] = '\0';
    // A node whose kind is plain kDrawObj is a TempNode, the placeholder for a pin known by name
    // only; the cast rests on that.
    if (node->GetKind() == ObjKind::kDrawObj) {
        return fromTemp(*static_cast<TempNode*>(node));
    }
    if (node->GetKind() != ObjKind::kPin) {
        ZASSERT_FAILED();
        return 0;
    }
    auto* pin = static_cast<Pin*>(node);
    return ComponentOfPin(*pin) != nullptr ? fromPin(*pin) : 0;
}

int32_t SchNet::GetNodeComponentName(DrawObj* node, char* buffer, int32_t size) {
    return NodeText(
        node, buffer, size, [&](TempNode& t) { return t.GetComponentName(buffer, size); },
        [&](Pin& p) { return p.GetComponentName(buffer, size); });
}

int32_t SchNet::GetNodePinName(DrawObj* node, char* buffer, int32_t size) {
    return NodeText(
        node, buffer, size, [&](TempNode& t) { return t.GetPinName(buffer, size); },
        [&](Pin& p) { return p.GetDesignator(buffer, size); });
}

// --- membership ---

bool SchNet::AddNode(DrawObj* node) {
    // Index 0 means "on no net", so a net of index 0, such as a fresh clone, cannot take nodes.
    if (node == nullptr || (node->GetKind() != ObjKind::kPin && node->GetKind() != ObjKind::kDrawObj) ||
        index == 0) {
        ZASSERT_FAILED();
        return false;
    }
    const bool isPin = node->GetKind() == ObjKind::kPin;
    auto* pin = isPin ? static_cast<Pin*>(node) : nullptr;
    // A common pin that already names this net counts as added: no second filing, undo step or
    // event. Any other node must arrive with net index 0.
    if (pin != nullptr && pin->IsCommonPin() && pin->GetNetIndex() == index) {
        return true;
    }
    if (node->GetNetIndex() != 0) {
        ZASSERT_FAILED();
        return false;
    }
    CmpPin* hidden = nullptr;
    if (!isPin) {
        auto* temp = static_cast<TempNode*>(node);
        SchNetMgr* mgr = GetNetMgr();
        // A placeholder is taken only if its component and pin names lead to a hidden power pin. A
        // missing manager, name, component or pin ends in null here and in a refusal below.
        CmpInst* component = mgr != nullptr && temp->ComponentName() != nullptr
                                 ? mgr->FindComponentByName(temp->ComponentName()->c_str())
                                 : nullptr;
        hidden = component != nullptr && temp->PinName() != nullptr
                     ? component->FindPin(temp->PinName()->c_str())
                     : nullptr;
        if (hidden == nullptr || !CmpInst::IsHiddenPowerPin(*hidden)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    // Taken ahead of the base call, so that the ledger can tell this change from one it did not
    // follow.
    const ChangeCounts before = CountsNow();
    if (!Net::AddNode(node)) {
        return false;
    }
    OweMembershipChange(*node, before);
    // Written only after the base has accepted the node, so a refusal leaves the pin as it was.
    // The pin holds this net's index until RemoveNode sets it back to 0.
    if (hidden != nullptr) {
        hidden->symbolPinNumber = index;
    }
    if (NetMgr* mgr = GetOwner(); mgr != nullptr) {
        mgr->RecordNodeUndo(SchNetMgr::kUndoAdded, node, index);
    }
    node->SetMark(schmark::kChanged, true);
    SetFlag(kChangedFlag, true);
    SetSheetBit(node->GetLayer());
    if (pin != nullptr) {
        if (pin->IsCommonPin() || IsTiedPin(*pin)) {
            pin->SetMark(schmark::kSharedPinCheck, true);
        }
        // Only a pin with a component has names to announce; a placeholder joins without an event.
        if (ComponentOfPin(*pin) != nullptr) {
            char component[kNameRead + 1] = {};
            char designator[kNameRead + 1] = {};
            pin->GetComponentName(component, sizeof component);
            pin->GetDesignator(designator, sizeof designator);
            SendNodeEvent<NetNodeAddEvent>(NetName(*this), component, designator);
        }
    }
    return true;
}

bool SchNet::RemoveTempNode(const char* componentName, const char* pinName) {
    // A placeholder has no point the ledger could owe, so the ledger is dropped. This happens
    // before the base call and stays so if that fails, which costs no more than a wider recheck.
    ForgetOwedEndMarks();
    dirtySheets.SetAll();
    return Net::RemoveTempNode(componentName, pinName);
}

bool SchNet::RemoveNode(DrawObj* node, int32_t checkPower, int32_t) {
    if (node == nullptr || (node->GetKind() != ObjKind::kPin && node->GetKind() != ObjKind::kDrawObj)) {
        ZASSERT_FAILED();
        return false;
    }
    const ChangeCounts before = CountsNow();
    if (!Net::RemoveNode(node, 0, 0)) {
        return false;
    }
    OweMembershipChange(*node, before);
    SetSheetBit(node->GetLayer());
    const bool isPin = node->GetKind() == ObjKind::kPin;
    auto* pin = isPin ? static_cast<Pin*>(node) : nullptr;
    CmpInst* component = pin != nullptr ? ComponentOfPin(*pin) : nullptr;
    // The caller must ask for this check with checkPower; RemoveObject passes 0, so nodes taken
    // out through it do not raise the flag.
    if (checkPower != 0 && component != nullptr && component->componentType == kPowerComponent) {
        SetFlag(kSplitCheckPending, true);
    }
    if (NetMgr* mgr = GetOwner(); mgr != nullptr) {
        // The net's own index is passed, since the node has already left the net and need not name
        // it any more.
        mgr->RecordNodeUndo(SchNetMgr::kUndoRemoved, node, index);
    }
    char componentText[kNameRead + 1] = {};
    char pinText[kNameRead + 1] = {};
    // Says whether the node can be named by component and pin: true for a placeholder, and for a
    // pin only when it has a component.
    bool record = false;
    if (pin != nullptr) {
        pin->GetComponentName(componentText, sizeof componentText);
        pin->GetDesignator(pinText, sizeof pinText);
        record = component != nullptr;
    } else {
        auto* temp = static_cast<TempNode*>(node);
        temp->GetComponentName(componentText, sizeof componentText);
        temp->GetPinName(pinText, sizeof pinText);
        SchNetMgr* mgr = GetNetMgr();
        CmpInst* owner = mgr != nullptr ? mgr->FindComponentByName(componentText) : nullptr;
        CmpPin* hidden = owner != nullptr ? owner->FindPin(pinText) : nullptr;
        // A placeholder read from a file may name a pin that is no hidden power pin, or a
        // component or pin that does not exist: it goes like any other, and only a hidden
        // power pin forgets the net it was given.
        if (hidden != nullptr && CmpInst::IsHiddenPowerPin(*hidden)) {
            hidden->symbolPinNumber = 0;
        }
        record = true;
    }
    const std::string netName = NetName(*this);
    if (EcoMgr* eco = CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr; eco != nullptr) {
        if (record) {
            eco->RecordNetNodeDelete(netName.c_str(), componentText, pinText, true);
        } else if (pin != nullptr) {
            // A pin of no component is named by its place.
            const std::string noComponent = LoadResString(kNoComponentText);
            const AppPoint end = pin->GetEndPoint();
            const std::string x = UnitsToCString(end.x, 5, true);
            const std::string y = UnitsToCString(end.y, 5, true);
            const std::string format = LoadResString(kPinAtFormat);
            const MessageArg args[] = {MessageArg(x.c_str()), MessageArg(y.c_str())};
            const std::string place = FormatMessage(format.c_str(), std::span(args));
            // This points into the string place, which must therefore outlive the call below; x
            // and y likewise stay named while their text is used.
            const char* where = place.c_str();
            eco->RecordNetNodeDelete(netName.c_str(), noComponent.c_str(), where, true);
        }
    }
    // A pin of no component goes into the change record by its coordinates but sends no event,
    // having no component name to give.
    if (record || pin == nullptr) {
        SendNodeEvent<NetNodeDeleteEvent>(netName, componentText, pinText);
    }
    SetFlag(kChangedFlag, true);
    return true;
}

bool SchNet::AddObject(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t kind = obj->GetKind();
    if (kind == ObjKind::kPin || kind == ObjKind::kDrawObj) {
        // AddNode refuses a node that names a net, so the index is cleared first. Other objects
        // follow the opposite rule and must arrive already carrying this net's index.
        obj->SetNetIndex(0);
        return AddNode(obj);
    }
    if (obj->GetNetIndex() != index) {
        ZASSERT_FAILED();
        return false;
    }
    // Made for the first object that is not a node, even a wire, so HasPortArray does not tell
    // that the net has a port.
    if (ports == nullptr) {
        ports = std::make_unique<std::vector<SchPort*>>();
        ports->reserve(kPortGrowth);
    }
    const ChangeCounts before = CountsNow();
    if (kind == ObjKind::kJunction || kind == ObjKind::kBusEntry || kind == ObjKind::kWire) {
        if (!Net::AddObject(obj)) {
            return false;
        }
    } else if (kind == ObjKind::kPort) {
        ports->push_back(static_cast<SchPort*>(obj));
        // Ports bypass the base list and its member count, so this count must move by hand;
        // without it a cached port list would still look current.
        ++portChanges_;
    } else {
        ZASSERT_FAILED();
        return false;
    }
    // Filed members are many on a read, and a read opens no end-mark ledger.
    if (ledger_ != nullptr) {
        OweMembershipChange(*obj, before);
    }
    SetSheetBit(obj->GetLayer());
    flags |= kChangedFlag;
    return true;
}

bool SchNet::RemoveObject(DrawObj* obj, int32_t splitCheck) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t kind = obj->GetKind();
    if (kind == ObjKind::kPin || kind == ObjKind::kDrawObj) {
        return RemoveNode(obj, 0, 1);
    }
    if (obj->GetNetIndex() != index) {
        ZASSERT_FAILED();
        return false;
    }
    // AddObject files no symbol, only its pins, so there is nothing to take out and the call
    // succeeds.
    if (kind == ObjKind::kSymbol) {
        return true;
    }
    // Ports are not in the base list, so objectCount and Net::RemoveObject do not apply to them;
    // RemovePort below makes their count and ledger entry.
    if (kind != ObjKind::kPort) {
        if (objectCount <= 0) {
            ZASSERT_FAILED();
            return false;
        }
        const ChangeCounts before = CountsNow();
        if (!Net::RemoveObject(obj, 0)) {
            return false;
        }
        OweMembershipChange(*obj, before);
    }
    if (splitCheck != 0) {
        if (kind == ObjKind::kBusEntry) {
            // Runs after the entry has left the member list. The result is not used: the entry's
            // removal stands even if the wire could not be replaced.
            RetractBusEntryWire(static_cast<ChicFoot*>(obj));
        } else if (kind == ObjKind::kWire) {
            SetFlag(kSplitCheckPending, true);
        } else if (kind == ObjKind::kPort) {
            SetFlag(kSplitCheckPending | kPortRemoved, true);
        }
    }
    if (kind == ObjKind::kPort && !RemovePort(static_cast<SchPort*>(obj))) {
        return false;
    }
    SetSheetBit(obj->GetLayer());
    SetFlag(kChangedFlag, true);
    return true;
}

bool SchNet::RemovePort(SchPort* port) {
    if (port == nullptr || ports == nullptr || port->GetNetIndex() != index) {
        ZASSERT_FAILED();
        return false;
    }
    auto it = std::find(ports->begin(), ports->end(), port);
    if (it == ports->end()) {
        ZASSERT_FAILED();
        return false;
    }
    const ChangeCounts before = CountsNow();
    // Erased in place rather than swapped with the last, because Ports() promises the order in
    // which the ports joined.
    ports->erase(it);
    ++portChanges_;
    OweMembershipChange(*port, before);
    port->Invalidate(true);
    SetSheetBit(port->GetLayer());
    return true;
}

// Replaces the first unselected wire that ends at the entry's wire point, on the same sheet, with
// a copy whose end there moves to the entry's location. With the entry at (0,0) and its wire point
// at (10,10), a wire from (10,10) to (50,10) becomes (0,0) to (50,10). Finding no such wire counts
// as success.
bool SchNet::RetractBusEntryWire(ChicFoot* busEntry) {
    SchNetMgr* mgr = GetNetMgr();
    if (busEntry == nullptr || mgr == nullptr) {
        return false;
    }
    AppPoint wirePoint;
    busEntry->GetWirePoint(wirePoint);
    Wire* found = nullptr;
    bool atStart = false;
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() != ObjKind::kWire || m->GetLayer() != busEntry->GetLayer() ||
            m->IsSelected()) {
            continue;
        }
        auto* wire = static_cast<Wire*>(m);
        if (wire->StartPoint() == wirePoint || wire->EndPoint() == wirePoint) {
            found = wire;
            atStart = wire->StartPoint() == wirePoint;
            break;
        }
    }
    if (found == nullptr) {
        return true;
    }
    // A copy is changed instead of the wire, because the removal below is recorded for undo and
    // the old wire must keep its geometry.
    auto* copy = static_cast<Wire*>(found->Clone());
    if (copy == nullptr) {
        return false;
    }
    if (!mgr->RemoveObject(found, false, 1, 0, true)) {
        delete copy;
        return false;
    }
    if (atStart) {
        copy->SetFirstEnd(busEntry->GetLocation());
    } else {
        copy->SetSecondEnd(busEntry->GetLocation());
    }
    // The old wire is still read here after its removal, which relies on the manager keeping what
    // it takes out with an undo step.
    copy->SetLayer(found->GetLayer());
    copy->SetNetIndex(index);
    if (!mgr->AddObject(copy, false, false)) {
        // The wire goes back as it was.
        delete copy;
        mgr->InsertObject(found);
        return false;
    }
    if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
        copy->Draw(0, 0);
    }
    return true;
}

bool SchNet::SelectAll() {
    // The base call deals with the member list; the ports, kept apart, follow only if it answers
    // true. Every path returns true, so the result does not tell whether anything was selected.
    if (!SelectObjects()) {
        return true;
    }
    auto* tool = CurrentDesign != nullptr ? dynamic_cast<SelectTool*>(CurrentDesign->selectTool)
                                          : nullptr;
    if (tool == nullptr) {
        return true;
    }
    CurrentDesign->BeginUpdate();
    for (SchPort* p : Ports()) {
        if (!p->IsSelected()) {
            tool->Select(p, nullptr);
        }
    }
    CurrentDesign->EndUpdate();
    return true;
}

bool SchNet::IsEmpty() const { return Net::IsEmpty() && Ports().empty(); }

// ArePowerNets applies the same rules to many nets at once, so a change to either must be made in
// both.
bool SchNet::IsPowerNet() const {
    if (!Ports().empty() || placeholderCount_ > 0) {
        return true;
    }
    for (const DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (MakesPowerNet(*m)) {
            return true;
        }
    }
    return false;
}

bool SchNet::MakesPowerNet(const DrawObj& member) const {
    if (member.GetKind() == ObjKind::kDrawObj) {
        return true;
    }
    if (member.GetKind() != ObjKind::kPin) {
        return false;
    }
    const Symbol* symbol = static_cast<const Pin&>(member).GetOwner();
    // A symbol with id 0 simply has no component and answers false. Any other id must be known to
    // the manager, or the assertion below is raised.
    if (symbol == nullptr || symbol->GetComponentId() == 0) {
        return false;
    }
    SchNetMgr* mgr = GetNetMgr();
    CmpInst* component =
        mgr != nullptr ? mgr->FindComponentById(symbol->GetComponentId()) : nullptr;
    if (component == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return component->componentType == kPowerComponent;
}

// Works in three steps: nets with ports or placeholders are answered at once, the node members of
// the rest are gathered into one run, and each is tested until its net is decided. Results stand
// at the positions of their nets. Entries must not be null, as each is dereferenced.
std::vector<bool> SchNet::ArePowerNets(const std::vector<const SchNet*>& nets) {
    std::vector<bool> power(nets.size(), false);
    // A net with ports or placeholders answers without its members.
    std::vector<const SchNet*> listed;
    // Leads from a place in listed back to the place in nets. If A has a port and B and C have
    // neither ports nor placeholders, nets {A, B, C} give listed {B, C} and listedAt {1, 2}.
    std::vector<uint32_t> listedAt;
    for (size_t position = 0; position < nets.size(); ++position) {
        // The nets ahead, then their port lists, are fetched while this one is read.
        if (position + 8 < nets.size()) {
            __builtin_prefetch(nets[position + 8]);
        }
        if (position + 4 < nets.size()) {
            // Finding the port list means reading the net, which was itself fetched four steps
            // earlier; hence the shorter distance here. Prefetching a null address does no harm.
            __builtin_prefetch(nets[position + 4]->ports.get());
        }
        const SchNet& net = *nets[position];
        if (!net.Ports().empty() || net.placeholderCount_ > 0) {
            power[position] = true;
        } else {
            listed.push_back(&net);
            listedAt.push_back(static_cast<uint32_t>(position));
        }
    }
    // Only node-kind members can make a power net: the others' nodes are read from their arrays
    // as one run, so that what each member leads to can be fetched well ahead.
    SchNetNodeIndex::Refresh(listed.data(), listed.size());
    struct Candidate {
        const DrawObj* member;
        uint32_t listed;
    };
    std::vector<Candidate> candidates;
    for (uint32_t at = 0; at < listed.size(); ++at) {
        for (const DrawObj* member : SchNetNodeIndex::NodeKindMembers(*listed[at])) {
            candidates.push_back({member, at});
        }
    }
    // A member is fetched 16 places ahead and its symbol 8 ahead, because finding the symbol reads
    // the member, which has had eight steps to arrive. The distances affect speed only, not the
    // result.
    constexpr size_t kMembersAhead = 16;
    constexpr size_t kSymbolsAhead = 8;
    for (size_t at = 0; at < candidates.size(); ++at) {
        if (at + kMembersAhead < candidates.size()) {
            __builtin_prefetch(candidates[at + kMembersAhead].member);
        }
        if (at + kSymbolsAhead < candidates.size()) {
            const DrawObj& ahead = *candidates[at + kSymbolsAhead].member;
            if (ahead.GetKind() == ObjKind::kPin) {
                __builtin_prefetch(static_cast<const Pin&>(ahead).GetOwner());
            }
        }
        const Candidate& candidate = candidates[at];
        const uint32_t position = listedAt[candidate.listed];
        // Once a net is known to be a power net, its remaining candidates skip the component
        // lookup.
        if (!power[position] && listed[candidate.listed]->MakesPowerNet(*candidate.member)) {
            power[position] = true;
        }
    }
    return power;
}

bool SchNet::HasDefaultName() const {
    const char* name = GetNameText();
    if (name == nullptr || std::strncmp(name, "NET", 3) != 0) {
        return false;
    }
    // Looks no further than the thirtieth character, the length NetName keeps. "NET" and "NET12"
    // pass; "NET1A" and "net12" do not.
    for (int32_t i = 3; name[i] != '\0' && i < kNameRead - 1; ++i) {
        // isdigit is undefined for negative values, which a plain char above 127 can have, hence
        // the cast.
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    return true;
}

bool SchNet::ClearChangeMarks() {
    // The flag only serves as a shortcut past the walk. It is not cleared here, so it remains set
    // after the marks are gone.
    if (!TestFlag(kChangedFlag)) {
        return true;
    }
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        m->SetMark(schmark::kChanged, false);
    }
    for (SchPort* p : Ports()) {
        p->SetMark(schmark::kChanged, false);
    }
    return true;
}

bool SchNet::WriteNetlist(ReportWriter* writer, int32_t, bool skipSpecialPins) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A common pin is listed once: its instances on the other part symbols are marked.
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() != ObjKind::kPin || m->GetMark(schmark::kVisited)) {
            continue;
        }
        auto* pin = static_cast<Pin*>(m);
        if (pin->IsCommonPin()) {
            std::vector<Pin*> copies;
            pin->CollectCommonPinCopies(copies);
            for (Pin* c : copies) {
                // Only copies on this net are marked; a copy on another net belongs to that net's
                // listing.
                if (c != pin && c->GetNetIndex() == index) {
                    c->SetMark(schmark::kVisited, true);
                }
            }
        }
        if (skipSpecialPins) {
            const CmpInst* component = ComponentOfPin(*pin);
            if (component != nullptr && component->componentType != 0) {
                pin->SetMark(schmark::kVisited, true);
            }
        }
    }
    const std::string name = GetNameText() != nullptr ? std::string(GetNameText()).substr(0, 258)
                                                      : std::string();
    // The chain stops at the first failed write. The result is kept rather than returned at once,
    // so that the marks are cleared on failure too.
    const bool ok = WriteAsciiKeyword(writer, kw::kNet) &&
                    writer->WriteText((QuotedText(name) + "\n").c_str()) &&
                    writer->AdjustIndent(2) && Net::WriteNetlist(writer, true) &&
                    writer->AdjustIndent(-2) && writer->WriteText(")\n");
    // kVisited is shared with the connected-group search and must be clear between operations; a
    // mark left behind would also drop the pin from the next netlist.
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (m->IsNetNode()) {
            m->SetMark(schmark::kVisited, false);
        }
    }
    return ok;
}

bool SchNet::SetHighlight(uint8_t value) {
    const bool ok = SetHighlightColor(value);
    for (SchPort* p : Ports()) {
        if (p == nullptr) {
            return false;
        }
        // Setting a colour the ports already have repaints none of them.
        if (p->GetHighlightColor(0) != value) {
            p->SetHighlightColor(value);
            p->Invalidate(false);
        }
    }
    return ok;
}

SchNet* FindSchNet(int32_t netId) {
    SchNetMgr* mgr = CurrentSchNetMgr();
    return mgr != nullptr ? mgr->GetSchNet(netId) : nullptr;
}
