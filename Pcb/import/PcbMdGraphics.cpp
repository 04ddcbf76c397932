// The free graphics of an older database: the design's record chains, one per layer row,
// walked record by record; each record's shapes onto their mapped board layers, everything
// on a barrier layer ("BAR...") as keepouts, and the dimensions kept for the end of the run.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <algorithm>
#include <cmath>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/import/PcbMdShapes.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kObjectRefused = 15908;
constexpr uint32_t kRecordUnreadable = 15913;
const double kPi = 4.0 * std::atan(1.0);

// The shapes of one record after the first take its width, cut to a whole file unit, and
// its line style.
template <class T>
void ShareWidth(std::vector<WrafChild<Wraf_Obj>>& items) {
    T* first = nullptr;
    for (WrafChild<Wraf_Obj>& item : items) {
        auto* shape = dynamic_cast<T*>(item.get());
        if (shape == nullptr) {
            continue;
        }
        if (first == nullptr) {
            first = shape;
            continue;
        }
        shape->width = std::trunc(first->width);
        shape->lineStyle = first->lineStyle;
    }
}

std::unique_ptr<PolyKeepout> KeepoutOf(const std::vector<AppPoint>& corners) {
    auto keepout = std::make_unique<PolyKeepout>();
    SetAreaCorners(*keepout, corners, false);
    return keepout;
}

std::vector<AppPoint> PointsOf(const AppPoly& polygon) {
    std::vector<AppPoint> points;
    polygon.GetPoints(points);
    return points;
}

// The corner polygon of an area object.
std::vector<AppPoint> CornersOf(const DrawObj& object) {
    const auto* area = dynamic_cast<const VPcbPolyObj*>(&object);
    return area != nullptr ? PointsOf(area->GetPolygonRef()) : std::vector<AppPoint>();
}

}  // namespace

bool PcbMdImporter::Offer(DrawObj* object, bool quietForZeroLine, bool* zeroLine) {
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    if (nets->AddObject(object)) {
        return true;
    }
    const bool zero = nets->lastFailure == PcbNetMgr::kFailZeroLine;
    if (zeroLine != nullptr) {
        *zeroLine = zero;
    }
    if (!(zero && quietForZeroLine)) {
        Message(kObjectRefused, {});
    }
    delete object;
    return false;
}

bool PcbMdImporter::AddToBoard(DrawObj* object, bool barrier, int32_t boardLayer) {
    if (object == nullptr || (!barrier && boardLayer < 1)) {
        ZASSERT_FAILED();
        delete object;
        return false;
    }
    object->SetNetIndex(0);
    object->SetLayer(static_cast<int16_t>(boardLayer));
    return Offer(object, true);
}

int32_t PcbMdImporter::ImportFreeGraphics() {
    const std::vector<int32_t> barriers = layerMap.BarrierNumbers();
    dimensions.clear();
    if (Cancelled()) {
        return kStepCancelled;
    }
    MdInstanceRow* design = nullptr;
    if (md_instance(0, design) != kMdOk) {
        return kStepFailed;
    }
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t found = md_first_holder_chain(MdOwner::InstanceItems, design, kMdEveryHolder,
                                          subtype, count, pairs);
    if (found == kMdFailed) {
        return kStepFailed;
    }
    while (found == kMdOk) {
        if (!MdSetLayerOf(subtype)) {
            return kStepFailed;
        }
        MdCursor cursor(pairs, count);
        while (!cursor.Empty()) {
            std::vector<WrafChild<Wraf_Obj>> items;
            if (MdConvertRecord(cursor, MdGraphics::Design, MdPlace::Design, design, items) != 0) {
                Message(kRecordUnreadable, {});
                return kStepFailed;
            }
            ImportGraphicsRecord(items, barriers);
        }
        found = md_next_holder_chain(MdOwner::InstanceItems, design, kMdEveryHolder, subtype,
                                     count, pairs);
    }
    return found == kMdFailed ? kStepFailed : kDone;
}

