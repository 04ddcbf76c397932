// The net index table (kind 58, record 106): a table on a sheet listing, for the nets that
// cross sheets through sheet connectors, the sheets that hold them. Its own settings are the
// number of side-by-side column groups and whether only nets with a connector on the table's
// own sheet are listed; the rest is the shared table's.
#pragma once

#include <cstdint>

#include "cmn/docobjects/DrawTable.h"

class NetIndexTbl : public DrawTable {
public:
    static constexpr uint8_t kRecordType = 106;

    NetIndexTbl();

    // Lays out the rows it holds; rebuilding them from the nets comes with the table's editor.
    bool Fill() override;
    DrawObj* Clone() const override;
    // The viewer edits no net index table and writes none in the text form.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    int32_t columnGroups = 1;
    // Set only on the properties prototype, where the selected tables differ.
    uint8_t groupsVary = 0;
    uint8_t thisSheetOnly = 0;
    uint8_t thisSheetOnlyVaries = 0;
};
