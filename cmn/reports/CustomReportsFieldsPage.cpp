// The fields page of the customise sheet.
#include "cmn/reports/CustomReportsFieldsPage.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/optiondialogs/SelectLayerNameDlg.h"
#include "cmn/reports/AttributeFile.h"
#include "cmn/reports/ImportFilesDlg.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/reports/ReportText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Edits the fields of one report section through an in-memory grid that is copied from the report
// definition, changed by the user and written back. BuildFieldTable creates a column per field,
// FillGrid loads the marks and criteria, ShowGrid redraws the control, and StoreGrid carries the
// grid back into the definition. Typed text and toggled marks live in the grid until StoreGrid
// runs, so moving a column, adding a user field and changing section store first and rebuild
// afterwards. A column finds its field again through its heading, which HeadingOf and
// TitleOfHeading translate in opposite directions. User input arrives through OnControlCommand and
// OnListViewEndEdit.
constexpr int32_t kCountField = 18036;
constexpr int32_t kUserField = ReportDefinition::kUserField;
constexpr int32_t kAttributeField = ReportDefinition::kAttributeField;
constexpr uint32_t kCountHeadingInBomId = 55789;
constexpr uint32_t kAttributesReportNameId = 13502;
constexpr uint32_t kDesignPrefixId = 25111;
constexpr uint32_t kNetNameId = 18035;
constexpr uint32_t kRefDesId = 18021;
constexpr uint32_t kFieldsKeyColumnId = 18205;
constexpr uint32_t kUserFieldTitleId = 25110;

std::string ResText(uint32_t id) {
    return LoadReportText(id, 260);
}

// An empty prefix matches nothing here, although compare alone would match every text.
// BuildUserFieldChoices relies on this: a design prefix that loads as empty must not filter out
// all the attribute fields.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool SameFieldName(const std::string& a, const std::string& b) {
    return DbcsCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The last five characters of the count column's title.
std::string CountHeading() {
    const std::string count = ResText(kCountField);
    // A title of five characters or fewer is returned whole, since size() - 5 would wrap around
    // for a shorter one. For example, "Part Count" has ten characters, so substr(5) gives "Count".
    return count.size() > 5 ? count.substr(count.size() - 5) : count;
}

}  // namespace

// The result is a reference, so cells without text share one static empty string that outlives the
// call. Rows map to criteria with an offset of 2: row 2 is criteria[0] and row 5 is criteria[3]. A
// column may hold fewer criteria than the grid has rows, and the rows past its end read as empty.
const std::string& FieldGrid::Cell(int32_t column, int32_t row) const {
    static const std::string empty;
    if (column < 0 || column >= static_cast<int32_t>(columns.size()) || row < 2) {
        return empty;
    }
    const auto& criteria = columns[static_cast<size_t>(column)].criteria;
    const size_t index = static_cast<size_t>(row - 2);
    return index < criteria.size() ? criteria[index] : empty;
}

// Writes outside the criteria area are ignored, including rows at or beyond the current row count.
void FieldGrid::SetCell(int32_t column, int32_t row, std::string text) {
    if (column < 0 || column >= static_cast<int32_t>(columns.size()) || row < 2 || row >= rows) {
        return;
    }
    auto& criteria = columns[static_cast<size_t>(column)].criteria;
    const size_t index = static_cast<size_t>(row - 2);
    // The vector grows just far enough for the written row, and skipped rows become empty strings.
    // Writing row 4 of a column without criteria resizes it to 3, leaving rows 2 and 3 empty.
    // StoreGrid later drops such gaps.
    if (criteria.size() <= index) {
        criteria.resize(index + 1);
    }
    criteria[index] = std::move(text);
}

CustomReportsSheet::ReportsFieldsPage::ReportsFieldsPage(CustomReportsSheet* sheet,
                                                        ReportDefinition* definition)
    : MorvelPropertyPage(sheet), owner_(sheet), definition_(definition),
      section_(sheet != nullptr ? sheet->fieldsSection : 0) {
    if (sheet == nullptr) {
        ZASSERT_FAILED();
    }
}

// The remembered section_ is resolved against the definition on each call, so the other methods
// should ask here instead of using section_ directly.
int32_t CustomReportsSheet::ReportsFieldsPage::Section() const {
    return CustomReportsSheet::CurrentSection(*definition_, section_);
}

