// The line keepout (kind 20, record 18 before the line's records): a keepout along a segment,
// on one layer or on all, drawn dashed.
#pragma once

#include "cmn/drawobjects/Line.h"

class LineKeepout : public Line {
public:
    static constexpr uint8_t kRecordType = 18;
    static constexpr int32_t kExchangeItem = 31;

    // Width 1, dashed, both ends (0, 0).
    LineKeepout();
    LineKeepout(const AppPoint& start, const AppPoint& end);
    // A new object (its own serial) with the other's fields.
    LineKeepout(const LineKeepout& other);
    ~LineKeepout() override;

    // Base fields, style word, width and both ends into another line keepout.
    bool CopyKeepoutTo(LineKeepout& target) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The line's test against a line keepout template.
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetFixed(uint8_t) override {}
    // The line's outline grown by the distance for styles 4 and 5; none for any other.
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    // The two ends only.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    // Over a selection only.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool ReadExchange() override { return true; }
    bool WriteExchange(int32_t flag, void* context) override;

protected:
    // Without an outline of style 1, only an end inside meets a rectangle.
    bool OutlineMeetsRect(const AppRect&) const override { return false; }
};
