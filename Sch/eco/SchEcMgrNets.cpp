// Change orders of nets: nets added, deleted, renamed, merged and split, and pins connected
// to and disconnected from them.
#define ZASSERT_SOURCE "Sch/SchEcMgr"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Sch/eco/SchEcMgr.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Design.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// The library pin's first equivalence number is negative: the pin may be on a net already.
bool MayRepeat(const Pin& pin) {
    // A pin without a library pin counts as one that may not repeat.
    const CmpPin* library = pin.GetComponentPin();
    return library != nullptr && library->pinEquivalence < 0;
}

}  // namespace

// Once this succeeds the object belongs to the manager, so callers must neither delete nor use it
// again.
bool SchEcMgr::DeleteObject(DrawObj* obj) {
    SchNetMgr* nets = NetManager();
    // Taken out for good: the manager keeps it for undo or deletes it.
    return nets != nullptr && nets->RemoveObject(obj, true, 1, 1, true);
}

// The thorough pass, used after a merge or split and when a pin common to all parts joins. For a
// change at a single pin RefreshNodeMarks is enough.
bool SchEcMgr::RebuildNet(SchNet& net) {
    // The wire passes change members in place (bus entries follow their wires): the whole
    // validation rechecks every end.
    net.ForgetOwedEndMarks();
    return net.ValidateIfDirty();
}

// Callers open an EndMarkWatch on the net before they change it, as ApplyNetNodeAdd and
// ApplyNetNodeDelete do.
bool SchEcMgr::RefreshNodeMarks(SchNet& net) {
    // A pin joined or left at its own end: only the connection marks of the net's ends
    // change; the wire passes stay owed to the sheets the net keeps dirty. Inside the change's
    // watch the pass rechecks only the ends at the points that changed.
    return net.UpdateEndMarks();
}

// Makes the pin a member of the net first and then connects it through a port. The pin must be on
// no net yet, which ApplyNetNodeAdd checks.
bool SchEcMgr::AttachPinToNet(SchNet& net, Pin& pin) {
    if (!net.AddNode(&pin) || !net.ConnectPinByPort(&pin)) {
        return false;
    }
    // A pin of every part joins the net on every placed part through the net's passes.
    if (!(pin.IsCommonPin() ? RebuildNet(net) : RefreshNodeMarks(net))) {
        // By now the pin is on the net, so a failed refresh raises an assertion but the result
        // stays true.
        ZASSERT_FAILED();
    }
    return true;
}

// Doesn't refresh the end marks: the caller does so once, after the last pin has left.
bool SchEcMgr::DetachPinFromNet(SchNet& net, Pin& pin) {
    bool portAdded = false;
    return net.DisconnectPin(&pin, &portAdded);
}

bool SchEcMgr::ApplyNetAdd(const char* name) {
    SchNetMgr* nets = NetManager();
    if (!Given({name}) || nets == nullptr || *name == '\0' || FindNet(name) != nullptr) {
        return false;
    }
    // A net's index is signed 16-bit: past 32767 there is no index left to give.
    const int32_t index = nets->FindFreeIndex();
    // Tested while the index is still 32 bits wide, since 32768 would become -32768 in the cast
    // below. Zero is excluded too, as it marks a pin without a net.
    if (index < 1 || index > INT16_MAX) {
        return false;
    }
    auto net = std::make_unique<SchNet>(static_cast<int16_t>(index));
    if (!net->SetName(name) || !nets->Add(net.get())) {
        return false;
    }
    // Released only after the manager has accepted the net; until then every early return frees
    // it.
    net.release();
    return true;
}

