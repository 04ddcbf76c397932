// The fields page of the design information sheet.
#include "cmn/optiondialogs/DesInfoFieldsPage.h"

#include <memory>

#include "cmn/attributes/Field.h"
#include "cmn/attributes/FieldDlg.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldReg.h"
#include "cmn/attributes/FieldSetDlg.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/optiondialogs/DesignInfoSheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

// Shows the fields of one field set as name and value rows in a grid, and carries out the add,
// edit and delete commands on them. OnInitPage rebuilds the combo and the grid from the field
// manager of the owner's design; a new choice in the combo stores currentSet_ and runs it again.
// The editing commands work on CurrentDesign instead. Edit and delete also carry the change
// through to the fields placed on the layers and to the title sheets, then mark the design
// modified.
DesInfoFieldsPage::DesInfoFieldsPage(DesignInfoSheet* sheet, int32_t mode)
    : MorvelPropertyPage(sheet), owner_(sheet), mode_(mode) {
    ZASSERT(sheet != nullptr);
}

// Gives null when there is no owner, no design or no manager, so callers test the result before
// use.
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
    // OnInitPage runs again on every set change, so the columns are made only once. Their titles
    // come from the grid's own text, split at the first bar; without a bar the whole text titles
    // the first column and the second stays blank. A width of 301 splits into 150 and 151.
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
    // On a later run the name column keeps its present width: at 200 of 300, the value column is
    // set to 100.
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
    // Drawing stays off while the rows are replaced. Nothing between here and the matching call
    // may return early, or the grid would stay frozen.
    SetItemRedraw(kGrid, false);
    grid->DeleteAllItems();
    FillGrid();
    ListViewSelectRange(kGrid, false, 0, grid->Count() - 1);
    // InsertSorted leaves the focus on the row it inserted last, so the focus is moved back to the
    // top; an empty grid has no row 0.
    if (grid->Count() > 0) {
        grid->SetFocused(0, true);
    }
    SetItemRedraw(kGrid, true);
    // This comes last and so overrides the enabling and showing above: these four end up disabled
    // and hidden, while kSetLabel and kSetCombo stay visible.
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
    // currentSet_ is an index into the field sets, so this relies on the combo keeping the names
    // in the order of Names().
    ComboSetCurSel(kSetCombo, currentSet_);
}

void DesInfoFieldsPage::FillGrid() {
    const FieldMgr* fields = Fields();
    // A set index out of range leaves the grid empty.
    if (fields == nullptr || currentSet_ < 0 ||
        currentSet_ >= fields->GetFieldSets().Count()) {
        return;
    }
    const std::string several = LoadResString(kSeveralValues);
    for (const auto& [name, value] : fields->BuildFieldMap(currentSet_, mode_, true)) {
        // A value equal to the kSeveralValues text, ignoring case, is shown as blank.
        const bool hidden = StrCompareNoCase(value.c_str(), several.c_str()) == 0;
        InsertSorted(name, hidden ? std::string() : value);
    }
}

// Finds the place by a linear walk that relies on the rows being in order already, ignoring case.
// Adding B to A, C stops at C and inserts at row 1; a name greater than all goes at the end. An
// equal name asserts but is still inserted, after its twin. Returns the new row, or -1 without a
// grid.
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
            // The set is looked up by the chosen text; a name that is not found keeps the former
            // set, and the page is refilled either way.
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
        case kAdd:
            OnAddField();
            return true;
        case kEdit:
            OnEditField();
            return true;
        case kDelete:
            OnDeleteField();
            return true;
        case kGrid:
        case 1:
        case 2:
            return true;
        default:
            return false;
    }
}

// --- the editing commands ---

namespace {

constexpr uint32_t kMsgNotUserField = 5132;
constexpr uint32_t kMsgDeleteField = 5114;

bool SameName(const std::string& a, const std::string& b) {
    return AString(a).Compare(AString(b));
}

// Draws or erases the object where the current view shows its layer.
void ShowOnCurrentLayer(DrawObj* obj, bool draw) {
    const Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr || CurrentPort == nullptr ||
        obj->GetLayer() != design->layerMgr->GetCurrentLayerNumber()) {
        return;
    }
    // EndDraw is owed only when BeginDraw returned true; the object is drawn or erased in both
    // cases.
    const bool drawing = CurrentPort->BeginDraw();
    draw ? obj->Draw(0, 0) : obj->Erase();
    if (drawing) {
        CurrentPort->EndDraw();
    }
}

}  // namespace

// Reads the focused row, not the selected ones. On failure row is -1 and both texts are left as
// they were.
bool DesInfoFieldsPage::CurrentRowField(int32_t& row, std::string& name,
                                         std::string& value) const {
    const auto* grid = ItemAs<plat::ListView>(kGrid);
    row = grid != nullptr ? grid->FocusedItem() : -1;
    if (row < 0) {
        ZASSERT_FAILED();
        return false;
    }
    name = grid->ItemText(row, 0);
    value = grid->ItemText(row, 1);
    return true;
}

