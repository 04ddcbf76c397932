// The sheets list.
#include "Sch/designmgr/DMVSheetsList.h"

#include <cstdio>

#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

// Fills the list from the design's sheet manager and then keeps it in step with sheet
// notifications. LoadRows rebuilds everything, while the handlers for added, deleted and renamed
// sheets change a single row found by name. Names are the keys that tie rows to sheets, and
// indexes below PinnedRowCount() belong to the all-sheets row, which the open, delete and rename
// paths leave alone.
DMVSheetsList::DMVSheetsList() : DMVSchList(kSheetsSlots) {}

DMVSheetsList::~DMVSheetsList() = default;

std::string DMVSheetsList::AllSheetsText() {
    return Text(dmvstr::kAllSheets);
}

DMVListControl::ColumnDefs DMVSheetsList::GetDefaultColumnDefs() const {
    return {{Text(dmvstr::kName), kDefaultWidth}};
}

std::vector<std::string> DMVSheetsList::GetAllColumnTitles() {
    return {Text(dmvstr::kName)};
}

void DMVSheetsList::SetCaption() {
    SetCaptionText(Text(dmvstr::kSheetsCaption));
}

DMVRow DMVSheetsList::BuildRow(const std::string& name) {
    const std::string heading = Text(dmvstr::kName);
    DMVRow row;
    for (const auto& [title, width] : GetColumnDefs()) {
        ZASSERT(Same(title, heading));
        // One cell per shown column keeps the row in line with the column definitions; a heading
        // other than the name gets an empty cell.
        row.push_back(Same(title, heading) ? name : std::string());
    }
    return row;
}

void DMVSheetsList::LoadRows() {
    rows.clear();
    // Goes in before the manager is looked up, so the list has this row even without one.
    rows.push_back(BuildRow(AllSheetsText()));
    SheetMgr* sheets = GetSheetMgr();
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The bound is the last index itself, hence <=: a value of 2 visits 0, 1 and 2.
    for (int32_t i = 0; i <= sheets->LastOrderIndex(); ++i) {
        Sheet* sheet = sheets->SheetAt(i);
        if (sheet == nullptr) {
            continue;
        }
        // An unnamed sheet takes the name it is listed under, so list and design agree.
        if (sheet->NameText()[0] == '\0') {
            // Five letters, at most 11 characters of a 32-bit number and the terminator make 17,
            // within the 32.
            char name[32];
            std::snprintf(name, sizeof name, "Sheet%d", static_cast<int>(sheet->GetNumber()));
            sheets->RenameSheet(sheet, name);
        }
        rows.push_back(BuildRow(sheet->NameText()));
    }
}

void DMVSheetsList::SelectInitialRows() {
    // The parts list learns of it on the next refresh or choice of the user.
    SelectRowsByKey({AllSheetsText()});
}

bool DMVSheetsList::IsCommandGreyed(uint32_t command) {
    if (command == kOpenSheetCommand) {
        return !HasSingleSelection();
    }
    return DMVSchList::IsCommandGreyed(command);
}

bool DMVSheetsList::RunCommand(uint32_t command) {
    if (command == kOpenSheetCommand) {
        OpenSelectedSheet();
        return true;
    }
    return DMVSchList::RunCommand(command);
}

void DMVSheetsList::OpenSelectedSheet() {
    const std::vector<int32_t> selected = GetSelectedIndices();
    SheetMgr* sheets = GetSheetMgr();
    // The all-sheets row stands for no sheet.
    if (selected.size() != 1 || selected.front() < PinnedRowCount() || sheets == nullptr) {
        return;
    }
    Sheet* sheet = sheets->FindSheetByName(KeyOf(selected.front()).c_str());
    if (sheet == nullptr) {
        return;
    }
    const Sheet* current = sheets->GetCurrentSheet();
    // Compared by number, so opening the sheet that is already current causes no switch.
    if (current == nullptr || current->GetNumber() != sheet->GetNumber()) {
        sheets->SetCurrentSheet(sheet->GetNumber(), true);
    }
}

void DMVSheetsList::OnSheetAdded(const AString& sheet) {
    const std::string& name = sheet;
    ZASSERT(!name.empty());
    SheetMgr* sheets = GetSheetMgr();
    if (name.empty() || sheets == nullptr || FindRow(name) >= 0) {
        return;
    }
    if (sheets->FindSheetByName(name.c_str()) == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AddRow(BuildRow(name));
}

void DMVSheetsList::OnSheetDeleted(const AString& sheet) {
    const std::string& name = sheet;
    ZASSERT(!name.empty());
    // An empty name gives -1, which is below the pinned count of 1 just as row 0 is, so neither
    // deletes a row.
    const int32_t row = name.empty() ? -1 : FindRow(name);
    if (row >= PinnedRowCount()) {
        DeleteRow(row);
    }
}

void DMVSheetsList::OnSheetNameChanged(const AString& oldName, const AString& newName) {
    const int32_t row = FindRow(oldName);
    SheetMgr* sheets = GetSheetMgr();
    if (row < PinnedRowCount() || sheets == nullptr) {
        return;
    }
    // A rename is a delete and an append. DeleteRow reports the selected state because the row is
    // gone afterwards; when no sheet has the new name, the old row stays removed.
    const bool wasSelected = DeleteRow(row);
    const std::string& name = newName;
    if (sheets->FindSheetByName(name.c_str()) == nullptr) {
        return;
    }
    AddRow(BuildRow(name));
    // The row finds its sorted place at the end of the batch, its selection kept.
    if (wasSelected) {
        ZASSERT(GetRowCount() >= 2);
        SelectRow(GetRowCount() - 1);
    }
}
