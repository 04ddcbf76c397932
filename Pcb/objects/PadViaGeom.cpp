// Pads and vias: layer and hole queries, bounds, hit tests, octagons and transforms.
#define ZASSERT_SOURCE "Pcb/PadVia"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/Geom.h"

namespace {

// Builds a box about c from full sizes. Halving drops an odd unit, so a width of 7 reaches 3 to
// each side and the box is 6 wide. The sums run in 64 bits before Clamp32 narrows them, so a
// centre near the coordinate limit does not wrap round.
AppRect CentredBox(const AppPoint& c, int64_t width, int64_t height) {
    const int64_t hw = Clamp32(width) >> 1;
    const int64_t hh = Clamp32(height) >> 1;
    return AppRect(AppRect::kCorners, Clamp32(c.x - hw), Clamp32(c.y - hh), Clamp32(c.x + hw),
                   Clamp32(c.y + hh));
}

// The bounding box of the rectangle's corners turned about the centre.
AppRect TurnedBox(const AppRect& r, const AppPoint& centre, int32_t angle) {
    AppPoint corners[4] = {AppPoint(r.left, r.bottom), AppPoint(r.right, r.bottom),
                           AppPoint(r.right, r.top), AppPoint(r.left, r.top)};
    AppRect box;
    for (int32_t i = 0; i < 4; ++i) {
        // Angles are in tenths of a degree: a box 40 wide and 20 high, turned by 900 about its
        // middle, comes out 20 wide and 40 high.
        corners[i].Rotate(angle, centre);
        if (i == 0) {
            // The first turned corner seeds the box. Growing a default box instead could let its
            // own coordinates widen the result.
            box =
                AppRect(AppRect::kCorners, corners[0].x, corners[0].y, corners[0].x, corners[0].y);
        } else {
            box.left = std::min(box.left, corners[i].x);
            box.right = std::max(box.right, corners[i].x);
            box.bottom = std::min(box.bottom, corners[i].y);
            box.top = std::max(box.top, corners[i].y);
        }
    }
    return box;
}

// The remainder test accepts 0 and negative quarter turns such as -900 as well.
bool IsQuarterTurn(int32_t r) {
    return r % 900 == 0;
}

// Tells whether width and height change places. It compares exact values, so the turn must already
// lie in 0 to 3599; -900 or 4500 would count as not sideways.
bool IsSideways(int32_t r) {
    return r == 900 || r == 2700;
}

}  // namespace

// --- style and layer queries ---

int32_t PadVia::GetShapeWidth(int32_t layer) const {
    PadShapeParams params;
    // A missing shape raises the assertion and reads as 0, which a caller cannot tell from a shape
    // of zero width.
    if (!GetLayerShape(layer, params)) {
        ZASSERT_FAILED();
        return 0;
    }
    return params.width;
}

int32_t PadVia::GetShapeHeight(int32_t layer) const {
    PadShapeParams params;
    if (!GetLayerShape(layer, params)) {
        ZASSERT_FAILED();
        return 0;
    }
    return params.height;
}

// Any hole diameter above 0 is enough here, so a drilled style counts on each existing layer
// whatever its span. IsOnLayer is the stricter query, because it checks the span.
bool PadVia::HasShapeOnLayer(int32_t layer) const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PadViaStyle* style = GetStyle();
    if (layers == nullptr || layers->GetPcbLayer(layer) == nullptr || style == nullptr) {
        return false;
    }
    PadShapeParams params;
    return (GetLayerShape(layer, params) && params.HasSize()) || style->GetHoleDiameter() > 0;
}

// A sized shape answers first; failing that, the hole counts if the style's span takes in the
// layer. Testing the layer up front keeps an unknown one from reaching the assertion in
// IsHoleThroughLayer.
bool PadVia::IsOnLayer(int32_t layer) const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || layers->GetPcbLayer(layer) == nullptr) {
        return false;
    }
    PadShapeParams params;
    if (GetLayerShape(layer, params) && params.HasSize()) {
        return true;
    }
    return IsHoleThroughLayer(layer);
}

