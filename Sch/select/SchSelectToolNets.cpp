// The schematic selection tool's net operations: the net names of array copies counted up,
// pins added to and taken out of nets, modified wire and bus properties applied, and the
// sheet-reference texts of selected sheet connectors rebuilt.
#define ZASSERT_SOURCE "Sch/SchSelTl"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "Sch/app/SchEnvironment.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/select/SchSelectTool.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kAddToNetTitle = 25145;

// The step array copies count net names up by.
int32_t NetNameStep() {
    // A step of 0 turns net renaming off: PrepareNetRenaming stops at it and CountUpNetName leaves
    // the name alone. Without an environment the step is 1, so copies are still counted.
    const SchEnvironment* environment = TheSchEnvironment();
    return environment != nullptr ? environment->GetNetNameStep() : 1;
}

// A drawing bracket of the current port for the scope.
class PortDrawingScope {
public:
    // The port is kept in port_ so that EndDraw goes to the port BeginDraw was called on, even if
    // CurrentPort changes inside the scope. port_ has to stay declared before drawing_, because
    // members are initialised in declaration order and drawing_ is worked out from port_.
    PortDrawingScope() : port_(CurrentPort), drawing_(port_ != nullptr && port_->BeginDraw()) {}
    ~PortDrawingScope() {
        if (drawing_) {
            port_->EndDraw();
        }
    }
    PortDrawingScope(const PortDrawingScope&) = delete;
    PortDrawingScope& operator=(const PortDrawingScope&) = delete;

private:
    APort* port_;
    bool drawing_;
};

// An undo group of the net manager, closed without posting unless asked.
class NetUndoGroup {
public:
    // open_ holds whether this BeginBatch succeeded; after a refused one the destructor closes
    // nothing. The net operations below declare this group after the drawing scope, so the group
    // closes first and drawing ends last.
    explicit NetUndoGroup(SchNetMgr& nets) : nets_(nets), open_(nets.BeginBatch()) {}
    ~NetUndoGroup() {
        if (open_) {
            nets_.EndBatch(false);
        }
    }
    NetUndoGroup(const NetUndoGroup&) = delete;
    NetUndoGroup& operator=(const NetUndoGroup&) = delete;

private:
    SchNetMgr& nets_;
    bool open_;
};

}  // namespace

// Splits off the trailing digits and counts them until the name is free. With step 1, "A09"
// becomes "A10", and "CLK", which has no digits, counts from 0 and becomes "CLK1". A taken
// candidate moves on by the whole step: "D1" with step 5 tries "D6", then "D11". On false the name
// is unchanged and the user has seen a message.
bool SchSelectTool::CountUpNetName(SchNetMgr& nets, std::string& name, int32_t step,
                                   bool sourceIsNotPower) {
    if (step == 0) {
        return true;
    }
    size_t digitsAt = name.size();
    while (digitsAt > 0 && name[digitsAt - 1] >= '0' && name[digitsAt - 1] <= '9') {
        --digitsAt;
    }
    const std::string text = name.substr(0, digitsAt);
    const int width = static_cast<int>(name.size() - digitsAt);
    // More digits than a counter holds cannot be counted within 30 characters anyway.
    if (name.size() - digitsAt > 18) {
        ErrorBox(kButtonsOk, kNetNameTooLong, nullptr, name.c_str());
        return false;
    }
    // At most 18 digits get this far, and they fit in 64 bits, so stoll cannot throw for range.
    int64_t value = digitsAt < name.size() ? std::stoll(name.substr(digitsAt)) : 0;
    int64_t direction = step;
    for (;;) {
        value += direction;
        // A negative step stops at 0 and then turns round, or the loop would try 0 for ever. "D05"
        // with step -3 tries "D02", then "D00", and if both are taken goes on with "D03".
        if (value < 0) {
            value = 0;
        }
        char digits[32] = {};
        // The old digit count is the minimum width, which keeps leading zeros: "007" gives "008".
        // A longer number still grows, "99" to "100", and width 0 pads nothing.
        std::snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(value));
        const std::string candidate = text + digits;
        if (static_cast<int32_t>(candidate.size()) > kMaxCountedNetName) {
            ErrorBox(kButtonsOk, kNetNameTooLong, nullptr, name.c_str());
            return false;
        }
        auto* existing = dynamic_cast<SchNet*>(nets.FindNet(candidate.c_str()));
        // A name in use is still accepted when it belongs to a power net and the source is a power
        // net as well. A source that is not one counts past it.
        if (existing == nullptr || (existing->IsPowerNet() && !sourceIsNotPower)) {
            name = candidate;
            return true;
        }
        if (value == 0 && direction < 0) {
            direction = -direction;
        }
    }
}