// Deletes only a net without nodes, so its pins have to be disconnected beforehand. Its drawn
// objects and ports go first, then the net itself.
bool SchEcMgr::ApplyNetDelete(const char* name) {
    SchNetMgr* nets = NetManager();
    if (!Given({name}) || nets == nullptr) {
        return false;
    }
    SchNet* net = FindNet(name);
    if (net == nullptr || net->GetNodeCount() > 0) {
        return false;
    }
    // Asks for the first object again each time, because a deletion changes the list being walked.
    // The loop ends because each deleted object leaves the net.
    while (DrawObj* obj = net->FirstObject()) {
        if (!DeleteObject(obj)) {
            return false;
        }
    }
    // Works on a copy, as deleting a port may change the net's own list.
    const std::vector<SchPort*> ports = net->Ports();
    for (SchPort* port : ports) {
        if (port->GetNetIndex() != net->GetIndex()) {
            ZASSERT_FAILED();
            return false;
        }
        if (!DeleteObject(port)) {
            return false;
        }
    }
    if (nets->Remove(net) != net) {
        return false;
    }
    // Kept for undo (or until the design goes) as the objects of the net are.
    nets->RecordUndoNet(SchNetMgr::kUndoRemoved, net);
    return true;
}

// Renames the net, or merges it into the net that already bears the new name. In a plain rename
// the net leaves the manager, takes its name and is added again; then its wire labels and ports
// are brought up to date.
bool SchEcMgr::ApplyNetRename(const char* oldName, const char* newName) {
    SchNetMgr* nets = NetManager();
    if (!Given({oldName, newName}) || nets == nullptr) {
        return false;
    }
    SchNet* net = FindNet(oldName);
    if (net == nullptr) {
        return false;
    }
    if (SchNet* target = FindNet(newName)) {
        return nets->MergeNets(net->GetIndex(), target->GetIndex());
    }
    // Name and index are saved before the removal so that a refused name can be undone below.
    const std::string formerName = net->GetNameString();
    const int16_t index = net->GetIndex();
    if (nets->Remove(net) != net) {
        return false;
    }
    if (!net->SetName(newName) || !nets->Add(net)) {
        // The net goes back as it was, with every member still on it.
        net->SetIndex(index);
        if (!net->SetName(formerName.c_str()) || !nets->Add(net)) {
            ZASSERT_FAILED();
        }
        return false;
    }
    for (DrawObj* obj : net->MembersOfKind(ObjKind::kWire)) {
        auto* wire = static_cast<Wire*>(obj);
        if (!wire->RefreshNetLabel()) {
            ZASSERT_FAILED();
        }
    }
    const std::vector<SchPort*> ports = net->Ports();
    for (SchPort* port : ports) {
        // This is the locator of the port's sheet and hides the net index of the same name above.
        // The port leaves it before its text and bounds change and returns afterwards, so that it
        // is filed under its new extent.
        Locator* index = SchNetMgr::SheetIndex(port->GetLayer());
        if (index == nullptr || !index->Remove(port)) {
            ZASSERT_FAILED();
            continue;
        }
        if (!port->SetNetAndStyle(net->GetIndex(), port->GetTextStyleIndex())) {
            ZASSERT_FAILED();
        }
        port->UpdateBounds();
        if (!index->Insert(port)) {
            ZASSERT_FAILED();
        }
    }
    return true;
}

// Looks up everything a node order needs. The fields are filled in even on failure, so they count
// only when the result is true. A library pin is found only through a component, so its presence
// also proves that the component exists.
bool SchEcMgr::FindNetNode(const char* netName, const char* refDes, const char* pinName,
                           NetNode& node) const {
    if (!Given({netName, refDes, pinName})) {
        return false;
    }
    node.nets = NetManager();
    node.net = FindNet(netName);
    node.component = FindComponent(refDes);
    node.libraryPin = node.component != nullptr && *pinName != '\0'
                          ? node.component->FindPin(pinName)
                          : nullptr;
    return node.nets != nullptr && node.net != nullptr && node.libraryPin != nullptr;
}

