// The spare-gate table (kind 58, record 105): for each designator prefix with placed symbols of
// normal components, the last designator in use, the designators free below it and the parts of
// placed components that no symbol shows yet. Nothing of it is stored but the table itself; it
// is rebuilt from the symbols and components at every recompute.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/docobjects/DrawTable.h"

class SpareGateTbl : public DrawTable {
public:
    static constexpr uint8_t kRecordType = 105;
    // The three rows: last designator, free designators, spare parts.
    static constexpr uint32_t kHeadings[3] = {3120, 3121, 3122};
    // A gap lists at most this many free designators: one odd designator (U999999999) would
    // otherwise make a billion lookups and a cell of as many names.
    static constexpr int32_t kMaxFreeInGap = 10000;

    SpareGateTbl();

    bool Fill() override;
    // An empty design shows the heading rows.
    bool LaysOutHeadingsAlone() const override { return true; }
    bool HasCellHandler() const override { return false; }
    DrawObj* Clone() const override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
};
