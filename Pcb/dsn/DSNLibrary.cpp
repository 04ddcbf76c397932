// The router design file's library section: each image's outline, pins, keepouts, fixed
// copper and vias, described from its upright copy at the origin, then every padstack's
// copper on the signal and plane layers.
#include <algorithm>
#include <memory>
#include <numbers>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/dsn/LineKeepoutChains.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/nets/NetMgr.h"
#include "gen/Assert.h"

namespace {

// Turns the image registry and the style sets into the library text. Each image is described from
// a temporary copy of its first component, and pins and vias refer to padstacks by name. A flipped
// pad or via records its style through AddFlipped and uses the name with the "flipped__" prefix;
// WritePadstacks later writes a second padstack under that name, so images have to come first.
// Arcs are written exactly as quarter arcs when both ends lie on right angles, and otherwise as
// polylines with this step of 5.625 degrees.
constexpr double kArcStep = std::numbers::pi / 32.0;

// Angles are in tenths of a degree, so 900 is a quarter turn; 0 and 3600 pass as well.
bool IsRightAngle(int32_t tenths) {
    return tenths % 900 == 0;
}

// The first box is copied rather than merged, so whatever rect held before doesn't count towards
// the extent.
void Extend(AppRect& rect, const AppRect& other, bool& any) {
    if (!any) {
        rect = other;
        any = true;
        return;
    }
    rect.left = std::min(rect.left, other.left);
    rect.bottom = std::min(rect.bottom, other.bottom);
    rect.right = std::max(rect.right, other.right);
    rect.top = std::max(rect.top, other.top);
}

// The pad styles the board's own pads and components use, by index, found in one walk of the
// board (asking each style in turn walked the whole board for each); false when a component is
// no pattern, whose styles only its own question tells.
bool PadStylesOnBoard(PcbDesign& design, std::vector<bool>& used) {
    // One slot for every 16-bit index, so marking needs no bounds check.
    used.assign(size_t{1} << 16, false);
    // Vias share the PadVia class but index another style set, so only pads may set a mark here.
    const auto mark = [&used](const PadVia& pad) {
        if (pad.IsPad()) {
            used[pad.GetStyleIndex()] = true;
        }
    };
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    Layer* multi = layers != nullptr ? layers->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi != nullptr && multi->GetLocator() != nullptr) {
        // The zero ends the list of kinds; the walk over the multi-layer returns pads only, which
        // makes the cast below valid.
        const int32_t kinds[] = {ObjKind::kPad, 0};
        LocIter it(multi->GetLocator());
        for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
            mark(static_cast<const PadVia&>(*obj));
        }
    }
    NetMgr* nets = design.netMgr;
    for (DrawObj* obj = nets != nullptr ? nets->FirstComponent() : nullptr; obj != nullptr;
         obj = nets->NextComponent()) {
        if (obj->GetKind() != ObjKind::kPattern) {
            // The marks are incomplete at this point, so the caller must ignore them when the
            // result is false.
            return false;
        }
        // Goes through all the graphics of a pattern, not only the current one, so a style used
        // just by an alternate still counts as used.
        for (const auto& entry : static_cast<const Pattern&>(*obj).AllGraphics()) {
            for (const PadVia* pad : entry.second->Pads()) {
                mark(*pad);
            }
        }
    }
    return true;
}

}  // namespace

// Images go before padstacks because writing their pins and vias can add flipped styles, which
// WritePadstacks then looks up.
void DSNExporter::WriteLibrary() {
    Log("# Writing DSN file Library section.");
    out_.Begin("(library");
    WriteImages();
    WritePadstacks();
    out_.End();
}