bool PadVia::IsHoleThroughLayer(int32_t layer) const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    const PadViaStyle* style = GetStyle();
    // An unknown layer or absent style is treated as a caller's mistake here, while
    // HasShapeOnLayer quietly answers false for both.
    if (found == nullptr || style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return style->SpansLayer(*found);
}

// Stops at the first enabled layer with a shape. Since HasShapeOnLayer accepts any hole, a drilled
// pad succeeds at the first layer that passes the filter.
bool PadVia::WorkShapeOnAnyLayer() const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (GetStyle() == nullptr || layers == nullptr) {
        ZASSERT(GetStyle() != nullptr);
        return false;
    }
    for (const Layer* base : layers->GetLayers()) {
        // The cast is unchecked and relies on the manager's list holding nothing but PcbLayer
        // objects.
        const auto* layer = static_cast<const PcbLayer*>(base);
        if (layer->GetNumber() != PcbLayerMgr::kMultiLayer && layer->IsEnabled() &&
            HasShapeOnLayer(layer->GetNumber())) {
            return true;
        }
    }
    return false;
}

void PadVia::GetHoleSpan(int32_t& first, int32_t& last) const {
    PadViaStyle* style = GetStyle();
    // The outputs start as the whole board, so they are defined even when the style is missing and
    // the method returns early.
    first = PcbLayerMgr::kTop;
    last = PcbLayerMgr::kBottom;
    if (style == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    style->GetSpan(first, last);
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // Mirroring reverses the stack, so both ends are mirrored and also change places: a span from
    // the top to an inner layer becomes one from that layer's mirror to the bottom. The copy in a
    // is needed because first is overwritten before last is set.
    if (flipped != 0 && layers != nullptr) {
        const int32_t a = layers->GetMirrorLayer(first);
        first = layers->GetMirrorLayer(last);
        last = a;
    }
}

bool PadVia::IsDrilledOnLayer(int32_t layer) const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || IsSurfaceMount() ||
        layers->GetLayerType(layer) == PcbLayer::kNonSignal) {
        return false;
    }
    int32_t first = 0;
    int32_t last = 0;
    GetHoleSpan(first, last);
    // Stack positions are compared, not layer numbers. Taking min and max accepts the span in
    // either order: ends at 5 and 1 include a layer at 3. A negative position means the layer has
    // no place in the stack, and the answer is then false.
    const int32_t a = layers->PositionOf(first);
    const int32_t b = layers->PositionOf(last);
    const int32_t at = layers->PositionOf(layer);
    return at >= 0 && a >= 0 && b >= 0 && at >= std::min(a, b) && at <= std::max(a, b);
}

AppPoint PadVia::GetHolePosition() const {
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        return location;
    }
    // The style's offset describes the pad before it is turned or flipped, so the point is turned
    // first and mirrored second, both about location. With an offset of 10 along x and a turn of
    // 900, the reverse order would put the hole at the opposite end of the y axis.
    AppPoint p(Clamp32(int64_t{location.x} + style->GetHoleOffsetX()),
               Clamp32(int64_t{location.y} + style->GetHoleOffsetY()));
    p.Rotate(rotation, location);
    if (flipped != 0) {
        p.MirrorAboutX(location);
    }
    return p;
}

