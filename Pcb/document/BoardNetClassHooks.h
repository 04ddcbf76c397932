// What net classes ask of a board: its nets (those of the current board's net manager) and the
// per-layer rules of each class and class-to-class entry, kept here by their owner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/nets/LayerRulesMgr.h"

class Net;

class BoardNetClassHooks : public NetClassHooks {
public:
    bool HasNet(int32_t netIndex) override;
    std::string GetNetName(int32_t netIndex) override;
    int32_t GetNetClassIndex(int32_t netIndex) override;
    void SetNetClassIndex(int32_t netIndex, int32_t classIndex) override;
    bool ReadLayerRules(FileObj* stream, const void* owner) override;
    bool WriteLayerRules(FileObj* stream, const void* owner) override;
    bool HasLayerRules(const void* owner) override;
    void DropLayerRules(const void* owner) override;
    // Null when the owner has none.
    LayerRulesMgr* GetLayerRules(const void* owner) override;
    LayerRulesMgr* MakeLayerRules(const void* owner) override;

private:
    static Net* FindNet(int32_t netIndex);

    std::map<const void*, std::unique_ptr<LayerRulesMgr>> layerRules_;
};

// Installs the board's net-class seam unless another one is installed; the board document
// calls it, so that any board has it.
void InstallBoardNetClassHooks();
