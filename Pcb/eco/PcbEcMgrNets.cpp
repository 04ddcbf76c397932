// The board's engineering changes of components and nets as wholes: deleting a component,
// deleting a net with its members, the nodes of a net, merging and splitting nets.
#define ZASSERT_SOURCE "Pcb/PcbEcMgr"

#include <vector>

#include "Pcb/eco/PcbEcMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PortDrawing.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/Net.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

PadVia* AsPad(DrawObj* member) {
    auto* pad = member != nullptr && member->IsNetNode() ? dynamic_cast<PadVia*>(member) : nullptr;
    return pad != nullptr && pad->IsPad() ? pad : nullptr;
}

// A pad already where the change would put it counts as done only when its library pin
// belongs to no part.
bool PinOutsideParts(const Pattern& pattern, const PadVia& pad) {
    const Cmponent* component = pattern.GetComponent();
    const CmpPin* pin = component != nullptr ? component->GetPinForPadNumber(pad.padNumber) : nullptr;
    if (pin == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return pin->partNumber == -1 || pin->symbolPinNumber < 0;
}

PadVia* FirstPadOf(Net& net) {
    for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (PadVia* pad = AsPad(m)) {
            return pad;
        }
    }
    return nullptr;
}
}  // namespace

bool PcbEcoMgr::ApplyCompDelete(const char* refDes) {
    PcbNetMgr* nets = Given({refDes}) ? NetManager() : nullptr;
    Pattern* pattern = nets != nullptr ? FindPattern(*nets, refDes) : nullptr;
    // A component still wired to its nets leaves them through the node operations first.
    if (pattern == nullptr || pattern->AnyPadHasNet() || !nets->RemoveObject(pattern)) {
        return false;
    }
    delete pattern;
    nets->PostNetsChanged();
    return true;
}

bool PcbEcoMgr::ApplyNetDelete(const char* name) {
    PcbNetMgr* nets = Given({name}) ? NetManager() : nullptr;
    if (nets == nullptr) {
        return false;
    }
    Net* net = nets->FindNet(name);
    if (net == nullptr) {
        return true;  // a missing net counts as deleted
    }
    std::vector<PadVia*> pads;
    std::vector<DrawObj*> others;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (PadVia* pad = AsPad(m)) {
            // A component's pads leave through the node operation first; asking before any
            // free pad has left keeps a refused net whole.
            if (pad->ownerPattern != nullptr) {
                return false;
            }
            pads.push_back(pad);
        } else {
            others.push_back(m);
        }
    }
    for (PadVia* pad : pads) {
        if (!net->RemoveNode(pad)) {
            return false;
        }
        nets->MarkNetChanged(pad);
    }
    for (DrawObj* member : others) {
        if (member->GetKind() == ObjKind::kFromTo && IsPortDrawing()) {
            member->Erase();
        }
        if (!nets->RemoveObject(member)) {
            return false;
        }
        delete member;
    }
    Net* removed = nets->RemoveNet(net->GetIndex());
    if (removed == nullptr) {
        return false;
    }
    delete removed;
    return true;
}

bool PcbEcoMgr::ApplyNetMerge(const char* goes, const char* stays) {
    PcbNetMgr* nets = Given({goes, stays}) ? NetManager() : nullptr;
    auto* source = nets != nullptr ? dynamic_cast<PcbNet*>(nets->FindNet(goes)) : nullptr;
    auto* target = nets != nullptr ? dynamic_cast<PcbNet*>(nets->FindNet(stays)) : nullptr;
    if (source == nullptr || target == nullptr || source == target) {
        return false;
    }
    PadVia* sourcePad = FirstPadOf(*source);
    PadVia* targetPad = FirstPadOf(*target);
    if (!nets->MergeNets(target, source)) {
        return false;
    }
    if (sourcePad == nullptr || targetPad == nullptr) {
        return true;
    }
    // The merged net's first pad joins again beside the remaining net's first pad.
    if (!target->RemoveNode(sourcePad) || !target->AddNode(sourcePad)) {
        return false;
    }
    ZASSERT(sourcePad->GetNetIndex() == target->GetIndex() &&
            targetPad->GetNetIndex() == target->GetIndex());
    return true;
}

bool PcbEcoMgr::ApplyNetNodeAdd(const char* name, const char* refDes, const char* pin) {
    PcbNetMgr* nets = Given({name, refDes, pin}) ? NetManager() : nullptr;
    auto* net = nets != nullptr ? dynamic_cast<PcbNet*>(nets->FindNet(name)) : nullptr;
    Pattern* pattern = net != nullptr ? FindPattern(*nets, refDes) : nullptr;
    PadVia* pad = pattern != nullptr ? pattern->FindPadByPinDes(pin) : nullptr;
    if (pad == nullptr) {
        return false;
    }
    if (pad->GetNetIndex() == net->GetIndex()) {
        return PinOutsideParts(*pattern, *pad);
    }
    if (pad->GetNetIndex() != 0 || !net->AddNode(pad)) {
        return false;
    }
    nets->MarkNetChanged(pad);
    net->Rebuild(true);
    return true;
}

bool PcbEcoMgr::ApplyNetNodeDelete(const char* name, const char* refDes, const char* pin) {
    PcbNetMgr* nets = Given({name, refDes, pin}) ? NetManager() : nullptr;
    auto* net = nets != nullptr ? dynamic_cast<PcbNet*>(nets->FindNet(name)) : nullptr;
    Pattern* pattern = net != nullptr ? FindPattern(*nets, refDes) : nullptr;
    PadVia* pad = pattern != nullptr ? pattern->FindPadByPinDes(pin) : nullptr;
    if (pad == nullptr) {
        return false;
    }
    if (pad->GetNetIndex() == 0) {
        return PinOutsideParts(*pattern, *pad);
    }
    if (pad->GetNetIndex() != net->GetIndex()) {
        return false;
    }
    // The traces at the pad go with it.
    nets->DisconnectNode(pad);
    const bool removed = pad->GetNetIndex() == 0;
    net->Rebuild(true);
    return removed;
}

bool PcbEcoMgr::ApplyNetSplit(const char* name, const char* newName,
                              const std::vector<std::string>& nodes) {
    PcbNetMgr* nets = Given({name, newName}) ? NetManager() : nullptr;
    auto* net = nets != nullptr ? dynamic_cast<PcbNet*>(nets->FindNet(name)) : nullptr;
    if (net == nullptr || nets->FindNet(newName) != nullptr || nodes.size() % 2 != 0) {
        return false;
    }
    if (AddNamedNet(*nets, newName) == nullptr) {
        return false;
    }
    // A node that cannot move refuses the rest; the nodes moved so far stay moved.
    for (size_t i = 0; i + 1 < nodes.size(); i += 2) {
        const char* refDes = nodes[i].c_str();
        const char* pin = nodes[i + 1].c_str();
        if (!ApplyNetNodeDelete(name, refDes, pin) || !ApplyNetNodeAdd(newName, refDes, pin)) {
            return false;
        }
    }
    net->Rebuild(true);
    return true;
}