// Accepts a pad or via with no hole and copper on one outer side alone. It first compares the two
// outer layers as the pad presents them, then walks the style's entries to rule out sized shapes
// elsewhere.
bool PadVia::IsSurfaceMount() const {
    if (!IsPadViaKind(kind)) {
        ZASSERT_FAILED();
        return false;
    }
    const PadViaStyle* style = GetStyle();
    if (style == nullptr || style->GetHoleDiameter() > 0) {
        return false;
    }
    PadShapeParams top;
    PadShapeParams bottom;
    if (!GetLayerShape(PcbLayerMgr::kTop, top) || !GetLayerShape(PcbLayerMgr::kBottom, bottom)) {
        return false;
    }
    // Width and height are tested apart, so two sides that both have a width fail even if their
    // heights are 0.
    if ((top.width >= 1 && bottom.width >= 1) || (top.height >= 1 && bottom.height >= 1)) {
        return false;
    }
    const bool onTop = top.HasSize();
    if (!onTop && !bottom.HasSize()) {
        return false;
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // The copper side as the style sees it, and that side's own mask and paste.
    const bool styleTop = onTop != (flipped != 0);
    // For a flipped pad showing copper on top, onTop and the flip are both true, so styleTop is
    // false and the bottom is the style's copper side.
    const int32_t copper = styleTop ? PcbLayerMgr::kTop : PcbLayerMgr::kBottom;
    const int32_t foreignMask = styleTop ? PcbLayerMgr::kBottomMask : PcbLayerMgr::kTopMask;
    const int32_t foreignPaste = styleTop ? PcbLayerMgr::kBottomPaste : PcbLayerMgr::kTopPaste;
    PadShapeParams entry;
    // The entry is both the result and the argument that GetNextParams continues from, so the loop
    // body must leave it unchanged.
    for (bool more = style->GetParams(entry); more; more = style->GetNextParams(entry)) {
        if (!entry.HasSize()) {
            continue;
        }
        if (entry.layerNumber == 0) {
            // A sized class entry puts copper on inner layers or planes.
            if (entry.layerClass != LayerClass::kNonSignal) {
                return false;
            }
            continue;
        }
        const PcbLayer* layer =
            layers != nullptr ? layers->GetPcbLayer(entry.layerNumber) : nullptr;
        // An entry whose layer cannot be found is passed over and does not decide the result.
        if (layer == nullptr) {
            continue;
        }
        // Mask and paste on the copper's own side are allowed, and so are other non-signal layers.
        // The opposite side's mask or paste disqualifies the pad, as does a sized entry on another
        // signal layer.
        if (layer->IsNonSignal()) {
            if (entry.layerNumber == foreignMask || entry.layerNumber == foreignPaste) {
                return false;
            }
        } else if (entry.layerNumber != copper) {
            return false;
        }
    }
    return true;
}

// Returns the layer number that the sized entries agree on, with 0 for no single side. Unlike
// IsSurfaceMount it takes pads alone and makes no allowance for mask or paste: a sized mask entry
// beside the copper entry gives two numbers, hence 0.
int32_t PadVia::GetSurfaceMountSide() const {
    if (!IsPad() || GetHoleDiameter() >= 1) {
        return 0;
    }
    PadShapeParams top;
    PadShapeParams bottom;
    if (!GetLayerShape(PcbLayerMgr::kTop, top) || !GetLayerShape(PcbLayerMgr::kBottom, bottom)) {
        return 0;
    }
    if ((top.width >= 1 && bottom.width >= 1) || (top.height >= 1 && bottom.height >= 1) ||
        (!top.HasSize() && !bottom.HasSize())) {
        return 0;
    }
    const PadViaStyle* style = GetStyle();
    int32_t r = 0;
    PadShapeParams entry;
    for (bool more = style->GetParams(entry); more; more = style->GetNextParams(entry)) {
        if (!entry.HasSize()) {
            continue;
        }
        int32_t g = entry.layerNumber;
        if (flipped != 0) {
            static constexpr int32_t kPairs[][2] = {{1, 2}, {4, 5}, {8, 9}};
            // The pairs share no number, so a swap is not undone later in the loop: 1 becomes 2 at
            // the first pair and matches neither of the others.
            for (const auto& pair : kPairs) {
                if (g == pair[0]) {
                    g = pair[1];
                } else if (g == pair[1]) {
                    g = pair[0];
                }
            }
        }
        if (r < 1) {
            r = g;
        } else if (g != r) {
            return 0;
        }
    }
    return r;
}

// --- bounds ---

void PadVia::UpdateBounds() {
    if (styleIndex == kNoStyle) {
        return;
    }
    if (const PadViaStyle* style = GetStyle()) {
        UpdateBoundsWithStyle(*style);
    }
}

void PadVia::UpdateBoundsWithStyle(const PadViaStyle& style) {
    AppRect rect;
    bool hasPolygon = false;
    if (!style.GetExtent(rect, hasPolygon)) {
        return;
    }
    if (rect.left > rect.right || rect.bottom > rect.top) {
        ZASSERT_FAILED();
        rect.Normalize();
    }
    // A polygon can be lopsided, so a flip has to mirror its extent: x from -10 to 30 becomes -30
    // to 10. The new left edge waits in a temporary because the new right edge is computed from
    // the old left.
    if (hasPolygon && flipped != 0) {
        const int32_t left = Clamp32(-int64_t{rect.right});
        rect.right = Clamp32(-int64_t{rect.left});
        rect.left = left;
    }
    rect =
        AppRect(AppRect::kCorners, Clamp32(int64_t{rect.left} + location.x),
                Clamp32(int64_t{rect.bottom} + location.y),
                Clamp32(int64_t{rect.right} + location.x), Clamp32(int64_t{rect.top} + location.y));
    // An extent without a polygon is taken to look the same after a half turn, so 0 and 1800 need
    // no turning.
    if (!hasPolygon && (rotation == 0 || rotation == 1800)) {
        bounds = rect;
        return;
    }
    if (!hasPolygon && IsSideways(rotation)) {
        rect.Rotate90(location, 900);
        bounds = rect;
        return;
    }
    // The pad is turned and then mirrored, but this rectangle is in its mirrored form before the
    // turn. Exchanging the two steps reverses the angle, hence the minus sign.
    bounds = TurnedBox(rect, location, flipped != 0 ? -rotation : rotation);
}

// Uses the style's size for the layer and falls back to a square round the hole. The copper box is
// not turned; GetLayerBounds is the query that follows rotation.
AppRect PadVia::GetLayerRect(int32_t layer) const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PadViaStyle* style = GetStyle();
    if (layers == nullptr || layers->GetPcbLayer(layer) == nullptr || style == nullptr) {
        ZASSERT_FAILED();
        return AppRect();
    }
    PadShapeParams params;
    if (style->GetLayerShape(layer, params) && params.width != 0 && params.height != 0) {
        return CentredBox(location, params.width, params.height);
    }
    if (IsHoleThroughLayer(layer)) {
        const int32_t hole = style->GetHoleDiameter();
        // A hole can sit off the pad's centre, so this square goes round GetHolePosition and not
        // location.
        return CentredBox(GetHolePosition(), hole, hole);
    }
    return AppRect();
}

