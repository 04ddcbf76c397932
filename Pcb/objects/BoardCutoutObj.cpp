// The board cutout object: its record, comparison, outline, clearance shape and text entry.
#include "Pcb/objects/BoardCutoutObj.h"

#include <memory>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "gen/Assert.h"
#include "gen/GenArc.h"
#include "gen/GenPoly.h"

namespace {

// Builds the cutout's behaviour on the contour it inherits: record reading and writing pass
// through the base class, while comparison and outlines work from the contour's vertices. The
// clearance shape takes the longest path, from contour edges to temporary lines and arcs, then to
// an octilinear outline that is grown and, on request, made orthogonal. That path turns the shared
// contour in place for a while, so it must turn it back before it can fail.
constexpr uint32_t kCutoutKeyword = 20547;
constexpr int16_t kBoardLayer = 3;

}  // namespace

BoardCutoutObj::BoardCutoutObj() {
    SetKind(ObjKind::kBoardCutout);
}

BoardCutoutObj::~BoardCutoutObj() = default;

bool BoardCutoutObj::CopyTo(BoardCutoutObj& target) const {
    CopyOutlineTo(target);
    return true;
}

// The type check comes first and short-circuits, so a record of another type never reaches the
// base reader.
bool BoardCutoutObj::Read(FileObj* stream) {
    return IsOwnRecord(stream, kRecordType) && BoardOutlineBaseObj::Read(stream);
}

bool BoardCutoutObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && BoardOutlineBaseObj::Write(stream);
}

bool BoardCutoutObj::IsEqual(const DrawObj* other) const {
    if (other == nullptr || other->GetKind() != GetKind()) {
        return false;
    }
    return contour.IsEqual(static_cast<const BoardCutoutObj*>(other)->contour);
}

// Arcs are expanded into a separate point list, so the stored contour keeps its arc vertices and
// the method can stay const.
bool BoardCutoutObj::GetOutline(AppPoly& out, int32_t distance, int32_t onLayer,
                                int32_t style) const {
    GenPoly points;
    ExpandArcs(points);
    MorvelPoly carrier;
    carrier.SetPolygon(AppPoly(points.Points()), false);
    return carrier.GetOutline(out, distance, onLayer, style);
}

DrawObj* BoardCutoutObj::Clone() const {
    auto* copy = new BoardCutoutObj();
    CopyTo(*copy);
    return copy;
}

bool BoardCutoutObj::WriteReport(ReportWriter*, int32_t, const char*, bool, int32_t) {
    contour.MakeClockwise();
    return false;
}

bool BoardCutoutObj::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    return WriteContourText(writer, origin, kCutoutKeyword);
}

// Returns null for an empty contour, for a failed outline step, and when fewer than three points
// survive orthogonalizing, so callers must check the result.
Shape* BoardCutoutObj::GetClearanceShape(int32_t distance, int32_t mode) {
    ZASSERT(distance >= 0);
    const int32_t n = contour.Count();
    if (n == 0) {
        return nullptr;
    }
    // The edges are built from a counterclockwise contour; the flag remembers whether the
    // direction has to be restored afterwards.
    const bool turned = contour.IsClockwise();
    if (turned) {
        contour.MakeCounterClockwise();
    }
    std::vector<std::unique_ptr<DrawObj>> edges;
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex v = contour.At(i);
        // The modulo closes the ring: with n = 4, edge 3 runs from vertex 3 back to vertex 0.
        const EnhVertex next = contour.At((i + 1) % n);
        if (v.sweep == 0) {
            std::unique_ptr<Line> line(Line::LineFromPoints(v.Point(), next.Point(), 0, 0));
            line->SetLayer(kBoardLayer);
            edges.push_back(std::move(line));
            continue;
        }
        GenArc geometry;
        GenArc::SetFromEdge(v, next, geometry);
        const AppPoint centre(geometry.cx, geometry.cy);
        auto arc = std::make_unique<MorvelArc>(0);
        // A negative sweep swaps the two end points, so the same curve is described in the
        // positive direction.
        arc->SetAppArc(v.sweep > 0 ? AppArc(centre, v.Point(), next.Point())
                                   : AppArc(centre, next.Point(), v.Point()));
        arc->SetLayer(kBoardLayer);
        edges.push_back(std::move(arc));
    }
    // Restored before the outline steps, whose early returns would otherwise leave the contour
    // reversed.
    if (turned) {
        contour.MakeClockwise();
    }
    // These pointers are borrowed; the edges vector owns the objects and must outlive the call
    // that reads them.
    std::vector<const DrawObj*> order;
    for (const auto& edge : edges) {
        order.push_back(edge.get());
    }
    AppPoly outline;
    if (!EdgesToOctilinearOutline(order, true, outline)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!FinishOctilinearOutline(outline, kOctilinearDogleg, distance)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    outline.UpdateBounds();
    auto shape = std::make_unique<AbstractPolygon>(outline);
    // The distance passed here is 0 because the outline has already been grown. Only the polygon
    // part of the shape is then overwritten.
    if (mode == kOctilinearOrthogonal) {
        AppPoly orthogonal;
        OrthogonalizePolygon(orthogonal, *shape, 0);
        if (orthogonal.GetCount() < 3) {
            return nullptr;
        }
        *static_cast<AppPoly*>(shape.get()) = orthogonal;
    }
    return shape.release();
}