// Collects the matches of all layers into a list first, because the callers take objects out of
// the design and must not do so during the walk of a tree. The pointers are not owned by the list.
std::vector<DrawObj*> DesInfoFieldsPage::PlacedFields(const std::string& name) {
    std::vector<DrawObj*> found;
    const Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return found;
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        layer->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
            if (obj->GetKind() == ObjKind::kField &&
                SameName(static_cast<Field*>(obj)->GetDisplayName(), name)) {
                found.push_back(obj);
            }
        });
    }
    return found;
}

void DesInfoFieldsPage::OnAddField() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    auto field = std::make_unique<Field>();
    FieldPropertiesDlg dialog(field.get(), FieldPropertiesDlg::kModeNew, currentSet_, ItemHost());
    if (dialog.RunModal() != plat::kIdOk) {
        return;
    }
    InsertSorted(field->GetDisplayName(), field->GetTextString());
    design->SetModified();
}

void DesInfoFieldsPage::OnEditField() {
    Design* design = CurrentDesign;
    int32_t row = -1;
    std::string name;
    std::string value;
    if (design == nullptr || !CurrentRowField(row, name, value)) {
        ZASSERT_FAILED();
        return;
    }
    // The dialog works on a temporary built from the row's texts, so cancelling leaves the grid,
    // the placed fields and the design untouched.
    Field field(name.c_str(), value.c_str());
    FieldPropertiesDlg dialog(&field, FieldPropertiesDlg::kModeShow, currentSet_, ItemHost());
    if (dialog.RunModal() != plat::kIdOk) {
        return;
    }
    if (auto* grid = ItemAs<plat::ListView>(kGrid)) {
        grid->SetItemText(row, 0, field.GetDisplayName());
        grid->SetItemText(row, 1, field.GetTextString());
    }
    RefreshPlacedFields(field);
    design->SetModified();
}

void DesInfoFieldsPage::OnDeleteField() {
    Design* design = CurrentDesign;
    FieldMgr* fields = Fields();
    int32_t row = -1;
    std::string name;
    std::string value;
    if (design == nullptr || fields == nullptr || !CurrentRowField(row, name, value)) {
        ZASSERT_FAILED();
        return;
    }
    // Only the user's own fields can go; the design's kinds are always there.
    const Field field(name.c_str(), value.c_str());
    if (field.GetFieldKind() != kUserFieldKind) {
        ErrorBox(kButtonsOk, kMsgNotUserField, ItemHost(), name);
        return;
    }
    if (WarningBox(kButtonsYesNo, kMsgDeleteField, ItemHost(), name) != kAnswerOkYes) {
        return;
    }
    fields->RemoveField(name);
    RemovePlacedFields(name);
    if (auto* grid = ItemAs<plat::ListView>(kGrid)) {
        grid->DeleteItem(row);
    }
    design->SetModified();
}

void DesInfoFieldsPage::RemovePlacedFields(const std::string& name) {
    Design* design = CurrentDesign;
    DesignHooks& hooks = GetDesignHooks();
    const std::vector<DrawObj*> placed = PlacedFields(name);
    hooks.ClearSelection(design->selectTool);
    for (DrawObj* obj : placed) {
        if (obj->IsSelected()) {
            hooks.Deselect(design->selectTool, obj);
        }
        // Erasing has to come before the removal, since the object may be deleted right after it.
        ShowOnCurrentLayer(obj, false);
        // Deleted only once the design has let go of it; after a failed removal the design may
        // still point to it.
        if (hooks.RemoveObjectFromDesign(design->netMgr, obj)) {
            delete obj;
        }
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        TitleSheet* sheet = layer != nullptr ? layer->GetTitleSheet() : nullptr;
        // The order of the tests matters: RemoveFields must run on the sheet of every layer, and
        // the layer number only decides whether the sheet is redrawn.
        if (sheet != nullptr && sheet->RemoveFields(name) &&
            layer->GetNumber() == design->layerMgr->GetCurrentLayerNumber()) {
            hooks.RefreshTitleSheet(layer);
        }
    }
    hooks.UpdateSelectionFrame(design->selectTool);
}

void DesInfoFieldsPage::RefreshPlacedFields(const Field& field) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    DesignHooks& hooks = GetDesignHooks();
    const std::vector<DrawObj*> placed = PlacedFields(field.GetDisplayName());
    hooks.ClearSelection(design->selectTool);
    for (DrawObj* obj : placed) {
        const bool selected = obj->IsSelected();
        // The text is refreshed while the object is out of the design; one that cannot be taken
        // out is left as it is.
        if (!hooks.RemoveObjectFromDesign(design->netMgr, obj)) {
            continue;
        }
        static_cast<Field*>(obj)->Refresh();
        if (!hooks.AddObjectToDesign(design->netMgr, obj)) {
            ZASSERT_FAILED();
            // The object is already out of the design and could not be put back, so nothing else
            // here would free it.
            delete obj;
            continue;
        }
        if (selected) {
            hooks.UpdateSelectionFrame(design->selectTool);
        }
        ShowOnCurrentLayer(obj, true);
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (TitleSheet* sheet = layer != nullptr ? layer->GetTitleSheet() : nullptr) {
            // Title sheets of all layers are refreshed, not just the one in view.
            sheet->RefreshFields(&field);
        }
    }
}