AppRect PadVia::GetLayerBounds(int32_t layer) const {
    if (layer < 1) {
        ZASSERT_FAILED();
        return AppRect();
    }
    if (!HasShapeOnLayer(layer)) {
        return AppRect();
    }
    PadShapeParams params;
    GetLayerShape(layer, params);
    int64_t w = params.width;
    int64_t h = params.height;
    // The size is chosen by shape before the box is turned: a thermal is as high as it is wide,
    // and the direct and no-connect codes take the hole's diameter. An unknown code asserts and
    // yields an empty result.
    if (params.shape == PadShape::kPolygon) {
        const AppRect& b = params.polygon.GetOutline().GetBounds();
        w = int64_t{b.right} - b.left;
        h = int64_t{b.top} - b.bottom;
    } else if (PadShape::IsThermal(params.shape)) {
        h = w;
    } else if (params.shape == PadShape::kDirect || params.shape == PadShape::kNoConnect) {
        w = h = GetHoleDiameter();
    } else if (params.shape < 0 || params.shape >= PadShape::kCount) {
        ZASSERT_FAILED();
        return AppRect();
    }
    return TurnedBox(CentredBox(location, w, h), location, rotation);
}

// --- octagons and hit tests ---

bool PadVia::GetOctagon(int32_t distance, int32_t layer, Abstract45Octagon& out) const {
    PadShapeParams params;
    // A missing shape is an error here and not a plain miss, so the caller should expect the layer
    // to have one.
    if (!GetLayerShape(layer, params)) {
        ZASSERT_FAILED();
        return false;
    }
    BuildOctagon(distance, params, out);
    return true;
}

