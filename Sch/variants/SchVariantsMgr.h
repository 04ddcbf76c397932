// The schematic document's variants manager: it answers from the schematic's net manager which
// components exist and what attributes they carry. Only Normal components take part in
// variants; power, sheet connector, module and link components never do.
#pragma once

#include <memory>
#include <vector>

#include "cmn/variants/VariantsMgr.h"

class CmpInst;
class SchNetMgr;

class SchVariantsMgr : public VariantsMgr {
public:
    explicit SchVariantsMgr(Design* design = nullptr) : VariantsMgr(design) {}

    // Each Normal component once (names under the design's comparison), in the net manager's
    // order.
    void GetAllComponents(VariantComponentList& list) const override;
    void GetAllComponentNames(std::vector<AString>& list) const override;
    // Appends, in ascending component id, the upper-case name of each Normal component that
    // one of the symbols among the objects belongs to; other objects are passed over.
    void GetComponentNamesOf(const std::vector<DrawObj*>& objects,
                             std::vector<AString>& list) const override;
    // The schematic's custom reports dialog, run modally.
    void ShowCustomReports() override;
    // Null when no component bears the name (an internal failure) or it is not Normal.
    std::unique_ptr<VariantComponent> MakeComponent(const AString& refDes) const override;

    // Named after the component, with copies of its attributes in their order but the two
    // special ones (14526, 14527); null for a component that is not Normal.
    static std::unique_ptr<VariantComponent> MakeVariantComponent(const CmpInst* component);

private:
    // Null (an internal failure) when the design has none.
    SchNetMgr* Nets() const;
    // The Normal components in the order of the net manager's component table.
    std::vector<CmpInst*> NormalComponents() const;
};
