// Tables of typed values: cells and columns, stable sorts, duplicate numbering and joins.
#include "cmn/reports/ATable.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "cmn/reports/PropertyInfoList.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Keeps a table as column properties plus rows whose cells are owned values or null, and sorts,
// numbers and joins those rows. A new row takes the current column count and a new column adds a
// cell to each row, so one index serves both. The column's property, or else the registry entry
// for its title, decides which kind of value SetCell creates. Sorting moves row pointers, while
// joining clones cells into a new result and records in joinMap_ where the second table's columns
// went.
const PropertyValueString& EmptyText() {
    static const PropertyValueString empty;
    return empty;
}

// The registry's type for a title; text when the title is not registered.
PropertyValueType TypeForTitle(const AString& title) {
    PropertyInfo info{};
    return PropertyInfoList::FindByTitle(title, &info) ? info.type : kPropertyTypeString;
}

// Column lookup rests on this, so titles that differ only in case name the same column, also when
// a join looks for title clashes.
bool SameTitle(const AString& a, const AString& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// Whether a row's cell sorts before another's: empty cells first, then ascending by the typed
// order; equal cells keep their order.
bool CellBefore(const PropertyValue* a, const PropertyValue* b) {
    // Two null cells give false in both directions, which the sort needs in order to treat them as
    // equal.
    if (a == nullptr) {
        return b != nullptr;
    }
    return b != nullptr && b->IsGreater(*a);
}

// Two key cells join when both are empty or both hold values that do not differ.
bool KeysMatch(const PropertyValue* a, const PropertyValue* b) {
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b == nullptr;
    }
    return !a->IsNotEqual(*b);
}

