// Pad and via styles: changing shapes, the simple editor's view of a style, the surface side,
// the hole check, the layer span, the extent and the polygon key.
#define ZASSERT_SOURCE "Pcb/PadStyle"
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Pcb/dialogs/PadViaStyleComplexDlg.h"
#include "Pcb/dialogs/PadViaStyleSimpleDlg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/Geom.h"

namespace {

// Relies on the order of the shape codes: 0 to 4 are the plain copper shapes, while thermals,
// direct, no-connect, target and mounting hole lie above them and are refused.
bool IsPadLike(int32_t shape) {
    return shape >= PadShape::kEllipse && shape <= PadShape::kPolygon;
}

// The shape code must match as well as both sides; spoke width and polygon are not compared.
bool SameSize(const LayerShape& a, const LayerShape& b) {
    return a.shape == b.shape && a.width == b.width && a.height == b.height;
}

// Not the opposite of Empty: an entry of 5 by 0 is neither sized nor empty, and GetSimpleKind then
// finds no simple kind for it. A negative side counts as sized here, unlike in
// PadShapeParams::HasSize.
bool Sized(const LayerShape& e) {
    return e.width != 0 && e.height != 0;
}

bool Empty(const LayerShape& e) {
    return e.width == 0 && e.height == 0;
}

// The rectangle of half sizes about a centre, halves by arithmetic shift.
AppRect HalfBox(int64_t cx, int64_t cy, int64_t width, int64_t height) {
    // An odd side loses its last unit: a width of 5 gives a half of 2, so the box about 0 runs
    // from -2 to 2. The sides are clamped before they are halved and the corners once more,
    // because callers pass 64-bit sums.
    const int64_t hw = Clamp32(width) >> 1;
    const int64_t hh = Clamp32(height) >> 1;
    return AppRect(AppRect::kCorners, Clamp32(cx - hw), Clamp32(cy - hh), Clamp32(cx + hw),
                   Clamp32(cy + hh));
}

// The first rectangle replaces the result instead of joining it, so the value the result held
// before does not widen the extent.
void Unite(AppRect& result, bool& started, const AppRect& r) {
    if (!started) {
        result = r;
        started = true;
    } else {
        result.Union(r);
    }
}

}  // namespace

// --- changing shapes ---

bool PadViaStyle::StoreShape(LayerShape& entry, int32_t shape, int32_t width, int32_t height,
                             int32_t spokeWidth, bool noCopperPourConnect,
                             const PolyShape* polygon) {
    // The old polygon goes first, which keeps the rule that only a polygon entry owns one. The
    // polygon passed in must therefore not be the one this entry holds. Both callers have already
    // checked that it is present and valid when the shape is a polygon, so it is used below
    // without a test.
    entry.polygon.reset();
    entry.shape = shape;
    entry.width = width;
    entry.height = height;
    entry.spokeWidth = spokeWidth;
    if (shape == PadShape::kPolygon) {
        entry.polygon = std::make_unique<PolyShape>();
        if (!polygon->CopyTo(*entry.polygon)) {
            return false;
        }
    }
    // The flag is kept only where there is plain copper to connect: a thermal, or a shape with a
    // side of 0, stores 0 whatever the caller asked. A polygon needs a width and height above 0
    // passed along with it to keep the flag.
    entry.noCopperPourConnect =
        noCopperPourConnect && width > 0 && height > 0 && IsPadLike(shape) ? 1 : 0;
    return true;
}

// Changes the first entry with this layer number and leaves its class alone, or appends a new
// entry. Class entries carry number 0, so passing 0 would reach the first of them whatever its
// class; SetClassShape is the way to those.
bool PadViaStyle::SetLayerShape(int32_t layerNumber, int32_t shape, int32_t width, int32_t height,
                                int32_t spokeWidth, bool noCopperPourConnect,
                                const PolyShape* polygon) {
    // Everything is checked before the table is touched, so a refused shape leaves the style as it
    // was.
    if (shapes == nullptr || shape < 0 || shape >= PadShape::kCount ||
        (shape == PadShape::kPolygon && (polygon == nullptr || !polygon->IsValid(true)))) {
        ZASSERT_FAILED();
        return false;
    }
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        LayerShape* entry = Entry(i);
        if (entry->layerNumber == layerNumber) {
            return StoreShape(*entry, shape, width, height, spokeWidth, noCopperPourConnect,
                              polygon);
        }
    }
    auto entry = std::make_unique<LayerShape>();
    entry->layerNumber = layerNumber;
    // A new layer entry starts as signal; a layer of another class needs SetEntryClass afterwards,
    // because MeasureExtent treats an entry by its class.
    entry->layerClass = LayerClass::kSignal;
    if (!StoreShape(*entry, shape, width, height, spokeWidth, noCopperPourConnect, polygon)) {
        return false;
    }
    return AppendEntry(std::move(entry));
}

