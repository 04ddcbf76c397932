// The note table drawing object: the notes of one note kind of its layer's field set as a
// table, one row per note in ascending or descending order, texts wrapped to a width, and
// (for the first note kind) the note numbers inside the symbols their shapes ask for.
#pragma once

#include <cstdint>

#include "cmn/docobjects/DrawTable.h"

class NoteDrawTbl : public DrawTable {
public:
    static constexpr uint8_t kRecordType = 107;
    // The factories also know 109 for the second note kind; the note kind travels in 107.
    static constexpr uint8_t kSecondKindRecordType = 109;
    static constexpr uint8_t kMixedOrder = 255;

    explicit NoteDrawTbl(int32_t noteKind);
    ~NoteDrawTbl() override;

    bool Fill() override;
    bool HandleCell(TableCell& cell) override;
    DrawObj* Clone() const override;
    // The prototype of the selected tables in the table properties dialog; null in the
    // viewers, where the dialog always ends with 0.
    DrawObj* EditProperties(bool edit, MorvelCollection* selection, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;

    // The prototype of the selection, or null (shared by the properties operation and tests).
    NoteDrawTbl* BuildPrototype(MorvelCollection* selection);

    int32_t noteKind;
    uint8_t ascending = 1;
    int32_t wrapWidth = 80;

private:
    // The note number shown in row i of n notes.
    int32_t NoteNumber(int32_t row, int32_t count) const;
    // The layer's note list and its note count.
    bool NoteList(int32_t& list, int32_t& count) const;
};
