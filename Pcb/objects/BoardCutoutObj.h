// The board cutout object (kind 78, record 172): a hole in the board, clockwise, with the
// clearance shape that the rule checks grow around it.
#pragma once

#include "Pcb/objects/BoardOutlineBaseObj.h"

class Shape;

class BoardCutoutObj : public BoardOutlineBaseObj {
public:
    static constexpr uint8_t kRecordType = 172;

    BoardCutoutObj();
    ~BoardCutoutObj() override;

    bool CopyTo(BoardCutoutObj& target) const;
    // The contour's octilinear outline grown by the distance (at least 0); with mode 1 its
    // edges orthogonal. A new shape the caller owns, or null.
    Shape* GetClearanceShape(int32_t distance, int32_t mode);

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The same kind and the same vertex positions; sweeps and widths are not compared.
    bool IsEqual(const DrawObj* other) const override;
    // Through a plain polygon of the expanded contour.
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    DrawObj* Clone() const override;
    // Only turns the contour clockwise: false.
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool EndDrag(const AppPoint& point) override { return true; }
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override {
        return nullptr;
    }
};