bool SchEcMgr::ApplyNetNodeAdd(const char* netName, const char* refDes, const char* pinName) {
    NetNode node;
    if (!FindNetNode(netName, refDes, pinName, node)) {
        return false;
    }
    SchNetMgr* nets = node.nets;
    SchNet* net = node.net;
    CmpInst* component = node.component;
    CmpPin* libraryPin = node.libraryPin;
    // Opened before the first change and kept until the method returns, so that RefreshNodeMarks
    // can tell which points changed.
    const SchNet::EndMarkWatch watch(*net);
    // A hidden power pin is connected through its library pin, without a symbol. One that is
    // already on a net is refused, even if it is this net.
    if (CmpInst::IsHiddenPowerPin(*libraryPin)) {
        if (libraryPin->symbolPinNumber != 0) {
            ZASSERT(libraryPin->symbolPinNumber > 0);
            return false;
        }
        return nets->ConnectHiddenPowerPin(component, libraryPin, net->GetNameString().c_str(),
                                           false);
    }
    Pin* pin = nullptr;
    // When no placed symbol shows the pin, the part that holds it is placed and the search
    // repeated. A part number below 1 names no single part to place, as with -1 for a pin of every
    // part.
    if (FindSymbolShowing(*component, pinName, &pin) == nullptr) {
        const std::string library = LibraryHolding(component->GetOriginalNameString().c_str());
        if (library.empty() || libraryPin->partNumber < 1 ||
            AddPartSymbol(libraryPin->partNumber, library.c_str(), refDes, nullptr, *component) ==
                nullptr ||
            FindSymbolShowing(*component, pinName, &pin) == nullptr) {
            return false;
        }
    }
    // Say the net has index 5. A pin already on 5 succeeds if its first equivalence number is
    // negative and is refused otherwise; a pin on 7 is refused in both cases, and one on 0 is
    // attached.
    if (pin->GetNetIndex() == net->GetIndex() && MayRepeat(*pin)) {
        return true;
    }
    if (pin->GetNetIndex() != 0) {
        return false;
    }
    return AttachPinToNet(*net, *pin);
}

// The counterpart of ApplyNetNodeAdd: the pin must be on the named net. For a pin of every part,
// the copies on the component's other symbols leave as well.
bool SchEcMgr::ApplyNetNodeDelete(const char* netName, const char* refDes, const char* pinName) {
    NetNode node;
    if (!FindNetNode(netName, refDes, pinName, node)) {
        return false;
    }
    SchNetMgr* nets = node.nets;
    SchNet* net = node.net;
    CmpInst* component = node.component;
    CmpPin* libraryPin = node.libraryPin;
    const SchNet::EndMarkWatch watch(*net);
    if (CmpInst::IsHiddenPowerPin(*libraryPin)) {
        // The placeholder node leaves the net before the pin is marked free, so a failure leaves
        // the pin's mark on the net.
        if (libraryPin->symbolPinNumber != net->GetIndex() ||
            !net->RemoveTempNode(refDes, pinName)) {
            return false;
        }
        libraryPin->symbolPinNumber = 0;
        return true;
    }
    Pin* pin = nullptr;
    if (FindSymbolShowing(*component, pinName, &pin) == nullptr) {
        return false;
    }
    // A repeatable pin may already be off, for instance because an earlier order for the same pin
    // took off all its copies.
    if (pin->GetNetIndex() == 0 && MayRepeat(*pin)) {
        return true;
    }
    if (pin->GetNetIndex() != net->GetIndex()) {
        return false;
    }
    bool ok = DetachPinFromNet(*net, *pin);
    if (ok && libraryPin->partNumber == -1) {
        // A pin of every part: its copies on the other placed parts leave the net too.
        for (Symbol* symbol : nets->SymbolsOfComponent(component->GetIndex())) {
            Pin* copy = symbol->FindPinByDesignator(pinName);
            // Passes over symbols that don't show the pin, the pin detached above, and copies that
            // are on another net or none.
            if (copy == nullptr || copy == pin || copy->GetNetIndex() != net->GetIndex()) {
                continue;
            }
            if (!DetachPinFromNet(*net, *copy)) {
                ok = false;
                break;
            }
        }
    }
    // One refresh covers the pin and all its copies.
    if (ok && !RefreshNodeMarks(*net)) {
        ZASSERT_FAILED();
    }
    return ok;
}

