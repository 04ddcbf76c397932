// The customise sheet, its format and sort pages and the name dialog of save-as.
#include "cmn/reports/CustomReportsSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/reports/CustomReportsFieldsPage.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/reports/ReportText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/variants/VariantReportPage.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/MessageBox.h"

namespace {

// The sort page keeps this field id out of both its lists, and AddSortKey refuses it.
constexpr int32_t kSheetCountField = 18036;

// Cuts blanks, tabs and line ends at both ends: " ab " has first 1 and last 2, so two characters
// are taken. Text of blanks alone has to return early, because substr would throw on npos.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// --- the sheet ---

CustomReportsSheet::CustomReportsSheet(plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent) {}

CustomReportsSheet::~CustomReportsSheet() = default;

// Falls back to section 0 unless the definition has at least two sections and the number is 0 or
// 1. A remembered section 1 therefore becomes 0 for a report with one section.
int32_t CustomReportsSheet::CurrentSection(const ReportDefinition& definition, int32_t section) {
    return definition.sectionCount >= 2 && section >= 0 && section < 2 ? section : 0;
}

// Null when there is no current design or the design has no manager, so the result needs a check
// before use.
ReportMgr* CustomReportsSheet::Manager() const {
    Design* design = CurrentDesign;
    return design != nullptr ? design->reportMgr : nullptr;
}

void CustomReportsSheet::FillSectionCombo(uint32_t comboId, uint32_t labelId, int32_t section) {
    ComboReset(comboId);
    const bool sections = definition != nullptr && definition->sectionCount > 0;
    ShowItem(comboId, sections);
    ShowItem(labelId, sections);
    if (!sections) {
        return;
    }
    // Entries go in by section number, because the sort page reads the index of the chosen entry
    // back as the section. No more than two are listed.
    for (int32_t s = 0; s < definition->sectionCount && s < 2; ++s) {
        ComboAddString(comboId, definition->GetSectionTitle(s).c_str(), nullptr);
    }
    ComboSetCurSel(comboId, CurrentSection(*definition, section));
}

void CustomReportsSheet::InitCaption() {
    ReportMgr* manager = Manager();
    if (definition == nullptr || manager == nullptr) {
        ZASSERT_FAILED();
    }
    if (definition != nullptr) {
        SetTitle(("Customize Report - " + std::string(definition->name)).c_str());
    }
    if (manager != nullptr) {
        fieldsSection = manager->lastFieldsSection;
        sortSection = manager->lastSortSection;
    }
}

bool CustomReportsSheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    // Has to run before the pages are made: it loads sortSection from the manager, and the sort
    // page's constructor copies that value.
    InitCaption();
    if (definition == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // DisableTab below addresses pages by index, so the order of the AddPage calls has to agree
    // with the index constants.
    AddPage(ReportsFormatPage::kTemplateId, std::make_unique<ReportsFormatPage>(this, definition));
    AddPage(ReportsFieldsPage::kTemplateId, std::make_unique<ReportsFieldsPage>(this, definition));
    AddPage(ReportsSortPage::kTemplateId, std::make_unique<ReportsSortPage>(this, definition));
    auto variants = std::make_unique<VariantReportPage>(this);
    // The constructor takes only the sheet, so the definition is set here, before the pointer is
    // moved away.
    variants->definition = definition;
    AddPage(VariantReportPage::kTemplateId, std::move(variants));
    const int32_t kind = definition->kind;
    if (kind == 9 || kind == 14 || kind == 16) {
        DisableTab(kSortPageIndex);
        DisableTab(kFieldsPageIndex);
    }
    if (!definition->TakesVariant()) {
        DisableTab(kVariantsPageIndex);
    }
    return MorvelPropertySheet::OnInitControls();
}

bool CustomReportsSheet::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kSaveAs) {
        SaveAs();
        return true;
    }
    return MorvelPropertySheet::OnControlCommand(id, code, extra);
}

void CustomReportsSheet::SaveAs() {
    ReportNameDlg names(this);
    if (names.RunModal() != 1) {
        return;
    }
    // The page on display may hold entries that it stores only in OnLeavePage, as the format page
    // does, so it is told to leave before the sheet closes.
    if (MorvelPropertyPage* page = GetCurrentPage()) {
        page->OnLeavePage();
    }
    if (definition != nullptr) {
        // The definition being edited is itself renamed and marked custom; no copy is made here.
        definition->name = names.name;
        definition->custom = 1;
    }
    EndModal(1);
}

// --- the name dialog ---

bool ReportNameDlg::OnInitControls() {
    EditLimitText(kNameEdit, 20);
    FocusItem(kNameEdit);
    return false;
}

