// Pads from pad blocks: the block's geometry converted quietly, its hole found among its
// arcs, one shape per board layer and a pad style named after the block.
#define ZASSERT_SOURCE "Pcb/PcbDxfInMgr"
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Turns one DXF block into a board pad. MakePad converts the block's entities into temporary board
// objects, with ConvertPadInsert adding those of nested blocks, and refuses the block when the
// objects lie apart. FindHole then takes the hole from the arcs, MakeLayerShapes reduces each
// known layer to at most one shape, and MakePadStyle builds or reuses a style from them. The order
// matters, because shapes and style both depend on the hole diameter. The temporary objects serve
// only as measurements and are deleted at the end, so the finished pad refers to its style by
// index.
constexpr int32_t kPadOneMil = 2540;
constexpr size_t kMaxStyleName = 20;

// Attributes count as text here, so both are left out of the overlap test and either can supply
// the pad's name in MakePad.
bool IsText(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kText || obj->GetKind() == ObjKind::kAttr;
}

// Every object but the texts touches or overlaps the first object's box (an empty box at the
// origin when the first is a text).
bool ObjectsOverlap(const DxfObjectList& objects) {
    // An empty list passes, so a block without geometry can still become a pad with the class
    // shapes alone.
    if (objects.empty()) {
        return true;
    }
    // The other boxes are compared with this one, not with each other, so two objects that both
    // touch the first may lie apart.
    const AppRect reference = IsText(objects.front()) ? AppRect() : objects.front()->GetBounds();
    for (size_t i = 1; i < objects.size(); ++i) {
        if (IsText(objects[i])) {
            continue;
        }
        const AppRect& box = objects[i]->GetBounds();
        // The comparison is strict, so touching edges pass: a right edge at 100 against a left
        // edge at 100 is accepted, against 101 it is refused.
        if (std::min(box.right, reference.right) < std::max(box.left, reference.left) ||
            std::min(box.top, reference.top) < std::max(box.bottom, reference.bottom)) {
            return false;
        }
    }
    return true;
}

// The thermal of a plane layer from its group's first line and last arc.
PcbDxfInMgr::ShapeRecord PlaneShape(const std::vector<const DrawObj*>& group, int32_t h,
                                    int16_t layer) {
    const Line* line = nullptr;
    const MorvelArc* arc = nullptr;
    for (const DrawObj* obj : group) {
        if (obj->GetKind() == ObjKind::kLine && line == nullptr) {
            line = static_cast<const Line*>(obj);
        } else if (obj->GetKind() == ObjKind::kArc) {
            arc = static_cast<const MorvelArc*>(obj);
        }
    }
    // These sizes hold when the group has no arc. A hole of 100000 gives inner 75000, outer 100000
    // and spoke 25000.
    int32_t inner = h / 4 + h / 2;
    int32_t outer = h / 4 + inner;
    int32_t spoke = h / 4;
    if (arc != nullptr) {
        // An arc drawn with next to no width would give a ring without thickness, so the hole
        // diameter stands in as its width.
        const int32_t width = arc->GetWidth() <= kPadOneMil ? h : arc->GetWidth();
        const int32_t radius = arc->GetAppArc().GetRadius();
        // The arc's radius runs along the middle of its stroke: radius 80000 and width 20000 give
        // inner 70000, outer 90000 and spoke 17500.
        inner = radius - width / 2;
        outer = radius + width / 2;
        spoke = inner / 4;
    }
    // A line in the group sets the spoke directly and overrides the value derived from the arc.
    if (line != nullptr) {
        spoke = line->GetWidth();
    }
    // The opening must be larger than the hole's radius. For a hole of 100000 and an inner size of
    // 45000, the test 50000 >= 45000 holds and the sizes fall back to outer 100000 and inner
    // 75000, while the spoke is kept.
    if (h / 2 >= inner) {
        outer = h / 2 + 2 * (h / 4);
        inner = h / 2 + h / 4;
    }
    if (spoke <= kPadOneMil) {
        spoke = h / 4;
    }
    PcbDxfInMgr::ShapeRecord shape;
    shape.hole = h;
    shape.code = PadShape::kThermal4;
    shape.width = outer;
    shape.height = inner;
    shape.extra = spoke;
    shape.layer = layer;
    return shape;
}