// At quarter turns the octagon follows the shape's own sides. At other angles it encloses the
// turned box, which is larger than the copper: 100 by 20 at 450 is treated as about 85 by 85.
void PadVia::BuildOctagon(int32_t d, const PadShapeParams& params, Abstract45Octagon& out) const {
    if (!IsQuarterTurn(rotation)) {
        const AppRect turned =
            TurnedBox(CentredBox(location, params.width, params.height), location, rotation);
        OctagonAroundRectangle(AbstractRectangle(turned), d, out);
        return;
    }
    const bool sideways = IsSideways(rotation);
    const AppRect box = CentredBox(location, sideways ? params.height : params.width,
                                   sideways ? params.width : params.height);
    if (params.shape != PadShape::kEllipse && params.shape != PadShape::kOval) {
        OctagonAroundRectangle(AbstractRectangle(box), d, out);
        return;
    }
    // An ellipse or oval becomes a thick line. The sides are grown first, the shorter one is the
    // thickness, and the ends sit half of it inside. For 100 by 40 with d of 10, the grown size is
    // 120 by 60, the ends lie 30 either side of location and the thickness is 60.
    const int64_t w = int64_t{box.right} - box.left + 2 * int64_t{d};
    const int64_t h = int64_t{box.top} - box.bottom + 2 * int64_t{d};
    const int64_t m = std::min(w, h);
    const AppPoint a(Clamp32(location.x - w / 2 + m / 2), Clamp32(location.y - h / 2 + m / 2));
    const AppPoint b(Clamp32(location.x + w / 2 - m / 2), Clamp32(location.y + h / 2 - m / 2));
    OctagonAroundLine(Abstract45Line(a, b), Clamp32(m), out);
}

bool PadVia::IntersectsObject(int32_t distance, int32_t layer, const DrawObj* other) const {
    if (other == nullptr || !HasShapeOnLayer(layer)) {
        ZASSERT(other != nullptr);
        return false;
    }
    PadShapeParams params;
    if (!GetLayerShape(layer, params)) {
        return false;
    }
    // For a circle the question is turned round: the other object is asked whether location lies
    // within distance plus radius of it. A width of 40 and a distance of 10 ask for 30. This
    // avoids the extra area at an octagon's corners.
    if ((params.shape == PadShape::kEllipse || params.shape == PadShape::kOval) &&
        params.width == params.height) {
        return other->ContainsPointOnLayer(Clamp32(int64_t{distance} + params.width / 2), layer,
                                           location);
    }
    Abstract45Octagon octagon;
    BuildOctagon(distance, params, octagon);
    // The octagon already includes the distance, so 0 is passed; passing it again would count the
    // clearance twice.
    return other->IntersectsShape(0, layer, &octagon);
}

bool PadVia::IntersectsShape(int32_t distance, int32_t layer, const Shape* shape) const {
    if (shape == nullptr || !HasShapeOnLayer(layer)) {
        return false;
    }
    Abstract45Octagon octagon;
    return GetOctagon(distance, layer, octagon) && shape->TouchesOctagon(octagon);
}

// The test is strict, so a point exactly on the grown octagon's edge is not inside. When the other
// object of IntersectsObject is itself a PadVia, this answers its circle case.
bool PadVia::ContainsPointOnLayer(int32_t distance, int32_t layer, const AppPoint& point) const {
    Abstract45Octagon octagon;
    return GetOctagon(distance, layer, octagon) && octagon.ContainsPointStrictly(point);
}