// A hash key for text key cells: texts compare ignoring the case of A to Z.
void AppendTextKey(std::string& key, const PropertyValue* cell) {
    // A null cell gets a mark of its own, so its key differs from that of an empty text, just as
    // KeysMatch keeps the two apart.
    if (cell == nullptr) {
        key += '\0';
        return;
    }
    const AString text = cell->GetString();
    key += '\1';
    // The length in front keeps the parts of a multi-column key apart: "ab" and "c" give 2:ab and
    // 1:c, while "a" and "bc" give 1:a and 2:bc. Without it both pairs could run together into the
    // same letters.
    key += std::to_string(text.size());
    key += ':';
    for (const char c : text) {
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// Null counts as text because AppendTextKey has a mark for it.
bool IsTextCell(const PropertyValue* cell) {
    return cell == nullptr || cell->GetType() == kPropertyTypeString;
}

}  // namespace

// A negative count gives a row without cells.
ATableRow::ATableRow(int32_t cellCount) : cells_(static_cast<size_t>(std::max(cellCount, 0))) {}

PropertyValue* ATableRow::GetCell(int32_t index) const {
    if (index < 0 || index >= GetCellCount()) {
        return nullptr;
    }
    return cells_[static_cast<size_t>(index)].get();
}

// The slot stays in the row and becomes null, so the other cells keep their column positions.
std::unique_ptr<PropertyValue> ATableRow::TakeCell(int32_t index) {
    if (index < 0 || index >= GetCellCount()) {
        return nullptr;
    }
    return std::move(cells_[static_cast<size_t>(index)]);
}

// A null value empties the cell. When the index is out of range the value passed in is destroyed,
// as the row has not taken it over.
bool ATableRow::SetCell(int32_t index, std::unique_ptr<PropertyValue> value) {
    if (index < 0 || index >= GetCellCount()) {
        return false;
    }
    cells_[static_cast<size_t>(index)] = std::move(value);
    return true;
}

void ATableRow::AppendCell(std::unique_ptr<PropertyValue> value) {
    cells_.push_back(std::move(value));
}

// Null cells are copied as null rather than left out, so positions in the copy match the original.
std::unique_ptr<ATableRow> ATableRow::Clone() const {
    auto copy = std::make_unique<ATableRow>();
    for (const auto& cell : cells_) {
        copy->AppendCell(cell != nullptr ? cell->Clone() : nullptr);
    }
    return copy;
}

int32_t ATable::AddRow() {
    AddRowObject();
    return GetRowCount() - 1;
}

// The row starts with one null cell per column. The pointer stays valid while further rows are
// added or sorted, since rows_ then moves only the owning pointers; it ends when the row is
// removed, as in Clear.
ATableRow* ATable::AddRowObject() {
    rows_.push_back(std::make_unique<ATableRow>(GetColumnCount()));
    return rows_.back().get();
}

ATableRow* ATable::GetRow(int32_t index) const {
    if (index < 0 || index >= GetRowCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return rows_[static_cast<size_t>(index)].get();
}

// Unlike GetRow this raises no assertion for a bad row, so the caller gets the same null for a bad
// position as for an empty cell.
PropertyValue* ATable::GetCell(int32_t row, int32_t column) const {
    if (row < 0 || row >= GetRowCount()) {
        return nullptr;
    }
    return rows_[static_cast<size_t>(row)]->GetCell(column);
}

bool ATable::SetCell(int32_t row, int32_t column, const PropertyValue* value) {
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount()) {
        return false;
    }
    ATableRow& target = *rows_[static_cast<size_t>(row)];
    if (value == nullptr) {
        return target.SetCell(column, nullptr);
    }
    const Property& property = *columns_[static_cast<size_t>(column)];
    // The new cell is made from the column's own value or the title's registered type, not from
    // the kind of value passed in. Assign then brings in the content or refuses it.
    std::unique_ptr<PropertyValue> cell =
        property.GetValue() != nullptr ? property.GetValue()->Clone()
                                       : CreatePropertyValue(TypeForTitle(property.GetName()));
    if (cell == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The stored cell is replaced only after this succeeds, so a refused value leaves the old one
    // in place.
    if (!cell->Assign(*value)) {
        return false;
    }
    return target.SetCell(column, std::move(cell));
}

int32_t ATable::AddColumn(const Property& property) {
    std::unique_ptr<Property> copy = property.Clone();
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return -1;
    }
    columns_.push_back(std::move(copy));
    // Existing rows must grow along with the columns; otherwise the new index would be out of
    // range in them and setting the cell would fail.
    for (auto& row : rows_) {
        row->AppendCell(nullptr);
    }
    return GetColumnCount() - 1;
}

int32_t ATable::AddColumnByName(const AString& title, const PropertyValue* defaultValue) {
    columns_.push_back(CreateColumnProperty(title));
    // Each existing row needs its own clone, because a cell has a single owner. Rows added later
    // start with null in this column, not with the default.
    for (auto& row : rows_) {
        row->AppendCell(defaultValue != nullptr ? defaultValue->Clone() : nullptr);
    }
    return GetColumnCount() - 1;
}

const Property* ATable::GetColumn(int32_t index) const {
    if (index < 0 || index >= GetColumnCount()) {
        return nullptr;
    }
    return columns_[static_cast<size_t>(index)].get();
}

// Cells already stored under the column are left as they are; the new property affects cells set
// from now on.
bool ATable::SetColumn(int32_t index, std::unique_ptr<Property> property) {
    if (index < 0 || index >= GetColumnCount() || property == nullptr) {
        return false;
    }
    columns_[static_cast<size_t>(index)] = std::move(property);
    return true;
}

AString ATable::GetColumnTitle(int32_t index) const {
    const Property* column = GetColumn(index);
    if (column == nullptr) {
        ZASSERT_FAILED();
        return AString();
    }
    return column->GetName();
}

bool ATable::FindColumnByName(const AString& title, int32_t* index) const {
    const int32_t found = GetColumnIndex(title);
    // The output is written on failure too, as -1.
    if (index != nullptr) {
        *index = found;
    }
    return found >= 0;
}

// Where several columns share a title, the lowest index is returned.
int32_t ATable::GetColumnIndex(const AString& title) const {
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        if (SameTitle(columns_[static_cast<size_t>(i)]->GetName(), title)) {
            return i;
        }
    }
    return -1;
}

