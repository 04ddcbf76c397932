// The design information sheet.
#include "cmn/optiondialogs/DesignInfoSheet.h"

#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrPageOptions.h"
#include "cmn/attributes/AttrsPg.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/optiondialogs/DesInfoFieldsPage.h"
#include "cmn/optiondialogs/DesInfoGeneralPage.h"
#include "gen/Assert.h"

// Builds the sheet's tabs and carries attribute edits over to the change manager. OnInitControls
// copies the design's attributes into snapshot_ before it adds the page that works on the live
// ones, and the destructor compares the two sets through ApplyAttributeChanges. The snapshotTaken_
// flag links both ends: without a copy nothing is compared or recorded.
DesignInfoSheet::DesignInfoSheet(Design* design, int32_t firstPage, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), design_(design), firstPage_(firstPage) {}

DesignInfoSheet::~DesignInfoSheet() {
    ApplyAttributeChanges();
    if (design_ != nullptr && design_->netMgr != nullptr) {
        design_->netMgr->GetUndoMgr().Clear();
    }
}

bool DesignInfoSheet::OnInitControls() {
    if (design_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    AddPage(DesInfoGeneralPage::kTemplateId, std::make_unique<DesInfoGeneralPage>(this));
    AddPage(DesInfoFieldsPage::kTemplateId, std::make_unique<DesInfoFieldsPage>(this, fieldsMode_));
    // A design without an attribute manager gets neither copy nor attribute page. When CopyTo
    // returns false the design is marked modified at once, and the copy still counts as taken.
    if (AttrMgr* attrs = design_->HasAttrMgr() ? design_->GetAttrMgr() : nullptr) {
        snapshot_.Clear(true);
        if (!attrs->CopyTo(snapshot_)) {
            design_->SetModified();
        }
        snapshotTaken_ = true;
        AddPage(AttrPropertyPage::kTemplateId,
                std::make_unique<AttrPropertyPage>(this, attrs, AttrPageOptions{}));
    }
    if (!MorvelPropertySheet::OnInitControls()) {
        return false;
    }
    // Tabs count from zero in the order added above: kFieldsPage (1) selects tab 1, while
    // kStatisticsPage (2) selects tab 3, past the attribute page at 2.
    if (firstPage_ == kFieldsPage || firstPage_ == kStatisticsPage) {
        if (SelectTab(firstPage_ == kFieldsPage ? 1 : 3)) {
            ShowCurrentPage();
        }
    }
    return true;
}

void DesignInfoSheet::ApplyAttributeChanges() {
    AttrMgr* attrs =
        design_ != nullptr && design_->HasAttrMgr() ? design_->GetAttrMgr() : nullptr;
    if (!snapshotTaken_ || attrs == nullptr) {
        return;
    }
    // Cleared before comparing, so a call made ahead of the destructor's does not record the same
    // changes twice.
    snapshotTaken_ = false;
    std::vector<Attr*> added;
    std::vector<Attr*> deleted;
    std::vector<Attr*> modified;
    AttrMgr::Diff(
        &snapshot_, attrs, [&](Attr* attr) { added.push_back(attr); },
        [&](Attr* attr) { deleted.push_back(attr); },
        [&](Attr* attr) { modified.push_back(attr); });
    if (added.empty() && deleted.empty() && modified.empty()) {
        return;
    }
    // The design is marked modified even when it has no change manager to take the records.
    design_->SetModified();
    EcoMgr* eco = design_->ecoMgr;
    if (eco == nullptr) {
        return;
    }
    // The first record the manager refuses ends the recording.
    for (Attr* attr : added) {
        if (!eco->RecordDesignAttrAdd(attr, false)) {
            return;
        }
    }
    for (Attr* attr : deleted) {
        if (!eco->RecordDesignAttrDelete(attr->GetName().c_str(), false)) {
            return;
        }
    }
    for (Attr* attr : modified) {
        if (!eco->RecordDesignAttrModify(attr, false)) {
            return;
        }
    }
}
