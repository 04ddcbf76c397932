// The sheet print setup dialog.
#define ZASSERT_SOURCE "Sch/SchPrint"
#include "Sch/print/SchPrintSetupDlg.h"

#include <cstdio>
#include <cstdlib>

#include "Sch/document/SchDesign.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

constexpr uint32_t kSetupRegionIds[4] = {SchPrintSetupDlg::kRegionX1, SchPrintSetupDlg::kRegionY1,
                                    SchPrintSetupDlg::kRegionX2, SchPrintSetupDlg::kRegionY2};
// The setup sheet is opened over one inch.
constexpr int32_t kSetupSheetSide = 2540000;
constexpr int32_t kMaxSetupName = 31;

SheetMgr* SetupSheetMgr() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// A decimal number and nothing after it; nullopt for anything else.
std::optional<double> ParseSetupScale(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start) {
        return std::nullopt;
    }
    while (*end == ' ') {
        ++end;
    }
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SchPrintSetupDlg::SchPrintSetupDlg(bool openOnSetupSheet, plat::Window* parent)
    : ADialog(kTemplateId, parent),
      openOnSetupSheet_(openOnSetupSheet),
      unitCode_(ConfiguredDisplayUnit()) {}

SchPrintSetupDlg::~SchPrintSetupDlg() = default;

std::optional<int32_t> SchPrintSetupDlg::CheckedPageSizeCode() const {
    for (size_t i = 0; i < kPageSizeButtons.size(); ++i) {
        if (IsButtonChecked(kPageSizeButtons[i]) == 1) {
            return static_cast<int32_t>(i);
        }
    }
    if (IsButtonChecked(kCustom) == 1) {
        return kCodeCustom;
    }
    if (IsButtonChecked(kFit) == 1) {
        return kCodeFit;
    }
    return std::nullopt;
}

bool SchPrintSetupDlg::OnInitControls() {
    list_ = TitleTipListBox::Attach(*this, kSheets);
    FillSheetList();
    LoadSheetValues();
    EnableControls();
    if (openOnSetupSheet_) {
        SelectSetupSheetItem();
    }
    return true;
}

void SchPrintSetupDlg::FillSheetList() {
    ListReset(kSheets);
    SheetMgr* sheets = SetupSheetMgr();
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The first sheet is the multi-layer sheet, which never prints.
    const std::vector<Layer*>& layers = sheets->GetLayers();
    for (size_t i = 1; i < layers.size(); ++i) {
        if (layers[i] != nullptr) {
            ListAddString(kSheets, layers[i]->GetNameString().c_str(), nullptr);
        }
    }
    if (ListGetCount(kSheets) > 0) {
        ListSetCurSel(kSheets, 0);
    }
}

void SchPrintSetupDlg::SelectSetupSheetItem() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    std::string name;
    if (mgr == nullptr || mgr->setupSheet == nullptr || !mgr->GetSetupSheetName(name)) {
        openOnSetupSheet_ = false;
        return;
    }
    int32_t index = -1;
    if (ListFindString(kSheets, -1, name.c_str(), &index) && index >= 0) {
        ListSetCurSel(kSheets, index);
    }
    OnControlCommand(kSheets, plat::kNotifyListSelChange, 0);
}

std::string SchPrintSetupDlg::CaretName() const {
    return ListGetCaretTextString(kSheets);
}

Sheet* SchPrintSetupDlg::CaretSheet() const {
    SheetMgr* sheets = SetupSheetMgr();
    if (sheets == nullptr || ListGetCount(kSheets) <= 0) {
        return nullptr;
    }
    return sheets->FindSheetByName(CaretName().c_str());
}