int32_t ATable::GetColumnIndexOf(const Property& property) const {
    return GetColumnIndex(property.GetName());
}

int32_t ATable::GetColumnType(int32_t index) const {
    const Property* column = GetColumn(index);
    if (column == nullptr) {
        ZASSERT_FAILED();
        return kNoType;
    }
    // The column's own value goes before the registry, the same order in which SetCell picks the
    // kind of a new cell.
    if (column->GetValue() != nullptr) {
        return column->GetValue()->GetType();
    }
    return TypeForTitle(column->GetName());
}

std::unique_ptr<Property> ATable::CreateColumnProperty(const AString& title) {
    // The alias title is tried first, then the registry, and any other title becomes a text
    // attribute. Only that last case stores the title in the property; the first two pass an empty
    // name and rely on the id.
    char alias[256];
    if (LoadStringToBuffer(kAliasId, alias, sizeof alias) && AString(alias).Compare(title)) {
        return std::make_unique<Property>(kAliasId, AString(),
                                          CreatePropertyValue(kPropertyTypeString));
    }
    PropertyInfo info{};
    if (PropertyInfoList::FindByTitle(title, &info)) {
        auto property =
            std::make_unique<Property>(info.id, AString(), CreatePropertyValue(info.type));
        property->SetFlag(info.flag);
        return property;
    }
    auto property =
        std::make_unique<Property>(kAttributeId, title, CreatePropertyValue(kPropertyTypeString));
    property->SetFlag(0);
    return property;
}

std::unique_ptr<PropertyValue> ATable::CreateValueForTitle(const AString& title) {
    return CreatePropertyValue(TypeForTitle(title));
}

void ATable::Clear() {
    columns_.clear();
    rows_.clear();
    joinMap_.clear();
}

void ATable::CopyFrom(const ATable& other) {
    // CopyColumnsFrom returns early for the same table, so without this test the loop below would
    // append to the very rows it is walking.
    if (&other == this) {
        return;
    }
    CopyColumnsFrom(other);
    for (const auto& row : other.rows_) {
        rows_.push_back(row->Clone());
    }
}

void ATable::MoveFrom(ATable& other) {
    if (&other == this) {
        return;
    }
    Clear();
    columns_ = std::move(other.columns_);
    rows_ = std::move(other.rows_);
    // Leaves the source empty, its join map included. The map is not carried over: this table's
    // own was emptied by the Clear above.
    other.Clear();
}

void ATable::CopyColumnsFrom(const ATable& other) {
    if (&other == this) {
        return;
    }
    // Rows go as well, so the result is a table with the other's columns and no rows.
    Clear();
    for (const auto& column : other.columns_) {
        columns_.push_back(column->Clone());
    }
}

std::unique_ptr<PropertyList> ATable::GetRowProperties(int32_t row) const {
    if (row < 0 || row >= GetRowCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto list = std::make_unique<PropertyList>();
    const ATableRow& cells = *rows_[static_cast<size_t>(row)];
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        const PropertyValue* cell = cells.GetCell(i);
        // A null cell leaves its property out of the list, whereas a cell that equals the empty
        // text is listed with no value.
        if (cell == nullptr) {
            continue;
        }
        std::unique_ptr<Property> property = columns_[static_cast<size_t>(i)]->Clone();
        property->SetValue(IsEmptyValue(cell) ? nullptr : cell->Clone());
        list->Add(std::move(property));
    }
    return list;
}

// Works like GetRowProperties but moves the values out instead of cloning them. The cells taken
// are null in the row afterwards, so a second call leaves them out; cells equal to the empty text
// stay where they are.
std::unique_ptr<PropertyList> ATable::TakeRowProperties(int32_t row) {
    if (row < 0 || row >= GetRowCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto list = std::make_unique<PropertyList>();
    ATableRow& cells = *rows_[static_cast<size_t>(row)];
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        const PropertyValue* cell = cells.GetCell(i);
        if (cell == nullptr) {
            continue;
        }
        std::unique_ptr<Property> property = columns_[static_cast<size_t>(i)]->Clone();
        property->SetValue(IsEmptyValue(cell) ? nullptr : cells.TakeCell(i));
        list->Add(std::move(property));
    }
    return list;
}

