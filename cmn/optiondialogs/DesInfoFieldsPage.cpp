// The fields page of the design information sheet.
#include "cmn/optiondialogs/DesInfoFieldsPage.h"

#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldSetDlg.h"
#include "cmn/database/Design.h"
#include "cmn/optiondialogs/DesignInfoSheet.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

DesInfoFieldsPage::DesInfoFieldsPage(DesignInfoSheet* sheet, int32_t mode)
    : MorvelPropertyPage(sheet), owner_(sheet), mode_(mode) {
    ZASSERT(sheet != nullptr);
}

FieldMgr* DesInfoFieldsPage::Fields() const {
    Design* design = owner_ != nullptr ? owner_->GetDesign() : nullptr;
    return design != nullptr ? design->fieldMgr : nullptr;
}

bool DesInfoFieldsPage::OnInitPage() {
    auto* grid = ItemAs<plat::ListView>(kGrid);
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t width = grid->ClientRect().Width();
    if (grid->ColumnCount() == 0) {
        const std::string& titles = grid->Text();
        const size_t bar = titles.find('|');
        grid->InsertColumn(0, {titles.substr(0, bar), plat::ListView::Align::Left, width / 2});
        grid->InsertColumn(1, {bar != std::string::npos ? titles.substr(bar + 1) : std::string(),
                               plat::ListView::Align::Left, width - width / 2});
    }
    // The value column takes what the name column leaves.
    const plat::ListView::Column* name = grid->GetColumn(0);
    const plat::ListView::Column* value = grid->GetColumn(1);
    if (name != nullptr && value != nullptr && name->width + value->width != width) {
        grid->SetColumnWidth(1, width - name->width);
    }
    for (uint32_t id : {kAdd, kDelete, kEdit}) {
        EnableItem(id, true);
    }
    for (uint32_t id : {kSetLabel, kSetCombo, kFieldSets}) {
        ShowItem(id, true);
    }
    FillFieldSets();
    SetItemRedraw(kGrid, false);
    grid->DeleteAllItems();
    FillGrid();
    ListViewSelectRange(kGrid, false, 0, grid->Count() - 1);
    if (grid->Count() > 0) {
        grid->SetFocused(0, true);
    }
    SetItemRedraw(kGrid, true);
    for (uint32_t id : {kFieldSets, kAdd, kDelete, kEdit}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    return true;
}

void DesInfoFieldsPage::FillFieldSets() {
    ComboReset(kSetCombo);
    const FieldMgr* fields = Fields();
    if (fields == nullptr) {
        return;
    }
    for (const std::string& name : fields->GetFieldSets().Names()) {
        ComboAddString(kSetCombo, name.c_str(), nullptr);
    }
    ComboSetCurSel(kSetCombo, currentSet_);
}

void DesInfoFieldsPage::FillGrid() {
    const FieldMgr* fields = Fields();
    if (fields == nullptr || currentSet_ < 0 ||
        currentSet_ >= fields->GetFieldSets().Count()) {
        return;
    }
    const std::string several = LoadResString(kSeveralValues);
    for (const auto& [name, value] : fields->BuildFieldMap(currentSet_, mode_, true)) {
        const bool hidden = StrCompareNoCase(value.c_str(), several.c_str()) == 0;
        InsertSorted(name, hidden ? std::string() : value);
    }
}

int32_t DesInfoFieldsPage::InsertSorted(const std::string& name, const std::string& value) {
    auto* grid = ItemAs<plat::ListView>(kGrid);
    if (grid == nullptr) {
        return -1;
    }
    int32_t at = grid->Count();
    for (int32_t row = 0; row < grid->Count(); ++row) {
        const int32_t order = StrCompareNoCase(grid->ItemText(row, 0).c_str(), name.c_str());
        if (order == 0) {
            ZASSERT_FAILED();
            continue;
        }
        if (order > 0) {
            at = row;
            break;
        }
    }
    const int32_t row = grid->InsertItem(at, name);
    if (row >= 0) {
        grid->SetItemText(row, 1, value);
        grid->SetFocused(row, true);
    }
    return row;
}

bool DesInfoFieldsPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kSetCombo: {
            if (code != plat::kNotifyComboSelChange) {
                return false;
            }
            const FieldMgr* fields = Fields();
            const int32_t index =
                fields != nullptr ? fields->FindSet(ComboGetCurSelText(kSetCombo)) : -1;
            if (index >= 0) {
                currentSet_ = index;
            }
            OnInitPage();
            return true;
        }
        case kFieldSets: {
            FieldSetDlg dialog(ItemHost());
            dialog.RunModal();
            FillFieldSets();
            return true;
        }
        case kGrid:
        case 1:
        case 2:
            return true;
        default:
            return false;
    }
}
