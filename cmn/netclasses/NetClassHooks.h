// What net classes ask of the nets and of the per-layer rule lists, which stand above them.
// Until the nets exist, no net exists: a class that lists a net, or carries per-layer rules,
// does not read.
#pragma once

#include <cstdint>
#include <string>

class FileObj;
class LayerRulesMgr;

class NetClassHooks {
public:
    virtual ~NetClassHooks() = default;
    virtual bool HasNet(int32_t netIndex) { return false; }
    virtual std::string GetNetName(int32_t netIndex) { return {}; }
    // 0 when the net is in no class.
    virtual int32_t GetNetClassIndex(int32_t netIndex) { return 0; }
    virtual void SetNetClassIndex(int32_t netIndex, int32_t classIndex) {}
    // The per-layer rules record (145) is the current record; owner is the class, or the
    // attribute list of the class-to-class entry, the rules belong to.
    virtual bool ReadLayerRules(FileObj* stream, const void* owner) { return false; }
    virtual bool WriteLayerRules(FileObj* stream, const void* owner) { return true; }
    virtual bool HasLayerRules(const void* owner) { return false; }
    // The per-layer rules kept for the owner; null when none are kept.
    virtual LayerRulesMgr* GetLayerRules(const void* owner) { return nullptr; }
    // The owner's per-layer rules, made empty when it has none yet; null where no rules can
    // be kept.
    virtual LayerRulesMgr* MakeLayerRules(const void* owner) { return nullptr; }
    // The owner is going: its per-layer rules go too.
    virtual void DropLayerRules(const void* owner) {}
};

// Install (not owned); null goes back to the stand-in. Answers the previous hooks.
NetClassHooks* SetNetClassHooks(NetClassHooks* hooks);
NetClassHooks& GetNetClassHooks();