// Null answers false here, so callers that treat null differently test for it first.
bool ATable::IsEmptyValue(const PropertyValue* value) {
    return value != nullptr && EmptyText().IsEqual(*value);
}

bool ATable::SortByColumn(int32_t column) {
    return SortByColumn(column, 0, GetRowCount());
}

// The end is exclusive, and start equal to end is accepted and sorts nothing.
bool ATable::SortByColumn(int32_t column, int32_t start, int32_t end) {
    if (column < 0 || column >= GetColumnCount() || start < 0 || end > GetRowCount() ||
        end < start) {
        ZASSERT_FAILED();
        return false;
    }
    SortRange(column, start, end);
    return true;
}

void ATable::SortRange(int32_t column, int32_t start, int32_t end) {
    std::stable_sort(
        rows_.begin() + start, rows_.begin() + end,
        [column](const std::unique_ptr<ATableRow>& a, const std::unique_ptr<ATableRow>& b) {
            return CellBefore(a->GetCell(column), b->GetCell(column));
        });
}

bool ATable::SortByColumns(const int32_t* columns, int32_t count) {
    if (columns == nullptr || count <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    // The indexes are checked before the first sort, so a bad one leaves the row order untouched.
    // The count test above matters too, since SortRangeByColumns reads columns[0] without a check.
    for (int32_t i = 0; i < count; ++i) {
        if (columns[i] < 0 || columns[i] >= GetColumnCount()) {
            ZASSERT_FAILED();
            return false;
        }
    }
    SortRangeByColumns(columns, count, 0, GetRowCount());
    return true;
}

// Sorts by the first column, then sorts each run of equal cells by the remaining columns. Rows
// (2,b), (1,z), (2,a) first become (1,z), (2,b), (2,a); the run of two 2s is then ordered by the
// second column, giving (1,z), (2,a), (2,b).
void ATable::SortRangeByColumns(const int32_t* columns, int32_t count, int32_t start, int32_t end) {
    SortRange(columns[0], start, end);
    if (count == 1) {
        return;
    }
    int32_t runStart = start;
    // The loop goes one step past the last row to close the final run; the i < end test keeps that
    // step from reading a row.
    for (int32_t i = start + 1; i <= end; ++i) {
        if (i < end && CellsEqual(columns[0], *rows_[static_cast<size_t>(runStart)],
                                  *rows_[static_cast<size_t>(i)])) {
            continue;
        }
        if (i - runStart > 1) {
            SortRangeByColumns(columns + 1, count - 1, runStart, i);
        }
        runStart = i;
    }
}

// Null equals only null, so rows with empty cells form a run of their own in SortRangeByColumns.
bool ATable::CellsEqual(int32_t column, const ATableRow& a, const ATableRow& b) const {
    const PropertyValue* x = a.GetCell(column);
    const PropertyValue* y = b.GetCell(column);
    if (x == nullptr || y == nullptr) {
        return x == nullptr && y == nullptr;
    }
    return x->IsEqual(*y);
}

// Compares within runs of neighbouring rows, so equal texts that stand apart are not numbered;
// sorting by the column first brings them together. The first of a run keeps its text: R, R, R, C,
// C becomes R, R_1, R_2, C, C_1.
bool ATable::NumberDuplicates(int32_t column) {
    if (column < 0 || column >= GetColumnCount() || GetColumnType(column) != kPropertyTypeString) {
        return false;
    }
    const PropertyValue* first = nullptr;
    int32_t counter = 0;
    for (auto& row : rows_) {
        PropertyValue* cell = row->GetCell(column);
        // The comparison is with the first cell of the run, which keeps its text. The previous
        // cell would not do, as it may just have been given a number. A null cell ends the run.
        if (first != nullptr && cell != nullptr && first->IsEqual(*cell)) {
            const std::string numbered = cell->GetString() + "_" + std::to_string(++counter);
            cell->SetString(AString(numbered));
            continue;
        }
        first = cell;
        counter = 0;
    }
    return true;
}

bool ATable::CollectCommonColumns(const ATable& other, PropertyList* list) const {
    if (list == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Whatever the list held is gone even when no column is shared and the answer is false.
    list->Clear();
    bool found = false;
    for (const auto& column : columns_) {
        if (other.GetColumnIndex(column->GetName()) >= 0) {
            list->Add(column->Clone());
            found = true;
        }
    }
    return found;
}

// Joins each row of the first table to at most one row of the second, the lowest-numbered match;
// one second row may serve several first rows. First rows without a match go to unmatched, and
// dropped receives the indexes of second rows that matched but were joined to none.
bool ATable::Join(const ATable& firstTable, const ATable& secondTable, const PropertyList& keys,
                  ATable* unmatched, std::vector<int32_t>* dropped) {
    // The inputs may be this table or the unmatched one: work on copies then.
    ATable firstCopy;
    ATable secondCopy;
    const bool aliased = &firstTable == this || &secondTable == this || &firstTable == unmatched ||
                         &secondTable == unmatched;
    if (aliased) {
        firstCopy.CopyFrom(firstTable);
        secondCopy.CopyFrom(secondTable);
    }
    const ATable& first = aliased ? firstCopy : firstTable;
    const ATable& second = aliased ? secondCopy : secondTable;
    if (dropped != nullptr) {
        dropped->clear();
    }

    // Must come after the copies are made, since an input may be this very table.
    Clear();
    for (const auto& column : first.columns_) {
        columns_.push_back(column->Clone());
    }
    for (const auto& column : second.columns_) {
        // The map gets one entry per column of the second table, with -1 for a key that the result
        // does not repeat. If the first table has Part, Value and the second Part, Value, Cost
        // with key Part, the result is Part, Value, TARGET:Value, Cost and the map is -1, 2, 3.
        if (keys.FindSameKey(*column) != nullptr) {
            joinMap_.push_back(-1);
            continue;
        }
        const AString title = column->GetName();
        const AString newTitle =
            first.GetColumnIndex(title) >= 0 ? AString("TARGET:" + title) : title;
        columns_.push_back(CreateColumnProperty(newTitle));
        joinMap_.push_back(GetColumnCount() - 1);
    }
    if (unmatched != nullptr) {
        // The result's columns begin with the first table's, so cells of an unmatched row keep
        // their indexes there.
        unmatched->CopyColumnsFrom(*this);
    }

    std::vector<int32_t> firstKeys;
    std::vector<int32_t> secondKeys;
    bool keysComplete = true;
    for (int32_t k = 0; k < keys.GetSize(); ++k) {
        const int32_t a = first.GetColumnIndexOf(*keys.GetAt(k));
        const int32_t b = second.GetColumnIndexOf(*keys.GetAt(k));
        // A missing key column does not stop the join; it leaves no row matching. Missing in the
        // first table, it makes the rows unsearchable, and missing in the second, it makes each
        // comparison fail, so the first table's rows all count as unmatched.
        if (a < 0 || b < 0) {
            keysComplete = false;
        }
        firstKeys.push_back(a);
        secondKeys.push_back(b);
    }

    // Text keys compare ignoring case only, so a hash of the folded texts finds the same
    // first match as the walk over the second table; other types take the walk.
    bool textKeys = keysComplete && !firstKeys.empty();
    // One cell of another type in a key column of either table is enough to send the whole join to
    // the row walk.
    for (size_t k = 0; textKeys && k < firstKeys.size(); ++k) {
        for (const auto& row : first.rows_) {
            textKeys = textKeys && IsTextCell(row->GetCell(firstKeys[k]));
        }
        for (const auto& row : second.rows_) {
            textKeys = textKeys && IsTextCell(row->GetCell(secondKeys[k]));
        }
    }
    std::unordered_map<std::string, std::vector<int32_t>> byKey;
    if (textKeys) {
        for (int32_t r = 0; r < second.GetRowCount(); ++r) {
            std::string key;
            for (const int32_t column : secondKeys) {
                AppendTextKey(key, second.rows_[static_cast<size_t>(r)]->GetCell(column));
            }
            // Rows go in by ascending index, so the front of each list is the match the walk would
            // reach first.
            byKey[key].push_back(r);
        }
    }

    std::vector<uint8_t> state(static_cast<size_t>(second.GetRowCount()),
                               0);  // 1 matched, 2 joined
    auto matches = [&](const ATableRow& a, const ATableRow& b) {
        for (size_t k = 0; k < firstKeys.size(); ++k) {
            if (secondKeys[k] < 0 ||
                !KeysMatch(a.GetCell(firstKeys[k]), b.GetCell(secondKeys[k]))) {
                return false;
            }
        }
        // Also reached when there are no keys: each pair then matches, and each first row is
        // joined to row 0 of the second table, if there is one.
        return true;
    };
    auto append = [&](const ATableRow& a, const ATableRow& b) {
        ATableRow* joined = AddRowObject();
        for (int32_t c = 0; c < first.GetColumnCount(); ++c) {
            const PropertyValue* cell = a.GetCell(c);
            joined->SetCell(c, cell != nullptr ? cell->Clone() : nullptr);
        }
        for (int32_t c = 0; c < second.GetColumnCount(); ++c) {
            const int32_t target = joinMap_[static_cast<size_t>(c)];
            const PropertyValue* cell = b.GetCell(c);
            // Key columns have target -1 and are skipped. A null cell needs no write, because the
            // new row starts with null cells.
            if (target >= 0 && cell != nullptr) {
                joined->SetCell(target, cell->Clone());
            }
        }
    };

    for (const auto& row : first.rows_) {
        int32_t match = -1;
        bool searchable = true;
        for (const int32_t column : firstKeys) {
            searchable = searchable && column >= 0;
        }
        if (searchable && textKeys) {
            std::string key;
            for (const int32_t column : firstKeys) {
                AppendTextKey(key, row->GetCell(column));
            }
            const auto found = byKey.find(key);
            if (found != byKey.end()) {
                match = found->second.front();
                for (const int32_t r : found->second) {
                    // Taking the maximum keeps a row that is already joined at 2 when a later
                    // first row matches it again.
                    state[static_cast<size_t>(r)] =
                        std::max<uint8_t>(state[static_cast<size_t>(r)], 1);
                }
            }
        } else if (searchable) {
            for (int32_t r = 0; r < second.GetRowCount(); ++r) {
                if (!matches(*row, *second.rows_[static_cast<size_t>(r)])) {
                    continue;
                }
                if (match < 0) {
                    match = r;
                    // The walk goes on past the first match only when dropped is wanted, because
                    // the further matches have to be marked for it.
                    if (dropped == nullptr) {
                        break;
                    }
                }
                state[static_cast<size_t>(r)] = std::max<uint8_t>(state[static_cast<size_t>(r)], 1);
            }
        }
        if (match >= 0) {
            state[static_cast<size_t>(match)] = 2;
            append(*row, *second.rows_[static_cast<size_t>(match)]);
        } else if (unmatched != nullptr) {
            unmatched->rows_.push_back(row->Clone());
        }
    }
    if (dropped != nullptr) {
        for (int32_t r = 0; r < second.GetRowCount(); ++r) {
            // Rows that matched nothing are still 0 and are not reported. If rows 0 and 1 of the
            // second table both match the only first row, row 0 is joined and dropped holds 1.
            if (state[static_cast<size_t>(r)] == 1) {
                dropped->push_back(r);
            }
        }
    }
    return true;
}
