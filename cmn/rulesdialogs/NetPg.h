// The nets page of the design rules sheet: every net of the design with its rules.
#pragma once

#include "cmn/rulesdialogs/RulesPg.h"

class Net;

class NetRulesPage : public RulesPage {
public:
    static constexpr uint32_t kTemplateId = 251;
    static constexpr uint32_t kHeader = 25129;

    explicit NetRulesPage(MorvelPropertySheet* sheet) : RulesPage(sheet) {}

protected:
    bool HasItems() override;
    LayerRulesMgr* GetItemLayerRules(int32_t index) override;
    AttrMgr* GetItemRules(int32_t index) override;
    void FillItemList() override;
    bool RunItemEditor() override { return false; }
    uint32_t GetHeaderStringId() const override { return kHeader; }

private:
    Net* NetAt(int32_t index) const;
};
