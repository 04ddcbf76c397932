// The board's net-class seam: nets through the current board's net manager, per-layer rules by
// owner.
#include "Pcb/document/BoardNetClassHooks.h"

#include "Pcb/document/PcbDesign.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"

Net* BoardNetClassHooks::FindNet(int32_t netIndex) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->netMgr == nullptr || netIndex <= 0) {
        return nullptr;
    }
    return design->netMgr->GetNet(netIndex);
}

bool BoardNetClassHooks::HasNet(int32_t netIndex) {
    return FindNet(netIndex) != nullptr;
}

std::string BoardNetClassHooks::GetNetName(int32_t netIndex) {
    const Net* net = FindNet(netIndex);
    return net != nullptr ? net->GetNameString() : std::string();
}

int32_t BoardNetClassHooks::GetNetClassIndex(int32_t netIndex) {
    const Net* net = FindNet(netIndex);
    return net != nullptr ? net->GetClassIndex() : 0;
}

void BoardNetClassHooks::SetNetClassIndex(int32_t netIndex, int32_t classIndex) {
    if (Net* net = FindNet(netIndex)) {
        net->SetClassIndex(classIndex);
    }
}

bool BoardNetClassHooks::ReadLayerRules(FileObj* stream, const void* owner) {
    auto rules = std::make_unique<LayerRulesMgr>();
    if (owner == nullptr || !rules->Read(stream)) {
        return false;
    }
    layerRules_[owner] = std::move(rules);
    return true;
}

bool BoardNetClassHooks::WriteLayerRules(FileObj* stream, const void* owner) {
    const LayerRulesMgr* rules = GetLayerRules(owner);
    return rules == nullptr || rules->IsEmpty() || rules->Write(stream);
}

bool BoardNetClassHooks::HasLayerRules(const void* owner) {
    const LayerRulesMgr* rules = GetLayerRules(owner);
    return rules != nullptr && !rules->IsEmpty();
}

void BoardNetClassHooks::DropLayerRules(const void* owner) {
    layerRules_.erase(owner);
}

LayerRulesMgr* BoardNetClassHooks::GetLayerRules(const void* owner) {
    const auto it = layerRules_.find(owner);
    return it != layerRules_.end() ? it->second.get() : nullptr;
}

LayerRulesMgr* BoardNetClassHooks::MakeLayerRules(const void* owner) {
    if (owner == nullptr) {
        return nullptr;
    }
    std::unique_ptr<LayerRulesMgr>& rules = layerRules_[owner];
    if (rules == nullptr) {
        rules = std::make_unique<LayerRulesMgr>();
    }
    return rules.get();
}

void InstallBoardNetClassHooks() {
    static BoardNetClassHooks hooks;
    NetClassHooks* installed = SetNetClassHooks(nullptr);
    SetNetClassHooks(installed != nullptr ? installed : &hooks);
}
