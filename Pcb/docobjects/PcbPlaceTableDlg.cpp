// The board's table properties dialog: the drill table's unit, precision and preview.
#include "Pcb/docobjects/PcbPlaceTableDlg.h"

#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ListView.h"
#include "platform/framework/UpDown.h"

namespace {

// Shows a drill table's unit and precision and, on request, a preview grid of the board's holes.
// The first preview runs CountHoles, which groups holes by size and plating into sorted entries,
// and then FillGrid, which writes one row for each entry. Later unit or precision changes rewrite
// only the size column. Added columns live both in the grid, after the fixed ones, and in
// attributeColumns; the two must stay in the same order, because columns are matched by position
// and OK reads the cells back that way.
constexpr int32_t kColumnPixels = 120;
// A stored column value equal to this marker is not written to the grid; FillGrid leaves its cell
// blank.
constexpr const char* kUnchanged = "__NOMOD__";
// Controls that ShowPreview shows or hides as a group. 1047, 1048 and 1049 are hidden again when
// the preview opens.
constexpr uint32_t kPreviewControls[] = {1044, 1054, 1055, 2035, 2036, 2037, 1047,
                                         1048, 1049, 1036, 1037, 1038, 1039, 1005};

}  // namespace

PcbPlaceTableDlg::PcbPlaceTableDlg(DrawTable* table, int32_t mode, bool allowed,
                                   plat::Window* parent, const DrillTableSettings* drill)
    : PlaceTableDlg(table, mode, parent), previewAllowed(allowed) {
    // The settings are copied first because the columns below are taken from that copy. With no
    // settings given, the member keeps its defaults.
    if (drill != nullptr) {
        drill_ = *drill;
    }
    if (table != nullptr && table->tableType == DrawTable::kDrillTable) {
        attributeColumns = drill_.columns;
    }
}

PcbPlaceTableDlg::~PcbPlaceTableDlg() = default;

void PcbPlaceTableDlg::FillTypeList() {
    PlaceTableDlg::FillTypeList();
    SetItemRedraw(kTypeList, false);
    ListAddString(kTypeList, TypeName(DrawTable::kDrillTable).c_str(), nullptr);
    SetItemRedraw(kTypeList, true);
}

bool PcbPlaceTableDlg::OnInitControls() {
    PlaceTableDlg::OnInitControls();
    FillTypeList();
    if (mode_ == kModeProperties && table_ == nullptr) {
        ZASSERT_FAILED();
    }
    const int32_t type = table_ != nullptr ? table_->tableType : kNoType;
    int32_t unit = -1;
    int32_t precision = -1;
    // Rows are chosen by number: 1 for notes, 0 for the drill table. OnControlCommand reads row 0
    // the same way, so a change in list order touches both places.
    if (type == DrawTable::kNoteTable) {
        ListSetCurSel(kTypeList, 1);
    } else if (type == DrawTable::kDrillTable) {
        ListSetCurSel(kTypeList, 0);
        unit = drill_.unit;
        precision = drill_.precision;
        EnableItem(kPreview, previewAllowed);
    } else {
        ZASSERT_FAILED();
    }
    EnableItem(kTypeList, false);
    CheckButton(kInches, false);
    CheckButton(kMillimetres, false);
    // -1 means no unit, and both buttons stay clear, as for a note table. Otherwise 2 selects
    // millimetres and every other value inches.
    if (unit != -1) {
        CheckButton(unit == 2 ? kMillimetres : kInches, true);
    }
    auto* spin = ItemAs<plat::UpDown>(kSpin);
    // -1 marks a table without a precision, so its controls show 0 and are disabled. This test
    // must precede the range check below, which would turn -1 into 3.
    if (precision == -1) {
        if (spin != nullptr) {
            spin->SetRange(0, 0);
        }
        SetItemText(kPrecision, "0");
        for (const uint32_t id : {kSpin, kPrecision, kPrecisionLabel}) {
            EnableItem(id, false);
        }
    } else {
        if (spin != nullptr) {
            spin->SetRange(1, 5);
        }
        // A stored value outside 1 to 5 falls back to 3, so both 0 and 7 show as 3. Typed values
        // differ: ReadPrecision cuts 7 to 5.
        if (precision < 1 || precision > 5) {
            precision = 3;
        }
        SetItemInt(kPrecision, precision, true);
    }
    EditLimitText(kColumnName, 40);
    // Three characters still allow 999, so AddAttributeColumn checks the upper limit itself.
    EditLimitText(kColumnWidth, 3);
    if (ItemAs<plat::ListView>(kGrid) == nullptr) {
        ZASSERT_FAILED();
    }
    return false;
}