// Id 2 closes with 0 and id 1 tries to accept the name. A refused name keeps the dialog open and
// puts the focus back in the edit, and SaveAs goes on only after a result of 1.
bool ReportNameDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == 2) {
        EndModal(0);
        return true;
    }
    if (id != 1) {
        return false;
    }
    const std::string typed = GetItemText(kNameEdit);
    const std::string trimmed = Trimmed(typed);
    // The length counts after trimming: "A" beeps and brings the message, while a blank name
    // brings the message without the beep.
    if (trimmed.size() < 2) {
        if (!trimmed.empty()) {
            plat::Beep();
        }
        ErrorBox(kButtonsOk, kMsgNameTooShort, this);
        FocusItem(kNameEdit);
        return true;
    }
    const Design* design = CurrentDesign;
    // Without a design or manager there are no definitions to compare with, and the name passes.
    if (design != nullptr && design->reportMgr != nullptr &&
        design->reportMgr->FindDefinition(AString(trimmed)) != nullptr) {
        plat::Beep();
        ErrorBox(kButtonsOk, kMsgNameExists, nullptr, trimmed);
        FocusItem(kNameEdit);
        return true;
    }
    name = AString(typed);
    EndModal(1);
    return true;
}

// --- the format page ---

bool CustomReportsSheet::ReportsFormatPage::OnInitPage() {
    if (definition_ == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const int32_t format = owner_->format;
    if (!owner_->kindName.empty()) {
        SetItemText(kKindLabel, owner_->kindName.c_str());
    }
    // A format without a name here, such as 3, gives 0, and the label then keeps its text.
    const uint32_t formatName = format == 0   ? 55815
                                : format == 1 ? 55814
                                : format == 2 ? 55816
                                : format == 4 ? 55817
                                              : 0;
    if (formatName != 0) {
        SetItemTextById(kFormatLabel, formatName);
    }
    fileName_ = definition_->fileName;
    // Format 2 shows a fixed text in place of the file name, while fileName_ still holds the real
    // one. OnLeavePage recognises that text and does not store it.
    if (format == 2) {
        SetItemTextById(kFileName, kNoFileNameId);
    } else {
        SetItemText(kFileName, fileName_.c_str());
    }
    EditLimitText(kTopTitle, 72);
    EditLimitText(kBottomTitle, 72);
    if (format == 1) {
        SetItemInt(kPageLines, definition_->pageLines, true);
    }
    const int32_t kind = definition_->kind;
    // Kinds outside these ranges, such as 5, 9, 14 and 16, have the width edit and its label
    // hidden.
    const bool widthKind = (kind >= 1 && kind <= 4) || (kind >= 6 && kind <= 8) ||
                           (kind >= 10 && kind <= 13) || kind == 15;
    if (widthKind) {
        if (format == 1) {
            SetItemInt(kColumnWidth, definition_->columnWidth, true);
        }
    } else {
        ShowItem(kWidthLabel, false);
        ShowItem(kColumnWidth, false);
    }
    // The order is tied to the control ids, which run on from kTopTitleOn: the bottom title's
    // switch is kTopTitleOn + 1. OnLeavePage reads them back in the same order, so both arrays
    // must change together.
    const uint8_t switches[5] = {definition_->topTitleOn, definition_->bottomTitleOn,
                                 definition_->designInfoOn, definition_->datePageOn,
                                 definition_->pagingOn};
    for (uint32_t i = 0; i < 5; ++i) {
        CheckButton(kTopTitleOn + i, switches[i] != 0);
    }
    SetItemText(kTopTitle, definition_->topTitle.c_str());
    SetItemText(kBottomTitle, definition_->bottomTitle.c_str());
    CheckButton(kOriginLinesOn, definition_->originLinesOn != 0);
    CheckButton(kColumnTitlesOn, definition_->columnTitlesOn != 0);
    EnableForFormat();
    return true;
}

// Format 1 enables the titles, switches and sizes, format 0 the origin lines and column titles,
// and each disables the other's group. Other formats leave the enabled states as they are.
void CustomReportsSheet::ReportsFormatPage::EnableForFormat() {
    const int32_t format = owner_->format;
    const uint32_t formatted[] = {kTopTitle, kBottomTitle, 1852, 1853, 1854, 1855, 1856,
                                  kColumnWidth, kPageLines};
    if (format == 1 || format == 0) {
        for (uint32_t id : formatted) {
            EnableItem(id, format == 1);
        }
        EnableItem(kOriginLinesOn, format == 0);
        EnableItem(kColumnTitlesOn, format == 0);
        if (format == 0) {
            EnableItem(kFileName, true);
        }
    }
    EditLimitText(kFileName, 11);
}

// Copies the controls into the definition. A file name with a space returns false at a point where
// titles, switches and sizes are already stored, but the file name and the last two switches are
// not.
bool CustomReportsSheet::ReportsFormatPage::OnLeavePage() {
    if (definition_ == nullptr) {
        return true;
    }
    uint8_t* switches[5] = {&definition_->topTitleOn, &definition_->bottomTitleOn,
                            &definition_->designInfoOn, &definition_->datePageOn,
                            &definition_->pagingOn};
    for (uint32_t i = 0; i < 5; ++i) {
        *switches[i] = IsButtonChecked(kTopTitleOn + i) != 0 ? 1 : 0;
    }
    definition_->topTitle = AString(GetItemText(kTopTitle));
    definition_->bottomTitle = AString(GetItemText(kBottomTitle));
    bool valid = false;
    const int32_t lines = GetItemInt(kPageLines, &valid, true);
    // A number that does not read as valid leaves the definition's own value in place; the same
    // goes for the width.
    if (valid) {
        definition_->SetPageLines(lines);
    }
    const int32_t width = GetItemInt(kColumnWidth, &valid, true);
    if (valid) {
        definition_->SetColumnWidth(width);
    }
    const std::string typed = GetItemText(kFileName);
    // An emptied edit changes nothing: fileName_ keeps the last accepted name, which goes back
    // into the definition below.
    if (!typed.empty()) {
        if (typed.find(' ') != std::string::npos) {
            ErrorBox(kButtonsOk, kMsgSpaceInName);
            SetItemText(kFileName, fileName_.c_str());
            FocusItem(kFileName);
            return false;
        }
        if (!AString(typed).Compare(AString(LoadReportText(kNoFileNameId, 260)))) {
            fileName_ = AString(typed);
        }
    }
    definition_->SetFileName(fileName_);
    definition_->originLinesOn = IsButtonChecked(kOriginLinesOn) != 0 ? 1 : 0;
    definition_->columnTitlesOn = IsButtonChecked(kColumnTitlesOn) != 0 ? 1 : 0;
    return true;
}

// --- the sort page ---

CustomReportsSheet::ReportsSortPage::ReportsSortPage(CustomReportsSheet* sheet,
                                                    ReportDefinition* definition)
    : MorvelPropertyPage(sheet), owner_(sheet), definition_(definition),
      section_(sheet->sortSection) {}

// Gives -1 when the item is not a list box; callers treat any negative index as no selection.
int32_t CustomReportsSheet::ReportsSortPage::Selected(uint32_t id) const {
    const auto* list = dynamic_cast<const plat::ListBox*>(Item(id));
    return list != nullptr ? list->CurSel() : -1;
}

// Reads definition_ unchecked, which holds because the sheet adds its pages only after testing the
// definition for null.
int32_t CustomReportsSheet::ReportsSortPage::Section() const {
    return CustomReportsSheet::CurrentSection(*definition_, section_);
}

// The pointers lead into the definition itself, so callers change the real fields through them.
// FillLists shows the keys in this same order, which makes a row of the key list an index into
// this vector.
std::vector<ReportField*> CustomReportsSheet::ReportsSortPage::SortKeys() const {
    std::vector<ReportField*> keys;
    const int32_t section = Section();
    for (int32_t i = 0; i < definition_->GetFieldCount(section); ++i) {
        ReportField* field = definition_->GetField(i, section);
        if (field != nullptr && field->id != kSheetCountField && field->sortPosition > 0) {
            keys.push_back(field);
        }
    }
    // A field goes after the keys of the same position that came before it.
    std::stable_sort(keys.begin(), keys.end(), [](const ReportField* a, const ReportField* b) {
        return a->sortPosition < b->sortPosition;
    });
    return keys;
}

void CustomReportsSheet::ReportsSortPage::FillLists() {
    ListReset(kFieldList);
    ListReset(kKeyList);
    std::vector<ReportField*> keys = SortKeys();
    int32_t position = 1;
    for (ReportField* key : keys) {
        // Numbers the keys 1, 2, 3 without gaps or ties, so stored positions 2, 2, 5 become 1, 2,
        // 3. AddSortKey and RemoveSortKey count on this, and CollectSortFields stops at the first
        // position it cannot find.
        key->sortPosition = position++;
        const std::string text =
            std::string(key->title) + "   " + (key->sortDirection == 2 ? "(D)" : "(A)");
        ListAddString(kKeyList, text.c_str(), nullptr);
    }
    const int32_t section = Section();
    for (int32_t i = 0; i < definition_->GetFieldCount(section); ++i) {
        const ReportField* field = definition_->GetField(i, section);
        if (field != nullptr && field->id != kSheetCountField && field->sortPosition <= 0) {
            ListAddString(kFieldList, field->title.c_str(), nullptr);
        }
    }
}

void CustomReportsSheet::ReportsSortPage::AddSortKey(bool insert) {
    const int32_t chosen = Selected(kFieldList);
    if (chosen < 0) {
        return;
    }
    const int32_t section = Section();
    std::string title;
    ListGetTextString(kFieldList, chosen, title);
    // A row of the field list is no index into the definition, since keys and the count field are
    // left out of the list. The field is looked up by its title instead.
    ReportField* field = definition_->FindField(AString(title), section);
    if (field == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (field->id == kSheetCountField) {
        return;
    }
    const std::vector<ReportField*> keys = SortKeys();
    int32_t position = 1;
    // Inserting puts the field before the selected key and does nothing if none is selected. With
    // no keys yet, both ways give position 1.
    if (insert && !keys.empty()) {
        const int32_t selectedKey = Selected(kKeyList);
        if (selectedKey < 0) {
            return;
        }
        // Rows count from 0 and positions from 1. With keys at 1, 2, 3 and row 1 selected, the new
        // key takes 2 and the old 2 and 3 move to 3 and 4.
        position = selectedKey + 1;
        for (ReportField* key : keys) {
            if (key->sortPosition >= position) {
                ++key->sortPosition;
            }
        }
    } else if (!keys.empty()) {
        position = static_cast<int32_t>(keys.size()) + 1;
    }
    // The direction must not be 0, because CollectSortFields passes over such fields.
    field->sortDirection = IsButtonChecked(kAscending) != 0 ? 1 : 2;
    field->sortPosition = position;
    FillLists();
    const int32_t count = ListGetCount(kFieldList);
    // The added field has left this list, so the same row now holds the next field. If row 3 of
    // four was taken, three remain and row 2 is selected; an emptied list gets -1.
    ListSetCurSel(kFieldList, std::min(chosen, count - 1));
    ListSetCurSel(kKeyList, position - 1);
}

void CustomReportsSheet::ReportsSortPage::RemoveSortKey() {
    const int32_t index = Selected(kKeyList);
    const std::vector<ReportField*> keys = SortKeys();
    if (index < 0 || index >= static_cast<int32_t>(keys.size())) {
        return;
    }
    ReportField* removed = keys[static_cast<size_t>(index)];
    const AString title = removed->title;
    // Position 0 makes the field no key, so FillLists puts it back in the field list.
    removed->sortPosition = 0;
    removed->sortDirection = 0;
    // The vector was taken before the change, so the later keys still follow the index. Removing
    // the second of three moves the third from 3 to 2.
    for (size_t i = static_cast<size_t>(index) + 1; i < keys.size(); ++i) {
        --keys[i]->sortPosition;
    }
    FillLists();
    int32_t found = -1;
    if (!ListFindExact(kFieldList, -1, title.c_str(), &found) || found < 0) {
        found = 0;
    }
    ListSetCurSel(kFieldList, found);
    const int32_t left = static_cast<int32_t>(keys.size()) - 1;
    // Selects the key that moved up into the row, or the new last one. Removing row 1 of three
    // gives min(2, 2) - 1 = 1, row 2 gives min(3, 2) - 1 = 1, and the only key gives -1.
    ListSetCurSel(kKeyList, std::min(index + 1, left) - 1);
}

bool CustomReportsSheet::ReportsSortPage::OnInitPage() {
    CheckRadioButton(descending_ ? kDescending : kAscending, kAscending, kDescending);
    owner_->FillSectionCombo(kSectionCombo, kSectionLabel, section_);
    FillLists();
    ListSetCurSel(kFieldList, 0);
    ListSetCurSel(kKeyList, 0);
    return true;
}

bool CustomReportsSheet::ReportsSortPage::OnLeavePage() {
    // Only the direction button is kept here, for OnInitPage to restore; the keys went into the
    // definition when they were added or removed.
    descending_ = IsButtonChecked(kAscending) == 0;
    FillLists();
    return true;
}

bool CustomReportsSheet::ReportsSortPage::OnControlCommand(uint32_t id, int32_t code,
                                                          int64_t extra) {
    switch (id) {
    case kInsertKey:
        AddSortKey(true);
        break;
    case kAppendKey:
        AddSortKey(false);
        break;
    case kRemoveKey:
        RemoveSortKey();
        break;
    case kSectionCombo: {
        const int32_t chosen = ComboGetCurSelIndex(kSectionCombo);
        if (chosen >= 0) {
            section_ = chosen;
            // The sheet keeps the choice too, since a new sort page takes its starting section
            // from there.
            owner_->sortSection = chosen;
        }
        // Keys and free fields belong to one section, so both lists are built anew for the chosen
        // one.
        FillLists();
        break;
    }
    default:
        break;
    }
    return true;
}
