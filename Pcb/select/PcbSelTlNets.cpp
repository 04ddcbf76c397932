// The board tool's operations on the nets of the selection: net information, the modify net
// dialog, selecting whole nets, net colours, highlighting nets and components, and taking
// objects off a net or putting them on one.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Pcb/dialogs/PcbNetInfoDlg.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/select/ModNet.h"
#include "Pcb/select/NetChoosers.h"
#include "Pcb/select/PcbHighLightTool.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

// Collects nets from selection_ and hands them to dialogs, highlighters or the net manager, and
// moves objects on and off nets. An index of 0 means no net and -1 is reported like a mix of
// several. AddToNet and RemoveFromNet both end in ReplaceNetOfObjects, which does its board
// changes inside one net batch and rebuilds the selection from the results. CanAddToNet and
// CanRemoveFromNet judge the selection beforehand by related rules on layer, pin and owner.
constexpr uint32_t kNoNetMessage = 5144;
constexpr uint32_t kSeveralNetsMessage = 5145;

// The names of the selected objects' nets, each once, in net order.
std::vector<std::string> NetNamesOf(const SelectionList& selection) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    // The set drops repeats and sorts: objects on nets 7, 3 and 7 give the names of net 3 and then
    // net 7.
    std::set<int32_t> indexes;
    for (const DrawObj* object : selection) {
        if (object->GetNetIndex() < 1) {
            ZASSERT_FAILED();
            continue;
        }
        indexes.insert(object->GetNetIndex());
    }
    std::vector<std::string> names;
    for (int32_t index : indexes) {
        if (Net* net = nets != nullptr ? nets->GetNet(index) : nullptr) {
            names.push_back(net->GetNameString());
        }
    }
    return names;
}

// These kinds carry a net index of their own that may be changed. Components and from-tos fall to
// false.
bool IsNetCarrier(int32_t kindCode) {
    switch (kindCode) {
        case ObjKind::kPad:
        case ObjKind::kVia:
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kCopperPour:
        case ObjKind::kPlane:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

// Pads and vias change their net in place, while the remaining carriers are taken off the board
// and replaced by a clone.
bool IsReplacedKind(int32_t kindCode) {
    return IsNetCarrier(kindCode) && kindCode != ObjKind::kPad && kindCode != ObjKind::kVia;
}

// A pad of a component whose library part has no pin for it.
bool IsPadWithoutPin(const DrawObj* object) {
    if (object->GetKind() != ObjKind::kPad) {
        return false;
    }
    const auto* pad = static_cast<const PadVia*>(object);
    const Pattern* pattern = pad->ownerPattern;
    PcbNetMgr* nets = CurrentPcbNetMgr();
    // Without an owning component, a net manager or a positive component index the library cannot
    // be asked, and the pad counts as an ordinary one.
    if (pattern == nullptr || nets == nullptr || pattern->GetComponentIndex() <= 0) {
        return false;
    }
    Cmponent* part = nets->GetLibComponent(pattern->GetComponentIndex());
    if (part == nullptr) {
        return false;
    }
    // Pad numbers start at 1 and the library counts from 0, so pad 1 asks for entry 0.
    const int32_t pin = part->GetPinOfPad(pad->padNumber - 1);
    return part->GetPin(pin) == nullptr;
}

// The object's layer is a non-signal layer other than layer 0 (or a plane layer, when asked).
int32_t LayerType(const DrawObj* object) {
    Design* design = CurrentDesign;
    auto* layers = design != nullptr ? dynamic_cast<PcbLayerMgr*>(design->layerMgr) : nullptr;
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(object->GetLayer()) : nullptr;
    // The 0 also covers a layer that cannot be found, so such an object matches neither the test
    // for type 1 nor the one for type 2.
    return layer != nullptr ? layer->GetType() : 0;
}

bool OnNonSignalLayer(const DrawObj* object) {
    return object->GetLayer() != 0 && LayerType(object) == 2;
}

}  // namespace

// Returns false only when the net index leads to no net; telling the user about no net or several
// nets counts as handled.
bool PcbSelectTool::ShowNetInfo() {
    std::vector<DrawObj*> listed;
    int32_t netIndex = 0;
    for (DrawObj* object : selection_) {
        if (object->GetKind() == ObjKind::kPattern || object->GetNetIndex() == 0) {
            continue;
        }
        // netIndex means something only once an object is listed, hence the test for empty first.
        // Objects on nets 4, 0, 4 list two; 4, 0, 6 stops with the message.
        if (!listed.empty() && object->GetNetIndex() != netIndex) {
            ErrorBox(kButtonsOk, kSeveralNetsMessage);
            return true;
        }
        netIndex = object->GetNetIndex();
        listed.push_back(object);
    }
    if (listed.empty()) {
        ErrorBox(kButtonsOk, kNoNetMessage);
        return true;
    }
    // Objects that all have -1 agree with each other and pass the loop, so this case is caught
    // here, before the net is looked up.
    if (netIndex == -1) {
        ErrorBox(kButtonsOk, kSeveralNetsMessage);
        return true;
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    Net* net = nets != nullptr ? nets->GetNet(netIndex) : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    PcbNetInfoDlg dialog(&listed, net);
    dialog.RunModal();
    return true;
}

bool PcbSelectTool::ModifyNet() {
    ModifyNetDlg dialog({}, nullptr);
    // The names are loaded before the dialog runs, and the jump to a node waits until the modal
    // loop has ended.
    dialog.LoadSelectedNetNames();
    dialog.RunModal();
    dialog.JumpToNode();
    ShowSelectionStatus();
    return true;
}

bool PcbSelectTool::SelectNetObjects() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // Indexes are gathered in full before anything is added, since AddToSelection changes the
    // selection being read.
    std::vector<int32_t> indexes;
    for (DrawObj* object : selection_.ToVector()) {
        ZASSERT(object->IsSelected());
        if (object->GetKind() == ObjKind::kPattern) {
            // A component stands for the nets of its pads: pads on nets 4, 4 and 9 bring in both
            // nets. The repeated 4 does no harm, because its members are already selected the
            // second time.
            for (PadVia* pad : static_cast<Pattern*>(object)->Pads()) {
                ZASSERT(pad->IsPad());
                if (pad->GetNetIndex() != 0) {
                    indexes.push_back(pad->GetNetIndex());
                }
            }
        } else if (object->GetNetIndex() != 0) {
            indexes.push_back(object->GetNetIndex());
        }
    }
    for (int32_t index : indexes) {
        Net* net = nets->GetNet(index);
        if (net == nullptr) {
            ZASSERT_FAILED();
            return true;
        }
        for (DrawObj* member = net->GetHead(); member != nullptr; member = member->GetNextInNet()) {
            if (!member->IsSelected()) {
                AddToSelection(member, true, nullptr);
            }
        }
    }
    return true;
}

void PcbSelectTool::SetNetColor() {
    ChooseNetColor(NetNamesOf(selection_));
}

void PcbSelectTool::ClearNetColor() {
    RemoveNetColor(NetNamesOf(selection_));
}

// Stops at the first net index that leads to no net; nets highlighted before that point stay
// highlighted.
bool PcbSelectTool::SetSelectionHighlight(uint8_t colour) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    HighlightTool highlighter;
    for (const DrawObj* object : selection_.ToVector()) {
        if (object->GetNetIndex() <= 0) {
            continue;
        }
        Net* net = nets != nullptr ? nets->GetNet(object->GetNetIndex()) : nullptr;
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        highlighter.HighlightNet(net, colour, GetHighlightTopic());
    }
    return true;
}

