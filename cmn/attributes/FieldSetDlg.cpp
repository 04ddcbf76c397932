// The field set dialog: the set list, adding, renaming and deleting sets, and renumbering the
// layers that showed a deleted set.
#include "cmn/attributes/FieldSetDlg.h"

#include <string>

#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelLayerIterator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Shows the set names as list rows in set order, so a row number serves as the set index
// throughout. OnControlCommand turns button, list and edit notices into calls on the current
// design's field manager. Adding or deleting a set refills the list and selects a row through
// SelectSet, while renaming replaces just the one row. Deleting a set also renumbers the layers,
// because they hold set indexes that would otherwise point at the wrong set.
constexpr uint32_t kConfirmDelete = 5140;
constexpr uint32_t kNameEmpty = 19087;
constexpr int32_t kSetNameLimit = 100;

}  // namespace

FieldSetDlg::FieldSetDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

FieldMgr* FieldSetDlg::Fields() const {
    Design* design = CurrentDesign;
    if (design == nullptr || design->fieldMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return design->fieldMgr;
}

void FieldSetDlg::MarkModified() {
    if (Design* design = CurrentDesign) {
        design->SetModified();
    }
}

bool FieldSetDlg::OnInitControls() {
    EditLimitText(kNameEdit, kSetNameLimit);
    FillList();
    SelectSet(0);
    return true;
}

void FieldSetDlg::FillList() {
    ListReset(kList);
    const FieldMgr* fields = Fields();
    if (fields == nullptr) {
        return;
    }
    // Redrawing is held back until the rows are in, and must be switched on again afterwards.
    SetItemRedraw(kList, false);
    for (const std::string& name : fields->GetFieldSets().Names()) {
        ListAddString(kList, name.c_str(), nullptr);
    }
    SetItemRedraw(kList, true);
}

void FieldSetDlg::SelectSet(int32_t index) {
    const FieldMgr* fields = Fields();
    if (fields == nullptr) {
        return;
    }
    ListSetCurSel(kList, index);
    SetItemText(kNameEdit, fields->GetFieldSets().GetSetName(index).c_str());
    EnableItem(kNameEdit, index != 0);
    EnableItem(kDelete, index != 0);
}

void FieldSetDlg::AddSet() {
    FieldMgr* fields = Fields();
    if (fields == nullptr) {
        return;
    }
    // The new set is the last one, and its index is also its row once the list is refilled.
    const int32_t index = fields->AddSet();
    FillList();
    SelectSet(index);
    MarkModified();
}

void FieldSetDlg::DeleteSelectedSet() {
    FieldMgr* fields = Fields();
    int32_t index = -1;
    if (fields == nullptr || !ListGetCaret(kList, &index)) {
        return;
    }
    if (index <= 0) {
        // The first set stays: its button is disabled while it is selected.
        ZASSERT_FAILED();
        return;
    }
    if (WarningBox(kButtonsYesNo, kConfirmDelete, this) != kAnswerOkYes) {
        return;
    }
    fields->RemoveSet(index);
    // Layers that showed the deleted set show the first one; later sets move down by one.
    if (const LayerMgr* layers = CurrentDesign->layerMgr) {
        MorvelLayerIterator walk(&layers->GetLayers());
        void* item = nullptr;
        for (bool more = walk.First(&item); more; more = walk.Next(&item)) {
            auto* layer = static_cast<Layer*>(item);
            if (layer == nullptr) {
                continue;
            }
            // With set 2 deleted, a layer at 2 goes to 0, one at 3 goes to 2 and one at 1 stays.
            // The equal case must come first and end the choice, so that each layer is changed
            // once.
            if (layer->GetValue() == index) {
                layer->SetValue(0);
            } else if (layer->GetValue() > index) {
                layer->SetValue(layer->GetValue() - 1);
            }
        }
    }
    FillList();
    SelectSet(0);
    MarkModified();
}

void FieldSetDlg::RenameSelectedSet() {
    FieldMgr* fields = Fields();
    int32_t index = -1;
    // SelectSet writes to the same edit, so a change notice counts as a rename only when the
    // control reports its text as modified. Row 0 is turned away here too, as the first set keeps
    // its name.
    if (fields == nullptr || !IsEditModified(kNameEdit) || !ListGetCaret(kList, &index) ||
        index <= 0) {
        return;
    }
    const std::string name = GetItemText(kNameEdit);
    fields->SetSetName(index, name);
    // The row is deleted, inserted again at the same index and reselected, which keeps rows and
    // sets aligned. Going through SelectSet instead would write the edit's text anew on each
    // change while the user types.
    ListDeleteString(kList, index, nullptr);
    ListInsertString(kList, index, name.c_str(), nullptr);
    ListSetCurSel(kList, index);
    MarkModified();
}

void FieldSetDlg::CheckNameOnLeave() {
    if (checkingName_ || !IsEditModified(kNameEdit) || !GetItemText(kNameEdit).empty()) {
        return;
    }
    // Set before the box opens, because a focus notice raised by the box arrives here while
    // ErrorBox is still running.
    checkingName_ = true;
    ErrorBox(kButtonsOk, kNameEmpty, this);
    FocusItem(kNameEdit);
    checkingName_ = false;
}

bool FieldSetDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        // Both buttons close alike: changes are already in the design, so Cancel has nothing to
        // take back.
        case plat::kIdOk:
        case plat::kIdCancel:
            EndModal(1);
            return true;
        case kAdd:
            AddSet();
            return true;
        case kDelete:
            DeleteSelectedSet();
            return true;
        case kList:
            if (code == plat::kNotifyListSelChange) {
                int32_t index = 0;
                if (ListGetCaret(kList, &index)) {
                    SelectSet(index);
                    // The first set's edit is disabled, so only a later set gets the focus, with
                    // its name selected ready for typing over.
                    if (index != 0) {
                        EditSetSel(kNameEdit, 0, -1, false);
                        FocusItem(kNameEdit);
                    }
                    MarkModified();
                }
            }
            return true;
        case kNameEdit:
            if (code == plat::kNotifyEditChange) {
                RenameSelectedSet();
            } else if (code == plat::kNotifyEditKillFocus) {
                CheckNameOnLeave();
            }
            return true;
        default:
            return false;
    }
}