// Brings the typed number into 1 to 5: 7 becomes 5, while 0 and -2 become the default 3.
int32_t PcbPlaceTableDlg::ReadPrecision() {
    bool ok = false;
    int32_t precision = GetItemInt(kPrecision, &ok, true);
    if (precision > 5) {
        ZASSERT_FAILED();
        precision = 5;
    }
    return precision < 1 ? 3 : precision;
}

// Adds one hole to the entry of the same size and plating, or makes a new entry. False means only
// that the missing-symbol message was shown; objects without a hole, and holes without a symbol
// while reporting is off, are left out with true.
bool PcbPlaceTableDlg::AddHole(const DrawObj* object, bool report) {
    BoardDocHooks& board = GetBoardDocHooks();
    const int32_t diameter = board.GetHoleDiameter(object);
    if (diameter <= 0) {
        return true;
    }
    const bool plated = board.IsHolePlated(object);
    for (DrillEntry& entry : entries) {
        if (entry.symbol.holeSize == diameter && entry.symbol.plated == plated) {
            ++entry.count;
            return true;
        }
    }
    DrillEntry entry;
    if (!board.FindDrillSymbol(diameter, plated, entry.symbol)) {
        if (report) {
            ErrorBox(kButtonsOk, 5579);
            return false;
        }
        return true;
    }
    entry.count = 1;
    // Ascending sizes; within one size the plated hole first.
    auto after = std::find_if(entries.begin(), entries.end(), [&](const DrillEntry& e) {
        return e.symbol.holeSize > entry.symbol.holeSize ||
               (e.symbol.holeSize == entry.symbol.holeSize &&
                e.symbol.plated < entry.symbol.plated);
    });
    entries.insert(after, entry);
    return true;
}

