// The class pairs page.
#include "cmn/rulesdialogs/ClsClsPg.h"

#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "gen/Assert.h"

// Lists the class-to-class entries and finds the rules of a row by its index. entries_ runs
// parallel to the rows: FillItemList puts an entry in inserting_, and OnItemInserted stores it at
// the index its row received. GetItemLayerRules and GetItemRules then go through EntryAt, so the
// vector and the list must change together.
bool ClassToClassRulesPage::OnInitPage() {
    RulesPage::OnInitPage();
    EnableItem(kItemEditor, false);
    ShowItem(kItemEditor, false);
    EnableItem(kItemEditor, !CurrentNetClasses().empty());
    return true;
}

// A class that can't be found leaves its side empty, so a missing second class after "A" gives "A
// To ".
std::string ClassToClassRulesPage::EntryText(const ClassToClassEntry& entry) {
    NetClassMgr* mgr = CurrentNetClassMgr();
    NetClass* first = mgr != nullptr ? mgr->GetClass(entry.lowerClass) : nullptr;
    NetClass* second = mgr != nullptr ? mgr->GetClass(entry.higherClass) : nullptr;
    return (first != nullptr ? first->GetNameString() : std::string()) + " To " +
           (second != nullptr ? second->GetNameString() : std::string());
}

bool ClassToClassRulesPage::HasItems() {
    NetClassMgr* mgr = CurrentNetClassMgr();
    return mgr != nullptr && !mgr->GetClassToClassEntries().empty();
}

// An index outside entries_ asserts and gives null, which both callers check for.
ClassToClassEntry* ClassToClassRulesPage::EntryAt(int32_t index) const {
    ClassToClassEntry* entry = index >= 0 && index < static_cast<int32_t>(entries_.size())
                                   ? entries_[static_cast<size_t>(index)]
                                   : nullptr;
    ZASSERT(entry != nullptr);
    return entry;
}

LayerRulesMgr* ClassToClassRulesPage::GetItemLayerRules(int32_t index) {
    ClassToClassEntry* entry = EntryAt(index);
    return entry != nullptr ? ClassLayerRules(entry->attrs.get()) : nullptr;
}

AttrMgr* ClassToClassRulesPage::GetItemRules(int32_t index) {
    ClassToClassEntry* entry = EntryAt(index);
    return entry != nullptr ? entry->attrs.get() : nullptr;
}

void ClassToClassRulesPage::OnItemInserted(int32_t index) {
    // Inserting rather than appending keeps later entries level with their rows: a row that
    // arrives at 0 moves the old entry 0 to 1.
    entries_.insert(entries_.begin() + index, inserting_);
}

void ClassToClassRulesPage::FillItemList() {
    ClearItems();
    // Emptied along with the rows, even when no manager exists, so that no old entry answers for a
    // new row.
    entries_.clear();
    NetClassMgr* mgr = CurrentNetClassMgr();
    if (mgr == nullptr) {
        return;
    }
    SetItemRedraw(kItemList, false);
    for (const ClassToClassEntry& listed : mgr->GetClassToClassEntries()) {
        // The listed entries are const; this lookup gives the pointer through which the rules can
        // be edited. It must be set before InsertItem, since OnItemInserted reads it.
        inserting_ = mgr->GetClassToClassEntry(listed.lowerClass, listed.higherClass);
        if (inserting_ != nullptr) {
            InsertItem(EntryText(*inserting_), inserting_->attrs.get(),
                       ClassLayerRules(inserting_->attrs.get()));
        }
    }
    inserting_ = nullptr;
    SetItemRedraw(kItemList, true);
}