bool PadViaStyle::SetClassShape(int32_t layerClass, int32_t shape, int32_t width, int32_t height,
                                int32_t spokeWidth, bool noCopperPourConnect,
                                const PolyShape* polygon) {
    if (shapes == nullptr || shape < 0 || shape >= PadShape::kCount ||
        (shape == PadShape::kPolygon && (polygon == nullptr || !polygon->IsValid(true)))) {
        ZASSERT_FAILED();
        return false;
    }
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        LayerShape* entry = Entry(i);
        // Both tests are needed: entries made for a single layer also carry a class, and only
        // number 0 marks the one that serves the whole class.
        if (entry->layerClass == layerClass && entry->layerNumber == 0) {
            return StoreShape(*entry, shape, width, height, spokeWidth, noCopperPourConnect,
                              polygon);
        }
    }
    auto entry = std::make_unique<LayerShape>();
    entry->layerNumber = 0;
    entry->layerClass = layerClass;
    if (!StoreShape(*entry, shape, width, height, spokeWidth, noCopperPourConnect, polygon)) {
        return false;
    }
    return AppendEntry(std::move(entry));
}

// The search starts behind the fixed entries, so their roles cannot be changed here. A layer
// without an entry of its own is passed over silently.
void PadViaStyle::SetEntryClass(int32_t layerNumber, int32_t layerClass) {
    for (int32_t i = kFixedEntries; i < GetEntryCount(); ++i) {
        LayerShape* entry = Entry(i);
        if (entry->layerNumber == layerNumber) {
            entry->layerClass = layerClass;
            return;
        }
    }
}

// Only entries added for single layers can go; the top, the bottom and the class entries must stay
// because lookups depend on them. After the removal FindEntry answers for the layer with its class
// entry.
bool PadViaStyle::RemoveLayerEntry(int32_t layerNumber) {
    if (shapes == nullptr || layerNumber <= 0 || layerNumber == PcbLayerMgr::kTop ||
        layerNumber == PcbLayerMgr::kBottom) {
        return false;
    }
    for (int32_t i = kFixedEntries; i < GetEntryCount(); ++i) {
        if (GetEntry(i)->layerNumber == layerNumber) {
            // The erase works on the vector directly and not through Entry, so the kept extent has
            // to be dropped by hand. Entries behind the erased one move down by one, and indexes
            // taken earlier no longer fit them.
            ForgetExtent();
            shapes->erase(shapes->begin() + i);
            return true;
        }
    }
    return false;
}

