// The table drawing object: a titled grid of text cells that lays itself out into child lines
// and texts; the base of note tables, drill tables and the schematic's tables. Its columns and
// cells, the layout arithmetic, the empty-table placeholder, the properties prototype, its
// records 99, 123, 122, 101 (and the older 102) and the opening of its text-form block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/docobjects/TableCells.h"
#include "cmn/drawobjects/DrawCollection.h"

class DrawTable;
class MorvelText;

struct TableColumn {
    std::string heading;
    // By row index; a column may hold fewer cells than the table has rows, never more.
    TableCells cells;
    // At least this many "W" letters wide in the table's style; below 2000.
    int32_t minimumWidth = 0;
    int32_t format = -1;
};

// One cell during a layout: title (column -1, row -1), heading (row -1) or data cell.
struct TableCell {
    int32_t column = -1;
    int32_t row = -1;
    std::string text;
    AppRect box;
    DrawTable* table = nullptr;
    // False in the measuring pass, true in the placing pass.
    bool placing = false;
};

class DrawTable : public DrawCollection {
public:
    static constexpr uint8_t kRecordType = 99;
    static constexpr uint8_t kColumnRecord = 123;
    static constexpr uint8_t kCellRecord = 122;
    static constexpr uint8_t kCellMoreRecord = 101;
    static constexpr uint8_t kOldColumnRecord = 102;
    // Table types: 0 net index, 1 notes of kind 0, 2 power, 3 spare gates, 4 drill, 5 notes of
    // kind 1.
    static constexpr int32_t kNetIndexTable = 0;
    static constexpr int32_t kNoteTable = 1;
    static constexpr int32_t kPowerTable = 2;
    static constexpr int32_t kSpareGateTable = 3;
    static constexpr int32_t kDrillTable = 4;
    static constexpr int32_t kRevisionNoteTable = 5;
    static constexpr int32_t kMaxMinimumWidth = 2000;
    // A file whose table claims more rows is refused: every row is laid out and lined.
    static constexpr int32_t kMaxRows = 1 << 20;

    explicit DrawTable(const char* name);
    ~DrawTable() override;

    // --- columns and cells ---
    // Position -1 appends; another position inserts before it with force, else replaces the
    // column there (-1, nothing inserted, when there is none).
    int32_t InsertColumn(const char* heading, int32_t position, bool force);
    bool DeleteColumn(int32_t index);
    bool SetColumnFormat(int32_t index, int32_t minimumWidth, int32_t format);
    bool SetCell(int32_t column, int32_t row, const char* text);
    bool GetColumnHeading(int32_t column, std::string& text) const;
    bool GetCell(int32_t column, int32_t row, std::string& text) const;
    // Deletes the columns and the children.
    bool Clear();
    bool IsEmpty() const { return rowCount == 0; }
    bool SetTextStyleIndex(int32_t index);
    int32_t ColumnCount() const { return static_cast<int32_t>(columns.size()); }
    const std::vector<TableColumn>& Columns() const { return columns; }

    // --- layout ---
    virtual bool Layout();
    // A concrete table's measuring or drawing of a cell; false: the table's default.
    virtual bool HandleCell(TableCell& cell);
    // False for a table whose HandleCell takes no cell: its empty cells then need no visit.
    virtual bool HasCellHandler() const { return true; }
    // Rebuilds the columns and cells from design data and lays the table out.
    virtual bool Fill() = 0;
    // Whether a table whose columns hold no cells yet shows their headings (the tables that
    // fill themselves from the design) instead of the placeholder.
    virtual bool LaysOutHeadingsAlone() const { return false; }
    void BuildPlaceholder();
    // The box of the text's lines in the template's style, lower left at (0, 0); with a list,
    // one text per line (each line's top on the bottom of the one above).
    static AppRect MeasureLines(const std::string& text, const MorvelText& templateText,
                                std::vector<std::unique_ptr<MorvelText>>* lines);
    // The text's lines: a line feed ends a line, or a carriage return just before one; an
    // empty last line is dropped.
    static std::vector<std::string> SplitCellLines(const std::string& text);

    // --- copying and properties ---
    void CopyFrom(DrawTable& target) const;
    // Tables are concrete: the plain table makes none (an internal failure).
    DrawObj* Clone() const override;
    // The prototype of the selected tables: a clone of the first with the mixed marker or -1
    // where the tables differ; null without edit flag, selection or a first table of this
    // kind.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // Modify: cleared, the prototype's title, style and line width taken unless mixed, filled.
    bool ApplyPrototype(const DrawObj* prototype) override;

    // --- records and text form ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Opens the table's block; the concrete table closes it.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;

    int32_t tableType = kNoteTable;
    std::string title;
    int32_t lineWidth;
    int32_t textStyleIndex = 0;
    bool modified = false;
    bool gridLines = true;
    std::string name;
    int32_t rowCount = 0;

protected:
    // The children take the table's rotation and flip about the origin, its bounds updated.
    void FinishChildren();
    // A child text or line moved by the origin (the caller's object is copied).
    bool AddChild(const DrawObj& child);

    std::vector<TableColumn> columns;

private:
    bool ReadColumn(FileObj* stream, TableColumn& column);
    bool ReadOldColumn(FileObj* stream, TableColumn& column);
    bool WriteColumn(FileObj* stream, const TableColumn& column) const;
};
