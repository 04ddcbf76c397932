// The netlist seam of the schematic objects over a schematic netlist manager.
#define ZASSERT_SOURCE "Sch/SchNtMgr"
#include "Sch/nets/SchNetMgrHooks.h"

#include <cstdint>
#include <new>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "gen/Assert.h"

// Answers the schematic objects' netlist questions by passing them to a netlist manager. Each call
// that needs one gets it from Manager, which prefers the fixed one and otherwise takes the one
// current at that moment, so two calls may reach different managers. Without a manager the lookups
// give null, 0 or false. Net and bus net ids start at 1, which leaves 0 free to mean "none". New
// nets are built here and handed over to the manager.
SchNetMgr* SchNetMgrHooks::Manager() const {
    return fixed_ != nullptr ? fixed_ : CurrentSchNetMgr();
}

CmpInst* SchNetMgrHooks::FindComponentById(int32_t id) {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr && id > 0 ? mgr->FindComponentById(id) : nullptr;
}

CmpInst* SchNetMgrHooks::FindComponentByName(const char* name) {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? mgr->FindComponentByName(name) : nullptr;
}

// Hands back a free component id from the manager, not a tally of the components.
int32_t SchNetMgrHooks::ComponentCount() {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? mgr->FindFreeComponentId() : 0;
}

bool SchNetMgrHooks::AddComponent(CmpInst* component, const char* value) {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr && mgr->AddComponent(component, false, true, value, false);
}

bool SchNetMgrHooks::RemoveComponent(CmpInst* component) {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr && mgr->RemoveComponent(component);
}

// The manager writes the name of a matching component to reference and returns the free part,
// where 0 or less means no match. The name is then looked up to get the component. freePart is
// overwritten even if nothing matches, but left alone when there is no manager.
CmpInst* SchNetMgrHooks::FindComponentWithFreePart(const CmpInst& like, int32_t part,
                                                   int32_t& freePart) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr) {
        return nullptr;
    }
    char reference[32] = {};
    freePart = mgr->FindComponentWithFreePart(like.GetOriginalNameString().c_str(), reference,
                                              sizeof reference, part, &like);
    return freePart > 0 ? mgr->FindComponentByName(reference) : nullptr;
}

std::string SchNetMgrHooks::MakeUniqueComponentName(const char* name) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr || name == nullptr) {
        return name != nullptr ? name : "";
    }
    // Room for 31 characters and the closing zero. If no unique name can be made, the name comes
    // back unchanged, so the caller cannot tell this from a name that was already unique.
    char buffer[32] = {};
    if (!mgr->MakeUniqueComponentName(name, buffer, sizeof buffer, true, 1, false)) {
        return name;
    }
    return buffer;
}

Symbol* SchNetMgrHooks::FindSymbolByRef(const char* ref) {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? mgr->FindSymbol(ref) : nullptr;
}

// The base class walk is named explicitly because it yields symbols, while SchNetMgr's own
// FirstComponent yields CmpInst objects. The manager keeps the position for NextSymbol, so a
// second walk started inside the first would move it.
Symbol* SchNetMgrHooks::FirstSymbol() {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? static_cast<Symbol*>(mgr->NetMgr::FirstComponent()) : nullptr;
}

Symbol* SchNetMgrHooks::NextSymbol() {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? static_cast<Symbol*>(mgr->NetMgr::NextComponent()) : nullptr;
}

bool SchNetMgrHooks::CollectSymbolsOfComponent(int32_t componentId, std::vector<Symbol*>& out) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr) {
        return false;
    }
    const std::vector<Symbol*>& symbols = mgr->SymbolsOfComponent(componentId);
    // Appended to what out already holds. A component without symbols adds nothing and still
    // returns true.
    out.insert(out.end(), symbols.begin(), symbols.end());
    return true;
}

bool SchNetMgrHooks::AddObject(DrawObj* obj, bool quiet) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr) {
        return false;
    }
    // The quiet form passes false as the last argument, the other form true.
    return quiet ? mgr->AddObject(obj, false, false) : mgr->AddObject(obj, false, true);
}

bool SchNetMgrHooks::RemoveObject(DrawObj* obj, bool quiet) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr) {
        return false;
    }
    // Quiet swaps two arguments: false first and true last, against true first and false last
    // otherwise.
    return quiet ? mgr->RemoveObject(obj, false, 1, 0, true)
                 : mgr->RemoveObject(obj, true, 1, 0, false);
}

Net* SchNetMgrHooks::FindNet(int32_t netId) {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? mgr->GetNet(netId) : nullptr;
}