// The shape one object of a signal or non-signal layer gives; false for none.
bool ObjectShape(const DrawObj& obj, const PcbDxfInMgr::HoleRecord& hole, double k,
                 PcbDxfInMgr::ShapeRecord& shape) {
    shape.hole = hole.diameter;
    shape.layer = obj.GetLayer();
    switch (obj.GetKind()) {
        case ObjKind::kLine: {
            const auto& line = static_cast<const Line&>(obj);
            shape.code = PadShape::kRect;
            // The clamp keeps the product within the range of int32_t, since converting a larger
            // double would be undefined.
            shape.width = static_cast<int32_t>(std::clamp(line.Length() * k, -2e9, 2e9));
            shape.height = static_cast<int32_t>(std::clamp(line.GetWidth() * k, -2e9, 2e9));
            return true;
        }
        case ObjKind::kArc: {
            const auto& arc = static_cast<const MorvelArc&>(obj);
            shape.code = PadShape::kEllipse;
            // The stroke lies half outside the radius on each side, so its full width is added to
            // the diameter: radius 30000 and width 10000 give 70000 at scale 1.
            const double size = (2.0 * arc.GetAppArc().GetRadius() + arc.GetWidth()) * k;
            shape.width = shape.height = static_cast<int32_t>(std::clamp(size, -2e9, 2e9));
            return true;
        }
        case ObjKind::kPcbPoly: {
            std::vector<AppPoint> points;
            static_cast<const VPolyObj&>(obj).GetPolygonRef().GetPoints(points);
            for (AppPoint& p : points) {
                p = AppPoint(static_cast<int32_t>(std::clamp(RoundHalfAway(p.x * k), -2e9, 2e9)),
                             static_cast<int32_t>(std::clamp(RoundHalfAway(p.y * k), -2e9, 2e9)));
            }
            shape.code = PadShape::kPolygon;
            shape.outline = AppPoly(points);
            // An outline that does not contain the hole cannot serve as the pad, so a round shape
            // slightly larger than the hole replaces it: a hole of 100000 gives 100000 + 50800 =
            // 150800.
            if (hole.diameter > 0 && !shape.outline.ContainsPoint(hole.point)) {
                shape.code = PadShape::kEllipse;
                shape.width = shape.height = hole.diameter + 20 * kPadOneMil;
                shape.outline.Clear();
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// The smallest arc of the whole block, whatever its layer, is taken as the hole. Fewer than two
// objects mean no hole, since a lone arc is then the pad's own shape. The diameter stays 0 in that
// case and when there are no arcs.
void PcbDxfInMgr::FindHole(const DxfObjectList& objects, HoleRecord& hole) {
    hole = HoleRecord();
    if (objects.size() < 2) {
        return;
    }
    const MorvelArc* smallest = nullptr;
    for (const DrawObj* obj : objects) {
        if (obj->GetKind() != ObjKind::kArc) {
            continue;
        }
        const auto* arc = static_cast<const MorvelArc*>(obj);
        // With equal radii the later arc wins: radii 50000, 20000 and 20000 select the third,
        // giving a diameter of 40000.
        if (smallest == nullptr || arc->GetAppArc().GetRadius() <= smallest->GetAppArc().GetRadius()) {
            smallest = arc;
        }
    }
    if (smallest == nullptr) {
        return;
    }
    hole.diameter = 2 * smallest->GetAppArc().GetRadius();
    hole.point = smallest->GetAppArc().centre;
    hole.layers.push_back(smallest->GetLayer());
}

void PcbDxfInMgr::MakeLayerShapes(const DxfObjectList& objects, std::vector<ShapeRecord>& shapes,
                                  const HoleRecord& hole, double scale) {
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        return;
    }
    // The map visits layers in ascending number, while each group keeps the drawing order that the
    // choice of the first shape relies on.
    std::map<int16_t, std::vector<const DrawObj*>> groups;
    for (const DrawObj* obj : objects) {
        groups[obj->GetLayer()].push_back(obj);
    }
    for (const auto& [number, group] : groups) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer == nullptr) {
            continue;
        }
        if (layer->IsPlane()) {
            // A plane needs at least two objects, so a single one there gives no thermal and the
            // layer gets no shape of its own.
            if (group.size() >= 2) {
                shapes.push_back(PlaneShape(group, hole.diameter, number));
            }
            continue;
        }
        // The first object that gives a shape decides the layer's.
        for (const DrawObj* obj : group) {
            ShapeRecord shape;
            if (ObjectShape(*obj, hole, scale, shape)) {
                shapes.push_back(std::move(shape));
                break;
            }
        }
    }
}

PadViaStyle* PcbDxfInMgr::MakePadStyle(const std::vector<ShapeRecord>& shapes,
                                       const std::string& blockName, int32_t h) {
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    if (design == nullptr) {
        return nullptr;
    }
    // The lookup uses the shortened name, so blocks that agree in their first 20 characters share
    // one style. The first one converted decides its shapes, and those passed in later are
    // ignored.
    const std::string name = blockName.substr(0, kMaxStyleName);
    StyleMgr& styles = design->GetPadStyles();
    if (StyleObj* existing = styles.FindByNameNoCase(name.c_str())) {
        return static_cast<PadViaStyle*>(existing);
    }
    auto style = std::make_unique<PadViaStyle>(ObjKind::kPadStyle, int16_t{0});
    if (!style->Create(name.c_str(), name.c_str(), h, true, 0, 0, true)) {
        return nullptr;
    }
    // The class shapes are set before the single layers, so layers for which the block gave no
    // shape still have one for their class.
    style->SetClassShape(LayerClass::kSignal, PadShape::kEllipse, 60 * kPadOneMil, 60 * kPadOneMil,
                         0, false, nullptr);
    // The thermal is sized from the hole alone, so it is left out without one. A hole of 40000
    // gives 120000, 80000 and a spoke of 20000.
    if (h > 0) {
        style->SetClassShape(LayerClass::kPlane, PadShape::kThermal4, 3 * h, 2 * h, h / 2, false,
                             nullptr);
    }
    style->SetClassShape(LayerClass::kNonSignal, PadShape::kEllipse, 0, 0, 0, false, nullptr);
    for (const ShapeRecord& shape : shapes) {
        if (shape.code == PadShape::kPolygon) {
            PolyShape polygon;
            polygon.SetOutline(shape.outline);
            if (polygon.IsValid(true)) {
                style->SetLayerShape(shape.layer, PadShape::kPolygon, shape.width, shape.height,
                                     shape.extra, false, &polygon);
            } else {
                style->SetLayerShape(shape.layer, PadShape::kEllipse, shape.width, shape.height,
                                     shape.extra, false, nullptr);
            }
        } else if (shape.width > 0 && shape.height > 0) {
            style->SetLayerShape(shape.layer, shape.code, shape.width, shape.height, shape.extra,
                                 false, nullptr);
        }
    }
    StyleObj* added = style.get();
    if (!styles.AddStyle(added)) {
        // A style the design refuses gives no pad.
        ZASSERT_FAILED();
        return nullptr;
    }
    // AddStyle may change the pointer to another style. Only when it still points to this one is
    // ownership given up; otherwise the unique_ptr deletes the unused style.
    if (added == style.get()) {
        style.release();
    }
    return static_cast<PadViaStyle*>(added);
}

bool PcbDxfInMgr::ConvertPadInsert(const DxfInsert& insert, DxfObjectList& objects) {
    const DxfBlock* block = reader_.FindBlock(insert.blockName);
    if (block == nullptr || !EnterBlock(*block)) {
        return false;
    }
    DxfObjectList nested;
    bool converted = DxfInMgr::ConvertEntities(*block, nested, false, 1.0);
    // The block is left before the result is looked at, so each successful EnterBlock is matched
    // on failure too.
    LeaveBlock(*block);
    converted = converted && PlaceInsertObjects(insert, nested);
    if (!converted) {
        DeleteDxfObjects(nested);
        return false;
    }
    // The caller's list takes over the objects only after placing succeeded. On failure it is
    // unchanged and the nested objects are already deleted.
    objects.insert(objects.end(), nested.begin(), nested.end());
    return true;
}

bool PcbDxfInMgr::MakePad(const DxfBlock& block, double scale, PadVia*& pad) {
    pad = nullptr;
    DxfObjectList working;
    bool converted = true;
    for (const auto& entity : block.entities) {
        const int32_t kind = entity->GetKind();
        // A block with attribute definitions or attributes directly in it is refused as a pad;
        // ConvertPatternInsert then converts its geometry instead.
        if (kind == DxfKind::kAttdef || kind == DxfKind::kAttrib) {
            converted = false;
        } else if (kind == DxfKind::kInsert) {
            converted = ConvertPadInsert(static_cast<const DxfInsert&>(*entity), working);
        } else {
            converted = ConvertEntity(*entity, working, false);
        }
        if (!converted || OverObjectLimit()) {
            converted = false;
            break;
        }
    }
    if (converted && ObjectsOverlap(working)) {
        HoleRecord hole;
        FindHole(working, hole);
        std::vector<ShapeRecord> shapes;
        MakeLayerShapes(working, shapes, hole, scale);
        if (PadViaStyle* style = MakePadStyle(shapes, block.name, hole.diameter)) {
            pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
            // The first text or attribute of the block names the pad, cut to the longest name a
            // pad can have. Without one the name is left unset, and MakeComponent falls back to
            // the pad's number.
            const auto text = std::find_if(working.begin(), working.end(), IsText);
            if (text != working.end()) {
                const std::string designator =
                    static_cast<const MorvelText*>(*text)->GetTextString().substr(0, PadVia::kMaxName);
                pad->SetPadName(designator.c_str());
            }
            pad->UpdateBounds();
            CountObject();
        }
    }
    // Both outcomes end here, since the pad holds none of the working objects.
    DeleteDxfObjects(working);
    return pad != nullptr;
}
