// Interchange records into board objects: polyline segments, polygons with their voids (as a
// copper pour or a board polygon and cutouts), vertex lists and circles as cutouts, vias and
// filled rectangles. The multi-object conversions keep their cursors here, one set shared by
// every record.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <cmath>
#include <memory>

#include "Pcb/import/PcbMdImport.h"
#include "Pcb/import/PcbMdShapes.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Converts interchange records into board objects, passing each point and width through the
// importer's scaling. The two Next functions work as generators: a call yields one object and
// moves cursors held in this file, and null means the record is used up or could not be converted,
// with the cursors at rest again. The cursors belong to no record, so a caller has to run one
// record to null, or call ResetCursors, before starting another of the same sort. The Make
// functions keep no state and convert one record per call.
constexpr int32_t kRecordOneMil = 2540;
// 25 * 2540 = 63500. It is both the width of last resort and the amount added to the width for the
// third argument of a pour.
constexpr int32_t kDefaultPolyWidth = 25 * kRecordOneMil;
constexpr int32_t kPourThermalWidth = 15 * kRecordOneMil;
constexpr int16_t kPourSpokes = 4;
constexpr int32_t kPourOfFillKind2 = 3;

// At rest all are 0; an operation that yields none puts its cursors back to rest.
int32_t segmentCursor = 0;
// 0 means the outline is still to come. After that both cursors count from 1, so the element they
// stand for is at cursor - 1.
int32_t voidCursor = 0;
int32_t circleCursor = 0;

std::vector<AppPoint> Scaled(const PcbMdImporter& importer, const std::vector<WrafPoint>& points) {
    std::vector<AppPoint> out;
    out.reserve(points.size());
    for (const WrafPoint& p : points) {
        out.push_back(importer.ScalePoint(p));
    }
    return out;
}

}  // namespace

void PcbMdImporter::ResetCursors() {
    segmentCursor = 0;
    voidCursor = 0;
    circleCursor = 0;
    WrafReader::ResetRectangleSides();
}

// Yields the segment from the point at the cursor to the next one, so n points give n - 1 segments
// and then null. With 3 points the calls return 0-1 and 1-2; the third finds 2 + 1 >= 3, resets
// the cursor and returns null.
std::unique_ptr<Line> PcbMdImporter::NextLineSegment(const std::vector<WrafPoint>& points,
                                                     double width) {
    if (points.size() < 2 || static_cast<size_t>(segmentCursor) + 1 >= points.size()) {
        segmentCursor = 0;
        return nullptr;
    }
    const auto at = static_cast<size_t>(segmentCursor);
    int32_t scaled = Scale(width);
    // A missing, negative or vanishingly small width becomes one mil, so the line has a positive
    // width.
    if (scaled <= 0) {
        scaled = kRecordOneMil;
    }
    ++segmentCursor;
    return std::unique_ptr<Line>(Line::LineFromPoints(ScalePoint(points[at]),
                                                      ScalePoint(points[at + 1]), scaled,
                                                      Line::kPenContinuous));
}

// Yields the area first, then a cutout per vertex list, then one per circle, then null. With two
// vertex lists and one circle the void and circle cursors go from 0,0 to 1,1, 2,1, 3,1 and 3,2,
// and the fifth call puts them back to 0,0.
std::unique_ptr<DrawObj> PcbMdImporter::NextPolyObject(const Wraf_Poly& poly) {
    auto rest = [] {
        voidCursor = 0;
        circleCursor = 0;
    };
    if (voidCursor == 0 && circleCursor == 0) {
        if (poly.outline == nullptr) {
            ZASSERT_FAILED();
            rest();
            return nullptr;
        }
        // The polygon's own width wins, then the environment's, then the default; a value that
        // scales to zero or less counts as absent at each stage.
        int32_t width = poly.polyap != nullptr ? Scale(poly.polyap->value) : 0;
        if (width <= 0 && environment.polyap != nullptr) {
            width = Scale(environment.polyap->value);
        }
        if (width <= 0) {
            width = kDefaultPolyWidth;
        }
        std::unique_ptr<VPcbPolyObj> area;
        if (layerMap.pourOption) {
            const int32_t type = poly.outline->value == 2 ? kPourOfFillKind2 : 0;
            area = std::make_unique<CopperPour>(type, width, width + kDefaultPolyWidth, 0, 0,
                                                kPourThermalWidth, kPourSpokes, 1);
        } else {
            area = std::make_unique<PcbPoly>();
        }
        SetAreaCorners(*area, Scaled(*this, poly.outline->points));
        // Both leave 0 together, which keeps the next call out of the outline branch.
        voidCursor = 1;
        circleCursor = 1;
        return area;
    }
    if (static_cast<size_t>(voidCursor) <= poly.vertexLists.size()) {
        const Wraf_Pv* vertices = poly.vertexLists[static_cast<size_t>(voidCursor - 1)].get();
        ++voidCursor;
        // A null entry ends the whole record: the cursors go to rest and the cutouts after it are
        // not yielded.
        if (vertices == nullptr) {
            ZASSERT_FAILED();
            rest();
            return nullptr;
        }
        auto cutout = std::make_unique<PolyCutout>();
        SetAreaCorners(*cutout, Scaled(*this, vertices->points));
        return cutout;
    }
    if (static_cast<size_t>(circleCursor) <= poly.arcVertices.size()) {
        const Wraf_Cv* circle = poly.arcVertices[static_cast<size_t>(circleCursor - 1)].get();
        ++circleCursor;
        if (circle == nullptr) {
            ZASSERT_FAILED();
            rest();
            return nullptr;
        }
        auto cutout = std::make_unique<PolyCutout>();
        SetAreaCorners(*cutout, CirclePoints(ScalePoint(circle->centre), Scale(circle->radius)));
        return cutout;
    }
    rest();
    return nullptr;
}

std::unique_ptr<PolyCutout> PcbMdImporter::MakePolyCutout(const Wraf_Pv* vertices) {
    if (vertices == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto cutout = std::make_unique<PolyCutout>();
    SetAreaCorners(*cutout, Scaled(*this, vertices->points));
    return cutout;
}

std::unique_ptr<PolyCutout> PcbMdImporter::MakeCircleCutout(const Wraf_Cv* circle) {
    if (circle == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto cutout = std::make_unique<PolyCutout>();
    SetAreaCorners(*cutout, CirclePoints(ScalePoint(circle->centre), Scale(circle->radius)));
    return cutout;
}

std::unique_ptr<PadVia> PcbMdImporter::MakeVia(const Wraf_V* via) {
    if (via == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return std::make_unique<PadVia>(ObjKind::kVia, uint16_t{0}, ScalePoint(via->point),
                                    int16_t{0});
}

std::unique_ptr<DrawObj> PcbMdImporter::MakeFilledRect(const Wraf_R& rect) {
    const AppPoint a = ScalePoint(rect.first);
    const AppPoint b = ScalePoint(rect.second);
    // The test is on scaled coordinates, so a rectangle whose sides meet only after scaling also
    // becomes a line of width 0, where an area would have no extent.
    if (a.x == b.x || a.y == b.y) {
        std::unique_ptr<Line> line(Line::LineFromPoints(a, b, 0, Line::kPenContinuous));
        line->UpdateBounds();
        return line;
    }
    auto area = std::make_unique<PcbPoly>();
    // The corners run round the rectangle: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2). The
    // false keeps that order as it is.
    SetAreaCorners(*area, {a, AppPoint(b.x, a.y), b, AppPoint(a.x, b.y)}, false);
    return area;
}