// Rewrites the hole and the shapes of the five fixed entries from the few values of a simple pad.
// Entries for single layers, the hole offset and the layer span stay as they are.
bool PadViaStyle::SetSimpleShapes(int32_t sides, int32_t shape, int32_t hole, bool isPlated,
                                  int32_t width, int32_t height, int32_t planeShape) {
    if (!HasFixedEntries()) {
        ZASSERT_FAILED();
        return false;
    }
    // Checked before anything changes, so that a refused plane shape leaves the style whole.
    const bool planeShapeUsed = shape != PadShape::kTarget && sides == 0;
    // The plane shape matters only for a style on both sides that is not a target; in the other
    // cases the argument is ignored and may hold anything.
    if (planeShapeUsed && planeShape != PadShape::kThermal4At45 &&
        planeShape != PadShape::kDirect && planeShape != PadShape::kNoConnect) {
        ZASSERT_FAILED();
        return false;
    }
    // A value outside 0 to 2 is reported but not refused. None of the three flags below holds for
    // it, so the top, bottom and signal entries get size 0.
    if (sides < 0 || sides > 2) {
        ZASSERT_FAILED();
    }
    ForgetExtent();
    holeDiameter = hole;
    plated = isPlated && hole > 0 ? 1 : 0;
    // Indexed by entry, which works because top, bottom and signal are entries 0, 1 and 2. For
    // sides 1 the flags are true, false, false: only the top keeps a size, and the inner signal
    // layers are sized only for a pad on both sides.
    const bool sized[3] = {sides == 0 || sides == 1, sides == 0 || sides == 2, sides == 0};
    for (int32_t i = kTopEntry; i <= kSignalEntry; ++i) {
        LayerShape* entry = Entry(i);
        entry->polygon.reset();
        entry->shape = shape;
        entry->width = sized[i] ? width : 0;
        entry->height = sized[i] ? height : 0;
    }
    LayerShape* nonSignal = Entry(kNonSignalEntry);
    nonSignal->polygon.reset();
    nonSignal->shape = PadShape::kEllipse;
    nonSignal->width = 0;
    nonSignal->height = 0;
    LayerShape* plane = Entry(kPlaneEntry);
    plane->polygon.reset();
    if (shape == PadShape::kTarget) {
        // A target is drawn on plane and non-signal layers too, at the same size and whichever
        // side was chosen.
        for (LayerShape* entry : {plane, nonSignal}) {
            entry->shape = PadShape::kTarget;
            entry->width = width;
            entry->height = height;
        }
    } else if (sides != 0) {
        // The polygon was released above, so its shape code must not remain without it. Other
        // codes may stay, since the size of 0 empties the entry.
        if (plane->shape == PadShape::kPolygon) {
            plane->shape = PadShape::kEllipse;
        }
        plane->width = 0;
        plane->height = 0;
        plane->spokeWidth = 0;
    } else if (planeShape == PadShape::kThermal4At45) {
        plane->shape = planeShape;
        // The thermal is derived from the hole: a hole of 30 gives an outer diameter of 60, an
        // inner one of 45 and spokes of 10. The doubling is done in 64 bits and clamped, so a huge
        // hole does not overflow.
        plane->width = Clamp32(2 * int64_t{hole});
        plane->height = TruncToCoord(1.5 * hole);
        plane->spokeWidth = hole / 3;
    } else {
        // Direct and no-connect carry no size of their own; whether they show on a layer is judged
        // by the hole.
        plane->shape = planeShape;
        plane->width = 0;
        plane->height = 0;
        plane->spokeWidth = 0;
    }
    // Must come last, because it reads the finished entries back through the layer lookup.
    UpdateSurfaceSide();
    return true;
}

// Plain shapes are tested by their width and height alone, polygons by their real outline. The
// size test comes before the offset tests, so a shape that fails both gives 1.
int32_t PadViaStyle::CheckShapeAgainstHole(int32_t width, int32_t height, int32_t layerNumber,
                                           int32_t layerClass, int32_t shape,
                                           const PolyShape* polygon) const {
    // A shape without a size is no copper that could be too small, and the mask layers are exempt,
    // so both count as fitting.
    if (width == 0 || height == 0 || layerNumber == PcbLayerMgr::kTopMask ||
        layerNumber == PcbLayerMgr::kBottomMask) {
        return 0;
    }
    const int64_t halfHole = holeDiameter / 2;
    if (shape != PadShape::kPolygon) {
        if (width < holeDiameter || height < holeDiameter) {
            return 1;
        }
        // A plane shape is centred on the hole and not on the pad origin, as MeasureExtent also
        // places it, so the offset cannot push the hole out of it.
        if (layerClass == LayerClass::kPlane) {
            return 0;
        }
        // With width 60, hole 30 and offset 20 the half width 30 is less than 20 + 15, so the hole
        // breaks out; at offset 15 the two are equal and it still fits. The offset is widened
        // before its absolute value is taken, as the lowest 32-bit value has no positive
        // counterpart.
        if (width / 2 < std::llabs(int64_t{holeOffsetX}) + halfHole) {
            return 2;
        }
        if (height / 2 < std::llabs(int64_t{holeOffsetY}) + halfHole) {
            return 3;
        }
        return 0;
    }
    if (polygon == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const AppPoly& outline = polygon->GetOutline();
    const AppPoint centre(holeOffsetX, holeOffsetY);
    // When the hole centre lies outside, the vertical offset is taken away and the point tried
    // again. If it is then inside, the vertical shift carried it out and the answer is 3,
    // otherwise 2.
    if (!outline.ContainsPointWithin(centre, 1)) {
        return outline.ContainsPointWithin(AppPoint(holeOffsetX, 0), 1) ? 3 : 2;
    }
    const int32_t n = outline.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        // The index wraps, so for i = 0 the edge runs from the last point to the first and the
        // outline is closed.
        const AppPoint& a = outline[(i + n - 1) % n];
        const AppPoint& b = outline[i];
        // The half diameter is a real number here: a hole of 31 needs 15.5 to each edge, where the
        // integer half above would ask for 15.
        if (PointSegmentDistance(centre.x, centre.y, a.x, a.y, b.x, b.y) < holeDiameter / 2.0) {
            return 1;
        }
    }
    return 0;
}