bool PadVia::ShapeForPlaneTest(const PcbLayer& layer, const PadViaStyle& style,
                               PadShapeParams& params, bool& offsetCentre) const {
    // Reset first so that the caller gets a defined value on each return path.
    offsetCentre = false;
    if (layer.IsPlane()) {
        // A connected plane shows the style's shape for the layer, an unconnected one the
        // clearance round the hole. Both are placed with the hole offset, which offsetCentre
        // reports to the caller.
        if (IsConnectedToPlane(&layer)) {
            if (!style.GetLayerShape(layer.GetNumber(), params)) {
                return false;
            }
        } else {
            style.GetPlaneClearance(layer.GetNumber(), params);
        }
        offsetCentre = true;
        return params.shape != PadShape::kDirect && params.HasSize();
    }
    return style.GetLayerShape(layer.GetNumber(), params) && params.HasSize();
}

bool PadVia::HitTestOnCurrentLayer(const AppRect& rect, const PadViaStyle& style) const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    int32_t number = layers->GetCurrentLayerNumber();
    // The style lists its layers for the unflipped pad, so a flipped pad has to look up the mirror
    // of the current layer.
    if (flipped != 0) {
        number = layers->GetMirrorLayer(number);
    }
    const PcbLayer* layer = layers->GetPcbLayer(number);
    if (layer == nullptr) {
        return false;
    }
    PadShapeParams params;
    bool offsetCentre = false;
    if (!ShapeForPlaneTest(*layer, style, params, offsetCentre)) {
        return false;
    }
    AppPoint at = location;
    if (offsetCentre) {
        at = AppPoint(Clamp32(int64_t{location.x} + params.holeOffsetX),
                      Clamp32(int64_t{location.y} + params.holeOffsetY));
    }
    return ShapeTouchesRect(rect, at.x, at.y, params, rotation);
}

bool PadVia::HitTestRect(const AppRect& rect) const {
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (HitTestOnCurrentLayer(rect, *style)) {
        return true;
    }
    PadShapeParams params;
    // Fallback that lets a pad be picked when the current layer gives no hit. The first sized
    // entry decides, hit or miss; later entries are not tried.
    for (bool more = style->GetParams(params); more; more = style->GetNextParams(params)) {
        if (params.HasSize()) {
            return ShapeTouchesRect(rect, location.x, location.y, params, rotation);
        }
    }
    return false;
}

// Tests the current layer without the fallback of HitTestRect. The point travels as a rectangle of
// zero size, which works because touching edges count as a hit.
bool PadVia::ContainsPoint(const AppPoint& point) const {
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return HitTestOnCurrentLayer(AppRect(AppRect::kCorners, point.x, point.y, point.x, point.y),
                                 *style);
}

// Same zero-size rectangle as ContainsPoint, but with the fallback to the style's first sized
// entry.
bool PadVia::HitTestPoint(const AppPoint& point) const {
    return HitTestRect(AppRect(AppRect::kCorners, point.x, point.y, point.x, point.y));
}

bool PadVia::ShapeContainsPoint(const AppPoint& point, int32_t layer) const {
    if (layer < 0) {
        ZASSERT_FAILED();
        return false;
    }
    PadShapeParams params;
    if (!GetLayerShape(layer, params) || !params.HasSize()) {
        return false;
    }
    // The centre counts before the shape is tested, which matters for a polygon whose outline does
    // not cover its own origin.
    if (point == location) {
        return true;
    }
    return ShapeTouchesRect(AppRect(AppRect::kCorners, point.x, point.y, point.x, point.y),
                            location.x, location.y, params, rotation);
}

