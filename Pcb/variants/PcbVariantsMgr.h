// The board document's variants manager: it answers from the board's net manager which
// components exist and what attributes they carry.
#pragma once

#include <memory>
#include <vector>

#include "cmn/variants/VariantsMgr.h"

class NetMgr;

class PcbVariantsMgr : public VariantsMgr {
public:
    explicit PcbVariantsMgr(Design* design = nullptr) : VariantsMgr(design) {}

    void GetAllComponents(VariantComponentList& list) const override;
    void GetAllComponentNames(std::vector<AString>& list) const override;
    void GetComponentNamesOf(const std::vector<DrawObj*>& objects,
                             std::vector<AString>& list) const override;
    // The board's custom reports dialog, with the report manager's definitions and settings.
    void ShowCustomReports() override;
    std::unique_ptr<VariantComponent> MakeComponent(const AString& refDes) const override;
    AString GetComponentAttrValue(const AString& refDes, const AString& attrName) const override;

    // A variant component of the placed component: its reference designator and clones of
    // its attributes but the reference designator and component type attributes.
    static std::unique_ptr<VariantComponent> MakeVariantComponent(const DrawObj* component);

private:
    // The design's net manager; null (an internal failure) when there is none.
    NetMgr* Nets() const;
    // The placed components in the order of the net manager's component table.
    std::vector<DrawObj*> BoardComponents() const;
};