void DSNExporter::WriteImages() {
    Log("# Writing DSN file Library section Images.");
    for (int32_t i = 0; i < images_.GetCount(); ++i) {
        const ImageRegistry::Image* image = images_.GetImage(i);
        // WriteImage takes the first component without a test of its own, so an image with no
        // components must be skipped here.
        if (image == nullptr || image->components.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        WriteImage(*image, i);
    }
}

// The first component stands for all those sharing the image. The copy lives only for this call,
// and everything is taken from it except the outline layer attribute, which is read from the
// component itself.
void DSNExporter::WriteImage(const ImageRegistry::Image& image, int32_t index) {
    const Pattern& component = *image.components.front();
    Pattern copy(component.GetComponentIndex());
    if (!ImageRegistry::MakeImagePattern(component, copy) || copy.GetCurrentGraphics() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    out_.Begin("(image " + QuoteName(image.name));
    WriteImageOutline(copy, component);
    WriteImagePins(copy, index);
    WriteImageKeepouts(copy);
    WriteImageConductors(copy);
    WriteImageVias(copy);
    out_.End();
}

void DSNExporter::WriteImageOutline(const Pattern& copy, const Pattern& component) {
    // The placement outline: the first board polygon on the non-signal layer the component's
    // outline layer attribute names.
    std::string name;
    const PcbLayer* outlineLayer = nullptr;
    const AppPoly* placement = nullptr;
    if (rules_.ReadLayerAttr(component.GetAttrMgr(), Pattern::Attr14535, kDSNNonSignalLayers,
                             name, &outlineLayer) &&
        outlineLayer->GetNumber() > 0) {
        for (const DrawObj* item : copy.Items()) {
            if (item->GetKind() == ObjKind::kPcbPoly && item->GetLayer() == outlineLayer->GetNumber()) {
                placement = &static_cast<const VPolyObj&>(*item).GetPolygonRef();
                break;
            }
        }
    }
    // A polygon without points counts as none, and the bounding box below is used instead.
    if (placement != nullptr && placement->GetCount() > 0) {
        out_.Begin("(outline");
        out_.PointBlock("(path Top 10", *placement, true);
        out_.End();
        return;
    }
    AppRect extent;
    bool any = false;
    // The fallback box takes in lines, arcs, polygon keepouts and polygons of every layer. Pads,
    // vias and texts don't widen it.
    for (const DrawObj* item : copy.Items()) {
        const int32_t kind = item->GetKind();
        if (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kPolyKeepout ||
            kind == ObjKind::kPcbPoly) {
            Extend(extent, item->GetBounds(), any);
        }
    }
    // A box with no width or no height gives no outline entry at all.
    if (any && extent.left < extent.right && extent.bottom < extent.top) {
        out_.Line("(outline (rect Top " + DSNOutput::Length(extent.left) + " " +
                  DSNOutput::Length(extent.bottom) + " " + DSNOutput::Length(extent.right) + " " +
                  DSNOutput::Length(extent.top) + "))");
    }
}

// The registry's pin names run parallel to the copy's pads, so entry i names pad i. A pad beyond
// the end of that list falls back to its own designator.
void DSNExporter::WriteImagePins(const Pattern& copy, int32_t index) {
    const std::vector<std::string>& pinNames = images_.PinNames(index);
    const std::vector<PadVia*>& pads = copy.Pads();
    for (size_t i = 0; i < pads.size(); ++i) {
        const PadVia& pad = *pads[i];
        const PadViaStyle* style = pad.GetStyle();
        if (style == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        std::string padstack = style->GetNameString();
        if (pad.GetFlipped() != 0) {
            // Recording the style is what makes WritePadstacks write the flipped padstack; without
            // it the pin would name a padstack the file doesn't have.
            AddFlipped(style);
            padstack = "flipped__" + padstack;
        }
        const std::string pin = i < pinNames.size() ? pinNames[i] : PinDesString(pad);
        std::string line = "(pin " + QuoteName(padstack);
        // A pad with no name is written without the name token, since an empty one would leave
        // just a stray blank.
        if (!pin.empty()) {
            line += " " + QuoteName(pin);
        }
        line += " " + DSNOutput::Point(pad.location);
        // Rotation is in tenths of a degree: 450 gives "(rotate 45.0)", and on a flipped pad
        // "(rotate -45.0)", because turning the pad over reverses the sense of rotation. Zero is
        // left out.
        if (pad.rotation != 0) {
            const double degrees = pad.rotation * 0.1;
            line += " (rotate " + FormatMm(pad.GetFlipped() != 0 ? -degrees : degrees) + ")";
        }
        out_.Line(line + ")");
    }
}

// Polygon keepouts are written as they are met, while line keepouts are only gathered, because
// joining them into chains needs all the lines of a layer together.
void DSNExporter::WriteImageKeepouts(const Pattern& copy) {
    std::vector<const Line*> lines;
    for (const DrawObj* item : copy.Items()) {
        if (item->GetKind() == ObjKind::kLineKeepout) {
            lines.push_back(static_cast<const Line*>(item));
            continue;
        }
        if (item->GetKind() != ObjKind::kPolyKeepout) {
            continue;
        }
        // A keepout on the multi-layer is written once under the name signal; on a single layer it
        // takes that layer's name, and non-signal layers are skipped.
        std::string layerName = "signal";
        if (item->GetLayer() != PcbLayerMgr::kMultiLayer) {
            const PcbLayer* layer = layers_ != nullptr ? layers_->GetPcbLayer(item->GetLayer()) : nullptr;
            if (layer == nullptr || layer->IsNonSignal()) {
                continue;
            }
            layerName = QuoteName(layer->GetNameString());
        }
        const AppPoly& polygon = static_cast<const VPolyObj&>(*item).GetPolygonRef();
        // The same polygon is written three times, as each keepout kind bars one thing: vias,
        // wires or bends. Line keepouts below get only the last two.
        for (const char* kind : {"(via_keepout", "(wire_keepout", "(bend_keepout"}) {
            out_.Begin(kind);
            out_.PointBlock("(polygon " + layerName + " 0", polygon);
            out_.End();
        }
    }
    // Line keepouts go layer by layer, in the order of each layer's first one.
    while (!lines.empty()) {
        // Each pass takes the layer of the first remaining line and splits the list in two,
        // keeping the order. Lines on layers 1, 2, 1 give a group of two for layer 1 and leave one
        // line for the next pass.
        const int16_t number = lines.front()->GetLayer();
        std::vector<const Line*> group;
        std::vector<const Line*> rest;
        for (const Line* line : lines) {
            (line->GetLayer() == number ? group : rest).push_back(line);
        }
        // Has to happen before the layer lookup: the continue for an unknown layer then drops that
        // group, instead of meeting the same lines again forever.
        lines = std::move(rest);
        std::string layerName = "signal";
        if (number != PcbLayerMgr::kMultiLayer) {
            const PcbLayer* layer = layers_ != nullptr ? layers_->GetPcbLayer(number) : nullptr;
            if (layer == nullptr) {
                continue;
            }
            layerName = GuardText(layer->GetNameString());
        }
        // The group is moved into the chain builder, and each Take removes one chain, so the loop
        // ends when the builder is empty.
        for (LineKeepoutChains chains(std::move(group)); !chains.Empty();) {
            AppPoly chain;
            chains.Take(chain);
            for (const char* kind : {"(wire_keepout", "(bend_keepout"}) {
                out_.Begin(kind);
                out_.PointBlock("(path " + layerName + " " + FormatShort(0.0), chain);
                out_.End();
            }
        }
    }
}

// Appends to the list without clearing it. An arc with an end off the right angles asserts and
// adds nothing.
void DSNExporter::SplitQuarterArcs(const MorvelArc& arc, std::vector<AppArc>& quarters) {
    const AppArc& geometry = arc.GetAppArc();
    const int32_t s = geometry.GetStartAngle();
    const int32_t e = geometry.GetEndAngle();
    if (!IsRightAngle(s) || !IsRightAngle(e)) {
        ZASSERT_FAILED();
        return;
    }
    // An end at or before the start wraps past zero. From 2700 to 900 the sweep is -1800 + 3600 =
    // 1800, giving the quarters 2700 to 0 and 0 to 900; equal angles give 3600, a full circle of
    // four.
    const int32_t sweep = e - s + (s >= e ? 3600 : 0);
    const int32_t radius = geometry.GetRadius();
    for (int32_t k = 0; k < sweep / 900; ++k) {
        quarters.emplace_back(geometry.centre, radius, (s + 900 * k) % 3600,
                              (s + 900 * k + 900) % 3600);
    }
}

// The result replaces whatever the polyline held. Its ends are the arc's stored end points,
// swapped when the end order is set, so the path joins exactly to what is connected there.
void DSNExporter::ArcToPolyline(const MorvelArc& arc, AppPoly& polyline) {
    const AppArc& geometry = arc.GetAppArc();
    const bool reversed = arc.GetEndOrder() != 0;
    const AppPoint first = reversed ? geometry.endPoint : geometry.startPoint;
    const AppPoint second = reversed ? geometry.startPoint : geometry.endPoint;
    AppPoly points;
    arc.AppendToPolygon(points, kArcStep);
    if (reversed) {
        points.Reverse();
    }
    polyline = points;
    // The computed points may miss the true ends by rounding, so an end that differs is added.
    // After this step there is at least one point, which the index of the last point below relies
    // on.
    if (polyline.GetCount() == 0 || polyline[0] != first) {
        polyline.InsertAt(first, 0);
    }
    if (polyline[polyline.GetCount() - 1] != second) {
        polyline.Append(second);
    }
}

// Writes the bare shape and leaves the enclosing entry to the caller. A right-angled arc can give
// several qarc entries here, any other arc a single path.
void DSNExporter::WriteArcWire(const MorvelArc& arc, const std::string& layerName) {
    const std::string width = DSNOutput::Length(arc.GetWidth());
    const AppArc& geometry = arc.GetAppArc();
    if (IsRightAngle(geometry.GetStartAngle()) && IsRightAngle(geometry.GetEndAngle())) {
        std::vector<AppArc> quarters;
        SplitQuarterArcs(arc, quarters);
        for (const AppArc& quarter : quarters) {
            out_.Begin("(qarc " + layerName + " " + width);
            out_.Line(DSNOutput::Point(quarter.startPoint) + " " + DSNOutput::Point(quarter.endPoint) +
                      " " + DSNOutput::Point(quarter.centre));
            out_.End();
        }
        return;
    }
    AppPoly polyline;
    ArcToPolyline(arc, polyline);
    out_.PointBlock("(path " + layerName + " " + width, polyline);
}

void DSNExporter::WriteImageConductors(const Pattern& copy) {
    for (const DrawObj* item : copy.Items()) {
        const int32_t kind = item->GetKind();
        if (kind != ObjKind::kLine && kind != ObjKind::kArc && kind != ObjKind::kPcbPoly) {
            continue;
        }
        // Copper means a layer that exists and isn't non-signal; graphics on other layers are no
        // conductors and are left out.
        const PcbLayer* layer = layers_ != nullptr ? layers_->GetPcbLayer(item->GetLayer()) : nullptr;
        if (layer == nullptr || layer->IsNonSignal()) {
            continue;
        }
        const std::string layerName = QuoteName(layer->GetNameString());
        if (kind == ObjKind::kArc) {
            const auto& arc = static_cast<const MorvelArc&>(*item);
            const AppArc& geometry = arc.GetAppArc();
            // WriteArcWire would put all the quarters into one conductor, so right-angled arcs are
            // handled here and only the others are passed to it.
            if (IsRightAngle(geometry.GetStartAngle()) && IsRightAngle(geometry.GetEndAngle())) {
                // Each quarter is a conductor of its own.
                std::vector<AppArc> quarters;
                SplitQuarterArcs(arc, quarters);
                for (const AppArc& quarter : quarters) {
                    out_.Begin("(conductor");
                    out_.Begin("(qarc " + layerName + " " + DSNOutput::Length(arc.GetWidth()));
                    out_.Line(DSNOutput::Point(quarter.startPoint) + " " +
                              DSNOutput::Point(quarter.endPoint) + " " +
                              DSNOutput::Point(quarter.centre));
                    out_.End();
                    out_.Line("(attr fanout)");
                    out_.End();
                }
                continue;
            }
            out_.Begin("(conductor");
            WriteArcWire(arc, layerName);
            out_.Line("(attr fanout)");
            out_.End();
            continue;
        }
        // Only lines and polygons reach this point, as both arc cases have already continued.
        out_.Begin("(conductor");
        if (kind == ObjKind::kLine) {
            const auto& line = static_cast<const Line&>(*item);
            out_.Line("(path " + layerName + " " + DSNOutput::Length(line.GetWidth()) + " " +
                      DSNOutput::Point(line.StartPoint()) + " " + DSNOutput::Point(line.EndPoint()) +
                      ")");
        } else {
            out_.PointBlock("(polygon " + layerName + " 0", static_cast<const VPolyObj&>(*item).GetPolygonRef());
        }
        out_.Line("(attr fanout)");
        out_.End();
    }
}

void DSNExporter::WriteImageVias(const Pattern& copy) {
    for (const DrawObj* item : copy.Items()) {
        if (item->GetKind() != ObjKind::kVia) {
            continue;
        }
        const auto& via = static_cast<const PadVia&>(*item);
        const PadViaStyle* style = via.GetStyle();
        if (style == nullptr || style->GetKind() != ObjKind::kViaStyle) {
            ZASSERT_FAILED();
            continue;
        }
        // The name must be the one WritePadstack gives a via style, so it comes from ViaName,
        // whereas pads use the plain style name.
        std::string name = ViaName(*style);
        if (via.GetFlipped() != 0) {
            AddFlipped(style);
            name = "flipped__" + name;
        }
        out_.Line("(via " + QuoteName(name) + " " + DSNOutput::Point(via.location) +
                  " (attr fanout))");
    }
}

void DSNExporter::WritePadstacks() {
    Log("# Writing DSN file Library section Padstacks.");
    std::vector<bool> onBoard;
    // The board is walked once for all pad styles, and each style below then costs a lookup. When
    // the walk can't tell, every style is asked for itself.
    const bool boardKnown = PadStylesOnBoard(design_, onBoard);
    for (StyleMgr* set : {&design_.GetPadStyles(), &design_.GetViaStyles()}) {
        // Which set is at hand is told by its address, and that decides both the kind expected of
        // its members and how they are named.
        const bool vias = set == &design_.GetViaStyles();
        for (int32_t i = 0; i < set->GetCount(); ++i) {
            const SetObj* member = set->GetByIndex(static_cast<uint16_t>(i));
            if (member == nullptr ||
                member->GetKind() != (vias ? ObjKind::kViaStyle : ObjKind::kPadStyle)) {
                continue;
            }
            const auto& style = static_cast<const PadViaStyle&>(*member);
            const bool used = boardKnown ? onBoard[static_cast<uint16_t>(style.GetIndex())] ||
                                               style.IsUsedByPrototypeOrSelection()
                                         : style.IsInUse();
            // Pad styles without a use are left out, but via styles are written whether used or
            // not.
            if (!vias && !used) {
                continue;
            }
            WritePadstack(style, vias, false);
            // The flipped padstack comes in addition to the normal one, since the same style may
            // be placed both ways.
            if (IsFlipped(&style)) {
                WritePadstack(style, vias, true);
            }
        }
    }
}

// Goes through the layers by position in the stack, not by number, and writes one shape for each
// signal or plane layer where the style has copper. A style with no shape still gets its padstack
// entry, so references to the name hold.
void DSNExporter::WritePadstack(const PadViaStyle& style, bool isVia, bool flipped) {
    const std::string name = isVia ? ViaName(style) : style.GetNameString();
    out_.Begin("(padstack " + QuoteName(flipped ? "flipped__" + name : name));
    for (int32_t position = 1; layers_ != nullptr && position <= layers_->GetMaxPosition();
         ++position) {
        const PcbLayer* layer = layers_->LayerAtPosition(position);
        if (layer == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (layer->IsNonSignal()) {
            continue;
        }
        int32_t shapeLayer = layer->GetNumber();
        if (flipped) {
            // A flipped padstack takes its shape from the mirror layer but is written under the
            // layer at hand, so the shape defined for one side appears on the opposite side.
            shapeLayer = layers_->GetMirrorLayer(shapeLayer);
            if (layers_->GetPcbLayer(shapeLayer) == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
        }
        PadShapeParams shape;
        if (!style.HasShapeOnLayer(shapeLayer) || !style.GetLayerShape(shapeLayer, shape)) {
            continue;
        }
        // A shape without any size is skipped. The direct shape is measured by its hole diameter,
        // so that alone is enough for it.
        if (shape.height > 0 || shape.width > 0 ||
            (shape.shape == PadShape::kDirect && shape.holeDiameter > 0)) {
            out_.Begin("(shape");
            WriteShape(shape, QuoteName(layer->GetNameString()), flipped);
            out_.End();
        }
    }
    out_.End();
}

// Shapes are centred on the origin. A case that can write its shape returns; one whose sizes don't
// fit breaks out to the circle at the end.
void DSNExporter::WriteShape(const PadShapeParams& shape, const std::string& layerName,
                             bool flipped) {
    const int64_t w = shape.width;
    const int64_t h = shape.height;
    const int64_t d = shape.holeDiameter;
    auto mm = [](int64_t units) { return DSNOutput::Length(units); };
    const std::string zero = FormatMm(0.0);
    const bool sized = w >= 1 && h >= 1;
    switch (shape.shape) {
        case PadShape::kEllipse:
        case PadShape::kOval:
            // An oval is a stroke as wide as its short side. For 100 by 60 the stroke is 60 wide
            // and runs from -20 to 20; the round ends add 30 on each side, which makes 100. Equal
            // sides need no stroke and become the circle below.
            if (sized && w > h) {
                out_.Line("(path " + layerName + " " + mm(h) + " " + mm(-((w - h) / 2)) + " " +
                          zero + " " + mm((w - h) / 2) + " " + zero + ")");
                return;
            }
            if (sized && h > w) {
                out_.Line("(path " + layerName + " " + mm(w) + " " + zero + " " +
                          mm(-((h - w) / 2)) + " " + zero + " " + mm((h - w) / 2) + ")");
                return;
            }
            break;
        case PadShape::kRect:
            if (sized) {
                out_.Line("(rect " + layerName + " " + mm(-(w / 2)) + " " + mm(-(h / 2)) + " " +
                          mm(w / 2) + " " + mm(h / 2) + ")");
                return;
            }
            break;
        case PadShape::kRoundRect:
            if (sized) {
                // A closed stroke of width r round the inner rectangle, and one through the
                // middle that fills it.
                const int64_t r = std::min(w, h) / 2;
                // For 100 by 60, r is 30, x is 35 and y is 15. The stroke's outer edge then lies
                // at 35 + 15 = 50 and 15 + 15 = 30, exactly the pad's half sizes, and its corners
                // have a radius of 15.
                const int64_t x = (w - r) / 2;
                const int64_t y = (h - r) / 2;
                std::string text = "(path " + layerName + " " + mm(r) + " " + mm(-x) + " " +
                                   mm(-y) + " " + mm(x) + " " + mm(-y) + " " + mm(x) + " " +
                                   mm(y) + " " + mm(-x) + " " + mm(y) + " " + mm(-x) + " " +
                                   mm(-y) + " ";
                // The path runs on from the closing corner into the middle. In the 100 by 60 case
                // that last stroke goes from -20 to 20 along the long axis, covering what the ring
                // leaves open; a square needs only the centre point.
                if (w > h) {
                    text += mm(r - w / 2) + " " + zero + " " + mm(w / 2 - r) + " " + zero + ")";
                } else if (h > w) {
                    text += zero + " " + mm(r - h / 2) + " " + zero + " " + mm(h / 2 - r) + ")";
                } else {
                    text += zero + " " + zero + ")";
                }
                out_.Line(text);
                return;
            }
            break;
        case PadShape::kPolygon: {
            // Works on a copy, so mirroring leaves the style untouched. The other shapes are
            // symmetric about the origin and look the same flipped, so only polygons need it.
            AppPoly polygon = shape.polygon.GetOutline();
            if (flipped) {
                polygon.MirrorAboutX(AppPoint(0, 0));
            }
            out_.PointBlock("(polygon " + layerName + " 0", polygon);
            return;
        }
        case PadShape::kDirect:
            if (d >= 1) {
                out_.Line("(circle " + layerName + " " + mm(d) + ")");
                return;
            }
            break;
        default:
            break;
    }
    // Takes round pads and shapes with just one usable size: 60 by 60 gives a circle of 60, and so
    // does 60 by 0. With neither size nothing is written.
    if (w >= 1 || h >= 1) {
        out_.Line("(circle " + layerName + " " + mm(std::max(w, h)) + ")");
    }
}
