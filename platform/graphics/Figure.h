// The geometry shared by the raster and the printer: every shape call becomes a figure, an
// interior polygon on pixel edges and an outline through pixel centres, which each device then
// renders its own way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Dc.h"

namespace plat::figure {

struct DPoint {
    double x = 0;
    double y = 0;
};

struct DRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct Figure {
    // Closed, in edge coordinates: pixel (i, j) is inside when its centre (i + 0.5, j + 0.5)
    // is. Empty when the shape has no interior.
    std::vector<DPoint> interior;
    // Vertices in pixel coordinates ((i, j) is the pixel itself).
    std::vector<DPoint> outline;
    bool closed = false;
    // Covers every pixel of both, before the pen's width.
    DRect bounds;
};

Figure Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
Figure Polyline(const DevPoint* points, int32_t count, bool closed);
Figure Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
// Curves: keep, when given, is the area the device can show, grown by the pen. A curve far
// larger than it is cut only where it comes near it, and there no finer than the pixels need;
// a piece wholly outside becomes a single chord, which shows nothing either. So the work
// follows the curve's size on the device after clipping rather than its full size.
Figure RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                 int32_t cornerHeight, const DRect* keep = nullptr);
Figure Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
               const DRect* keep = nullptr);
enum class ArcKind { Arc, Chord, Pie };
Figure Arc(ArcKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
           int32_t startY, int32_t endX, int32_t endY, const DRect* keep = nullptr);

// The part of a closed polygon inside the rectangle (the extra edges run along it).
std::vector<DPoint> ClipPolygon(const std::vector<DPoint>& polygon, const DRect& rect);
// Shortens the segment to the rectangle; false when nothing of it is inside.
bool ClipSegment(DPoint& a, DPoint& b, const DRect& rect);

// Pixels of a one-pixel line from (x0, y0) towards (x1, y1), the last left out, limited to the
// rectangle; the callback gets each pixel and its index along the line.
template <typename Plot>
void ForEachLinePixel(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const DevRect& limit,
                      Plot&& plot);
// The same pixels as runs along the line's major axis: rowRun(y, x0, x1) covers columns
// [x0, x1) of row y for a line at most as steep as a diagonal, columnRun(x, y0, y1) rows
// [y0, y1) of column x for a steeper one. A run's ends cost a few additions, not a step per
// pixel.
template <typename RowRun, typename ColumnRun>
void ForEachLineRun(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const DevRect& limit,
                    RowRun&& rowRun, ColumnRun&& columnRun);

// The pattern of one-pixel styled pens: true where the pen colour goes at this index.
bool PenPatternOn(PenStyle style, int64_t index);

// Whether a copy reads the source's pixels (the other operations only paint the target).
bool BlitUsesSource(BlitOp op);

// A text call in the one sans face that stands in for every font: the design's bytes as UTF-8
// (Latin-1 as far as this face goes), the reference point (the current position when the
// alignment updates it), the face size (heights beyond a page are cut to one), the turn in
// radians and whether the weight asks for bold.
struct TextRun {
    std::string utf8;
    bool fromPosition = false;
    double x = 0;
    double y = 0;
    double size = 0;
    double angle = 0;
    bool bold = false;
};
TextRun MakeTextRun(const DcState& state, int32_t x, int32_t y, std::string_view text);
// The text's start on its baseline against the reference point, before turning, for the
// alignment's horizontal and vertical parts.
DPoint AlignText(uint32_t textAlign, double advance, double ascent, double descent);

}  // namespace plat::figure

#include "platform/graphics/FigureLine.inl"
