// What the schematic document holds until the schematic variants manager exists: a variants
// manager over a design without components.
#pragma once

#include <memory>
#include <vector>

#include "cmn/variants/VariantsMgr.h"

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