void SchPrintSetupDlg::ShowValues(const Sheet& sheet) {
    const int32_t code = sheet.printMode;
    uint32_t button = 0;
    if (code >= 0 && code < static_cast<int32_t>(kPageSizeButtons.size())) {
        button = kPageSizeButtons[static_cast<size_t>(code)];
    } else if (code == kCodeFit) {
        button = kFit;
    } else if (code == kCodeCustom) {
        button = kCustom;
    } else {
        ZASSERT_FAILED();
    }
    if (button != 0) {
        CheckRadioButton(button, kPageSizeButtons[0], kFit);
    }
    CheckButton(kTitle, sheet.printOption1 != 0);
    CheckButton(kRotated, sheet.printOption3 != 0);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.2f", sheet.printScale);
    SetItemText(kScale, scale);
    int32_t region[4] = {sheet.printX1, sheet.printY1, sheet.printX2, sheet.printY2};
    if (region[0] == 0 && region[1] == 0 && region[2] == 0 && region[3] == 0) {
        // Without a region the sheet's objects are offered.
        if (const Locator* index = sheet.GetLocator()) {
            const AppRect& extent = index->GetExtent();
            region[0] = extent.left;
            region[1] = extent.bottom;
            region[2] = extent.right;
            region[3] = extent.top;
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        SetItemText(kSetupRegionIds[i], UnitsToCString(region[i], unitCode_, true).c_str());
    }
    CheckButton(kWholeSheet, sheet.printOption2 != 0);
    SetItemText(kOffsetX, UnitsToCString(sheet.printOffsetX, unitCode_, true).c_str());
    SetItemText(kOffsetY, UnitsToCString(sheet.printOffsetY, unitCode_, true).c_str());
}

void SchPrintSetupDlg::LoadSheetValues() {
    if (ListGetCount(kSheets) <= 0) {
        return;
    }
    Sheet* sheet = CaretSheet();
    if (sheet == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ShowValues(*sheet);
}

void SchPrintSetupDlg::LoadSetupSheetValues() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr != nullptr && mgr->setupSheet != nullptr) {
        ShowValues(*mgr->setupSheet);
    }
}

void SchPrintSetupDlg::EnableControls() {
    EnableItem(kScale, IsButtonChecked(kCustom) == 1);
    const bool fit = IsButtonChecked(kFit) == 1;
    EnableItem(kOffsetX, !fit);
    EnableItem(kOffsetY, !fit);
    const bool whole = IsButtonChecked(kWholeSheet) == 1;
    for (uint32_t id : kSetupRegionIds) {
        EnableItem(id, !whole);
    }
    EnableItem(kPickRegion, !whole);
}

bool SchPrintSetupDlg::ReadLength(uint32_t id, int32_t& value) const {
    // A number without a unit is a length in mils.
    return TextToUnits(GetItemText(id).c_str(), &value, kUnitMil);
}

bool SchPrintSetupDlg::ReadChecked(Values& values) {
    const bool whole = IsButtonChecked(kWholeSheet) == 1;
    const bool custom = IsButtonChecked(kCustom) == 1;
    for (uint32_t id : {kOffsetX, kOffsetY}) {
        int32_t& target = id == kOffsetX ? values.offsetX : values.offsetY;
        if (!ReadLength(id, target)) {
            ErrorBox(kButtonsOk, kMsgUnreadable, this);
            FocusItem(id);
            return false;
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (ReadLength(kSetupRegionIds[i], values.region[i])) {
            continue;
        }
        if (!whole) {
            ErrorBox(kButtonsOk, kMsgUnreadable, this);
            FocusItem(kSetupRegionIds[i]);
            return false;
        }
        values.region[i] = 0;
    }
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (values.region[axis] < values.region[axis + 2]) {
            continue;
        }
        if (!whole) {
            ErrorBox(kButtonsOk, kMsgRegionOrder, this);
            FocusItem(kSetupRegionIds[axis + 2]);
            return false;
        }
        values.region[axis] = 0;
    }
    const std::optional<double> scale = ParseSetupScale(GetItemText(kScale));
    if (scale.has_value() && *scale != 0.0) {
        if (*scale >= kMinScale && *scale <= kMaxScale) {
            values.scale = *scale;
        } else if (custom) {
            ErrorBox(kButtonsOk, kMsgScaleRange, this);
            FocusItem(kScale);
            return false;
        } else {
            values.scale = 1.0;
        }
    } else if (custom) {
        ErrorBox(kButtonsOk, kMsgUnreadable, this);
        FocusItem(kScale);
        return false;
    } else {
        values.scale = 1.0;
    }
    values.rotated = IsButtonChecked(kRotated) == 1;
    values.wholeSheet = whole;
    values.title = IsButtonChecked(kTitle) == 1;
    return true;
}

