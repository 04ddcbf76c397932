// Dimensions of an older database: the arrowheads, which the database keeps as component
// instances, attached to the dimensions that name them, and each collected dimension built
// as a board dimension from its lines, arcs, arrows and texts.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kDimensionNotImported = 5414;
constexpr uint32_t kArrowIncomplete = 11701;
constexpr uint32_t kDimensionOnSignalLayer = 15935;
constexpr int32_t kDimensionOneMil = 2540;
constexpr size_t kArrowPoints = 5;

template <class T>
const T* FindSetting(const Wraf_I& instance) {
    if (instance.attributes == nullptr) {
        return nullptr;
    }
    for (const WrafChild<Wraf_Obj>& item : instance.attributes->settings) {
        if (const auto* found = dynamic_cast<const T*>(item.get())) {
            return found;
        }
    }
    return nullptr;
}

// The direction of the point seen from the centre, in tenths of a degree 0 to 3599.
int32_t DirectionOf(const AppPoint& centre, const AppPoint& point) {
    const double pi = 4.0 * std::atan(1.0);
    const double a = std::atan2(double(point.y) - centre.y, double(point.x) - centre.x);
    const auto tenths = static_cast<int32_t>(a * 1800.0 / pi);
    return (tenths + 3600) % 3600;
}

}  // namespace

