// The board document's variants manager: it answers from the board's net manager which
// components exist and what attributes they carry.
#pragma once

#include <memory>
#include <vector>

#include "cmn/variants/VariantsMgr.h"

class PcbVariantsMgr : public VariantsMgr {
public:
    explicit PcbVariantsMgr(Design* design = nullptr) : VariantsMgr(design) {}

    void GetAllComponents(VariantComponentList& list) const override;
    void GetAllComponentNames(std::vector<AString>& list) const override;
    void GetComponentNamesOf(const std::vector<DrawObj*>& objects,
                             std::vector<AString>& list) const override;
    // The board's custom reports dialog comes with the custom reports; until then nothing
    // is shown.
    void ShowCustomReports() override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString& refDes) const override;

    // A variant component of the placed component: its reference designator and clones of
    // its attributes but the reference designator and component type attributes.
    static std::unique_ptr<VariantComponent> MakeVariantComponent(DrawObj* component);

private:
    // The placed components; empty (an internal failure) without a design or net manager.
    std::vector<DrawObj*> BoardComponents() const;
};