// Moves everything from the first net to the second and takes the emptied one out. Merging a net
// with itself succeeds without a change.
bool SchEcMgr::ApplyNetMerge(const char* goes, const char* stays) {
    SchNetMgr* nets = NetManager();
    if (!Given({goes, stays}) || nets == nullptr) {
        return false;
    }
    SchNet* source = FindNet(goes);
    SchNet* target = FindNet(stays);
    if (source == nullptr || target == nullptr) {
        return false;
    }
    if (source == target) {
        return true;
    }
    {
        // The pause covers the merge alone. It ends with this block, before the removal of the
        // source net is recorded for undo.
        EcoRecordingPause quiet(this);
        if (!nets->MergeNets(source->GetIndex(), target->GetIndex())) {
            return false;
        }
    }
    // The net is recorded only if the manager really handed it back; the target is rebuilt in
    // either case.
    if (nets->Remove(source) == source) {
        nets->RecordUndoNet(SchNetMgr::kUndoRemoved, source);
    }
    return RebuildNet(*target);
}

// Moves the listed nodes to a new net. The list is flat, reference then pin: "U1", "3", "U2", "7"
// means pin 3 of U1 and pin 7 of U2, so an odd count is refused.
bool SchEcMgr::ApplyNetSplit(const char* netName, const char* newName,
                             const std::vector<std::string>& nodes) {
    SchNetMgr* nets = NetManager();
    if (!Given({netName, newName}) || nets == nullptr || nodes.size() % 2 != 0) {
        return false;
    }
    SchNet* old = FindNet(netName);
    // ApplyNetAdd stands last in the condition because it changes the design; the name is known to
    // be free by then.
    if (old == nullptr || *newName == '\0' || FindNet(newName) != nullptr ||
        !ApplyNetAdd(newName)) {
        return false;
    }
    SchNet* fresh = FindNet(newName);
    if (fresh == nullptr) {
        return false;
    }
    // The drawn objects of the old net join pins that are about to part, so they all go. The pins
    // of both nets are connected by ports instead.
    while (DrawObj* obj = old->FirstObject()) {
        if (!DeleteObject(obj)) {
            return false;
        }
    }
    std::vector<Pin*> moved;
    for (size_t i = 0; i + 1 < nodes.size(); i += 2) {
        const char* refDes = nodes[i].c_str();
        const char* pinName = nodes[i + 1].c_str();
        CmpInst* component = FindComponent(refDes);
        CmpPin* libraryPin = component != nullptr && *pinName != '\0'
                                 ? component->FindPin(pinName)
                                 : nullptr;
        if (libraryPin == nullptr) {
            return false;
        }
        // A hidden power pin has no drawn pin to move or to give a port, so it is connected to the
        // new net by name and skips the rest.
        if (CmpInst::IsHiddenPowerPin(*libraryPin)) {
            if (!nets->ConnectHiddenPowerPin(component, libraryPin, newName, false)) {
                return false;
            }
            continue;
        }
        Pin* pin = nullptr;
        // The pin must be placed and on the old net. It leaves that net before joining the new
        // one.
        if (FindSymbolShowing(*component, pinName, &pin) == nullptr ||
            pin->GetNetIndex() != old->GetIndex() || !old->RemoveNode(pin, 0, 1) ||
            !fresh->AddNode(pin)) {
            return false;
        }
        moved.push_back(pin);
    }
    // Ports come only after all listed pins have changed nets.
    for (Pin* pin : moved) {
        if (!fresh->ConnectPinByPort(pin)) {
            return false;
        }
    }
    // The pins that stayed lost their wires above and get ports too; nodes of other kinds are
    // passed over.
    for (DrawObj* node = old->FirstNode(); node != nullptr; node = node->GetNextInNet()) {
        if (node->GetKind() == ObjKind::kPin && !old->ConnectPinByPort(static_cast<Pin*>(node))) {
            return false;
        }
    }
    // The new net's ports are marked connected as the old net's are.
    if (!RebuildNet(*fresh)) {
        ZASSERT_FAILED();
    }
    // The result is that of the old net's validation; a failure on the new net only raises the
    // assertion above.
    return RebuildNet(*old);
}