// In kind 3 two fields could end up under the same heading, because the count field is shown by
// the short form of its title and another field may really be titled that way. With a count title
// of "Part Count", the count field shows "Count", and a field titled "Count" shows the
// kCountHeadingInBomId text instead. The headings stay distinct, which the lookup by heading
// needs.
std::string CustomReportsSheet::ReportsFieldsPage::HeadingOf(const ReportField& field) const {
    if (field.id == kCountField) {
        return CountHeading();
    }
    if (definition_->kind == 3 && field.title == AString(CountHeading())) {
        return ResText(kCountHeadingInBomId);
    }
    return field.title;
}

// Undoes HeadingOf for kind 3, so that FindField gets the real title: the short count heading
// becomes the full count title, and the kCountHeadingInBomId text becomes the short form. Other
// headings pass through unchanged. A change to one of the two methods needs the matching change in
// the other.
AString CustomReportsSheet::ReportsFieldsPage::TitleOfHeading(const std::string& heading) const {
    if (definition_->kind == 3) {
        if (heading == CountHeading()) {
            return AString(ResText(kCountField));
        }
        if (heading == ResText(kCountHeadingInBomId)) {
            return AString(CountHeading());
        }
    }
    return AString(heading);
}

// Sets up the columns with raw field titles, not display headings, because FillGrid looks each
// field up by that title. The selection is left alone, so MoveColumn can set it after the rebuild,
// while extra rows from AddOrRow are lost unless criteria fill them.
void CustomReportsSheet::ReportsFieldsPage::BuildFieldTable() {
    hasUserFields_ = false;
    grid_.columns.clear();
    grid_.rows = 4;
    const int32_t section = Section();
    for (int32_t i = 0; i < definition_->GetFieldCount(section); ++i) {
        const ReportField* field = definition_->GetField(i, section);
        if (field == nullptr) {
            continue;
        }
        FieldGrid::Column column;
        column.heading = field->title;
        grid_.columns.push_back(std::move(column));
        // Rows 0 and 1 come before the criteria, hence the + 2, and at least two criteria rows are
        // kept. A field with five criteria needs 7 rows, while one with none still gets 4.
        grid_.rows = std::max<int32_t>(
            grid_.rows, std::max<int32_t>(static_cast<int32_t>(field->criteria.size()), 2) + 2);
        if (field->id == kUserField) {
            hasUserFields_ = true;
        }
    }
}