bool PcbSelectTool::HighlightComponentsOfSelection(bool on) {
    // Needs a selection of one kind; the loop below asserts that this kind is the component.
    if (selection_.IsEmpty() || mixedKinds_ != 0) {
        plat::Beep();
        return false;
    }
    ZASSERT(moving_.IsEmpty());
    Pick(AppPoint(0, 0), false, false, true);
    PcbHighLightTool highlighter;
    bool result = false;
    for (DrawObj* object : selection_.ToVector()) {
        if (object->GetKind() != ObjKind::kPattern) {
            ZASSERT_FAILED();
            return false;
        }
        // Each component overwrites the result, so the caller gets the answer for the last one.
        result = on ? highlighter.HighlightComponentNets(object)
                    : highlighter.UnhighlightComponentNets(object);
    }
    return result;
}

bool PcbSelectTool::HighlightComponents() {
    return HighlightComponentsOfSelection(true);
}

bool PcbSelectTool::UnhighlightComponents() {
    return HighlightComponentsOfSelection(false);
}

void PcbSelectTool::HighlightNamedComponents(const std::vector<std::string>& names,
                                             uint8_t colour) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        return;
    }
    HighlightTool highlighter;
    for (const std::string& name : names) {
        // A name that matches no component is passed over without a message.
        if (DrawObj* component = nets->FindComponent(name.c_str())) {
            highlighter.HighlightObject(component, colour, GetHighlightTopic());
        }
    }
}