// Tells whether the simple editor can show the style without losing anything. What that editor has
// no field for gives 0 first; then a through style is tried, then the two surface pads.
int32_t PadViaStyle::GetSimpleKind() const {
    if (!HasFixedEntries() || holeOffsetX != 0 || holeOffsetY != 0 ||
        GetEntryCount() > kFixedEntries) {
        return 0;
    }
    const LayerShape& t = *GetEntry(kTopEntry);
    const LayerShape& b = *GetEntry(kBottomEntry);
    const LayerShape& s = *GetEntry(kSignalEntry);
    const LayerShape& p = *GetEntry(kPlaneEntry);
    const LayerShape& n = *GetEntry(kNonSignalEntry);
    for (const LayerShape* e : {&t, &b, &s, &n}) {
        if (e->shape == PadShape::kPolygon) {
            return 0;
        }
    }
    if (p.shape == PadShape::kPolygon || p.shape == PadShape::kNoConnect) {
        return 0;
    }
    for (const LayerShape* e : {&t, &b, &s, &p, &n}) {
        if (e->noCopperPourConnect != 0) {
            return 0;
        }
    }
    if (Sized(t) && SameSize(t, b) && SameSize(t, s)) {
        // 1 and 2 are the default span and the one ValidateSpan falls back to; any other pair is a
        // blind or buried span, which needs the full editor.
        if (startLayer != 1 || endLayer != 2) {
            return 0;
        }
        if (t.shape >= PadShape::kEllipse && t.shape <= PadShape::kRoundRect &&
            (p.shape == PadShape::kThermal4At45 || p.shape == PadShape::kDirect)) {
            return 1;
        }
        if (t.shape == PadShape::kTarget || t.shape == PadShape::kMountingHole) {
            if (IsPadStyle()) {
                return 1;
            }
            // Targets and mounting holes belong to pads only. A via with one is reported and ends
            // at 0, because its bottom entry is sized like its top and neither surface test below
            // can hold.
            ZASSERT_FAILED();
        }
    }
    const bool simpleShape = [](int32_t code) {
        return code >= PadShape::kEllipse && code <= PadShape::kRoundRect;
    }(t.shape);
    // This is the pattern SetSimpleShapes leaves for sides 1: the top sized and the four other
    // entries at 0 by 0. A hole rules it out, since a surface pad has none.
    if (Sized(t) && Empty(b) && Empty(s) && Empty(n) && Empty(p) && holeDiameter <= 0 &&
        simpleShape) {
        return 2;
    }
    if (Sized(b) && Empty(t) && Empty(s) && Empty(n) && Empty(p) && holeDiameter <= 0 &&
        b.shape >= PadShape::kEllipse && b.shape <= PadShape::kRoundRect) {
        return 3;
    }
    return 0;
}

// Sets 1 for a pad with copper only on top, 2 for only on the bottom and 0 for everything else. It
// does not follow shape changes by itself, so it has to run after them.
void PadViaStyle::UpdateSurfaceSide() {
    surfaceSide = 0;
    PadShapeParams params;
    if (GetLayerShape(PcbLayerMgr::kTop, params) && params.HasSize()) {
        surfaceSide = 1;
    }
    if (GetLayerShape(PcbLayerMgr::kBottom, params) && params.HasSize()) {
        // A size on the bottom as well as on the top makes the style two-sided, hence back to 0.
        surfaceSide = surfaceSide == 1 ? 0 : 2;
    }
    if (surfaceSide == 0) {
        return;
    }
    int32_t sized = 0;
    // One side alone is not enough: a second sized entry anywhere in the table, such as an inner
    // or a mask layer, also makes it 0. GetNextParams takes no index, so the style keeps the place
    // itself, and a walk a caller has begun does not survive this one.
    for (bool more = GetParams(params); more; more = GetNextParams(params)) {
        if (params.HasSize() && ++sized == 2) {
            surfaceSide = 0;
            return;
        }
    }
}