SchPrintSetupDlg::Values SchPrintSetupDlg::ReadUnchecked() const {
    Values values;
    for (uint32_t id : {kOffsetX, kOffsetY}) {
        int32_t& target = id == kOffsetX ? values.offsetX : values.offsetY;
        if (!ReadLength(id, target)) {
            target = 0;
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (!ReadLength(kSetupRegionIds[i], values.region[i])) {
            values.region[i] = 0;
        }
    }
    const std::optional<double> scale = ParseSetupScale(GetItemText(kScale));
    values.scale = scale.has_value() && *scale != 0.0 ? *scale : 1.0;
    values.rotated = IsButtonChecked(kRotated) == 1;
    values.wholeSheet = IsButtonChecked(kWholeSheet) == 1;
    values.title = IsButtonChecked(kTitle) == 1;
    return values;
}

void SchPrintSetupDlg::StoreValues(Sheet& sheet, const Values& values) {
    sheet.printScale = values.scale;
    sheet.printMode = values.code;
    sheet.SetPrintOffset(AppPoint(values.offsetX, values.offsetY));
    sheet.printOption3 = values.rotated ? 1 : 0;
    sheet.printOption2 = values.wholeSheet ? 1 : 0;
    sheet.printOption1 = values.title ? 1 : 0;
    sheet.printX1 = values.region[0];
    sheet.printY1 = values.region[1];
    sheet.printX2 = values.region[2];
    sheet.printY2 = values.region[3];
}

void SchPrintSetupDlg::ApplyToSheet() {
    if (ListGetCount(kSheets) <= 0) {
        return;
    }
    Sheet* sheet = CaretSheet();
    if (sheet == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Values values;
    if (!ReadChecked(values)) {
        return;
    }
    if (SchDesign* design = CurrentSchDesign()) {
        design->SetModified();
    }
    const std::optional<int32_t> code = CheckedPageSizeCode();
    ZASSERT(code.has_value());
    values.code = code.value_or(0);
    StoreValues(*sheet, values);
}

void SchPrintSetupDlg::StoreInSetupSheet() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    mgr->regionPickRequested = 1;
    Sheet* setup = mgr->setupSheet.get();
    if (setup == nullptr) {
        setup = mgr->GetSetupSheet();
        if (setup == nullptr ||
            !setup->Open(AppRect(AppRect::kCorners, 0, 0, kSetupSheetSide, kSetupSheetSide),
                         kSetupSheetName)) {
            ZASSERT_FAILED();
            return;
        }
    }
    const std::string name =
        ListGetCount(kSheets) > 0 ? CaretName().substr(0, kMaxSetupName) : kSetupSheetName;
    setup->SetSheetName(name.c_str());
    Values values = ReadUnchecked();
    const std::optional<int32_t> code = CheckedPageSizeCode();
    ZASSERT(code.has_value());
    values.code = code.value_or(0);
    StoreValues(*setup, values);
}

bool SchPrintSetupDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    EnableControls();
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            if (mgr != nullptr) {
                mgr->regionPickRequested = 0;
            }
            EndModal(1);
            return true;
        case kSheets:
            if (code == plat::kNotifyListSelChange) {
                LoadSheetValues();
                if (openOnSetupSheet_) {
                    LoadSetupSheetValues();
                    openOnSetupSheet_ = false;
                }
                EnableControls();
            }
            return false;
        case kApply:
            ApplyToSheet();
            return false;
        case kPickRegion:
            StoreInSetupSheet();
            EndModal(1);
            return true;
        default:
            return false;
    }
}

bool RunSchPrinterSetup(plat::Window*) {
    AApp* app = TheAApp();
    if (app == nullptr) {
        return false;
    }
    app->OnFilePrintSetup();
    return true;
}