// Net index 0 takes the objects off their nets, any other puts objects without a net on that one.
// Lines, arcs, pours, planes and polygons are exchanged for clones during the loop; pads and vias
// are collected and changed afterwards. The flag chooses whether clones go straight into
// selection_ or through AddToSelection.
bool PcbSelectTool::ReplaceNetOfObjects(int32_t netIndex, bool intoSelectionDirectly) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (selection_.IsEmpty() || nets == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The work list is copied because DeselectAll empties the selection that it came from.
    std::vector<DrawObj*> work = selection_.ToVector();
    for (DrawObj* object : work) {
        object->SetSelected(false);
    }
    DeselectAll(false, true, nullptr);
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    // No path returns between here and EndBatch; a new early return would leave the batch open and
    // the port drawing.
    nets->BeginBatch();
    const bool adding = netIndex != 0;
    std::vector<PadVia*> nodes;
    for (DrawObj* object : work) {
        const int32_t kindCode = object->GetKind();
        if (adding) {
            // Objects already on a net are left alone, so adding never moves one from net to net
            // directly.
            if (object->GetNetIndex() != 0 || OnNonSignalLayer(object)) {
                continue;
            }
        } else if (object->GetNetIndex() == 0) {
            continue;
        }
        if (kindCode == ObjKind::kPad || kindCode == ObjKind::kVia) {
            if (adding && IsPadWithoutPin(object)) {
                continue;
            }
            // Held back until the loop ends, so that a node is connected when the replaced lines
            // and pours already lie on the net.
            nodes.push_back(static_cast<PadVia*>(object));
            continue;
        }
        if (!IsReplacedKind(kindCode)) {
            continue;
        }
        // Read before the object leaves the board, then set on the clone again.
        const int16_t layer = object->GetLayer();
        if (!nets->UnplaceObject(object, 0, 1, 0, true)) {
            ZASSERT_FAILED();
            continue;
        }
        DrawObj* clone = object->Clone();
        clone->SetSelected(true);
        clone->SetNetIndex(netIndex);
        clone->SetLayer(layer);
        // Refilling comes after the net index and layer are set, so the fill is worked out for the
        // new net.
        if (auto* pour = dynamic_cast<CopperPour*>(clone); pour != nullptr && pour->HasFill()) {
            pour->Repour(false, false);
        }
        if (!nets->PlaceObject(clone, 1, 1)) {
            ZASSERT_FAILED();
            // The clone belongs to this method until the board accepts it, so a failed placement
            // deletes it here.
            delete clone;
            continue;
        }
        if (intoSelectionDirectly) {
            selection_.Add(clone, nullptr);
        } else {
            AddToSelection(clone, false, nullptr);
        }
    }
    for (PadVia* node : nodes) {
        if (adding) {
            // The index has to be set first, as ConnectNode receives nothing but the node.
            node->SetNetIndex(netIndex);
            nets->ConnectNode(node);
        } else {
            nets->DisconnectNode(node);
            DeselectAll(false, true, nullptr);
        }
    }
    if (adding) {
        if (auto* net = dynamic_cast<PcbNet*>(nets->GetNet(netIndex))) {
            net->RebuildConnections();
        }
    }
    // Pours and listeners are brought up to date inside the batch, once the nets have their final
    // objects.
    nets->RefreshCopperPours();
    nets->PostNetsChanged();
    nets->EndBatch(false);
    UpdateSelectionFrame();
    if (drawing) {
        port->EndDraw();
    }
    return true;
}

bool PcbSelectTool::RemoveFromNet() {
    return ReplaceNetOfObjects(0, false);
}

bool PcbSelectTool::AddToNet() {
    if (selection_.IsEmpty()) {
        ZASSERT_FAILED();
        return true;
    }
    std::string name;
    if (!ChooseNetToAdd(name)) {
        // Closing the chooser without a name is not an error.
        return true;
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    Net* net = nets != nullptr ? nets->FindNet(name.c_str()) : nullptr;
    // The dialog takes any name the user types: one that names no net changes nothing.
    if (net == nullptr) {
        plat::Beep();
        return true;
    }
    return ReplaceNetOfObjects(net->GetIndex(), true);
}

// Objects that cannot join are skipped, and the first remaining one that decides ends the search.
// A line on net 5 followed by a via without a net gives true through the via.
bool PcbSelectTool::CanAddToNet() {
    for (const DrawObj* object : selection_) {
        if (object->GetNetIndex() != 0 || OnNonSignalLayer(object) ||
            (LayerType(object) == 1 && object->GetKind() != ObjKind::kPlane) ||
            IsPadWithoutPin(object)) {
            continue;
        }
        // A part of a component settles the answer at once: a pad may join, any other part may
        // not.
        if (selection_.HasOwner(object)) {
            return object->GetKind() == ObjKind::kPad;
        }
        if (IsNetCarrier(object->GetKind())) {
            return true;
        }
    }
    return false;
}

// Looks at every object unless one forbids the command. A from-to or a component part other than a
// pad gives false even after an earlier object had set the result to true.
bool PcbSelectTool::CanRemoveFromNet() {
    bool result = false;
    for (const DrawObj* object : selection_) {
        if (OnNonSignalLayer(object) || IsPadWithoutPin(object)) {
            continue;
        }
        const int32_t kindCode = object->GetKind();
        if (kindCode == ObjKind::kFromTo) {
            return false;
        }
        if (selection_.HasOwner(object)) {
            if (kindCode != ObjKind::kPad) {
                return false;
            }
            result = result || object->GetNetIndex() != 0;
            continue;
        }
        if (IsNetCarrier(kindCode) && object->GetNetIndex() != 0) {
            result = true;
        }
    }
    return result;
}