// --- layer span ---

void PadViaStyle::GetSpan(int32_t& start, int32_t& end) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // The stored pair is handed out before the checks, so the caller has both numbers even when a
    // layer does not exist.
    start = startLayer;
    end = endLayer;
    if (layers == nullptr || layers->GetLayer(startLayer) == nullptr ||
        layers->GetLayer(endLayer) == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (layers->PositionOf(startLayer) > layers->PositionOf(endLayer)) {
        std::swap(startLayer, endLayer);
        start = startLayer;
        end = endLayer;
    }
}

// Unlike SetSpanLayers, which stores a pair as given, this needs both layers to exist and puts
// them in stack order. A refused pair leaves the old span.
void PadViaStyle::SetSpan(int32_t a, int32_t b) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || layers->GetLayer(a) == nullptr || layers->GetLayer(b) == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (layers->PositionOf(a) > layers->PositionOf(b)) {
        std::swap(a, b);
    }
    startLayer = static_cast<int16_t>(a);
    endLayer = static_cast<int16_t>(b);
}

void PadViaStyle::ValidateSpan() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    // The list holds copies of both numbers. One missing or non-signal end resets the whole span,
    // not just that end.
    for (const int32_t number : {int32_t{startLayer}, int32_t{endLayer}}) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer == nullptr || layer->IsNonSignal()) {
            startLayer = 1;
            endLayer = 2;
            return;
        }
    }
}

bool PadViaStyle::SpansLayer(const PcbLayer& layer) const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // Without a hole there is nothing that runs between layers, so a surface pad spans none, not
    // even its own.
    if (holeDiameter <= 0 || layer.IsNonSignal() || layers == nullptr) {
        return false;
    }
    const int32_t a = layers->PositionOf(startLayer);
    const int32_t b = layers->PositionOf(endLayer);
    const int32_t at = layers->PositionOf(layer.GetNumber());
    if (a < 0 || b < 0 || at < 0) {
        return false;
    }
    // Both ends belong to the span. The minimum and maximum are needed because the stored pair may
    // be reversed, and a const method cannot swap it as GetSpan does.
    return at >= std::min(a, b) && at <= std::max(a, b);
}

bool PadViaStyle::SpansLayers(int32_t first, int32_t second) const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (first < 1 || first >= LayerMgr::kMaxLayers || second < 1 ||
        second >= LayerMgr::kMaxLayers) {
        ZASSERT_FAILED();
        return false;
    }
    if (layers == nullptr) {
        return false;
    }
    const int32_t a = layers->PositionOf(startLayer);
    const int32_t b = layers->PositionOf(endLayer);
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    const int32_t p = layers->PositionOf(first);
    const int32_t q = layers->PositionOf(second);
    // Testing the lower end is enough: if either end has no position, lo is negative, and first
    // and second must be at or above lo. The hole is not asked for here, unlike in SpansLayer.
    return lo >= 0 && p >= lo && p <= hi && q >= lo && q <= hi;
}

// True when the spans overlap and neither contains the other. Positions 0 to 2 and 1 to 3 cross; 0
// to 3 and 1 to 2 do not, as one lies within the other. Meeting in one layer counts, so 0 to 1 and
// 1 to 2 cross as well.
bool PadViaStyle::SpansCross(const PadViaStyle& other) const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (holeDiameter <= 0 || other.holeDiameter <= 0 || layers == nullptr) {
        return false;
    }
    auto ordered = [layers](const PadViaStyle& s, int32_t& lo, int32_t& hi) {
        const int32_t a = layers->PositionOf(s.startLayer);
        const int32_t b = layers->PositionOf(s.endLayer);
        lo = std::min(a, b);
        hi = std::max(a, b);
    };
    int32_t s1 = 0;
    int32_t e1 = 0;
    int32_t s2 = 0;
    int32_t e2 = 0;
    ordered(*this, s1, e1);
    ordered(other, s2, e2);
    return (s1 < s2 && s2 <= e1 && e1 < e2) || (s2 < s1 && s1 <= e2 && e2 < e1);
}

// --- extent ---

PadViaStyle::ExtentSwells PadViaStyle::CurrentExtentSwells() const {
    // These values decide whether a kept extent is still good. Any further board setting that
    // MeasureExtent comes to use must be added here and to ExtentSwells, or old extents would stay
    // in use after it changes. Without a design the mask and paste swells are 0.
    const PcbDesign* design = CurrentPcbDesign();
    ExtentSwells swells;
    swells.mask = design != nullptr ? design->solderMaskSwell : 0;
    swells.paste = design != nullptr ? design->pasteSwell : 0;
    swells.plane = PlaneSwell();
    return swells;
}

