// What net classes ask of a design, board or schematic: its nets (those of the current design's
// net manager) and the per-layer rules of each class and class-to-class entry, kept here by their
// owner under the layer names the file gave, so that a save writes them back as they were read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/nets/LayerRulesMgr.h"

class Net;

class DesignNetClassHooks : public NetClassHooks {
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

// Installs the design net-class seam unless another one is installed; each document calls it,
// so that any board or schematic has it.
void InstallDesignNetClassHooks();