// One record: its shapes in order until one ends the record.
int32_t PcbMdImporter::ImportGraphicsRecord(std::vector<WrafChild<Wraf_Obj>>& items,
                                            const std::vector<int32_t>& barriers) {
    ShareWidth<Wraf_Arc>(items);
    ShareWidth<Wraf_C>(items);
    ShareWidth<Wraf_R>(items);
    for (WrafChild<Wraf_Obj>& item : items) {
        if (item == nullptr) {
            continue;
        }
        if (auto* dimension = dynamic_cast<Wraf_DIMENSION*>(item.get())) {
            item.release();
            dimensions.emplace_back(dimension);
            continue;
        }
        const int32_t kind = item->keywordId;
        const bool loose = kind == WrafKeyword::Pv || kind == WrafKeyword::Cv ||
                           kind == WrafKeyword::T;
        const bool barrier =
            !loose && std::binary_search(barriers.begin(), barriers.end(), item->layer);
        const int32_t boardLayer = layerMap.BoardLayerOf(item->layer);
        if (boardLayer < 1 && !barrier) {
            continue;
        }
        const bool goesOn = ImportGraphicsItem(*item, barrier, boardLayer);
        ResetCursors();
        if (!goesOn) {
            break;
        }
    }
    return kDone;
}

// One shape of a record; false when the rest of the record is dropped.
bool PcbMdImporter::ImportGraphicsItem(Wraf_Obj& item, bool barrier, int32_t boardLayer) {
    // A barrier shape on an unmapped row goes to the Multi layer.
    const int32_t layer = std::max(boardLayer, 0);
    auto addRound = [&](std::unique_ptr<MorvelArc> made) {
        if (made == nullptr) {
            Message(kObjectRefused, {});
            return false;
        }
        AddToBoard(made.release(), false, layer);
        return true;
    };
    switch (item.keywordId) {
        case WrafKeyword::Arc: {
            auto& arc = static_cast<Wraf_Arc&>(item);
            return barrier ? AddBarrierArc(arc, layer) : addRound(ArcFrom(arc, 100));
        }
        case WrafKeyword::C: {
            auto& circle = static_cast<Wraf_C&>(item);
            return barrier ? AddBarrierCircle(circle, layer) : addRound(CircleFrom(circle, 100));
        }
        case WrafKeyword::Fr: {
            std::unique_ptr<DrawObj> made = MakeFilledRect(static_cast<Wraf_R&>(item));
            if (barrier) {
                if (const auto* line = dynamic_cast<const Line*>(made.get())) {
                    made = std::make_unique<LineKeepout>(line->StartPoint(), line->EndPoint());
                } else {
                    made = KeepoutOf(CornersOf(*made));
                }
            }
            AddToBoard(made.release(), barrier, layer);
            return true;
        }
        case WrafKeyword::Poly:
            return AddPolyObjects(static_cast<Wraf_Poly&>(item), barrier, layer);
        case WrafKeyword::R:
            return AddRectangleSides(static_cast<Wraf_R&>(item), barrier, layer);
        case WrafKeyword::L:
            return AddLineSegments(static_cast<Wraf_L&>(item), barrier, layer);
        case WrafKeyword::Pv:
        case WrafKeyword::Cv: {
            std::unique_ptr<PolyCutout> cutout =
                item.keywordId == WrafKeyword::Pv
                    ? MakePolyCutout(static_cast<Wraf_Pv*>(&item))
                    : MakeCircleCutout(static_cast<Wraf_Cv*>(&item));
            AddToBoard(cutout.release(), false, layer);
            return true;
        }
        case WrafKeyword::T: {
            std::unique_ptr<MorvelText> text = TextFrom(static_cast<Wraf_T&>(item), 100);
            if (text == nullptr) {
                Message(kObjectRefused, {});
                return false;
            }
            AddToBoard(text.release(), false, layer);
            return true;
        }
        default:
            // Marks and the kinds a board has no place for are passed over.
            return true;
    }
}

