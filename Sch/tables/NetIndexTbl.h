// The net index table (kind 58, record 106): a table on a sheet listing, for the nets that
// cross sheets through sheet connectors, the sheets that hold them with the title-sheet zones
// of the connectors there. Its own settings are the number of side-by-side column groups and
// whether only nets with a connector on the table's own sheet are listed; the rest is the
// shared table's. Its contents are computed from the design, never edited cell by cell.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/docobjects/DrawTable.h"

class Net;

class NetIndexTbl : public DrawTable {
public:
    static constexpr uint8_t kRecordType = 106;
    // Headings: net names, where the net is; the laid-out heading of the second column.
    static constexpr uint32_t kNetHeading = 2543;
    static constexpr uint32_t kSheetsHeading = 3126;
    static constexpr uint32_t kLaidOutSheetsHeading = 14448;
    // The name shown on a prototype whose tables have different names.
    static constexpr uint32_t kMixedName = 25001;
    // Column groups from files are held to this range: the layout divides by the count.
    static constexpr int32_t kMinColumnGroups = 1;
    static constexpr int32_t kMaxColumnGroups = 100;
    // A sheet list entry goes on a new line once its line would reach this width.
    static constexpr size_t kSheetLineWidth = 60;

    NetIndexTbl();

    // The count held to kMinColumnGroups..kMaxColumnGroups; readers of files set it here.
    static int32_t ClampColumnGroups(int32_t groups);
    void SetColumnGroups(int32_t groups) { columnGroups = ClampColumnGroups(groups); }

    // Recomputes the rows from the design's nets and lays the table out.
    bool Rebuild();
    bool Fill() override { return Rebuild(); }
    // The column groups layout; a table without rows shows the placeholder.
    bool Layout() override;
    bool HasCellHandler() const override { return false; }

    DrawObj* Clone() const override;
    // The prototype of the selected net index tables (mixed name, -1 style or line, the
    // varies flags); null without edit flag, selection or a first table of this kind.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // Empties the table, takes the prototype's settings but those marked mixed, rebuilds.
    bool ApplyProperties(const DrawObj* prototype);
    bool ApplyPrototype(const DrawObj* prototype) override { return ApplyProperties(prototype); }
    // The viewer writes no net index table in the text form.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Record 106: int16 column groups, the this-sheet-only byte, then the table's record 99.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // The sheet list of one net as a row's second cell; empty when the net is not listed
    // (no power net, no sheet connector, or none on the table's sheet when asked).
    std::string SheetList(Net& net) const;

    int32_t columnGroups = 1;
    // Set only on the properties prototype, where the selected tables differ.
    uint8_t groupsVary = 0;
    uint8_t thisSheetOnly = 0;
    uint8_t thisSheetOnlyVaries = 0;
    // Nodes walked by the last rebuild (the rebuild's cost measure).
    int64_t nodesWalked = 0;
};