bool PadVia::ShapeTouchesRect(const AppRect& rect, int32_t x, int32_t y,
                              const PadShapeParams& params, int32_t turn) const {
    // Cheap rejection against the stored bounds, whatever centre and shape were passed in. Stale
    // bounds would therefore lose real hits. The comparisons are strict, so rectangles that just
    // touch go on to the full test.
    if (bounds.right < rect.left || rect.right < bounds.left || bounds.top < rect.bottom ||
        rect.top < bounds.bottom) {
        return false;
    }
    const AppPoint centre(x, y);
    AppRect box;
    switch (params.shape) {
        case PadShape::kEllipse:
        case PadShape::kTarget:
        case PadShape::kMountingHole:
        case PadShape::kThermal2:
        case PadShape::kThermal2At90:
        case PadShape::kThermal4:
        case PadShape::kThermal4At45:
        case PadShape::kDirect:
        case PadShape::kNoConnect: {
            int32_t w = params.width;
            int32_t h = params.height;
            // Thermals are tested as a circle of their width, and the two connect codes as a
            // circle of the hole's diameter.
            if (PadShape::IsThermal(params.shape)) {
                h = w;
            } else if (params.shape == PadShape::kDirect || params.shape == PadShape::kNoConnect) {
                w = h = params.holeDiameter;
            }
            // A null result means a circle or a quarter turn, for which the ellipse is tested
            // directly with its axes swapped when sideways. The smart pointer takes over the
            // polygon that the helper releases.
            std::unique_ptr<AppPoly> poly(MakeEllipsePoly(centre, w / 2, h / 2, turn, false));
            if (poly != nullptr) {
                return poly->IntersectsRect(rect);
            }
            if (IsSideways(turn)) {
                std::swap(w, h);
            }
            return AppEllps(x, y, std::max(0, w / 2), std::max(0, h / 2)).IntersectsRect(rect);
        }
        case PadShape::kOval:
        case PadShape::kRoundRect: {
            // This value selects the corner type and also divides the shorter side to give the
            // radius: for 100 by 40, an oval gets 20 and a rounded rectangle 10.
            const int32_t corner = params.shape == PadShape::kOval ? 2 : 4;
            std::unique_ptr<AppPoly> poly(
                MakeRoundedPoly(x, y, params.width, params.height, box, turn, corner, false));
            if (poly != nullptr) {
                return poly->IntersectsRect(rect);
            }
            // MakeRoundedPoly fills box even when it returns null, and the sides are already
            // swapped for a sideways turn.
            const int64_t small =
                std::min(int64_t{box.right} - box.left, int64_t{box.top} - box.bottom);
            const int32_t radius = Clamp32(small / corner);
            return RoundedRectClearance(box, radius, rect, 0) == 0;
        }
        case PadShape::kRect: {
            std::unique_ptr<AppPoly> poly(
                MakeRectPoly(x, y, params.width, params.height, box, turn, false));
            if (poly != nullptr) {
                return poly->IntersectsRect(rect);
            }
            return !(box.right < rect.left || rect.right < box.left || box.top < rect.bottom ||
                     rect.top < box.bottom);
        }
        case PadShape::kPolygon: {
            // Works on a copy, as the outline is stored about the origin. It is moved first so
            // that the turn and the mirror can both use centre.
            AppPoly poly = params.polygon.GetOutline();
            poly.Translate(x, y);
            poly.Rotate(centre, turn);
            if (flipped != 0) {
                poly.MirrorAboutX(centre);
            }
            return poly.IntersectsRect(rect);
        }
        default:
            ZASSERT_FAILED();
            return false;
    }
}

// Returns a polygon the caller owns, or null where a plain ellipse test will do. Setting always
// forces the polygon even for circles and quarter turns.
AppPoly* PadVia::MakeEllipsePoly(const AppPoint& centre, int32_t halfX, int32_t halfY, int32_t turn,
                                 bool always) const {
    if (!always && (IsQuarterTurn(turn) || halfX == halfY)) {
        return nullptr;
    }
    auto poly = std::make_unique<AppPoly>();
    // The double remainder brings negative turns into 0 to 3599: -450 becomes 3150.
    const int32_t angle = ((turn % 3600) + 3600) % 3600;
    const AppEllps ellipse(centre.x, centre.y, std::max(0, halfX), std::max(0, halfY));
    if (angle == 0) {
        poly->MakeEllipse(centre, ellipse.rx, ellipse.ry, 0, 256);
    } else {
        ellipse.ToRotatedPolygon(centre, angle, *poly);
    }
    if (flipped != 0) {
        poly->MirrorAboutX(centre);
    }
    return poly.release();
}

