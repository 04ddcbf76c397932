// The default rules page of the design rules sheet: the design-level rules in an attribute
// page. Leaving the sheet marks the design changed.
#pragma once

#include "cmn/attributes/AttrsPg.h"

class DefaultRulesPage : public AttrPropertyPage {
public:
    static constexpr uint32_t kTemplateId = AttrPropertyPage::kTemplateId;

    DefaultRulesPage(MorvelPropertySheet* sheet, AttrMgr* designRules)
        : AttrPropertyPage(sheet, designRules, AttrPageOptions{}) {}
    ~DefaultRulesPage() override;
};
