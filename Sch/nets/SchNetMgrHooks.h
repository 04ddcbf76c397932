// The schematic objects' seam to the netlist, answered by a schematic netlist manager: the one
// given, or else the current design's.
#pragma once

#include "Sch/objects/SchObjectHooks.h"

class SchNetMgr;

class SchNetMgrHooks : public SchNetlistHooks {
public:
    explicit SchNetMgrHooks(SchNetMgr* mgr = nullptr) : fixed_(mgr) {}

    CmpInst* FindComponentById(int32_t id) override;
    CmpInst* FindComponentByName(const char* name) override;
    int32_t ComponentCount() override;
    bool AddComponent(CmpInst* component, const char* value) override;
    bool RemoveComponent(CmpInst* component) override;
    CmpInst* FindComponentWithFreePart(const CmpInst& like, int32_t part,
                                       int32_t& freePart) override;
    std::string MakeUniqueComponentName(const char* name) override;
    Symbol* FindSymbolByRef(const char* ref) override;
    Symbol* FirstSymbol() override;
    Symbol* NextSymbol() override;
    bool CollectSymbolsOfComponent(int32_t componentId, std::vector<Symbol*>& out) override;
    // As an edit files them: the net derived from what the object touches, and taken out
    // disconnected (the caller has it back). Quiet: filed under the net id it carries, and
    // taken out with an undo step (the object is then the manager's).
    bool AddObject(DrawObj* obj, bool quiet) override;
    bool RemoveObject(DrawObj* obj, bool quiet) override;
    Net* FindNet(int32_t netId) override;
    bool GetNetName(int32_t netId, std::string& name) override;
    int32_t FindNetByName(const char* name) override;
    void ListNets(std::vector<Net*>& out) override;
    int32_t FindFreeNetIndex() override;
    Net* AddNet(int32_t netId, const char* name) override;
    bool IsPowerNet(int32_t netId) override;
    void CheckNetSplit(int32_t netId, bool message) override;
    bool GetBusNetName(int32_t busNetId, std::string& name) override;
    int32_t FindBusNetByName(const char* name) override;
    int32_t NextBusNetNumber() override;
    bool AddBusNet(int32_t busNetId, const char* name) override;
    int32_t ChangeFlag() override;
    bool AssignPowerPinNet(CmpInst* component, CmpPin* pin, const char* netName,
                           bool merge) override;

private:
    SchNetMgr* Manager() const;

    SchNetMgr* fixed_;
};
