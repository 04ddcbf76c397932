// The graphics conversions that annotations and symbols share: arcs and circles, the segments
// of a polyline (bus segments on the bus layer) and the sides of a rectangle, with the widths
// snapped to the schematic's two line widths.
#define ZASSERT_SOURCE "Sch/SchMdIn"
#include <memory>
#include <optional>

#include "Sch/objects/SchLine.h"
#include "Sch/objects/Wire.h"
#include "Sch/olddb/SchMdIn.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/interchange/WrafObj2.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kThinLine = 25400;   // 10 mil
constexpr int32_t kThickLine = 76200;  // 30 mil
constexpr int32_t kBusLayer = 11492;

// The pen of a line style code: 1 solid, 2 dashed, 3 dotted; anything else solid.
int32_t PenOfLineStyle(int32_t lineStyle) {
    switch (lineStyle) {
        case 2:
            return Line::kPenDashed;
        case 3:
            return Line::kPenDotted;
        default:
            return Line::kPenContinuous;
    }
}

std::unique_ptr<DrawObj> MakeSchLine(const AppPoint& from, const AppPoint& to, int32_t width,
                                     int32_t lineStyle) {
    auto line = std::make_unique<SchLine>(SchMdIn::SnapLineWidth(width), PenOfLineStyle(lineStyle));
    line->SetPoints(from, to, SchMdIn::SnapLineWidth(width));
    line->UpdateBounds();
    return line;
}

// Whether the cursor holds what the earlier steps of this item at this scale scaled, from its
// first step on.
bool CursorCarries(const SchMdSegmentCursor& cursor, const void* item, int32_t scale) {
    return cursor.next > 0 && cursor.item == item && cursor.scale == scale;
}

// One segment or side made from a to b: the next starts at b. A cursor that came to this item
// part-way carries nothing.
void AdvanceCursor(SchMdSegmentCursor& cursor, bool carried, const void* item, int32_t scale,
                   const AppPoint& a, const AppPoint& b, int32_t width) {
    if (cursor.next == 0) {
        cursor.item = item;
        cursor.scale = scale;
        cursor.first = a;
    } else if (!carried) {
        cursor.item = nullptr;
    }
    ++cursor.next;
    cursor.last = b;
    cursor.width = width;
}

}  // namespace

int32_t SchMdIn::SnapLineWidth(int32_t width) {
    return width < kThickLine ? kThinLine : kThickLine;
}

std::unique_ptr<DrawObj> SchMdIn::MakeArc(const Wraf_Arc& arc, int32_t scale) {
    const std::optional<AppPoint> hint = ScalePoint(arc.centre, scale);
    const std::optional<AppPoint> start = ScalePoint(arc.start, scale);
    const std::optional<AppPoint> end = ScalePoint(arc.end, scale);
    const std::optional<int32_t> width = ScaleLength(arc.width, scale);
    if (!hint || !start || !end || !width) {
        return nullptr;
    }
    std::unique_ptr<MorvelArc> made(MorvelArc::MorvelArcThroughPoints(*hint, *start, *end));
    if (made != nullptr) {
        made->SetWidth(SnapLineWidth(*width));
        made->UpdateBounds();
    }
    return made;
}

std::unique_ptr<DrawObj> SchMdIn::MakeCircle(const Wraf_C& circle, int32_t scale) {
    const std::optional<AppPoint> centre = ScalePoint(circle.centre, scale);
    const std::optional<int32_t> radius = ScaleLength(circle.radius, scale);
    const std::optional<int32_t> width = ScaleLength(circle.width, scale);
    if (!centre || !radius || !width) {
        return nullptr;
    }
    std::unique_ptr<MorvelArc> made(MorvelArc::MorvelArcFromArc(centre->x, centre->y, *radius, 0,
                                                                3600, SnapLineWidth(*width)));
    if (made != nullptr) {
        made->UpdateBounds();
    }
    return made;
}

std::unique_ptr<DrawObj> SchMdIn::NextLineSegment(const Wraf_L& line, int32_t scale,
                                                  SchMdSegmentCursor& cursor) {
    const size_t from = static_cast<size_t>(cursor.next);
    if (cursor.next < 0 || from + 1 >= line.points.size()) {
        cursor.next = 0;
        return nullptr;
    }
    const bool carried = CursorCarries(cursor, &line, scale);
    const std::optional<AppPoint> a =
        carried ? std::optional(cursor.last) : ScalePoint(line.points[from], scale);
    const std::optional<AppPoint> b = ScalePoint(line.points[from + 1], scale);
    const std::optional<int32_t> width =
        carried ? std::optional(cursor.width) : ScaleLength(line.width, scale);
    if (!a || !b || !width) {
        cursor = SchMdSegmentCursor();
        return nullptr;
    }
    AdvanceCursor(cursor, carried, &line, scale, *a, *b, *width);
    if (line.layer == kBusLayer) {
        std::unique_ptr<Wire> bus(Wire::WireFromPoints(ObjKind::kBus, *a, *b, 0, Wire::kBusWidth));
        if (bus != nullptr) {
            bus->UpdateBounds();
        }
        return bus;
    }
    return MakeSchLine(*a, *b, *width, line.lineStyle);
}

std::unique_ptr<DrawObj> SchMdIn::NextBoxSide(const Wraf_R& rect, int32_t scale,
                                              SchMdSegmentCursor& cursor) {
    if (cursor.next < 0 || cursor.next > 3) {
        cursor.next = 0;
        return nullptr;
    }
    const WrafPoint corners[4] = {{rect.first.x, rect.first.y},
                                  {rect.second.x, rect.first.y},
                                  {rect.second.x, rect.second.y},
                                  {rect.first.x, rect.second.y}};
    // Each side starts where the last one ended, and the fourth ends where the first began.
    const bool carried = CursorCarries(cursor, &rect, scale);
    const std::optional<AppPoint> a =
        carried ? std::optional(cursor.last) : ScalePoint(corners[cursor.next], scale);
    const std::optional<AppPoint> b = carried && cursor.next == 3
                                          ? std::optional(cursor.first)
                                          : ScalePoint(corners[(cursor.next + 1) % 4], scale);
    const std::optional<int32_t> width =
        carried ? std::optional(cursor.width) : ScaleLength(rect.width, scale);
    if (!a || !b || !width) {
        cursor = SchMdSegmentCursor();
        return nullptr;
    }
    AdvanceCursor(cursor, carried, &rect, scale, *a, *b, *width);
    return MakeSchLine(*a, *b, *width, rect.lineStyle);
}
