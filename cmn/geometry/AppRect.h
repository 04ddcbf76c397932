// The axis-parallel rectangle of bounds, pin bodies and hit areas, with its record (type 3)
// and report output.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "gen/GenRect.h"

class AppPoly;
class FileObj;
class ReportWriter;

class AppRect : public GenRect {
public:
    // How the four numbers of the constructor are read.
    static constexpr int32_t kCorners = 0;     // x1, y1, x2, y2; normalised
    static constexpr int32_t kCentreSize = 1;  // cx, cy, width, height; halves by >> 1
    static constexpr int32_t kCornerSize = 2;  // left, bottom, width, height; not normalised

    AppRect();
    AppRect(int32_t mode, int32_t a, int32_t b, int32_t c, int32_t d);

    // All four numbers zero: the extent of a layer or index that holds nothing yet.
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }

    // The four corners (left, bottom), (right, bottom), (right, top), (left, top) rotated
    // about the centre by the angle in tenths; false only when the polygon gets no vertices.
    bool ToPolygon(const AppPoint& centre, int32_t angle, AppPoly& polygon) const;

    // Record type 3: top, bottom, left, right as int32.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // One filled quadrilateral (format string 2336), or the four edges as lines.
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* text, bool outline) const;
};

// Whether the rectangles overlap, edges and corners that touch included.
inline bool RectsTouch(const GenRect& a, const GenRect& b) {
    return (a.right < b.right ? a.right : b.right) >= (a.left > b.left ? a.left : b.left) &&
           (a.top < b.top ? a.top : b.top) >= (a.bottom > b.bottom ? a.bottom : b.bottom);
}

// Whether the point lies in the rectangle, its edges included: as the spatial index tests a
// filed box against a point.
inline bool RectHoldsPoint(const GenRect& box, const AppPoint& p) {
    return box.left <= p.x && box.right >= p.x && box.bottom <= p.y && box.top >= p.y;
}
