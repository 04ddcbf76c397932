// The design rules sheet.
#include "cmn/rulesdialogs/Desrulps.h"

#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rulesdialogs/ClassPg.h"
#include "cmn/rulesdialogs/ClsClsPg.h"
#include "cmn/rulesdialogs/DefaultRulesPage.h"
#include "cmn/rulesdialogs/NetPg.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

// Builds the tabbed rules sheet and reports what changed in the design-level rules while it was
// open. The constructor clones the rules, the pages work on the live list, and EndModal compares
// the two before the base class ends the dialog. Differences go to the change recorder as
// additions, deletions and modifications, in that order.
DesignRulesSheet::DesignRulesSheet(uint32_t templateId, plat::Window* parent)
    : MorvelPropertySheet(templateId, parent) {
    if (AttrMgr* rules = DesignRules()) {
        snapshot_.reset(rules->Clone());
        ZASSERT(snapshot_ != nullptr);
    }
}

DesignRulesSheet::~DesignRulesSheet() = default;

AttrMgr* DesignRulesSheet::DesignRules() {
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return CurrentDesign->GetAttrMgr();
}

bool DesignRulesSheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    AddPage(DefaultRulesPage::kTemplateId, std::make_unique<DefaultRulesPage>(this, DesignRules()));
    AddPage(NetClassRulesPage::kTemplateId, std::make_unique<NetClassRulesPage>(this));
    AddPage(NetRulesPage::kTemplateId, std::make_unique<NetRulesPage>(this));
    AddPage(ClassToClassRulesPage::kTemplateId, std::make_unique<ClassToClassRulesPage>(this));
    return MorvelPropertySheet::OnInitControls();
}

void DesignRulesSheet::RecordChanges() {
    AttrMgr* rules = DesignRules();
    if (rules == nullptr || snapshot_ == nullptr) {
        return;
    }
    std::vector<Attr*> added;
    std::vector<Attr*> deleted;
    std::vector<Attr*> modified;
    // The snapshot is the old side and the live list the new one; swapping them would turn
    // additions into deletions.
    AttrMgr::Diff(
        snapshot_.get(), rules, [&](Attr* a) { added.push_back(a); },
        [&](Attr* a) { deleted.push_back(a); }, [&](Attr* a) { modified.push_back(a); });
    if (added.empty() && deleted.empty() && modified.empty()) {
        return;
    }
    EcoMgr* eco = CurrentDesign->ecoMgr;
    NetMgr* nets = CurrentDesign->netMgr;
    if (eco == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Taken once, so every record of this pass gets the same answer on whether an undo group is
    // open.
    const bool undo = nets->GetUndoMgr().IsGroupOpen();
    for (const Attr* attr : added) {
        // The first record that fails ends the whole pass: later additions, and all deletions and
        // modifications, are then not recorded.
        if (!eco->RecordDesignAttrAdd(attr, undo)) {
            return;
        }
    }
    for (const Attr* attr : deleted) {
        const std::string name = attr->GetName();
        ZASSERT(!name.empty());
        // A deletion is recorded by name alone, hence the check that the name isn't empty.
        if (!eco->RecordDesignAttrDelete(name.c_str(), undo)) {
            return;
        }
    }
    for (const Attr* attr : modified) {
        if (!eco->RecordDesignAttrModify(attr, undo)) {
            return;
        }
    }
}

void DesignRulesSheet::EndModal(int32_t result) {
    // The snapshot also tells whether the changes are still to be recorded. It is dropped after
    // the first pass, so a second call goes straight to the base class and records nothing twice.
    if (snapshot_ != nullptr) {
        RecordChanges();
        if (CurrentDesign != nullptr) {
            // Runs after the recording, and also when no difference was found.
            CurrentDesign->FlushObservers();
        }
        snapshot_.reset();
    }
    MorvelPropertySheet::EndModal(result);
}
