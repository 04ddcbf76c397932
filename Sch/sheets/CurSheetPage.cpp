// The current sheet page: the list of sheets, its marker of the current sheet, the open button.
#define ZASSERT_SOURCE "Sch/CurSheetPage"

#include "Sch/sheets/CurSheetPage.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/optiondialogs/ListColumns.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Dialog.h"

namespace {

constexpr uint32_t kSheetColumnTitle = 14448;
constexpr uint32_t kOrderColumnTitle = 14449;
constexpr uint32_t kMacroSheet = 7630;
constexpr int32_t kOrderColumn = 1;
constexpr int32_t kFullRowSelect = 32;
constexpr char kPlainMark = ' ';
constexpr char kCurrentMark = '*';

// The controls the viewer never offers.
constexpr uint32_t kEditingButtons[] = {CurSheetPage::kNew, CurSheetPage::kRename,
                                        CurSheetPage::kDelete, CurSheetPage::kMoveUp,
                                        CurSheetPage::kMoveDown};

}  // namespace

SchDesign* CurSheetPage::Design() {
    return CurrentSchDesign();
}

bool CurSheetPage::OnInitPage() {
    for (const uint32_t id : kEditingButtons) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    ShowItem(kNameLabel, false);
    // The sheet's tips cover the name field as every control of its pages.
    ShowItem(kNameEdit, false);
    // The page's window is made anew for each showing: a list without columns is new.
    if (NeedsColumns(Item(kSheetList))) {
        const int32_t width = Item(kSheetList)->ClientRect().Width();
        ListViewInsertColumn(kSheetList, 0, LoadResString(kSheetColumnTitle).c_str(), 0,
                             width * 7 / 10, 0);
        ListViewInsertColumn(kSheetList, kOrderColumn, LoadResString(kOrderColumnTitle).c_str(), 0,
                             width * 3 / 10, kOrderColumn);
        ListViewAddExStyle(kSheetList, kFullRowSelect);
    }
    FillList();
    MarkCurrentSheet();
    EditLimitText(kNameEdit, Sheet::kMaxNameLength);
    FocusItem(kSheetList);
    return true;
}

void CurSheetPage::FillList() {
    SchDesign* design = Design();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    ListViewDeleteAll(kSheetList);
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t index = 1; sheets->IsValidIndex(index); ++index) {
        Sheet* sheet = sheets->SheetAt(index);
        if (sheet == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        char name[Sheet::kMaxNameLength + 1] = {};
        sheet->GetName(name, sizeof name);
        if (name[0] == '\0') {
            // An unnamed sheet takes the name it is listed by.
            std::snprintf(name, sizeof name, "Sheet%d", sheet->GetNumber());
            sheets->RenameSheet(sheet, name);
        }
        const std::string item = std::string(1, kPlainMark) + name;
        int32_t row = -1;
        if (ListViewInsertItem(kSheetList, item.c_str(), &row, false) == 0) {
            continue;
        }
        char order[16];
        std::snprintf(order, sizeof order, "%02d", index);
        ListViewSetItemText(kSheetList, row, kOrderColumn, order);
    }
}

void CurSheetPage::MarkCurrentSheet() {
    SchDesign* design = Design();
    Sheet* current = design != nullptr && design->GetSheetMgr() != nullptr
                         ? design->GetSheetMgr()->GetCurrentSheet()
                         : nullptr;
    if (current == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ZASSERT(current->IsVisible());
    const std::string name = current->NameText();
    for (int32_t row = 0; row < ListViewGetCount(kSheetList); ++row) {
        const std::string text = ListViewGetItemText(kSheetList, row, 0);
        if (text.size() < 1 || text.substr(1) != name) {
            continue;
        }
        ListViewSetItemText(kSheetList, row, 0, (std::string(1, kCurrentMark) + name).c_str());
        ListViewSelectItem(kSheetList, true, row);
        SetItemText(kNameEdit, name.c_str());
        UpdateButtons();
        return;
    }
}

int32_t CurSheetPage::SelectedSheetNumber() const {
    int32_t row = -1;
    if (ListViewGetSelItems(kSheetList, 1, &row) < 1 || row < 0) {
        return -1;
    }
    SchDesign* design = Design();
    if (design == nullptr || design->GetSheetMgr() == nullptr) {
        return -1;
    }
    const std::string order = ListViewGetItemText(kSheetList, row, kOrderColumn);
    const long index = std::strtol(order.c_str(), nullptr, 10);
    if (index < 0 || index >= SheetMgr::kOrderSize) {
        return -1;
    }
    return design->GetSheetMgr()->NumberAt(static_cast<int32_t>(index));
}

void CurSheetPage::UpdateButtons() {
    int32_t row = -1;
    const bool selected = ListViewGetSelItems(kSheetList, 1, &row) > 0 && row >= 0;
    const int32_t count = ListViewGetCount(kSheetList);
    EnableItem(kOpen, selected);
    EnableItem(kRename, selected);
    EnableItem(kDelete, selected);
    EnableItem(kMoveUp, selected && count > 1 && row > 0);
    EnableItem(kMoveDown, selected && count > 1 && row < count - 1);
    SetItemRedraw(kSheetList, true);
    if (selected) {
        ListViewScrollToItem(kSheetList, row);
    }
}

void CurSheetPage::OnSelectionChanged() {
    int32_t row = -1;
    if (ListViewGetSelItems(kSheetList, 1, &row) > 0 && row >= 0) {
        const std::string text = ListViewGetItemText(kSheetList, row, 0);
        SetItemText(kNameEdit, text.size() > 1 ? text.substr(1).c_str() : "");
    }
    UpdateButtons();
    FocusItem(kSheetList);
}

void CurSheetPage::OpenSelectedSheet() {
    if (ListViewGetSelCount(kSheetList) != 1) {
        return;
    }
    SchDesign* design = Design();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    const int32_t number = SelectedSheetNumber();
    if (sheets == nullptr || number < 1 || number > SheetMgr::kMaxSheet ||
        sheets->GetSheet(number) == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    sheets->SetCurrentSheet(number, true);
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
    FillList();
    MarkCurrentSheet();
    ShellHooks& shell = GetShellHooks();
    if (shell.IsMacroRecording()) {
        shell.MacroWriteCommand(LoadResString(kMacroSheet));
        shell.MacroEndLine();
    }
    // The current sheet is kept with the design.
    design->SetModified();
}

bool CurSheetPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kSheetList:
            if (code == plat::kNotifyListViewItemActivate) {
                OpenSelectedSheet();
                if (MorvelPropertySheet* sheet = GetSheet()) {
                    sheet->EndModal(1);
                }
                return true;
            }
            if (code == plat::kNotifyListViewItemChanged) {
                OnSelectionChanged();
                return true;
            }
            return false;
        case kOpen:
            OpenSelectedSheet();
            return true;
        default:
            return MorvelPropertyPage::OnControlCommand(id, code, extra);
    }
}