bool PadViaStyle::GetExtent(AppRect& rect, bool& hasPolygon) const {
    const ExtentSwells swells = CurrentExtentSwells();
    // Every pad of a style asks for the same extent: measured once, until the style changes.
    if (!keptExtent_.valid || !(keptExtent_.swells == swells)) {
        // The measuring reads the top and bottom entries by their fixed index, so a table without
        // them cannot be measured.
        if (!HasFixedEntries()) {
            ZASSERT_FAILED();
            return false;
        }
        keptExtent_ = MeasuredExtent();
        keptExtent_.swells = swells;
        // The result is used for this call even when an entry had an unknown class, but it is then
        // not marked valid and the next call measures again.
        keptExtent_.valid = MeasureExtent(keptExtent_);
    }
    if (keptExtent_.started) {
        rect = keptExtent_.rect;
    }
    // The flag is only ever added to, so a caller can gather it over several styles and must clear
    // it before the first.
    hasPolygon = hasPolygon || keptExtent_.hasPolygon;
    return true;
}

bool PadViaStyle::MeasureExtent(MeasuredExtent& extent) const {
    AppRect& rect = extent.rect;
    bool& started = extent.started;
    bool& hasPolygon = extent.hasPolygon;
    bool classesKnown = true;
    // Marks which of the layers 4, 5, 8 and 9 have an entry of their own. For these the derived
    // shape further down is left out, because the entry itself has been measured. The array is
    // just long enough for 9, so no other number may index it unchecked.
    bool hasLayer[10] = {};
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        const LayerShape& e = *GetEntry(i);
        if (e.layerNumber == 4 || e.layerNumber == 5 || e.layerNumber == 8 || e.layerNumber == 9) {
            hasLayer[e.layerNumber] = true;
        }
        if (e.layerClass == LayerClass::kSignal || e.layerClass == LayerClass::kNonSignal) {
            if (e.shape == PadShape::kPolygon) {
                hasPolygon = true;
                if (e.polygon != nullptr) {
                    Unite(rect, started, e.polygon->GetOutline().GetBounds());
                }
            } else if (PadShape::IsThermal(e.shape)) {
                // A thermal's height is its inner diameter, so the outer one serves for both sides
                // of the box.
                Unite(rect, started, HalfBox(0, 0, e.width, e.width));
            } else {
                Unite(rect, started, HalfBox(0, 0, e.width, e.height));
            }
        } else if (e.layerClass == LayerClass::kPlane) {
            // A polygon on a plane only sets the flag; its outline is not measured, and the
            // clearance square below stands for it.
            if (e.shape == PadShape::kPolygon) {
                hasPolygon = true;
            }
            // The clearance is the hole with the swell on both sides: hole 30 and swell 10 give a
            // square of 50 about the hole offset.
            const int64_t size = PadShape::IsThermal(e.shape)
                                     ? int64_t{e.width}
                                     : 2 * int64_t{extent.swells.plane} + holeDiameter;
            Unite(rect, started, HalfBox(holeOffsetX, holeOffsetY, size, size));
        } else {
            ZASSERT_FAILED();
            classesKnown = false;
        }
    }
    const int32_t maskSwell = extent.swells.mask;
    const int32_t pasteSwell = extent.swells.paste;
    // The masks and pastes that derive from the outer copper.
    auto derived = [&](int32_t entryIndex, int32_t amount, bool shrink) {
        const LayerShape& e = *GetEntry(entryIndex);
        if (e.shape == PadShape::kPolygon) {
            if (e.polygon == nullptr) {
                return;
            }
            // Growing changes a polygon in place, so it is done on a copy and the style's own
            // outline stays as it is. When the copy or the growing fails, the shape adds nothing
            // to the extent.
            PolyShape grown;
            if (e.polygon->CopyTo(grown) && (amount == 0 || grown.Grow(amount, 0))) {
                Unite(rect, started, grown.GetOutline().GetBounds());
            }
            return;
        }
        // The amount applies to each edge and therefore counts twice: a width of 60 with -5 gives
        // 50.
        const int64_t w = int64_t{e.width} + 2 * int64_t{amount};
        const int64_t h = int64_t{e.height} + 2 * int64_t{amount};
        // A paste opening can shrink away: a width of 8 with -5 gives -2, and there is no box to
        // add.
        if (shrink && (w <= 0 || h <= 0)) {
            return;
        }
        Unite(rect, started, HalfBox(0, 0, w, h));
    };
    if (!hasLayer[4]) {
        derived(kTopEntry, maskSwell, false);
    }
    if (!hasLayer[5]) {
        derived(kBottomEntry, maskSwell, false);
    }
    if (!hasLayer[8]) {
        // A positive paste swell makes the opening smaller than the copper, so it goes in negated.
        derived(kTopEntry, -pasteSwell, true);
    }
    if (!hasLayer[9]) {
        derived(kBottomEntry, -pasteSwell, true);
    }
    return classesKnown;
}

