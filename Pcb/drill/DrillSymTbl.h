// The drill table: a table drawing object that lists every hole size of the board that has a
// drill symbol (size, symbol, count, plating) followed by the user's own columns of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/docobjects/DrawTable.h"

class DrillSymbol;

class DrillSymTbl : public DrawTable {
public:
    static constexpr uint8_t kRecordType = 0x6E;
    // Table units: inches and millimetres.
    static constexpr int32_t kInches = 1;
    static constexpr int32_t kMillimetres = 2;
    static constexpr int32_t kDefaultPrecision = 3;
    // The fixed columns before the user's.
    static constexpr int32_t kSizeColumn = 0;
    static constexpr int32_t kSymbolColumn = 1;
    static constexpr int32_t kCountColumn = 2;
    static constexpr int32_t kPlatedColumn = 3;
    static constexpr int32_t kFixedColumns = 4;
    // A cell of an edited copy left as it is in each table.
    static constexpr const char* kUnchangedCell = "__NOMOD__";
    // Widths of an edited copy that differ between the tables, and a user column whose own
    // width each table keeps.
    static constexpr int32_t kMixed = -1;

    struct HoleLine {
        const DrillSymbol* symbol = nullptr;
        int32_t count = 0;
    };
    struct UserColumn {
        std::string name;
        // From the top; a column may hold fewer or more texts than the table has lines.
        std::vector<std::string> cells;
        int32_t width = 0;
        bool operator==(const UserColumn&) const = default;
    };

    DrillSymTbl();
    ~DrillSymTbl() override;

    // Replaces the hole lines and user columns by the given ones (which are emptied).
    void SetContents(std::vector<HoleLine>& holeLines, std::vector<UserColumn>& userColumns);
    // Appends copies of the user columns to an empty list.
    void CopyUserColumns(std::vector<UserColumn>& out) const;
    const std::vector<HoleLine>& GetHoleLines() const { return holeLines_; }
    const std::vector<UserColumn>& GetUserColumns() const { return userColumns_; }

    // Counts the holes of the board again and rebuilds the columns, then lays the table out
    // and puts it back on its layer. Message 5579 at most once, for the first hole size that
    // has no drill symbol.
    bool Fill() override;
    // The symbol column is drawn as the line's drill symbol; size, count and plated texts are
    // centred in their cells.
    bool HandleCell(TableCell& cell) override;
    DrawObj* Clone() const override;
    DrawObj* EditProperties(bool edit, MorvelCollection* selection, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    // Record 0x6E is the current record, none of it read; the table's own records follow.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;

    // The edited copy of the selected drill tables (null when the first is none).
    DrillSymTbl* BuildPrototype(MorvelCollection* selection);

    int32_t unit = kInches;
    int32_t precision = kDefaultPrecision;
    // Set only on an edited copy whose tables' user columns are not all the same.
    uint8_t columnsDiffer = 0;

private:
    void CollectHoleLines();
    void CountHole(const DrawObj* object, bool& report);
    void AddSymbolChildren(const TableCell& cell, const DrillSymbol& symbol);
    void AddCentredText(const std::string& text, const AppRect& box);
    int32_t StrokeWidth() const;

    std::vector<HoleLine> holeLines_;
    std::vector<UserColumn> userColumns_;
};
