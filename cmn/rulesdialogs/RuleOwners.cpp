// The current design's nets and net classes.
#include "cmn/rulesdialogs/RuleOwners.h"

#include "cmn/database/Design.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"

// Reaches the nets, net classes and managers through CurrentDesign; without a design the managers
// are null and the lists empty. The lists are built anew on each call and hold plain pointers that
// stay with their owners.
NetMgr* CurrentNetMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
}

NetClassMgr* CurrentNetClassMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->netClassMgr : nullptr;
}

std::vector<Net*> CurrentNets() {
    std::vector<Net*> nets;
    if (NetMgr* mgr = CurrentNetMgr()) {
        for (int32_t index = 0; index < mgr->GetCount(); ++index) {
            if (Net* net = mgr->GetNet(index)) {
                nets.push_back(net);
            }
        }
    }
    return nets;
}

std::vector<NetClass*> CurrentNetClasses() {
    std::vector<NetClass*> classes;
    if (NetClassMgr* mgr = CurrentNetClassMgr()) {
        // Counting starts at 1, so the class at index 0 is not listed. A list position is
        // therefore not a manager index: class 1 lands at position 0.
        for (int32_t index = 1; index < mgr->GetCount(); ++index) {
            if (NetClass* netClass = mgr->GetClass(index)) {
                classes.push_back(netClass);
            }
        }
    }
    return classes;
}

LayerRulesMgr* ClassLayerRules(const void* owner) {
    return owner != nullptr ? GetNetClassHooks().GetLayerRules(owner) : nullptr;
}
