// The reference point of a drawing (kind 16, record 16): a point drawn as a square with both
// diagonals, in the design's reference-point size.
#pragma once

#include "cmn/drawobjects/VPointObj.h"

class RefPoint : public VPointObj {
public:
    static constexpr uint8_t kRecordType = 16;

    explicit RefPoint(const AppPoint& location = AppPoint());
    RefPoint(int32_t x, int32_t y) : RefPoint(AppPoint(x, y)) {}
    ~RefPoint() override;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    DrawObj* Clone() const override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Painted on every port and whatever its visibility (the point drawing tests that first).
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override;
    void DrawSymbol() override;
    // The design's view setting.
    int32_t GetSymbolSize() const override;
};