bool SchNetMgrHooks::GetNetName(int32_t netId, std::string& name) {
    return SchNetlistHooks::GetNetName(netId, name);
}

int32_t SchNetMgrHooks::FindNetByName(const char* name) {
    SchNetMgr* mgr = Manager();
    Net* net = mgr != nullptr && name != nullptr ? mgr->FindNet(name) : nullptr;
    return net != nullptr ? net->GetIndex() : 0;
}

// Appends the nets in rising id order and skips empty slots; out is not cleared first.
void SchNetMgrHooks::ListNets(std::vector<Net*>& out) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr) {
        return;
    }
    for (int32_t i = 1; i < mgr->GetCount(); ++i) {
        if (Net* net = mgr->GetNet(i); net != nullptr) {
            out.push_back(net);
        }
    }
}

int32_t SchNetMgrHooks::FindFreeNetIndex() {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? mgr->FindFreeIndex() : 0;
}

Net* SchNetMgrHooks::AddNet(int32_t netId, const char* name) {
    SchNetMgr* mgr = Manager();
    // A net's index is signed 16-bit.
    if (mgr == nullptr || netId < 1 || netId > INT16_MAX || name == nullptr) {
        return nullptr;
    }
    auto* net = new (std::nothrow) SchNet(static_cast<int16_t>(netId));
    if (net == nullptr || !net->SetName(name) || !mgr->Add(net)) {
        // Reached when the net could not be allocated, named or added. The manager has not taken
        // it then, so it is deleted here; after a successful Add it must not be.
        delete net;
        return nullptr;
    }
    return net;
}

bool SchNetMgrHooks::IsPowerNet(int32_t netId) {
    SchNetMgr* mgr = Manager();
    SchNet* net = mgr != nullptr && netId > 0 ? mgr->GetSchNet(netId) : nullptr;
    return net != nullptr && net->IsPowerNet();
}

// Only flags the net for a split check; nothing is split during this call. Unknown ids are
// ignored.
void SchNetMgrHooks::CheckNetSplit(int32_t netId, bool) {
    SchNetMgr* mgr = Manager();
    SchNet* net = mgr != nullptr && netId > 0 ? mgr->GetSchNet(netId) : nullptr;
    if (net != nullptr) {
        net->SetFlag(SchNet::kSplitCheckPending, true);
    }
}

// On failure name keeps its former value, so the result has to be tested before it is used.
bool SchNetMgrHooks::GetBusNetName(int32_t busNetId, std::string& name) {
    SchNetMgr* mgr = Manager();
    BusNet* bus = mgr != nullptr && busNetId > 0 ? mgr->GetBusNetById(busNetId) : nullptr;
    if (bus == nullptr) {
        return false;
    }
    name = bus->GetNameString();
    return true;
}

int32_t SchNetMgrHooks::FindBusNetByName(const char* name) {
    SchNetMgr* mgr = Manager();
    BusNet* bus = mgr != nullptr ? mgr->FindBusNetByName(name) : nullptr;
    return bus != nullptr ? bus->GetIndex() : 0;
}

int32_t SchNetMgrHooks::NextBusNetNumber() {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr ? mgr->FindFreeBusNetId() : 0;
}

// Follows the rules of AddNet, with the same range of 1 to 32767 and the same ownership, but
// reports only success and not the new object.
bool SchNetMgrHooks::AddBusNet(int32_t busNetId, const char* name) {
    SchNetMgr* mgr = Manager();
    if (mgr == nullptr || busNetId < 1 || busNetId > 0x7FFF || name == nullptr) {
        return false;
    }
    auto* bus = new (std::nothrow) BusNet(static_cast<int16_t>(busNetId));
    if (bus == nullptr || !bus->SetName(name) || !mgr->AddBusNet(bus)) {
        delete bus;
        return false;
    }
    return true;
}

// Gives 1 while an undo group is open in the manager and 0 otherwise, also when there is no
// manager.
int32_t SchNetMgrHooks::ChangeFlag() {
    SchNetMgr* mgr = Manager();
    return mgr != nullptr && mgr->IsUndoGroupOpen() ? 1 : 0;
}

bool SchNetMgrHooks::AssignPowerPinNet(CmpInst* component, CmpPin* pin, const char* netName,
                                       bool) {
    SchNetMgr* mgr = Manager();
    // The caller's last argument is not used; the manager gets false in that place whatever was
    // passed.
    return mgr != nullptr && mgr->ConnectHiddenPowerPin(component, pin, netName, false);
}