// A zero-width barrier arc becomes line keepouts along its centre line in steps of 18
// degrees; a wide one a keepout of its outline.
bool PcbMdImporter::AddBarrierArc(const Wraf_Arc& arc, int32_t boardLayer) {
    std::unique_ptr<MorvelArc> made = ArcFrom(arc, 100);
    if (made == nullptr) {
        Message(kObjectRefused, {});
        return false;
    }
    made->SetLayer(static_cast<int16_t>(boardLayer));
    if (arc.width > 0.0) {
        AppPoly outline;
        made->GetOutline(outline, 0, boardLayer, 0);
        AddToBoard(KeepoutOf(PointsOf(outline)).release(), true, boardLayer);
        return true;
    }
    AppPoly centreLine;
    made->AppendToPolygon(centreLine, kPi / 10.0);
    const std::vector<AppPoint> points = PointsOf(centreLine);
    for (size_t i = 1; i < points.size(); ++i) {
        auto keepout = std::make_unique<LineKeepout>(points[i - 1], points[i]);
        keepout->SetNetIndex(0);
        keepout->SetLayer(static_cast<int16_t>(boardLayer));
        if (!Offer(keepout.release(), false)) {
            break;
        }
    }
    return true;
}

// A barrier circle becomes line keepouts along its outer edge.
bool PcbMdImporter::AddBarrierCircle(const Wraf_C& circle, int32_t boardLayer) {
    const AppPoint centre = ScalePoint(circle.centre);
    const int32_t radius = Scale(circle.radius) + Scale(circle.width) / 2;
    std::unique_ptr<MorvelArc> edge(
        MorvelArc::MorvelArcFromArc(centre.x, centre.y, radius, 0, 0, 0));
    if (edge == nullptr || radius <= 0) {
        Message(kObjectRefused, {});
        return false;
    }
    AppPoly points;
    edge->AppendToPolygon(points, 0.0);
    const std::vector<AppPoint> ring = PointsOf(points);
    for (size_t i = 1; i < ring.size(); ++i) {
        auto keepout = std::make_unique<LineKeepout>(ring[i - 1], ring[i]);
        keepout->SetNetIndex(0);
        keepout->SetLayer(static_cast<int16_t>(boardLayer));
        Offer(keepout.release(), false);
    }
    return true;
}

bool PcbMdImporter::AddPolyObjects(const Wraf_Poly& poly, bool barrier, int32_t boardLayer) {
    for (std::unique_ptr<DrawObj> made = NextPolyObject(poly); made != nullptr;
         made = NextPolyObject(poly)) {
        if (barrier) {
            made = KeepoutOf(CornersOf(*made));
        }
        made->SetNetIndex(0);
        made->SetLayer(static_cast<int16_t>(boardLayer));
        if (!Offer(made.release(), false)) {
            return false;
        }
    }
    return true;
}

bool PcbMdImporter::AddRectangleSides(const Wraf_R& rect, bool barrier, int32_t boardLayer) {
    for (std::unique_ptr<Line> side = NextRectangleSide(rect, 100); side != nullptr;
         side = NextRectangleSide(rect, 100)) {
        std::unique_ptr<DrawObj> made = std::move(side);
        if (barrier) {
            const auto* line = static_cast<const Line*>(made.get());
            made = std::make_unique<LineKeepout>(line->StartPoint(), line->EndPoint());
        }
        made->SetNetIndex(0);
        made->SetLayer(static_cast<int16_t>(boardLayer));
        bool zeroLine = false;
        if (!Offer(made.release(), true, &zeroLine) && !zeroLine) {
            return false;
        }
    }
    return true;
}

bool PcbMdImporter::AddLineSegments(const Wraf_L& line, bool barrier, int32_t boardLayer) {
    for (std::unique_ptr<Line> segment = NextLineSegment(line.points, line.width);
         segment != nullptr; segment = NextLineSegment(line.points, line.width)) {
        std::unique_ptr<DrawObj> made = std::move(segment);
        if (barrier) {
            const auto* piece = static_cast<const Line*>(made.get());
            if (line.width > 0.0) {
                AppPoly outline;
                piece->GetOutline(outline, 0, boardLayer, 0);
                made = KeepoutOf(PointsOf(outline));
            } else {
                auto keepout = std::make_unique<LineKeepout>(piece->StartPoint(), piece->EndPoint());
                keepout->SetWidth(piece->GetWidth());
                made = std::move(keepout);
            }
        }
        made->SetNetIndex(0);
        made->SetLayer(static_cast<int16_t>(boardLayer));
        bool zeroLine = false;
        if (!Offer(made.release(), true, &zeroLine) && !zeroLine) {
            return false;
        }
    }
    return true;
}
