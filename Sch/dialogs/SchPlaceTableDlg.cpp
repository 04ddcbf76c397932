// The schematic's table properties dialog: its own kinds and the power and net index tables'
// settings, shown without being applied.
#define ZASSERT_SOURCE "Sch/SchPlaceTableDlg"

#include "Sch/dialogs/SchPlaceTableDlg.h"

#include "Sch/objects/PowerTbl.h"
#include "Sch/tables/NetIndexTbl.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/text/CurText.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {

// What a merged prototype holds where its tables' texts differ.
constexpr uint32_t kMergedTableText = 25001;
// Third state of the sheet flag's button, beside 0 for clear and 1 for set.
constexpr int32_t kSheetFlagMixed = 2;

}  // namespace

SchPlaceTableDlg::SchPlaceTableDlg(DrawTable* table, int32_t mode, plat::Window* parent)
    : PlaceTableDlg(table, mode, parent) {}

SchPlaceTableDlg::~SchPlaceTableDlg() = default;

// The base fills the list first, so the schematic's kinds follow its own. Redrawing is off while
// they are added and must be turned on again afterwards.
void SchPlaceTableDlg::FillTypeList() {
    PlaceTableDlg::FillTypeList();
    SetItemRedraw(kTypeList, false);
    for (const int32_t kind :
         {DrawTable::kNetIndexTable, DrawTable::kPowerTable, DrawTable::kSpareGateTable}) {
        ListAddString(kTypeList, TypeName(kind).c_str(), nullptr);
    }
    SetItemRedraw(kTypeList, true);
}

void SchPlaceTableDlg::ShowPowerTable() {
    // A null table_ also gives null here, so it ends in the assertion rather than a dereference.
    const auto* power = dynamic_cast<const PowerTbl*>(table_);
    if (power == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    CheckRadioButton(power->hiddenOnly != 0 ? kFirstSet : kFirstClear, kFirstSet, kFirstClear);
    // The range runs from clear to set here, the reverse of the first pair, because kSecondClear
    // (1716) is the lower id.
    CheckRadioButton(power->allComponents != 0 ? kSecondSet : kSecondClear, kSecondClear,
                     kSecondSet);
    // Where the merged tables' texts differ, the filter equals the resource string 25001; the
    // field is then left alone, so that this marker is not shown as a real filter.
    if (AString(power->filter).Differs(AString::LoadResString(kMergedTableText))) {
        SetItemText(kPowerText, power->filter.c_str());
    }
}

void SchPlaceTableDlg::ShowNetIndexTable() {
    const auto* index = dynamic_cast<const NetIndexTbl*>(table_);
    if (index == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Counts below 1 are no usable column count and show as empty: 3 shows "3", 0 shows nothing.
    if (index->columnGroups >= 1) {
        SetItemInt(kColumns, index->columnGroups, true);
    } else {
        SetItemText(kColumns, "");
    }
    // Varying wins over the flag's own value: with both fields nonzero the button gets state 2,
    // not 1.
    SetButtonState(kSheetFlag, index->thisSheetOnlyVaries != 0 ? kSheetFlagMixed
                               : index->thisSheetOnly != 0  ? 1
                                                            : 0);
}

bool SchPlaceTableDlg::OnInitControls() {
    const bool result = PlaceTableDlg::OnInitControls();
    // OK is hidden: Enter closes the dialog as the close button does.
    SetDefaultButton(plat::kIdCancel);
    // Without a table kind neither block below could apply; the base's result is still answered.
    if (tableType_ == kNoType) {
        ZASSERT_FAILED();
        return result;
    }
    // Power settings are shown in properties mode only, while the net index settings need just a
    // table, whatever the mode.
    if (mode_ == kModeProperties && tableType_ == DrawTable::kPowerTable) {
        ShowPowerTable();
    }
    if (tableType_ == DrawTable::kNetIndexTable && table_ != nullptr) {
        ShowNetIndexTable();
    }
    return result;
}

bool SchPlaceTableDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
    case kStyleButton: {
        CurTextDlg styles(this);
        styles.RunModal();
        // The style dialog may have changed the list of styles. The combo is emptied before
        // refilling, or the old entries would stay beside the new ones.
        ComboReset(kTextStyle);
        FillTextStyles();
        return true;
    }
    // The filter text can be used only while the second flag is clear; setting the flag disables
    // the field but keeps its text.
    case kSecondClear:
        EnableItem(kPowerText, true);
        return true;
    case kSecondSet:
        EnableItem(kPowerText, false);
        return true;
    default:
        return PlaceTableDlg::OnControlCommand(id, code, extra);
    }
}

// The mode matters: with another one, OnInitControls would leave a power table's settings unshown.
bool RunSchPlaceTableDialog(DrawTable* prototype) {
    SchPlaceTableDlg dialog(prototype, PlaceTableDlg::kModeProperties, nullptr);
    return ADialog::IsConfirmed(dialog.RunModal());
}
