// The glue point (kind 17, record 42): a spot of glue under a component, drawn as a square
// with four ticks and a diamond; never fixed.
#pragma once

#include "cmn/drawobjects/VPointObj.h"

class GluePoint : public VPointObj {
public:
    static constexpr uint8_t kRecordType = 42;

    explicit GluePoint(const AppPoint& location = AppPoint());
    ~GluePoint() override;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SetFixed(uint8_t) override {}
    DrawObj* Clone() const override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override;
    void DrawSymbol() override;
    // The board's glue point size on the screen.
    int32_t GetSymbolSize() const override;
};