void SchSelectTool::ClearNetRenaming() {
    netRenaming_ = 0;
    sourceNotPower_ = 0;
    pendingNetName_[0] = '\0';
}

// Decides whether a copy of the selection gets a counted net name: the selected objects must share
// one net and match the count of its members. True with netRenaming_ still 0 means that no
// renaming is called for; false means that the net manager or the net could not be found.
bool SchSelectTool::PrepareNetRenaming(bool fromArrayCopy) {
    ClearNetRenaming();
    if (NetNameStep() == 0 || selection_.IsEmpty()) {
        return true;
    }
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* first = selection_.First();
    const int32_t netIndex = first->GetNetIndex();
    // A bus carries an index into the bus nets (ApplyToWires looks its name up with
    // GetBusNetName), so it must not reach GetSchNet below. An index of 0 or less means no net.
    if (netIndex <= 0 || first->GetKind() == kBusKind) {
        return true;
    }
    for (const DrawObj* object : selection_) {
        if (object->GetNetIndex() != netIndex) {
            return true;
        }
    }
    SchNet* net = nets->GetSchNet(netIndex);
    if (net == nullptr) {
        if (fromArrayCopy) {
            ErrorBox(kButtonsOk, kNetNotCollected);
        } else {
            ZASSERT_FAILED();
        }
        return false;
    }
    // Pins do not count; a bus entry only when it is selected.
    int32_t members = 0;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() == kPinKind) {
            continue;
        }
        if (m->GetKind() == kBusEntryKind && !m->IsSelected()) {
            continue;
        }
        ++members;
    }
    // A net of three wires and two pins has 3 members here. With the three wires selected the
    // counts match and the copy is renamed; with two of them selected, 3 is not 2 and the copies
    // keep the net's name.
    if (members != selection_.GetCount()) {
        return true;
    }
    netRenaming_ = 1;
    sourceNotPower_ = net->IsPowerNet() ? 0 : 1;
    const char* name = net->GetNameText() != nullptr ? net->GetNameText() : "";
    std::strncpy(pendingNetName_, name, sizeof pendingNetName_ - 1);
    // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
    // hand.
    pendingNetName_[sizeof pendingNetName_ - 1] = '\0';
    return true;
}

// Counts the pending name up by the step; the pending name stays as it was when it cannot.
static bool AdvancePendingName(char* pending, size_t size, bool sourceNotPower) {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        return false;
    }
    std::string name(pending);
    if (!SchSelectTool::CountUpNetName(*nets, name, NetNameStep(), sourceNotPower)) {
        return false;
    }
    std::strncpy(pending, name.c_str(), size - 1);
    pending[size - 1] = '\0';
    return true;
}

bool SchSelectTool::ArrayCopy(int32_t columns, int32_t rows, int32_t columnStep,
                              int32_t rowStep) {
    if (!PrepareNetRenaming(true)) {
        return false;
    }
    const bool answer = SelectTool::ArrayCopy(columns, rows, columnStep, rowStep);
    // Cleared whatever the shared copy answered, because PlaceArrayCopy counts the name up for as
    // long as netRenaming_ is set.
    ClearNetRenaming();
    return answer;
}

