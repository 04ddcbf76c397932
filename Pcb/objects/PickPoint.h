// The pick point (kind 18, record 43): a point marker of the board with a side, drawn as two
// nested squares joined at their corners in the board's pick point marker size.
#pragma once

#include "cmn/drawobjects/VPointObj.h"

class PickPoint : public VPointObj {
public:
    static constexpr uint8_t kRecordType = 43;

    explicit PickPoint(const AppPoint& location = AppPoint());
    ~PickPoint() override;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // PICKPOINT: its point, and its side and visibility where they differ from the default.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    DrawObj* Clone() const override;
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override;
    void DrawSymbol() override;
    // The board's marker size for the screen.
    int32_t GetSymbolSize() const override;
};