AppPoly* PadVia::MakeRectPoly(int32_t x, int32_t y, int32_t width, int32_t height, AppRect& box,
                              int32_t turn, bool always) const {
    const AppPoint centre(x, y);
    const bool sideways = IsSideways(turn);
    // Set before the first return, because callers read box when no polygon comes back.
    box = CentredBox(centre, sideways ? height : width, sideways ? width : height);
    if (!always && IsQuarterTurn(turn)) {
        return nullptr;
    }
    auto poly = std::make_unique<AppPoly>();
    // Built from the unswapped sizes, since ToPolygon applies the turn itself; using box would
    // turn a sideways pad twice.
    if (!CentredBox(centre, width, height).ToPolygon(centre, turn, *poly)) {
        return nullptr;
    }
    if (flipped != 0) {
        poly->MirrorAboutX(centre);
    }
    return poly.release();
}

AppPoly* PadVia::MakeRoundedPoly(int32_t x, int32_t y, int32_t width, int32_t height, AppRect& box,
                                 int32_t turn, int32_t cornerType, bool always) const {
    // The corner type is limited to 2 or 4; another value asserts and is then handled as 4.
    if (cornerType != 2 && cornerType != 4) {
        ZASSERT_FAILED();
        cornerType = 4;
    }
    const AppPoint centre(x, y);
    const bool sideways = IsSideways(turn);
    box = CentredBox(centre, sideways ? height : width, sideways ? width : height);
    if (!always && IsQuarterTurn(turn)) {
        return nullptr;
    }
    const AppRect flat = CentredBox(centre, width, height);
    auto poly = std::make_unique<AppPoly>();
    if (!poly->MakeRoundedRect(AppPoint(flat.left, flat.bottom), AppPoint(flat.right, flat.top),
                               cornerType, 0, false, 256)) {
        return nullptr;
    }
    poly->Rotate(centre, turn);
    if (flipped != 0) {
        poly->MirrorAboutX(centre);
    }
    return poly.release();
}

// --- transforms ---

bool PadVia::Translate(const AppPoint& offset, int32_t) {
    location.Sum(offset, location);
    // A shift leaves the extent's size alone, so the bounds move with location and no style is
    // needed.
    bounds =
        AppRect(AppRect::kCorners, Clamp32(int64_t{bounds.left} + offset.x),
                Clamp32(int64_t{bounds.bottom} + offset.y),
                Clamp32(int64_t{bounds.right} + offset.x), Clamp32(int64_t{bounds.top} + offset.y));
    return true;
}

bool PadVia::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    // Checked before anything is changed, so a refused angle leaves the pad as it was.
    if (angle < 0 || angle > 3599) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(rotation >= 0 && rotation <= 3599);
    const int32_t current = ((rotation % 3600) + 3600) % 3600;
    // The stored rotation applies before the mirror, so turning a flipped pad on the board
    // subtracts: from 300, a turn of 900 gives 3000. Adding 3600 first keeps the remainder from
    // going negative.
    rotation = static_cast<int16_t>(flipped != 0 ? (current + 3600 - angle) % 3600
                                                 : (current + angle) % 3600);
    // Without a centre the pad turns on the spot. The bounds come last because they depend on both
    // the new rotation and the new location.
    if (centre != nullptr) {
        location.Rotate(angle, *centre);
    }
    UpdateBounds();
    return true;
}

bool PadVia::Rotate90(const AppPoint* centre, int32_t flag) {
    return Rotate(900, centre, flag);
}

bool PadVia::Flip(const AppPoint* centre, int32_t) {
    // Rotation keeps its stored value, since the mirror is applied after the turn wherever the
    // shape is placed.
    flipped = flipped == 0 ? 1 : 0;
    if (centre != nullptr) {
        location.MirrorAboutX(*centre);
        UpdateBounds();
    }
    return true;
}
