// Net classes as the engineering-change apply operations reach them.
#include "cmn/netclasses/NetClassEcoAccess.h"

#include <memory>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"

// Carries out net-class changes that name classes and nets by text. Each method resolves the names
// through Find and NetIndex, then works on the class object or the design's net-class manager; a
// name that is not found gives false, null or an empty string. Nets are looked up in design_, but
// class indexes go through the hooks, and DesignNetClassHooks asks CurrentDesign, so with those
// installed both must be the same design.
NetClass* NetClassEcoAccess::Find(const std::string& name) {
    return design_.netClassMgr != nullptr ? design_.netClassMgr->FindClass(name) : nullptr;
}

int32_t NetClassEcoAccess::NetIndex(const std::string& net) {
    Net* found = design_.netMgr != nullptr ? design_.netMgr->FindNet(net.c_str()) : nullptr;
    // -1 stands for a missing net as well as a missing net manager; callers test for a negative
    // index.
    return found != nullptr ? found->GetIndex() : -1;
}

bool NetClassEcoAccess::HasClass(const std::string& name) {
    return Find(name) != nullptr;
}

bool NetClassEcoAccess::AddClass(const std::string& name) {
    NetClassMgr* mgr = design_.netClassMgr;
    if (mgr == nullptr) {
        return false;
    }
    // The new class is owned here until the manager has accepted it, so a refused name, such as
    // one over 30 characters, or a refused Add frees it. After Add succeeds, release leaves it to
    // the manager and prevents a second delete.
    auto added = std::make_unique<NetClass>(static_cast<int16_t>(mgr->FindFreeIndex()));
    if (!added->SetName(name.c_str()) || !mgr->Add(added.get())) {
        return false;
    }
    added.release();
    return true;
}

bool NetClassEcoAccess::ClassHasNets(const std::string& name) {
    NetClass* found = Find(name);
    // An unknown class also gives false, so this alone does not show that the class exists.
    return found != nullptr && !found->GetNets().empty();
}

bool NetClassEcoAccess::IsClassInRule(const std::string& name) {
    NetClass* found = Find(name);
    // A class can be found only through the manager, so a non-null result also proves netClassMgr
    // is set; the other methods here rely on the same.
    return found != nullptr && design_.netClassMgr->IsClassInClassToClassRule(found->GetIndex());
}

bool NetClassEcoAccess::RemoveClass(const std::string& name) {
    NetClass* found = Find(name);
    if (found == nullptr) {
        return false;
    }
    NetClass* removed = design_.netClassMgr->RemoveClassObject(found);
    // The object is deleted only when the manager hands back the very one asked for. Its
    // destructor then drops its per-layer rules.
    if (removed != found) {
        return false;
    }
    delete removed;
    return true;
}

bool NetClassEcoAccess::RenameClass(const std::string& oldName, const std::string& newName) {
    NetClass* found = Find(oldName);
    return found != nullptr && design_.netClassMgr->Rename(found, newName.c_str());
}

AttrMgr* NetClassEcoAccess::ClassAttributes(const std::string& name) {
    NetClass* found = Find(name);
    // Points into the class object itself, so it must not be used after RemoveClass.
    return found != nullptr ? &found->GetAttrs() : nullptr;
}

bool NetClassEcoAccess::HasNet(const std::string& net) {
    return NetIndex(net) >= 0;
}

std::string NetClassEcoAccess::ClassOfNet(const std::string& net) {
    const int32_t index = NetIndex(net);
    if (index < 0 || design_.netClassMgr == nullptr) {
        return std::string();
    }
    // The net stores just a class index, which the manager turns into the class; no class for it
    // means an empty name.
    NetClass* owner = design_.netClassMgr->GetClass(GetNetClassHooks().GetNetClassIndex(index));
    return owner != nullptr ? owner->GetNameString() : std::string();
}

bool NetClassEcoAccess::AddNetToClass(const std::string& name, const std::string& net) {
    NetClass* found = Find(name);
    const int32_t index = NetIndex(net);
    // AddNet expects a net that is in no class, so one that has a class must go through
    // RemoveNetFromClass first.
    return found != nullptr && index >= 0 && found->AddNet(index);
}

bool NetClassEcoAccess::RemoveNetFromClass(const std::string& name, const std::string& net) {
    NetClass* found = Find(name);
    const int32_t index = NetIndex(net);
    if (found == nullptr || index < 0 || !found->RemoveNet(index)) {
        return false;
    }
    // Comes after RemoveNet, which asserts that the net still carries the class's index. Without
    // it the net would go on naming a class that no longer lists it.
    GetNetClassHooks().SetNetClassIndex(index, 0);  // told it has no class
    return true;
}

bool NetClassEcoAccess::AddRule(const std::string& first, const std::string& second) {
    NetClass* a = Find(first);
    NetClass* b = Find(second);
    return a != nullptr && b != nullptr &&
           design_.netClassMgr->AddClassToClassRule(a, b, AttrMgr());
}

bool NetClassEcoAccess::RemoveRule(const std::string& first, const std::string& second) {
    NetClass* a = Find(first);
    NetClass* b = Find(second);
    return a != nullptr && b != nullptr && design_.netClassMgr->RemoveClassToClassRule(a, b);
}

AttrMgr* NetClassEcoAccess::RuleAttributes(const std::string& first, const std::string& second) {
    NetClass* a = Find(first);
    NetClass* b = Find(second);
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    // The entry is looked up by the two class indexes, not by name.
    return design_.netClassMgr->GetClassToClassAttrs(a->GetIndex(), b->GetIndex());
}