// Must follow BuildFieldTable, since it reads each heading as a title and then overwrites it with
// the display heading. A second run without a rebuild could fail to find the fields whose headings
// were translated.
void CustomReportsSheet::ReportsFieldsPage::FillGrid() {
    const int32_t section = Section();
    for (FieldGrid::Column& column : grid_.columns) {
        const ReportField* field = definition_->FindField(AString(column.heading), section);
        if (field == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        column.heading = HeadingOf(*field);
        column.shown = field->shown != 0;
        column.criteria.clear();
        // The count field's criteria are not loaded into the grid.
        if (field->id != kCountField) {
            for (const AString& criterion : field->criteria) {
                column.criteria.push_back(criterion);
            }
        }
    }
    ShowGrid();
}

// Replaces the mark and criteria of each field in the section with what its column holds. It uses
// Section() as it is now, so it has to run before section_ changes or the fields are reordered.
void CustomReportsSheet::ReportsFieldsPage::StoreGrid() {
    const int32_t section = Section();
    for (int32_t c = 0; c < static_cast<int32_t>(grid_.columns.size()); ++c) {
        const FieldGrid::Column& column = grid_.columns[static_cast<size_t>(c)];
        if (column.heading.empty()) {
            continue;
        }
        ReportField* field = definition_->FindField(TitleOfHeading(column.heading), section);
        if (field == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        field->shown = column.shown ? 1 : 0;
        field->criteria.clear();
        // The reference points into the grid or at the shared empty string, so changing the
        // field's criteria does not disturb it.
        const std::string& first = grid_.Cell(c, 2);
        bool firstTaken = !first.empty();
        if (firstTaken) {
            field->criteria.push_back(AString(first));
        }
        // Row 2 stays the first criterion whenever there is any.
        for (int32_t row = 3; row < grid_.rows; ++row) {
            const std::string& text = grid_.Cell(c, row);
            if (text.empty()) {
                continue;
            }
            // An empty row 2 is stored as an empty first criterion once a later row has text,
            // which keeps that text out of row 2 when the grid is reloaded. Rows "", "A", "", "B"
            // are stored as "", "A", "B": the later gap closes, but "A" stays in row 3. A column
            // with no text at all stores no criteria.
            if (!firstTaken) {
                field->criteria.push_back(AString(first));
                firstTaken = true;
            }
            field->criteria.push_back(AString(text));
        }
    }
}

// Acts when the selection is exactly the label cell of the shown row, that is row 1 and column -1.
// The new state is the opposite of showToggle_, not of the individual marks. As showToggle_ starts
// out true, the first click hides every column and the second shows every column, whatever mix was
// there before.
void CustomReportsSheet::ReportsFieldsPage::ToggleShowRow() {
    const FieldGrid::Selection& s = grid_.selection;
    if (s.startRow != 1 || s.endRow != 1 || s.startColumn != -1 || s.endColumn != -1) {
        return;
    }
    const bool shown = !showToggle_;
    for (FieldGrid::Column& column : grid_.columns) {
        column.shown = shown;
    }
    showToggle_ = shown;
    ShowGrid();
}

void CustomReportsSheet::ReportsFieldsPage::MoveColumn(bool left) {
    FocusItem(kGrid);
    const int32_t count = static_cast<int32_t>(grid_.columns.size());
    if (count > 0) {
        // The grid is about to be rebuilt from the definition, so pending edits must be stored
        // before the swap.
        StoreGrid();
        FieldGrid::Selection& s = grid_.selection;
        const int32_t column = s.startColumn;
        // A move needs exactly one valid column selected. The label column, at -1, and a span of
        // several columns are left where they are.
        if (column >= 0 && column == s.endColumn && column < count) {
            const int32_t other = left ? column - 1 : column + 1;
            if (other >= 0 && other < count) {
                definition_->SwapFields(column, other, Section());
                BuildFieldTable();
                FillGrid();
                // The selection follows the moved field, so repeated clicks keep moving the same
                // one. With three columns, moving column 1 left selects column 0, and a further
                // move left does nothing because the neighbour would be -1.
                s.startColumn = other;
                s.endColumn = other;
            }
        }
    }
    UpdateButtons();
}

// The new row exists in the grid alone. Without text in it, the next BuildFieldTable works out the
// row count afresh and the row disappears.
void CustomReportsSheet::ReportsFieldsPage::AddOrRow() {
    ++grid_.rows;
    ShowGrid();
}

void CustomReportsSheet::ReportsFieldsPage::BuildUserFieldChoices() {
    userFieldChoices_.clear();
    const Design* design = CurrentDesign;
    const ReportMgr* manager = owner_->Manager();
    const ReportDefinition* attributes =
        manager != nullptr ? manager->FindDefinition(AString(ResText(kAttributesReportNameId)))
                           : nullptr;
    const int32_t kind = definition_->kind;
    // These kinds offer no user fields, and the list has already been cleared, so OnInitPage
    // disables the add button for them.
    if (kind == 5 || kind == 9 || kind == 14) {
        return;
    }
    const int32_t section = Section();
    // Titles the section already has are not offered, matching the duplicate test in AddUserField.
    const auto offer = [&](const std::string& title) {
        if (definition_->FindField(AString(title), section) == nullptr) {
            userFieldChoices_.push_back(title);
        }
    };
    const std::string prefix = ResText(kDesignPrefixId);
    // A value of -1 means that no section of the attributes report supplies titles. Kinds outside
    // the two lists below keep it and are offered the design's own attributes alone.
    int32_t fromSection = -1;
    std::string left;
    if (kind == 6 || kind == 15) {
        fromSection = 1;
        left = ResText(kNetNameId);
    } else if (kind == 4 || kind == 7 || kind == 8 || kind == 10 || kind == 11 || kind == 12) {
        fromSection = 0;
        left = ResText(kRefDesId);
    }
    if (attributes != nullptr && fromSection >= 0) {
        for (int32_t i = 0; i < attributes->GetFieldCount(fromSection); ++i) {
            const ReportField* field = attributes->GetField(i, fromSection);
            // Fields carrying the design prefix are skipped because the loop over the design's
            // attributes offers names of that form itself. The net name or reference designator
            // title held in left is skipped too.
            if (field == nullptr || StartsWith(field->title, prefix) || field->title == AString(left)) {
                continue;
            }
            offer(field->title);
        }
    }
    if (design != nullptr && design->HasAttrMgr()) {
        AttrMgr* attrs = design->GetAttrMgr();
        for (const Attr* attr = attrs->First(); attr != nullptr; attr = attrs->Next()) {
            offer(prefix + "." + attr->GetName());
        }
    }
}

bool CustomReportsSheet::ReportsFieldsPage::AddUserField(const std::string& title) {
    const int32_t section = Section();
    if (title.empty() || definition_->FindField(AString(title), section) != nullptr) {
        return false;
    }
    // Storing comes first because OnInitPage rebuilds the grid from the definition and would
    // otherwise discard pending edits. The same rebuild drops the new title from the choices.
    OnLeavePage();
    definition_->AddField(kUserField, section, true, 0, 0, AString(title));
    OnInitPage();
    FocusItem(kGrid);
    return true;
}

void CustomReportsSheet::ReportsFieldsPage::DeleteUserField() {
    const int32_t column = grid_.selection.startColumn;
    if (column < 0 || column >= static_cast<int32_t>(grid_.columns.size())) {
        return;
    }
    const int32_t section = Section();
    const ReportField* field = definition_->FindField(
        TitleOfHeading(grid_.columns[static_cast<size_t>(column)].heading), section);
    if (field == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Fields of any other id stay, even if the command arrives while such a column is selected.
    if (field->id != kUserField) {
        return;
    }
    definition_->RemoveField(field, section);
    OnInitPage();
    FocusItem(kGrid);
    UpdateButtons();
}

bool CustomReportsSheet::ReportsFieldsPage::CheckAttributeFiles(const AString& first,
                                                               const AString& second) {
    if (first.empty() && second.empty()) {
        return true;
    }
    bool exist = true;
    // Both paths are tried before giving up, so two missing files produce two messages. An empty
    // path means that file is not used and is passed over.
    for (const AString* path : {&first, &second}) {
        if (path->empty()) {
            continue;
        }
        std::FILE* file = OpenRegularFile(path->c_str());
        // Opening serves purely as the test for existence, and the handle is closed again straight
        // away.
        if (file == nullptr) {
            ErrorBox(kButtonsOk, kMsgNoSuchFile, nullptr, std::string(*path));
            exist = false;
        } else {
            std::fclose(file);
        }
    }
    if (!exist) {
        return false;
    }
    const ReportMgr* manager = owner_->Manager();
    const AString separator = manager != nullptr ? manager->listSeparator : AString(",");
    // Just the first character of the marker counts, so "//" acts as '/'. An empty marker or an
    // absent manager gives '#'.
    const char comment =
        manager != nullptr && !manager->commentMarker.empty() ? manager->commentMarker[0] : '#';
    const std::string key = ResText(kFieldsKeyColumnId);
    const bool useSecond = !second.empty();
    const AString& path = useSecond ? second : first;
    AttributeFile reader(separator, comment);
    std::vector<AString> names;
    if (!reader.ReadColumnNames(path.c_str(), names)) {
        ErrorBox(kButtonsOk, kMsgCannotOpen, nullptr, std::string(path));
        return false;
    }
    // The key column may stand anywhere in the header, and letter case does not matter.
    const bool hasKey = std::any_of(names.begin(), names.end(),
                                    [&](const AString& name) { return SameFieldName(name, key); });
    if (!hasKey) {
        if (useSecond) {
            ErrorBox(kButtonsOk, kMsgSecondLacksKey);
        } else {
            ErrorBox(kButtonsOk, kMsgFirstLacksKey, nullptr, std::string(path));
        }
        return false;
    }
    return true;
}

void CustomReportsSheet::ReportsFieldsPage::ImportAttributeNames() {
    const ReportMgr* manager = owner_->Manager();
    const AString separator = manager != nullptr ? manager->listSeparator : AString(",");
    const char comment =
        manager != nullptr && !manager->commentMarker.empty() ? manager->commentMarker[0] : '#';
    const int32_t section = Section();
    // The bill of materials reads these files with the same reader: the same fields here.
    for (const AString* path : {&definition_->attributeFile1, &definition_->attributeFile2}) {
        if (path->empty()) {
            continue;
        }
        AttributeFile reader(separator, comment);
        std::vector<AString> names;
        if (!reader.ReadColumnNames(path->c_str(), names)) {
            ErrorBox(kButtonsOk, kMsgImportCannotOpen, nullptr, std::string(*path));
            // A file that cannot be read ends the import, but fields added from an earlier file
            // remain, and the grid is still rebuilt below to show them.
            break;
        }
        for (const AString& name : names) {
            // The lookup runs against the growing definition, so a name that appears in both
            // files, or twice in one, is added once. Running the import again adds no duplicates
            // either.
            if (!name.empty() && definition_->FindField(name, section) == nullptr) {
                definition_->AddField(kAttributeField, section, true, 0, 0, name);
            }
        }
    }
    BuildFieldTable();
    FillGrid();
}

void CustomReportsSheet::ReportsFieldsPage::ChooseAttributeFiles() {
    ReportMgr* manager = owner_->Manager();
    // The dialog lives outside the loop, so paths that failed the check are still filled in when
    // it reopens.
    ImportFilesDlg dialog(owner_);
    dialog.firstPath = definition_->attributeFile1;
    dialog.secondPath = definition_->attributeFile2;
    // Until the user cancels or the files pass.
    while (true) {
        if (manager != nullptr) {
            dialog.commentMarker = manager->commentMarker;
        }
        if (dialog.RunModal() != 1) {
            return;
        }
        if (manager != nullptr) {
            // The marker has to reach the manager before the check, because CheckAttributeFiles
            // and ImportAttributeNames read it from there. It therefore stays changed even if the
            // check fails and the user then cancels, unlike the paths, which are stored after a
            // successful check.
            manager->commentMarker = AString(dialog.commentMarker);
        }
        const AString first(dialog.firstPath);
        const AString second(dialog.secondPath);
        if (CheckAttributeFiles(first, second)) {
            // Both paths must be in the definition before the import, which takes them from there
            // and not from the dialog.
            definition_->attributeFile1 = first;
            definition_->attributeFile2 = second;
            ImportAttributeNames();
            if (Design* design = CurrentDesign) {
                design->SetModified();
            }
            return;
        }
    }
}

void CustomReportsSheet::ReportsFieldsPage::UpdateButtons() {
    const FieldGrid::Selection& s = grid_.selection;
    const int32_t count = static_cast<int32_t>(grid_.columns.size());
    // Moving and deleting apply to one field at a time, so an empty selection, a span, the label
    // column or an index past the last column disables all three buttons.
    if (s.IsEmpty() || s.startColumn != s.endColumn || s.startColumn < 0 ||
        s.startColumn >= count) {
        EnableItem(kDeleteUserField, false);
        EnableItem(kMoveLeft, false);
        EnableItem(kMoveRight, false);
        return;
    }
    selectedColumn_ = s.startColumn;
    // The end columns can move one way only. With three columns, column 0 enables just the right
    // button, column 1 both, and column 2 just the left.
    EnableItem(kMoveLeft, selectedColumn_ > 0);
    const std::string& heading = grid_.columns[static_cast<size_t>(selectedColumn_)].heading;
    if (hasUserFields_ && !heading.empty()) {
        const ReportField* field = definition_->FindField(TitleOfHeading(heading), Section());
        EnableItem(kDeleteUserField, field != nullptr && field->id == kUserField);
    }
    EnableItem(kMoveRight, s.startColumn < count - 1 && s.endColumn < count - 1);
}

void CustomReportsSheet::ReportsFieldsPage::ShowGrid() {
    // Without a grid control there is nothing to draw, and the in-memory grid keeps working on its
    // own.
    auto* view = GetSheet() != nullptr ? GetSheet()->GetControlAs<plat::ListView>(kGrid) : nullptr;
    if (view == nullptr) {
        return;
    }
    // A column per field under its heading; the first row the shown marks, then the criteria
    // rows, the first of which has no label and the others "Or".
    view->AddExtendedStyle(plat::ListView::kExEditCells);
    view->DeleteAllItems();
    // Columns are removed from the front until none remain, since the number and headings may
    // differ from the previous fill.
    while (view->ColumnCount() > 0) {
        view->DeleteColumn(0);
    }
    view->InsertColumn(0, plat::ListView::Column{"", plat::ListView::Align::Left});
    for (size_t c = 0; c < grid_.columns.size(); ++c) {
        view->InsertColumn(static_cast<int32_t>(c) + 1,
                           plat::ListView::Column{grid_.columns[c].heading,
                                                  plat::ListView::Align::Left});
    }
    // Row 0 is the control's own column header, so items start at grid row 1 and item 0 is the
    // shown row.
    for (int32_t row = 1; row < grid_.rows; ++row) {
        const int32_t item = view->InsertItem(view->Count(), row == 1 ? "Show" : row == 2 ? "" : "Or");
        for (size_t c = 0; c < grid_.columns.size(); ++c) {
            const std::string text = row == 1 ? (grid_.columns[c].shown ? "x" : "")
                                              : grid_.Cell(static_cast<int32_t>(c), row);
            view->SetItemText(item, static_cast<int32_t>(c) + 1, text);
        }
    }
    // The chosen cell's row stays chosen across the refill.
    const int32_t chosen = grid_.selection.startRow - 1;
    if (chosen >= 0 && chosen < view->Count()) {
        view->SetSelected(chosen, true);
    }
}

void CustomReportsSheet::ReportsFieldsPage::SelectClickedCell(int32_t item) {
    const auto* view =
        GetSheet() != nullptr ? GetSheet()->GetControlAs<plat::ListView>(kGrid) : nullptr;
    if (view == nullptr) {
        return;
    }
    // Sub-item 0 is the row-heading column.
    const int32_t row = item + 1;
    const int32_t column = view->FocusedSubItem() - 1;
    grid_.selection = FieldGrid::Selection{row, column, row, column};
}

bool CustomReportsSheet::ReportsFieldsPage::OnListViewEndEdit(
    uint32_t id, int32_t item, int32_t subItem, const std::optional<std::string>& text) {
    if (id != kGrid) {
        return false;
    }
    // The control shows grid row r as item r - 1 and grid column c as sub-item c + 1; its
    // first sub-item holds the row labels, which are not the user's to change.
    const int32_t row = item + 1;
    const int32_t column = subItem - 1;
    // An edit that brings no text, or falls outside the editable cells, changes nothing but still
    // counts as handled. Empty text is different: it clears the criterion or hides the column.
    if (!text || column < 0 || column >= static_cast<int32_t>(grid_.columns.size()) || row < 1 ||
        row >= grid_.rows) {
        return true;
    }
    if (row == 1) {
        grid_.columns[static_cast<size_t>(column)].shown = !text->empty();
    } else {
        grid_.SetCell(column, row, *text);
    }
    // Redrawing from the grid normalises what was typed: "yes" in the shown row comes back as "x".
    ShowGrid();
    return true;
}

// Also serves as the full refresh after a user field is added or deleted. The choices must be
// built before the add button's state is set from them.
bool CustomReportsSheet::ReportsFieldsPage::OnInitPage() {
    BuildUserFieldChoices();
    BuildFieldTable();
    FillGrid();
    owner_->FillSectionCombo(kSectionCombo, kSectionLabel, section_);
    const bool bom = definition_->kind == 3;
    ShowItem(kAttributeFiles, bom);
    EnableItem(kAttributeFiles, bom);
    EnableItem(kAddUserField, !userFieldChoices_.empty());
    EnableItem(kDeleteUserField, false);
    return true;
}

// AddUserField and the section combo call this too, in order to save the grid while staying on the
// page. Recording the section on the sheet lets a page constructed later start from it.
bool CustomReportsSheet::ReportsFieldsPage::OnLeavePage() {
    StoreGrid();
    owner_->fieldsSection = Section();
    return true;
}

bool CustomReportsSheet::ReportsFieldsPage::OnControlCommand(uint32_t id, int32_t code,
                                                            int64_t extra) {
    switch (id) {
    case kMoveLeft:
        MoveColumn(true);
        break;
    case kMoveRight:
        MoveColumn(false);
        break;
    case kGrid:
        // A cell click first updates the grid's selection and is then treated as a selection
        // change. The order matters, because ToggleShowRow and UpdateButtons both work from that
        // selection.
        if (code == plat::kNotifyListViewCellClick) {
            SelectClickedCell(static_cast<int32_t>(extra));
            code = kSelectionChanged;
        }
        if (code == kSelectionChanged) {
            ToggleShowRow();
            UpdateButtons();
        }
        break;
    case kSectionCombo: {
        // The edits belong to the section being left, so they are stored before section_ changes;
        // afterwards StoreGrid would look the columns up in the new section. A negative index
        // means nothing is chosen and the section stays as it was.
        OnLeavePage();
        const int32_t chosen = ComboGetCurSelIndex(kSectionCombo);
        if (chosen >= 0) {
            section_ = chosen;
            owner_->fieldsSection = chosen;
        }
        BuildFieldTable();
        FillGrid();
        BuildUserFieldChoices();
        break;
    }
    case kAddOrRow:
        AddOrRow();
        break;
    case kAttributeFiles:
        ChooseAttributeFiles();
        break;
    case kAddUserField: {
        SelectLayerNameDlg choose(userFieldChoices_, ResText(kUserFieldTitleId), owner_);
        // Any result other than 1 leaves the fields untouched.
        if (choose.RunModal() == 1) {
            AddUserField(choose.GetChosenName());
        }
        break;
    }
    case kDeleteUserField:
        DeleteUserField();
        break;
    default:
        break;
    }
    return true;
}