// Builds the key from sums over the closed outline, so the same points listed from another
// starting point give the same text. A shifted outline gets another key, since the centre and the
// coordinate sum are part of it.
bool PadViaStyle::MakePolygonSignature(const PadShapeParams& params, std::string& text) {
    if (params.shape != PadShape::kPolygon) {
        return false;
    }
    const AppPoly& poly = params.polygon.GetOutline();
    const int32_t n = poly.GetCount();
    if (n == 0) {
        return false;
    }
    const AppRect& box = poly.GetBounds();
    const int64_t cx = (int64_t{box.left} + box.right) / 2;
    const int64_t cy = (int64_t{box.bottom} + box.top) / 2;
    int64_t perimeter = 0;
    int64_t sum = 0;
    int64_t quadrant[4] = {};
    // The borders belong to both neighbours: a point straight above the centre lies in quadrants 0
    // and 1, and the centre itself in all four.
    auto inQuadrant = [cx, cy](const AppPoint& p, int32_t q) {
        switch (q) {
            case 0:
                return p.x >= cx && p.y >= cy;
            case 1:
                return p.x <= cx && p.y >= cy;
            case 2:
                return p.x <= cx && p.y <= cy;
            default:
                return p.x >= cx && p.y <= cy;
        }
    };
    // Starting from the last point makes the first step the closing edge, so every edge is counted
    // once.
    AppPoint previous = poly[n - 1];
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& p = poly[i];
        perimeter += Distance(previous, p);
        sum += int64_t{p.x} + p.y;
        const int32_t direction = VectorAngle(previous, p);
        for (int32_t q = 0; q < 4; ++q) {
            // An edge adds its angle to each quadrant that holds one of its ends, so one edge can
            // count several times. A quadrant it merely crosses gets nothing.
            if (inQuadrant(previous, q) || inQuadrant(p, q)) {
                quadrant[q] += direction;
            }
        }
        previous = p;
    }
    // The letters keep neighbouring numbers apart. A square from 0,0 to 10,10 begins V4C40S40 and
    // ends XD5YD5. Changing a letter or the order changes every key, so keys built earlier would
    // no longer match.
    text = "V" + std::to_string(n) + "C" + std::to_string(perimeter) + "S" + std::to_string(sum) +
           "Q1A" + std::to_string(quadrant[0]) + "Q2A" + std::to_string(quadrant[1]) + "Q3A" +
           std::to_string(quadrant[2]) + "Q4A" + std::to_string(quadrant[3]) + "XD" +
           std::to_string(cx) + "YD" + std::to_string(cy);
    return true;
}

// --- dialogs ---

bool PadViaStyle::EditSimple(plat::Window* owner, int32_t& result) {
    // The dialog is given this style itself, not a copy. A negative result of the modal run comes
    // back as false, with the code still in result.
    PadViaStyleSimpleDlg dialog(
        IsPadStyle() ? PadViaStyleSimpleDlg::kPadTemplate : PadViaStyleSimpleDlg::kViaTemplate,
        this, owner);
    result = dialog.RunModal();
    return result >= 0;
}

bool PadViaStyle::EditComplex(plat::Window* owner, int32_t& result) {
    // Works like EditSimple, and takes styles of any kind, including those for which GetSimpleKind
    // gives 0.
    PadViaStyleComplexDlg dialog(
        IsPadStyle() ? PadViaStyleComplexDlg::kPadTemplate : PadViaStyleComplexDlg::kViaTemplate,
        this, owner);
    result = dialog.RunModal();
    return result >= 0;
}
