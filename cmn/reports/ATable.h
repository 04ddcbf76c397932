// The in-memory table of typed values under the report engine, the customise sheet and the
// attribute files: columns are property descriptors, rows hold one typed value (or none) per
// column. Tables sort by one or several columns, number duplicate texts, join on shared
// columns and turn a row into a property list for the query filters.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyList.h"
#include "cmn/attributes/PropertyValue.h"
#include "cmn/util/AString.h"

class ATableRow {
public:
    explicit ATableRow(int32_t cellCount = 0);

    int32_t GetCellCount() const { return static_cast<int32_t>(cells_.size()); }
    // Null for an empty cell or an index out of range.
    PropertyValue* GetCell(int32_t index) const;
    // Takes the value as it is; false for an index out of range.
    bool SetCell(int32_t index, std::unique_ptr<PropertyValue> value);
    // The cell's value, leaving the cell empty; null for an index out of range.
    std::unique_ptr<PropertyValue> TakeCell(int32_t index);
    void AppendCell(std::unique_ptr<PropertyValue> value);
    std::unique_ptr<ATableRow> Clone() const;

private:
    std::vector<std::unique_ptr<PropertyValue>> cells_;
};

class ATable {
public:
    // The type answered for a column that does not exist.
    static constexpr int32_t kNoType = 18000;
    static constexpr int32_t kAliasId = 18217;
    static constexpr int32_t kAttributeId = 18202;

    ATable() = default;
    virtual ~ATable() = default;
    ATable(const ATable&) = delete;
    ATable& operator=(const ATable&) = delete;

    int32_t GetRowCount() const { return static_cast<int32_t>(rows_.size()); }
    int32_t GetColumnCount() const { return static_cast<int32_t>(columns_.size()); }

    // A new row with one empty cell per column; its index.
    int32_t AddRow();
    ATableRow* AddRowObject();
    // Null (an internal failure) for an index out of range.
    ATableRow* GetRow(int32_t index) const;
    // Null for an empty cell or indices out of range.
    PropertyValue* GetCell(int32_t row, int32_t column) const;
    // The cell gets a new value of the column's type assigned from the given one; null empties
    // it. False for indices out of range or a value the column's type cannot take.
    bool SetCell(int32_t row, int32_t column, const PropertyValue* value);

    // A copy of the property; every row gets an empty cell. The new column's index.
    int32_t AddColumn(const Property& property);
    // A column made for the title; every row gets a copy of the default value or an empty cell.
    int32_t AddColumnByName(const AString& title, const PropertyValue* defaultValue);
    // Null for an index out of range.
    const Property* GetColumn(int32_t index) const;
    bool SetColumn(int32_t index, std::unique_ptr<Property> property);
    AString GetColumnTitle(int32_t index) const;
    // Titles compare ignoring case; the index is -1 when none has the title.
    bool FindColumnByName(const AString& title, int32_t* index) const;
    int32_t GetColumnIndex(const AString& title) const;
    int32_t GetColumnIndexOf(const Property& property) const;
    // The template value's type, else the registry's type for the title, else text; kNoType
    // (an internal failure) for an index out of range.
    int32_t GetColumnType(int32_t index) const;

    // The alias field, a registered field (no own title) or an attribute field of the title;
    // each with an empty template value of its type.
    static std::unique_ptr<Property> CreateColumnProperty(const AString& title);
    // An empty value of the registry's type for the title, text when not registered.
    static std::unique_ptr<PropertyValue> CreateValueForTitle(const AString& title);

    void Clear();
    void CopyFrom(const ATable& other);
    void CopyColumnsFrom(const ATable& other);
    // The other table's columns and rows without copying them; the other table is left empty.
    void MoveFrom(ATable& other);

    // A property per non-empty cell: a copy of the column's property holding a copy of the
    // cell; an empty text gives a property without a value. Null for a row out of range.
    std::unique_ptr<PropertyList> GetRowProperties(int32_t row) const;
    // The same properties holding the cells themselves, which leaves the row's cells empty.
    std::unique_ptr<PropertyList> TakeRowProperties(int32_t row);
    // Equal to the empty text, ignoring case.
    static bool IsEmptyValue(const PropertyValue* value);

    // Stable: ascending, empty cells first, equal rows in their old order.
    virtual bool SortByColumn(int32_t column);
    // The rows from start up to, not including, end.
    bool SortByColumn(int32_t column, int32_t start, int32_t end);
    // By the first column, then each run of equal rows by the rest.
    virtual bool SortByColumns(const int32_t* columns, int32_t count);
    // In a text column each repeat of a run's first text becomes "%s_%d" of its own text.
    virtual bool NumberDuplicates(int32_t column);

    // Copies of this table's columns whose titles the other table has too; true when any.
    // The list is emptied first.
    bool CollectCommonColumns(const ATable& other, PropertyList* list) const;
    // This table becomes the join of the two on the keys: each row of the first table joined
    // with the first matching row of the second; rows that match nothing go to `unmatched`.
    // `dropped`, when given, receives the indices (ascending) of second-table rows that match
    // a first-table row but were never joined because an earlier row took the key.
    bool Join(const ATable& first, const ATable& second, const PropertyList& keys,
              ATable* unmatched, std::vector<int32_t>* dropped = nullptr);
    // For each column of the second table of the last join, its column here, or -1 for a key.
    const std::vector<int32_t>& GetJoinMap() const { return joinMap_; }

private:
    // The stable sort of a row range by one column.
    void SortRange(int32_t column, int32_t start, int32_t end);
    void SortRangeByColumns(const int32_t* columns, int32_t count, int32_t start, int32_t end);
    bool CellsEqual(int32_t column, const ATableRow& a, const ATableRow& b) const;

    std::vector<std::unique_ptr<Property>> columns_;
    std::vector<std::unique_ptr<ATableRow>> rows_;
    std::vector<int32_t> joinMap_;
};

// The table class of the customise sheet's grid; adds nothing.
class CmnTable : public ATable {};
