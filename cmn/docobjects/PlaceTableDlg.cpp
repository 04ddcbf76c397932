// The table properties dialog: filled from the prototype and locked for viewing.
#include "cmn/docobjects/PlaceTableDlg.h"
#include "cmn/docobjects/DocDialogRules.h"

#include "cmn/database/Design.h"
#include "cmn/database/SetObj.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Presents one table prototype in a dialog whose visible controls depend on the table's type.
// Initialisation takes the type from the prototype first, because the type name, the note settings
// and the choice of visible controls depend on it. The locking comes last, since the per-type step
// enables the line width for some types. Without a prototype the type stays kNoType and the
// per-type step is skipped.
constexpr uint32_t kFirstTypeName = 13270;
constexpr uint32_t kTablePropertiesTitle = 13277;
constexpr uint32_t kPowerControls[] = {1712, 1713, 1714, 1715, 1716, 1717, 1718};

}  // namespace

PlaceTableDlg::PlaceTableDlg(DrawTable* table, int32_t mode, plat::Window* parent)
    : ADialog(kTemplateId, parent), table_(table), mode_(mode) {
    // A null table is accepted with either mode or another value; a given table needs one of the
    // two known modes.
    ZASSERT(table == nullptr || mode == kModeProperties || mode == kModePlace);
}

PlaceTableDlg::~PlaceTableDlg() = default;

std::string PlaceTableDlg::TypeName(int32_t type) {
    // kNoType is 6 and so falls outside the range: it asserts and gives an empty name. Type 3
    // gives string 13270 + 3 = 13273.
    if (type < 0 || type > 5) {
        ZASSERT_FAILED();
        return {};
    }
    return LoadResString(kFirstTypeName + static_cast<uint32_t>(type));
}

// Called from initialisation and not from the constructor, so a derived dialog's override is
// reached. The table's type is later selected by its name, so an override has to add the names of
// the other types it shows.
void PlaceTableDlg::FillTypeList() {
    SetItemRedraw(kTypeList, false);
    ListReset(kTypeList);
    ListAddString(kTypeList, TypeName(DrawTable::kNoteTable).c_str(), nullptr);
    ListAddString(kTypeList, TypeName(DrawTable::kRevisionNoteTable).c_str(), nullptr);
    SetItemRedraw(kTypeList, true);
}

void PlaceTableDlg::ShowControlsOfType() {
    const bool notes =
        tableType_ == DrawTable::kNoteTable || tableType_ == DrawTable::kRevisionNoteTable;
    // The u suffixes give the bare numbers the same type as the named ids; a braced list in a
    // range loop needs one common type.
    for (const uint32_t id : {kAscending, kDescending, 1710u, 1720u, kWrapWidth}) {
        ShowItem(id, notes);
    }
    EnableItem(kLineWidth, !notes);
    ShowItem(kPreview, tableType_ == DrawTable::kDrillTable);
    for (const uint32_t id : kPowerControls) {
        ShowItem(id, tableType_ == DrawTable::kPowerTable);
        // The power table's controls are disabled even when they are shown.
        EnableItem(id, false);
    }
    ShowItem(2035, tableType_ == DrawTable::kDrillTable);
    for (const uint32_t id : {2036u, 2037u}) {
        ShowItem(id,
                 tableType_ == DrawTable::kNetIndexTable || tableType_ == DrawTable::kDrillTable);
    }
    // The drill table shows this control too, but keeps the text it already has.
    if (tableType_ == DrawTable::kNetIndexTable) {
        SetItemText(2037, "Number of Columns");
    }
    ShowItem(2046, tableType_ == DrawTable::kNetIndexTable);
}

void PlaceTableDlg::FillTextStyles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    StyleMgr& styles = design->GetTextStyles();
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        // Names are cut to 20 characters here and again for the lookup below; both cuts must stay
        // equal, or the exact match fails for longer names.
        ComboAddString(kTextStyle, style->GetNameString().substr(0, 20).c_str(), nullptr);
    }
    // Leaving on -1 matters for the cast below, which would turn it into index 65535.
    if (table_ == nullptr || table_->textStyleIndex == -1) {
        return;
    }
    const SetObj* style = styles.GetByIndex(static_cast<uint16_t>(table_->textStyleIndex));
    const std::string name = style != nullptr ? style->GetNameString().substr(0, 20) : "";
    // The selection goes by name because the list is sorted and its positions need not follow the
    // style indexes. A missing style gives an empty name and asserts, with nothing selected.
    if (name.empty() || !ComboSelectExact(kTextStyle, -1, name.c_str(), nullptr)) {
        ZASSERT_FAILED();
    }
}

bool PlaceTableDlg::OnInitControls() {
    MakeComboNaturalSorted(kTextStyle);
    FillTypeList();
    if (table_ != nullptr) {
        if (mode_ == kModeProperties) {
            SetTitle(LoadResString(kTablePropertiesTitle).c_str());
        }
        tableType_ = table_->tableType;
        ZASSERT(tableType_ != kNoType);
        ListSelectString(kTypeList, -1, TypeName(tableType_).c_str(), nullptr);
        EnableItem(kTypeList, false);
        if (AString(table_->title).Differs(AString::LoadResString(kMixedMarker))) {
            SetItemText(kTitle, table_->title.c_str());
        }
        if (table_->lineWidth != -1) {
            SetItemText(kLineWidth, UnitsToCString(table_->lineWidth, kUnitDisplay, true).c_str());
        }
        // Null for tables of other classes, which then take the default note settings below.
        const auto* notes = dynamic_cast<const NoteDrawTbl*>(table_);
        if (notes != nullptr &&
            (tableType_ == DrawTable::kNoteTable || tableType_ == DrawTable::kRevisionNoteTable)) {
            // 255 means the selected tables differ in order, so neither button is checked.
            // Otherwise 1 checks ascending and another value descending.
            if (notes->ascending != NoteDrawTbl::kMixedOrder) {
                CheckRadioButton(notes->ascending == 1 ? kAscending : kDescending, kAscending,
                                 kDescending);
            }
            if (notes->wrapWidth != -1) {
                SetItemInt(kWrapWidth, notes->wrapWidth, true);
            }
        } else {
            // The same values a new note table starts with: ascending, wrapped at 80.
            CheckRadioButton(kAscending, kAscending, kDescending);
            SetItemInt(kWrapWidth, 80, true);
        }
        ShowControlsOfType();
    }
    FocusItem(kTitle);
    EditSetSel(kTitle, 0, -1, false);
    FillTextStyles();
    EditLimitText(kTitle, 256);
    EditLimitText(1718, 5);
    ShowItem(kStyleButton, false);
    EnableItem(kStyleButton, false);
    // This also covers the line width, which the per-type step may just have enabled.
    for (const uint32_t id : {kLineWidth, kTitle, kWrapWidth}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : {kTextStyle, kAscending, kDescending}) {
        EnableItem(id, false);
    }
    ShowCloseButtonOnly();
    // The focus was set on the title above; by the usual dialog convention, false keeps it there.
    return false;
}

bool PlaceTableDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(0);
        return true;
    }
    return false;
}
