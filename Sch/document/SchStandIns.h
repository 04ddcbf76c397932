// What the schematic document holds until the schematic selection tool and the schematic
// variants manager exist: the shared selection tool without net operations, and a variants
// manager over a design without components.
#pragma once

#include <memory>
#include <vector>

#include "cmn/select/SelTool.h"
#include "cmn/variants/VariantsMgr.h"

class SchStandInSelectTool : public SelectTool {
public:
    bool ShowNetInfo() override { return false; }
    bool ModifyNet() override { return false; }
    bool SelectNetObjects() override { return false; }
    void SetNetColor() override {}
    void ClearNetColor() override {}
};

class SchStandInVariantsMgr : public VariantsMgr {
public:
    explicit SchStandInVariantsMgr(Design* design) : VariantsMgr(design) {}
    void GetAllComponents(VariantComponentList& list) const override { list.clear(); }
    void GetAllComponentNames(std::vector<AString>& list) const override { list.clear(); }
    void GetComponentNamesOf(const std::vector<DrawObj*>&, std::vector<AString>&) const override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString&) const override {
        return nullptr;
    }
};
