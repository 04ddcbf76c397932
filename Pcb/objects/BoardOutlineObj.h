// The board outline object (kind 77, record 171): the board's contour, counterclockwise.
#pragma once

#include "Pcb/objects/BoardOutlineBaseObj.h"

class BoardOutlineObj : public BoardOutlineBaseObj {
public:
    static constexpr uint8_t kRecordType = 171;

    BoardOutlineObj();
    ~BoardOutlineObj() override;

    bool CopyTo(BoardOutlineObj& target) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    DrawObj* Clone() const override;
    // Only turns the contour counterclockwise: false.
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // False for fewer than two vertices or a crossing contour; else counterclockwise.
    bool EndDrag(const AppPoint& point) override;
    // No dialog.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override {
        return nullptr;
    }
};