bool SchSelectTool::PlaceArrayCopy(int32_t dx, int32_t dy) {
    // The name is advanced before the copy is placed, so the first copy already gets a name
    // different from the source's.
    if (netRenaming_ != 0) {
        AdvancePendingName(pendingNetName_, sizeof pendingNetName_, sourceNotPower_ != 0);
    }
    return SelectTool::PlaceArrayCopy(dx, dy);
}

bool SchSelectTool::BeginDrag(const AppPoint& point, bool moving) {
    if (!moving) {
        // The result can be ignored: a failed preparation has cleared netRenaming_ first, so the
        // drag goes on without a counted name. A move keeps its objects and therefore their net
        // name.
        PrepareNetRenaming(false);
        if (netRenaming_ != 0) {
            AdvancePendingName(pendingNetName_, sizeof pendingNetName_, sourceNotPower_ != 0);
        }
    }
    const bool answer = SelectTool::BeginDrag(point, moving);
    ClearNetRenaming();
    return answer;
}

bool SchSelectTool::RemoveFromNet() {
    if (selection_.GetCount() != 1) {
        ZASSERT_FAILED();
        return false;
    }
    SchNetMgr* nets = CurrentSchNetMgr();
    Design* design = CurrentDesignOf();
    DrawObj* object = selection_.First();
    if (nets == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    PortDrawingScope drawing;
    NetUndoGroup undo(*nets);
    // The change manager takes the pin out of its net and records it.
    EcoMgr* eco = design->ecoMgr;
    if (eco == nullptr || object->GetKind() != kPinKind) {
        ZASSERT_FAILED();
        return false;
    }
    // The change manager is given the net, component and pin by name, so the names are read while
    // the pin is still on its net. A pin on no net skips this step and is just deselected, and the
    // answer is still true.
    if (SchNet* net = object->GetNetIndex() > 0 ? nets->GetSchNet(object->GetNetIndex()) : nullptr) {
        char component[64] = {};
        char pin[64] = {};
        net->GetNodeComponentName(object, component, sizeof component);
        net->GetNodePinName(object, pin, sizeof pin);
        eco->ApplyNetNodeDelete(net->GetNameString().c_str(), component, pin);
    }
    Deselect(object);
    nets->RemoveEmpty();
    return true;
}

bool SchSelectTool::AddToNet() {
    if (selection_.IsEmpty()) {
        return true;
    }
    AddToNetDialog dialog(kAddToNetTitle);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return true;
    }
    SchNetMgr* nets = CurrentSchNetMgr();
    auto* net = nets != nullptr ? dynamic_cast<SchNet*>(nets->FindNet(dialog.GetChosenName().c_str()))
                                : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    PortDrawingScope drawing;
    NetUndoGroup undo(*nets);
    // Walks a copy of the selection, because Deselect takes objects out of selection_ during the
    // loop. Objects that are not pins are passed over and stay selected.
    for (DrawObj* object : selection_.ToVector()) {
        if (object->GetKind() != kPinKind) {
            ZASSERT_FAILED();
            continue;
        }
        // Out of the net it was on, then into this one, which gives it the net's index: a
        // node that already carries an index is refused.
        if (!nets->DisconnectNode(object) || !net->AddNode(object)) {
            ZASSERT_FAILED();
        }
        Deselect(object);
    }
    nets->ValidateDirty();
    return true;
}