bool PcbMdImporter::AttachArrowInstance(const std::string& refDes, const Wraf_COMP_DEF& definition,
                                        const Wraf_I& instance) {
    if (definition.picture == nullptr || definition.picture->items.empty() || dimensions.empty()) {
        return false;
    }
    const Wraf_Arrow* arrow = nullptr;
    for (const std::unique_ptr<Wraf_DIMENSION>& dimension : dimensions) {
        for (const WrafChild<Wraf_Obj>& part : dimension->parts) {
            const auto* candidate = dynamic_cast<const Wraf_Arrow*>(part.get());
            if (candidate != nullptr && candidate->name == refDes) {
                arrow = candidate;
                break;
            }
        }
        if (arrow != nullptr) {
            break;
        }
    }
    if (arrow == nullptr) {
        return false;
    }
    const Wraf_Pl* place = FindSetting<Wraf_Pl>(instance);
    if (place == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const Wraf_L* line = nullptr;
    for (const WrafChild<Wraf_Obj>& item : definition.picture->items) {
        if ((line = dynamic_cast<const Wraf_L*>(item.get())) != nullptr) {
            break;
        }
    }
    // An arrowhead drawn with fewer than four corners stays unattached; the dimension drops it.
    if (line == nullptr || line->points.size() < kArrowPoints - 1) {
        return true;
    }
    ArrowPlacement placement;
    placement.points.push_back(ScalePoint(place->point));
    for (size_t i = 0; i + 1 < kArrowPoints; ++i) {
        placement.points.push_back(ScalePoint(line->points[i]));
    }
    const Wraf_Pa* angle = FindSetting<Wraf_Pa>(instance);
    const Wraf_Ro* turns = FindSetting<Wraf_Ro>(instance);
    placement.rotation = (angle != nullptr ? angle->value * 10 : 0) +
                         (turns != nullptr ? turns->value * 900 : 0);
    arrows_[arrow] = std::move(placement);
    return true;
}

int32_t PcbMdImporter::DimensionKind(const Wraf_DIMENSION& dimension) {
    static constexpr struct {
        uint32_t name;
        int32_t kind;
    } kKinds[] = {{11478, Dimension::kPointToPoint}, {11457, Dimension::kBaseline},
                  {11458, Dimension::kBaseline},     {11466, Dimension::kLeader},
                  {11453, Dimension::kCenterMark},   {11481, Dimension::kRadius},
                  {11461, Dimension::kDiameter},     {11452, Dimension::kAngular}};
    for (const auto& entry : kKinds) {
        if (ResStrCompare(entry.name, dimension.typeName.c_str()) == 0) {
            return entry.kind;
        }
    }
    return -1;
}

bool PcbMdImporter::ImportDimension(const Wraf_DIMENSION& dimension) {
    const int32_t kind = DimensionKind(dimension);
    if (kind < 0) {
        Message(kDimensionNotImported, {0});
        return true;
    }
    const int32_t boardLayer = layerMap.BoardLayerOf(dimension.layer);
    if (boardLayer < 1) {
        return true;
    }
    if (CurrentPcbLayerMgr()->GetLayerType(boardLayer) != PcbLayer::kNonSignal) {
        Message(kDimensionOnSignalLayer, {});
        return true;
    }
    std::unique_ptr<PcbDimension> built = BuildDimension(dimension, kind, boardLayer);
    if (built == nullptr) {
        Message(kDimensionNotImported, {0});
        return false;
    }
    return AddDimension(built.release(), boardLayer);
}

std::unique_ptr<PcbDimension> PcbMdImporter::BuildDimension(const Wraf_DIMENSION& dimension,
                                                            int32_t kind, int32_t boardLayer) {
    const WrafReaderState& state = WrafState();
    auto made = std::make_unique<PcbDimension>(kind);
    const auto units = static_cast<int32_t>(std::trunc(state.ddu));
    made->displayUnits = units >= 0 && units <= 3 ? units : 0;
    const double width = std::trunc(state.dwd);
    made->lineWidth =
        width >= 1 && width <= INT32_MAX ? static_cast<int32_t>(width) : kDimensionOneMil;
    made->SetLayer(static_cast<int16_t>(boardLayer));
    const int32_t lineWidth = made->lineWidth;

    std::vector<DrawObj*> lines;
    std::vector<DrawObj*> arcs;
    std::vector<DrawObj*> arrowheads;
    std::vector<DrawObj*> texts;
    struct Owned {
        std::vector<DrawObj*>* lists[4];
        ~Owned() {
            for (std::vector<DrawObj*>* list : lists) {
                for (DrawObj* object : *list) {
                    delete object;
                }
            }
        }
    } owned{{&lines, &arcs, &arrowheads, &texts}};
    auto line = [&](const AppPoint& a, const AppPoint& b) {
        lines.push_back(Line::LineFromPoints(a, b, lineWidth, Line::kPenContinuous));
    };
    for (const WrafChild<Wraf_Obj>& part : dimension.parts) {
        if (part == nullptr) {
            ZASSERT_FAILED();
            return nullptr;
        }
        switch (part->keywordId) {
            case WrafKeyword::Arrow: {
                const auto found = arrows_.find(static_cast<const Wraf_Arrow*>(part.get()));
                if (found == arrows_.end() || found->second.points.size() != kArrowPoints) {
                    Message(kArrowIncomplete, {0});
                    break;
                }
                const std::vector<AppPoint>& p = found->second.points;
                AppPoly head;
                for (size_t i : {size_t{2}, size_t{3}, size_t{1}}) {
                    head.Append(AppPoint(p[0].x + p[i].x, p[0].y + p[i].y));
                }
                if (found->second.rotation % 3600 != 0) {
                    head.Rotate(p[0], found->second.rotation);
                }
                auto polygon = std::make_unique<MorvelPoly>();
                polygon->SetPolygon(head, false);
                polygon->UpdateBounds();
                arrowheads.push_back(polygon.release());
                break;
            }
            case WrafKeyword::DArc: {
                const auto& arc = static_cast<const Wraf_DArc&>(*part);
                const AppPoint c = ScalePoint(arc.centre);
                const AppPoint s = ScalePoint(arc.start);
                const AppPoint e = ScalePoint(arc.end);
                const auto radius = static_cast<int32_t>(
                    std::lround(std::hypot(double(s.x) - c.x, double(s.y) - c.y)));
                arcs.push_back(MorvelArc::MorvelArcFromArc(c.x, c.y, radius, DirectionOf(c, s),
                                                           DirectionOf(c, e), lineWidth));
                break;
            }
            case WrafKeyword::DC: {
                const auto& circle = static_cast<const Wraf_DC&>(*part);
                const AppPoint c = ScalePoint(circle.centre);
                arcs.push_back(
                    MorvelArc::MorvelArcFromArc(c.x, c.y, Scale(circle.radius), 0, 3600, lineWidth));
                break;
            }
            case WrafKeyword::DL: {
                const auto& polyline = static_cast<const Wraf_DL&>(*part);
                for (size_t i = 1; i < polyline.points.size(); ++i) {
                    line(ScalePoint(polyline.points[i - 1]), ScalePoint(polyline.points[i]));
                }
                break;
            }
            case WrafKeyword::DR: {
                const auto& rect = static_cast<const Wraf_DR&>(*part);
                const AppPoint a = ScalePoint(rect.first);
                const AppPoint b = ScalePoint(rect.second);
                const AppPoint corners[4] = {a, AppPoint(b.x, a.y), b, AppPoint(a.x, b.y)};
                for (int32_t i = 0; i < 4; ++i) {
                    line(corners[i], corners[(i + 1) % 4]);
                }
                break;
            }
            case WrafKeyword::DT: {
                const auto& text = static_cast<const Wraf_DT&>(*part);
                if (text.text.empty()) {
                    break;
                }
                const int32_t style = TextStyleFor(MilsToUnits(text.textSize));
                if (style == 0) {
                    return nullptr;
                }
                auto made = std::make_unique<MorvelText>(style);
                const int32_t turn = ((text.textDirection % 4) + 4) % 4 * 900;
                made->SetPlacement(ScalePoint(text.position), turn, text.settings.justification, 0);
                made->SetText(text.text.c_str());
                texts.push_back(made.release());
                break;
            }
            default:
                ZASSERT_FAILED();
                return nullptr;
        }
    }
    for (std::vector<DrawObj*>* list : {&lines, &arcs}) {
        for (DrawObj*& object : *list) {
            if (object == nullptr) {
                return nullptr;
            }
        }
    }
    if (!lines.empty()) {
        made->referencePoint = static_cast<const Line*>(lines.front())->StartPoint();
    } else if (!arcs.empty()) {
        made->referencePoint =
            static_cast<const MorvelArc*>(arcs.front())->GetAppArc().GetStartPoint();
    } else if (!arrowheads.empty()) {
        made->referencePoint = static_cast<const MorvelPoly*>(arrowheads.front())->GetPolygonRef()[0];
    } else if (!texts.empty()) {
        made->referencePoint = static_cast<const MorvelText*>(texts.front())->GetLocation();
    }
    std::vector<DrawObj*> graphics = lines;
    graphics.insert(graphics.end(), arcs.begin(), arcs.end());
    lines.clear();
    arcs.clear();
    // The row lists take the graphics, or delete those they cannot add.
    if ((!graphics.empty() && !made->AddDimensionLineRowList(graphics)) ||
        (!arrowheads.empty() && !made->AddExtensionLineRowList(arrowheads)) ||
        (!texts.empty() && !made->AddTextRowList(texts))) {
        return nullptr;
    }
    made->UpdateBounds();
    return made;
}

bool PcbMdImporter::AddDimension(PcbDimension* dimension, int32_t boardLayer) {
    dimension->SetNetIndex(0);
    dimension->SetLayer(static_cast<int16_t>(boardLayer));
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    if (nets->AddObject(dimension)) {
        return true;
    }
    const bool zeroLine = nets->lastFailure == PcbNetMgr::kFailZeroLine;
    delete dimension;
    if (zeroLine) {
        return true;
    }
    Message(kDimensionNotImported, {0});
    return false;
}