// Meant to run once: the entries are not cleared here, so a second run would count each hole
// again.
bool PcbPlaceTableDlg::CountHoles(bool report) {
    // Cleared before the checks, so a count that fails is not tried again on the next preview.
    firstPreview = false;
    Design* design = CurrentDesign;
    BoardDocHooks& board = GetBoardDocHooks();
    Layer* multi =
        design != nullptr && design->layerMgr != nullptr ? design->layerMgr->GetLayer(0) : nullptr;
    if (design == nullptr || !board.HasDrillSymbolMgr() || multi == nullptr ||
        multi->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    static constexpr int32_t kKinds[] = {ObjKind::kPad, ObjKind::kVia, ObjKind::kPattern, 0};
    LocIter it(multi->GetLocator());
    for (DrawObj* obj = it.StartAll(kKinds); obj != nullptr; obj = it.Next()) {
        std::vector<DrawObj*> holes;
        // A pattern is opened and its holes are counted one by one; a pad or via is passed on as
        // it is.
        if (obj->GetKind() == ObjKind::kPattern) {
            std::vector<DrawObj*> vias;
            board.GetPatternParts(obj, holes, vias);
        } else {
            holes.push_back(obj);
        }
        for (const DrawObj* hole : holes) {
            if (hole == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            if (!AddHole(hole, report)) {
                // Turning reporting off after the first message means one message at most, while
                // counting goes on for the remaining holes.
                report = false;
            }
        }
    }
    return true;
}

std::string PcbPlaceTableDlg::HoleText(const DrillEntry& entry, bool millimetres,
                                       int32_t precision) const {
    char text[40] = {};
    UnitsToTextEx(entry.symbol.holeSize, text, sizeof text, millimetres ? kUnitMm : kUnitInch,
                  false, precision, true);
    return text;
}

void PcbPlaceTableDlg::FillGrid() {
    auto* grid = ItemAs<plat::ListView>(kGrid);
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool millimetres = IsButtonChecked(kMillimetres) == 1;
    // The fixed columns. Their number has to agree with kFixedColumns, from which the position of
    // each added column is worked out. Only the first heading depends on the unit.
    const int32_t headings[] = {millimetres ? 17517 : 17516, 17518, 17519, 17520};
    for (const int32_t id : headings) {
        grid->InsertColumn(grid->ColumnCount(), {LoadResString(static_cast<uint32_t>(id)),
                                                 plat::ListView::Align::Left, kColumnPixels});
    }
    const int32_t precision = ReadPrecision();
    for (size_t i = 0; i < entries.size(); ++i) {
        const DrillEntry& e = entries[i];
        const int32_t row = grid->InsertItem(grid->Count(), HoleText(e, millimetres, precision));
        grid->SetItemText(row, 1, e.symbol.name.substr(0, 21));
        grid->SetItemText(row, 2, std::to_string(e.count));
        grid->SetItemText(row, 3, LoadResString(e.symbol.plated ? 2047 : 2048));
    }
    // Added columns follow the fixed ones in list order, so attributeColumns[2] stands at grid
    // column kFixedColumns + 2.
    for (const DrillAttributeColumn& column : attributeColumns) {
        const int32_t c = grid->InsertColumn(
            grid->ColumnCount(), {column.name, plat::ListView::Align::Left, kColumnPixels});
        // Values are matched to rows by index and surplus ones are ignored: five stored values
        // over three entries fill three cells.
        for (size_t j = 0; j < column.values.size() && j < entries.size(); ++j) {
            if (!column.values[j].empty() && column.values[j] != kUnchanged) {
                grid->SetItemText(static_cast<int32_t>(j), c, column.values[j]);
            }
        }
    }
}

// Runs for both unit buttons and for the precision field. Inches allow at most 4 decimals and
// millimetres 5, so switching to inches at 5 writes 4 back into the field. A value of 0 or less
// formats with 3 and leaves the field and the spin range as they are.
void PcbPlaceTableDlg::OnUnitsChanged() {
    const bool millimetres = IsButtonChecked(kMillimetres) == 1;
    bool ok = false;
    int32_t precision = GetItemInt(kPrecision, &ok, true);
    if (precision > 5) {
        ZASSERT_FAILED();
        precision = 5;
    }
    if (precision <= 0) {
        precision = 3;
    } else {
        if (auto* spin = ItemAs<plat::UpDown>(kSpin)) {
            spin->SetRange(1, millimetres ? 5 : 4);
        }
        if (!millimetres && precision == 5) {
            precision = 4;
            SetItemText(kPrecision, "4");
        }
    }
    auto* grid = ItemAs<plat::ListView>(kGrid);
    // Before the first preview the grid has no columns, and there is no text to rewrite.
    if (grid == nullptr || grid->ColumnCount() == 0) {
        return;
    }
    // The loop stops at the shorter of entries and grid rows, so neither is indexed past its end.
    for (size_t i = 0; i < entries.size() && static_cast<int32_t>(i) < grid->Count(); ++i) {
        grid->SetItemText(static_cast<int32_t>(i), 0, HoleText(entries[i], millimetres, precision));
    }
    grid->DeleteColumn(0);
    grid->InsertColumn(0, {LoadResString(millimetres ? 17517 : 17516), plat::ListView::Align::Left,
                           kColumnPixels});
}

void PcbPlaceTableDlg::ShowPreview(bool show) {
    for (const uint32_t id : kPreviewControls) {
        ShowItem(id, show);
    }
    if (!show) {
        expanded = false;
        return;
    }
    expanded = true;
    // The focus goes to the grid before the controls below are disabled or hidden, so that none of
    // them holds it at that moment.
    FocusItem(kGrid);
    // The preview only shows the holes.
    for (const uint32_t id : {kInches, kMillimetres, kSpin, kPrecision, kPrecisionLabel}) {
        EnableItem(id, false);
    }
    // This has to follow the first loop, which has just shown 1047, 1048 and 1049 with the rest of
    // the group.
    for (const uint32_t id :
         {1047u, 1048u, kColumnName, 1049u, kColumnWidth, kAddColumn, kRemoveColumn}) {
        ShowItem(id, false);
    }
    EnableItem(kAddColumn, false);
    EnableItem(kRemoveColumn, false);
}

bool PcbPlaceTableDlg::AddAttributeColumn() {
    const std::string name = GetItemText(kColumnName);
    bool ok = false;
    int32_t width = GetItemInt(kColumnWidth, &ok, true);
    if (width >= 256) {
        WarningBox(kButtonsOk, 17523);
        return false;
    }
    // The column is at least as wide as its name: a name of 12 characters with a typed width of 5
    // gives 12. An empty name is accepted as long as a positive width was typed.
    width = std::max(static_cast<int32_t>(name.size()), width);
    if (width <= 0) {
        ErrorBox(kButtonsOk, 17522);
        return false;
    }
    // The list entry and the grid column are both appended at the end, which keeps their positions
    // matched. The list stores the width in characters, while the grid uses pixels, at least
    // kColumnPixels and enough for the name.
    attributeColumns.push_back({name, {}, width});
    if (auto* grid = ItemAs<plat::ListView>(kGrid)) {
        const TextSize extent =
            GetItemTextExtent(kColumnName, name.c_str(), static_cast<int32_t>(name.size()));
        currentColumn = grid->InsertColumn(
            grid->ColumnCount(),
            {name, plat::ListView::Align::Left, std::max(kColumnPixels, extent.width)});
        FocusItem(kGrid);
    }
    SetItemText(kColumnName, "");
    return true;
}

bool PcbPlaceTableDlg::RemoveAttributeColumn() {
    const std::string name = GetItemText(kColumnName);
    auto* grid = ItemAs<plat::ListView>(kGrid);
    if (grid == nullptr) {
        return false;
    }
    // Takes a grid column number and refuses the fixed columns. The name is compared again before
    // anything is deleted, so that the grid and the list lose the same column.
    auto remove = [&](int32_t column) {
        if (column < kFixedColumns) {
            WarningBox(kButtonsOk, 57543);
            return false;
        }
        const size_t a = static_cast<size_t>(column - kFixedColumns);
        if (a >= attributeColumns.size() || attributeColumns[a].name != name) {
            ZASSERT_FAILED();
            return false;
        }
        grid->DeleteColumn(column);
        attributeColumns.erase(attributeColumns.begin() + static_cast<std::ptrdiff_t>(a));
        currentColumn = -1;
        SetItemText(kColumnName, "");
        return true;
    };
    // The current column wins if its title matches the typed name, which decides between columns
    // of equal name.
    const plat::ListView::Column* current = grid->GetColumn(currentColumn);
    if (current != nullptr && current->title == name) {
        return remove(currentColumn);
    }
    // Searching from the right finds the latest of several equal names, and finds an added column
    // before a fixed one with the same heading.
    for (int32_t c = grid->ColumnCount() - 1; c >= 0; --c) {
        if (const plat::ListView::Column* column = grid->GetColumn(c);
            column != nullptr && column->title == name) {
            return remove(c);
        }
    }
    WarningBox(kButtonsOk, 57542);
    return false;
}

bool PcbPlaceTableDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kPreview:
            EnableItem(kPreview, false);
            ShowPreview(true);
            // Counting and filling happen only once, since FillGrid appends columns and rows. The
            // grid is filled even after a failed count, and then shows headings without rows.
            if (firstPreview) {
                CountHoles(true);
                FillGrid();
            }
            return true;
        case kInches:
        case kMillimetres:
        case kPrecision:
            OnUnitsChanged();
            return true;
        case kAddColumn:
            AddAttributeColumn();
            return true;
        case kRemoveColumn:
            RemoveAttributeColumn();
            return true;
        case kTypeList:
            // Leaving row 0 hides the preview group; returning to it enables the preview button
            // again if previews are allowed.
            if (ListGetCaretIndex(kTypeList) != 0) {
                ShowPreview(false);
            } else if (previewAllowed) {
                EnableItem(kPreview, true);
            }
            return true;
        case plat::kIdOk:
            // Cell texts are stored before the base handles OK, so the columns are up to date by
            // then. Each column gets one value per entry, in row order, as FillGrid expects.
            if (auto* grid = ItemAs<plat::ListView>(kGrid)) {
                for (size_t a = 0; a < attributeColumns.size(); ++a) {
                    attributeColumns[a].values.clear();
                    for (size_t j = 0; j < entries.size(); ++j) {
                        attributeColumns[a].values.push_back(grid->ItemText(
                            static_cast<int32_t>(j), static_cast<int32_t>(a) + kFixedColumns));
                    }
                }
            }
            return PlaceTableDlg::OnControlCommand(id, code, extra);
        default:
            return PlaceTableDlg::OnControlCommand(id, code, extra);
    }
}
