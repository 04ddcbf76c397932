// The default rules page of the design rules sheet: the design-level rules in an attribute
// page. Closing the page marks the design: the board's as changed, the schematic's as
// modified, whether or not anything was edited.
#pragma once

#include "cmn/attributes/AttrsPg.h"

class DefaultRulesPage : public AttrPropertyPage {
public:
    static constexpr uint32_t kTemplateId = AttrPropertyPage::kTemplateId;

    // The board's page over the given rule list.
    DefaultRulesPage(MorvelPropertySheet* sheet, AttrMgr* designRules)
        : AttrPropertyPage(sheet, designRules, AttrPageOptions{}) {}
    // The schematic's page over the current design's own attribute list; a missing design,
    // list or sheet is an internal error.
    explicit DefaultRulesPage(MorvelPropertySheet* sheet);
    ~DefaultRulesPage() override;

private:
    bool marksModified_ = false;
};