// Replaces each selected wire or bus with a clone that takes on the edited properties, then
// renames the net of the given object if the edited label asks for another name. The whole
// selection is checked first, so a wrong kind is refused before anything has changed.
bool SchSelectTool::ApplyToWires(DrawObj* object, DrawObj* edited) {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (object == nullptr || edited == nullptr || nets == nullptr || CurrentDesignOf() == nullptr ||
        (object->GetKind() != kWireKind && object->GetKind() != kBusKind)) {
        ZASSERT_FAILED();
        return false;
    }
    PortDrawingScope drawing;
    NetUndoGroup undo(*nets);
    std::vector<DrawObj*> collected;
    for (DrawObj* selected : selection_) {
        if (selected->GetKind() != kWireKind && selected->GetKind() != kBusKind) {
            ZASSERT_FAILED();
            return false;
        }
        collected.push_back(selected);
    }
    // The net names are taken before the objects leave the design.
    char oldNameBuffer[64] = {};
    // The object may itself be one of those replaced below, so its kind and net name are taken now
    // and nothing after the loop reads it.
    const bool isBus = object->GetKind() == kBusKind;
    const bool hasOldName =
        isBus ? nets->GetBusNetName(object->GetNetIndex(), oldNameBuffer, sizeof oldNameBuffer)
              : nets->GetNetName(object->GetNetIndex(), oldNameBuffer, sizeof oldNameBuffer);
    const std::string oldName = oldNameBuffer;
    std::vector<DrawObj*> clones;
    for (DrawObj* old : collected) {
        Deselect(old);
        old->SetSelected(false);
        DrawObj* clone = old->Clone();
        if (clone == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // The index is taken from the old object before that leaves its net, so that the clone
        // goes back into the same net.
        clone->SetNetIndex(old->GetNetIndex());
        old->Erase();
        if (!nets->RemoveObject(old, true, 1, 1, true)) {
            ZASSERT_FAILED();
        }
        clone->ApplyPrototype(edited);
        if (!nets->AddObject(clone, false, true)) {
            // A clone that was not accepted still belongs to this method and is in no list, so it
            // is freed here.
            delete clone;
            continue;
        }
        DrawObjectNow(clone);
        clones.push_back(clone);
    }
    nets->ValidateDirty();
    // The clones are selected after the nets have been validated, in a loop of their own, so that
    // the selection ends up on the new objects in place of the old.
    for (DrawObj* clone : clones) {
        if (!AddToSelection(clone, false, nullptr)) {
            ZASSERT_FAILED();
        }
    }
    auto* prototype = dynamic_cast<Wire*>(edited);
    const std::optional<std::string> newName =
        prototype != nullptr && prototype->GetLabel() != nullptr
            ? std::optional<std::string>(prototype->GetLabel()->GetTextString())
            : std::nullopt;
    // No rename without a label, with an empty label, with an unchanged name or when the old name
    // could not be read. The new properties stay applied in each case.
    if (!newName || newName->empty() || !hasOldName || oldName == *newName) {
        return true;
    }
    if (!isBus) {
        SchNet* target = dynamic_cast<SchNet*>(nets->FindNet(newName->c_str()));
        SchNet* source = dynamic_cast<SchNet*>(nets->FindNet(oldName.c_str()));
        // A merge happens when the new name already belongs to a different net. If no net has it,
        // or both names lead to the same net, there is nothing to join and the rename runs
        // directly.
        if (target != nullptr && target != source) {
            if (source == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            // Both nets are checked for pieces that no longer hang together before they
            // merge; power nets hang together by name.
            for (SchNet* net : {target, source}) {
                if (!net->IsPowerNet()) {
                    GetSchNetlistHooks().CheckNetSplit(net->GetIndex(), false);
                }
            }
        }
    }
    return nets->RenameNet(isBus, oldName.c_str(), newName->c_str());
}

bool SchSelectTool::RefreshNetLabels() {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<SchNet*> collected;
    std::unordered_set<int32_t> seen;
    for (DrawObj* object : selection_) {
        if (object->GetKind() != kSymbolKind) {
            continue;
        }
        auto* symbol = static_cast<Symbol*>(object);
        if (symbol->GetComponentType() != Symbol::kSheetConnector || symbol->Pins().empty()) {
            continue;
        }
        // The connector's first pin stands for its net. seen keeps a net from being rebuilt twice:
        // three selected connectors on net 7 give one entry.
        const int32_t index = symbol->Pins().front()->GetNetIndex();
        SchNet* net = index != 0 ? nets->GetSchNet(index) : nullptr;
        if (net != nullptr && seen.insert(index).second) {
            collected.push_back(net);
        }
    }
    PortDrawingScope drawing;
    for (SchNet* net : collected) {
        net->UpdateCrossReferences();
    }
    return true;
}
