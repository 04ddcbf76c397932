// The net classes page.
#include "cmn/rulesdialogs/ClassPg.h"

#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/rulesdialogs/NtClsDlg.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "gen/Assert.h"

// Shows each current net class as a row and gives the base page the attributes and layer rules of
// the class behind a row. A row is tied to its class by name alone: ClassAt reads the row's text
// and asks the class manager for it.
bool NetClassRulesPage::OnInitPage() {
    RulesPage::OnInitPage();
    EnableItem(kItemEditor, true);
    return true;
}

bool NetClassRulesPage::HasItems() {
    return !CurrentNetClasses().empty();
}

// Null, after an assertion, when there is no manager, the row has no name or the name is unknown;
// GetItemRules passes that null on.
NetClass* NetClassRulesPage::ClassAt(int32_t index) const {
    NetClassMgr* mgr = CurrentNetClassMgr();
    const std::string name = ItemName(index);
    NetClass* netClass = mgr != nullptr && !name.empty() ? mgr->FindClass(name) : nullptr;
    ZASSERT(netClass != nullptr);
    return netClass;
}

LayerRulesMgr* NetClassRulesPage::GetItemLayerRules(int32_t index) {
    return ClassLayerRules(ClassAt(index));
}

AttrMgr* NetClassRulesPage::GetItemRules(int32_t index) {
    NetClass* netClass = ClassAt(index);
    return netClass != nullptr ? &netClass->GetAttrs() : nullptr;
}

void NetClassRulesPage::FillItemList() {
    ClearItems();
    // Redraw is off while rows go in, so every way out after this must turn it on again.
    SetItemRedraw(kItemList, false);
    for (NetClass* netClass : CurrentNetClasses()) {
        InsertItem(netClass->GetNameString(), &netClass->GetAttrs(), ClassLayerRules(netClass));
    }
    SetItemRedraw(kItemList, true);
}

bool NetClassRulesPage::RunItemEditor() {
    NetClassDlg dialog(nullptr, 1, 0);
    dialog.RunModal();
    return true;
}
