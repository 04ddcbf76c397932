// The net classes page of the design rules sheet: every class with its rules, and the net
// class dialog behind its button.
#pragma once

#include "cmn/rulesdialogs/RulesPg.h"

class NetClass;

class NetClassRulesPage : public RulesPage {
public:
    static constexpr uint32_t kTemplateId = 209;
    static constexpr uint32_t kHeader = 25127;

    explicit NetClassRulesPage(MorvelPropertySheet* sheet) : RulesPage(sheet) {}

    bool OnInitPage() override;

protected:
    bool HasItems() override;
    LayerRulesMgr* GetItemLayerRules(int32_t index) override;
    AttrMgr* GetItemRules(int32_t index) override;
    void FillItemList() override;
    // The shared net class dialog.
    bool RunItemEditor() override;
    uint32_t GetHeaderStringId() const override { return kHeader; }

    NetClass* ClassAt(int32_t index) const;
};
