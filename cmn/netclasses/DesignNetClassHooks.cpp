// The design net-class seam: nets through the current design's net manager, per-layer rules by
// owner.
#include "cmn/netclasses/DesignNetClassHooks.h"

#include "cmn/database/Design.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"

// Answers net questions from the current design, looked up afresh at each call, and keeps
// per-layer rules in a map keyed by the owner's address. Without a design, net manager or matching
// net, the getters give false, an empty name or 0, and setting a class index does nothing. Rules
// stay in the map until DropLayerRules is called for their owner.
Net* DesignNetClassHooks::FindNet(int32_t netIndex) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr || netIndex <= 0) {
        return nullptr;
    }
    return design->netMgr->GetNet(netIndex);
}

bool DesignNetClassHooks::HasNet(int32_t netIndex) {
    return FindNet(netIndex) != nullptr;
}

std::string DesignNetClassHooks::GetNetName(int32_t netIndex) {
    const Net* net = FindNet(netIndex);
    return net != nullptr ? net->GetNameString() : std::string();
}

int32_t DesignNetClassHooks::GetNetClassIndex(int32_t netIndex) {
    const Net* net = FindNet(netIndex);
    return net != nullptr ? net->GetClassIndex() : 0;
}

void DesignNetClassHooks::SetNetClassIndex(int32_t netIndex, int32_t classIndex) {
    if (Net* net = FindNet(netIndex)) {
        net->SetClassIndex(classIndex);
    }
}

bool DesignNetClassHooks::ReadLayerRules(FileObj* stream, const void* owner) {
    // Read into a fresh object and stored only on success, so a failed read leaves the owner's
    // earlier rules in place.
    auto rules = std::make_unique<LayerRulesMgr>();
    if (owner == nullptr || !rules->Read(stream)) {
        return false;
    }
    layerRules_[owner] = std::move(rules);
    return true;
}

bool DesignNetClassHooks::WriteLayerRules(FileObj* stream, const void* owner) {
    const LayerRulesMgr* rules = GetLayerRules(owner);
    // Having nothing to write counts as success.
    return rules == nullptr || rules->IsEmpty() || rules->Write(stream);
}

bool DesignNetClassHooks::HasLayerRules(const void* owner) {
    const LayerRulesMgr* rules = GetLayerRules(owner);
    return rules != nullptr && !rules->IsEmpty();
}

void DesignNetClassHooks::DropLayerRules(const void* owner) {
    // Needed before an owner's memory is reused; otherwise a new object at the same address would
    // find the old rules.
    layerRules_.erase(owner);
}

LayerRulesMgr* DesignNetClassHooks::GetLayerRules(const void* owner) {
    const auto it = layerRules_.find(owner);
    return it != layerRules_.end() ? it->second.get() : nullptr;
}

LayerRulesMgr* DesignNetClassHooks::MakeLayerRules(const void* owner) {
    if (owner == nullptr) {
        return nullptr;
    }
    std::unique_ptr<LayerRulesMgr>& rules = layerRules_[owner];
    if (rules == nullptr) {
        rules = std::make_unique<LayerRulesMgr>();
    }
    return rules.get();
}

void InstallDesignNetClassHooks() {
    static DesignNetClassHooks hooks;
    NetClassHooks* installed = SetNetClassHooks(nullptr);
    SetNetClassHooks(installed != nullptr ? installed : &hooks);
}
