// The class pairs page of the design rules sheet: every class-to-class entry as "A To B" with
// its rules. It has no item editor.
#pragma once

#include <vector>

#include "cmn/rulesdialogs/RulesPg.h"

struct ClassToClassEntry;

class ClassToClassRulesPage : public RulesPage {
public:
    static constexpr uint32_t kTemplateId = 350;
    static constexpr uint32_t kHeader = 25128;

    explicit ClassToClassRulesPage(MorvelPropertySheet* sheet) : RulesPage(sheet) {}

    bool OnInitPage() override;
    // "%s To %s" with the names of the entry's two classes.
    static std::string EntryText(const ClassToClassEntry& entry);

protected:
    bool HasItems() override;
    LayerRulesMgr* GetItemLayerRules(int32_t index) override;
    AttrMgr* GetItemRules(int32_t index) override;
    void FillItemList() override;
    bool RunItemEditor() override { return false; }
    uint32_t GetHeaderStringId() const override { return kHeader; }
    void OnItemInserted(int32_t index) override;

private:
    ClassToClassEntry* EntryAt(int32_t index) const;

    std::vector<ClassToClassEntry*> entries_;
    // The entry being inserted, stored at the index it receives.
    ClassToClassEntry* inserting_ = nullptr;
};
