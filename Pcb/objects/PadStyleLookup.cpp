// Pad and via styles: the shape a style, and one pad or via of it, shows on each layer.
#define ZASSERT_SOURCE "Pcb/PadStyle"
#include <cstdio>
#include <cstring>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Answers what shape a pad or via style shows on a layer by picking one entry from the style's
// table. An entry with the layer's own number comes first, and an entry with number 0 stands for a
// whole layer class. Mask and paste layers without an entry of their own borrow the copper entry
// of their side, grown by the design's swell. The style-level lookup works from the table alone,
// while the pad-level one also applies flipping, plane connection and rotation. Both fill a
// PadShapeParams that the caller owns.
constexpr uint32_t kClassEntryNames[] = {2736, 2737, 2738};

bool IsMaskOrPaste(int32_t layer) {
    return layer == PcbLayerMgr::kTopMask || layer == PcbLayerMgr::kBottomMask ||
           layer == PcbLayerMgr::kTopPaste || layer == PcbLayerMgr::kBottomPaste;
}

bool IsPaste(int32_t layer) {
    return layer == PcbLayerMgr::kTopPaste || layer == PcbLayerMgr::kBottomPaste;
}

// Top-side mask and paste derive from the top entry, bottom ones from the bottom entry.
int32_t CopperSideOf(int32_t maskLayer) {
    return maskLayer == PcbLayerMgr::kTopMask || maskLayer == PcbLayerMgr::kTopPaste
               ? PcbLayerMgr::kTop
               : PcbLayerMgr::kBottom;
}

// The mask swell, or minus the paste swell.
int32_t MaskAmount(int32_t layer) {
    // The swells belong to the current design, so without one the mask has exactly the copper's
    // size.
    const PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return 0;
    }
    // The paste swell is negated because it shrinks the opening: a paste swell of 5 gives -5,
    // which makes a width of 60 into 50 in GrowSize.
    return IsPaste(layer) ? -design->pasteSwell : design->solderMaskSwell;
}

// The amount applies to both edges, so it counts twice. The sum is taken in 64 bits and then
// clamped, so neither doubling nor adding can overflow. Size 100 with amount -60 gives -20, which
// becomes 0.
int32_t GrowSize(int32_t size, int32_t amount) {
    const int64_t grown = int64_t{size} + 2 * int64_t{amount};
    return grown < 0 ? 0 : Clamp32(grown);
}

// Grows a resolved shape by the amount: a polygon through its outline, others in both sizes
// (never below 0, a mounting hole becoming an ellipse). False when a polygon cannot grow.
bool GrowParams(PadShapeParams& params, int32_t amount, int32_t layerNumber) {
    // With nothing to grow, the shape code also stays as it is: a mounting hole becomes an ellipse
    // only when the amount is not 0.
    if (amount == 0) {
        return true;
    }
    if (params.shape == PadShape::kPolygon) {
        if (!params.polygon.Grow(amount, layerNumber)) {
            return false;
        }
        // The sizes must follow the grown outline, since callers test width and height to see
        // whether anything is left to draw. Top minus bottom gives the height because y runs
        // upwards.
        const AppRect& box = params.polygon.GetOutline().GetBounds();
        params.width = Clamp32(int64_t{box.right} - box.left);
        params.height = Clamp32(int64_t{box.top} - box.bottom);
        return true;
    }
    params.width = GrowSize(params.width, amount);
    params.height = GrowSize(params.height, amount);
    if (params.shape == PadShape::kMountingHole) {
        params.shape = PadShape::kEllipse;
    }
    return true;
}

// Mirrors an angle in tenths of a degree: 0 becomes 1800, 900 stays 900, and 2700 gives -900,
// which wraps to 2700. One added turn is enough for input from 0 to 3599.
int32_t Rotation1800Minus(int32_t rotation) {
    int32_t r = 1800 - rotation;
    if (r < 0) {
        r += 3600;
    }
    return r;
}

}  // namespace

// Finds the entry that serves a whole layer class, or -1 if there is none. The fixed slot is tried
// first, but it is used only if it really holds number 0 and the wanted class.
int32_t PadViaStyle::ClassEntryIndex(int32_t layerClass) const {
    const int32_t fixed = kSignalEntry + layerClass;
    if (layerClass >= LayerClass::kSignal && layerClass <= LayerClass::kNonSignal) {
        const LayerShape* entry = GetEntry(fixed);
        if (entry != nullptr && entry->layerNumber == 0 && entry->layerClass == layerClass) {
            return fixed;
        }
    }
    int32_t found = -1;
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        const LayerShape* entry = GetEntry(i);
        if (entry->layerNumber == 0 && entry->layerClass == layerClass) {
            // The scan does not stop at the first match, so the last matching entry wins when the
            // fixed slot did not answer.
            found = i;
        }
    }
    return found;
}

// An entry with the layer's own number beats the class entry. The result may be null, which
// callers have to check, and it points into the style's table, so it must not outlive that entry.
const LayerShape* PadViaStyle::FindEntry(int32_t layerNumber, int32_t layerClass) const {
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        const LayerShape* entry = GetEntry(i);
        if (entry->layerNumber == layerNumber) {
            return entry;
        }
    }
    // Tables read from a file may carry class entries beyond the fixed ones: the fixed entry
    // answers, as it does for GetLayerShape.
    return GetEntry(ClassEntryIndex(layerClass));
}

void PadViaStyle::FillParams(const LayerShape& entry, PadShapeParams& params) const {
    params.holeDiameter = holeDiameter;
    params.plated = plated;
    params.holeOffsetX = holeOffsetX;
    params.holeOffsetY = holeOffsetY;
    params.useGlobalSwell = useGlobalSwell;
    params.localSwell = localSwell;
    params.shape = entry.shape;
    params.width = entry.width;
    params.height = entry.height;
    params.spokeWidth = entry.spokeWidth;
    params.layerNumber = static_cast<int16_t>(entry.layerNumber);
    params.noCopperPourConnect = entry.noCopperPourConnect;
    // The polygon is emptied first so that a reused params object does not keep the outline of an
    // earlier lookup.
    params.polygon = PolyShape();
    if (entry.shape == PadShape::kPolygon && entry.polygon != nullptr) {
        entry.polygon->CopyTo(params.polygon);
    }
}

// Resolves a layer in three steps: the fixed top and bottom entries, then an entry with the
// layer's own number, then mask derivation or the class entry. True means an entry was resolved,
// not that there is something to draw, because the size may be 0.
bool PadViaStyle::GetLayerShape(int32_t layerNumber, PadShapeParams& params) const {
    if (!HasFixedEntries()) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t index = -1;
    bool derived = false;
    if (layerNumber == PcbLayerMgr::kTop) {
        index = kTopEntry;
    } else if (layerNumber == PcbLayerMgr::kBottom) {
        index = kBottomEntry;
    } else if (layerNumber > 0) {
        // Class entries beyond the fixed ones (number 0) serve no layer of their own.
        for (int32_t i = kFixedEntries; i < GetEntryCount() && index < 0; ++i) {
            if (GetEntry(i)->layerNumber == layerNumber) {
                index = i;
            }
        }
    }
    // Reached only when no entry names the layer. An explicit mask or paste entry is therefore
    // used as it stands, without any swell.
    if (index < 0) {
        PcbLayerMgr* layers = CurrentPcbLayerMgr();
        const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(layerNumber) : nullptr;
        if (layer == nullptr) {
            return false;
        }
        if (layer->IsNonSignal() && IsMaskOrPaste(layerNumber)) {
            index = CopperSideOf(layerNumber) == PcbLayerMgr::kTop ? kTopEntry : kBottomEntry;
            derived = true;
        } else if (layer->GetType() >= PcbLayer::kSignal &&
                   layer->GetType() <= PcbLayer::kNonSignal) {
            index = ClassEntryIndex(layer->GetType());
        } else {
            ZASSERT_FAILED();
            return false;
        }
    }
    const LayerShape* entry = GetEntry(index);
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    FillParams(*entry, params);
    // Explicit and class entries are finished here. A derived target or direct shape, or one with
    // a zero size, is returned as the copper entry gives it, because growing a zero size would
    // make an opening where there is no copper.
    if (!derived || params.shape == PadShape::kTarget || params.shape == PadShape::kDirect ||
        params.width == 0 || params.height == 0) {
        return true;
    }
    if (IsPaste(layerNumber)) {
        for (int32_t i = 0; i < GetEntryCount(); ++i) {
            const LayerShape* other = GetEntry(i);
            // Looks for a second signal entry with copper. If top and bottom are both 60 by 60,
            // top paste finds the bottom entry and gets size 0. GetPadShape has a pad at hand and
            // asks IsSurfaceMount instead.
            if (other->layerClass == LayerClass::kSignal &&
                other->layerNumber != entry->layerNumber && other->width != 0 &&
                other->height != 0) {
                // No paste for pads with copper on other layers.
                params.width = 0;
                params.height = 0;
                // Still a success: the layer was resolved and the answer is an empty shape.
                return true;
            }
        }
    }
    return GrowParams(params, MaskAmount(layerNumber), layerNumber);
}

// Turns a resolved shape into yes or no. Direct and no-connect shapes are judged by the hole,
// since their width and height do not decide whether they show. A no-connect also needs a net on
// the plane.
bool PadViaStyle::HasShapeOnLayer(int32_t layerNumber) const {
    PadShapeParams params;
    if (!HasFixedEntries() || !GetLayerShape(layerNumber, params)) {
        return false;
    }
    if (params.shape == PadShape::kDirect) {
        return holeDiameter > 0;
    }
    if (params.shape == PadShape::kNoConnect) {
        const PcbLayerMgr* layers = CurrentPcbLayerMgr();
        const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(layerNumber) : nullptr;
        return holeDiameter > 0 && layer != nullptr && layer->GetPlaneNet() > 0;
    }
    return params.width > 0 && params.height > 0;
}

// Works out the shape of one placed pad or via. The rotation is both input and output: for a
// flipped pad it comes back mirrored. On false, params and rotation are not to be used, as params
// may be partly filled.
bool PadViaStyle::GetPadShape(PadShapeParams& params, const PadVia& pad, const PcbLayer& givenLayer,
                              int32_t& rotation) const {
    if (pad.GetStyle() != this) {
        ZASSERT_FAILED();
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || !HasFixedEntries()) {
        ZASSERT_FAILED();
        return false;
    }
    // Only pads are mirrored here; a via keeps the given layer whatever its flipped value.
    const bool bottomPad = pad.GetKind() == ObjKind::kPad && pad.GetFlipped() != 0;
    const PcbLayer* layer = &givenLayer;
    if (bottomPad) {
        // A flipped pad reads the table from the opposite side, so from here on the mirrored layer
        // replaces the given one in every test.
        layer = layers->GetPcbLayer(layers->GetMirrorLayer(givenLayer.GetNumber()));
        if (layer == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    const int32_t number = layer->GetNumber();
    const LayerShape* entry = FindEntry(number, layer->GetType());
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Declared at this level because entry may point to it until params has been filled.
    LayerShape clearance;
    bool usesClearance = false;
    // A drilled pad that is not connected to the plane shows a round clearance instead of its
    // table entry. A hole of 30 with a plane swell of 10 gives 30 + 2 * 10 = 50.
    if (layer->IsPlane() && holeDiameter > 0 && !pad.IsConnectedToPlane(layer)) {
        clearance.shape = PadShape::kEllipse;
        clearance.width = Clamp32(int64_t{holeDiameter} + 2 * int64_t{PlaneSwell()});
        clearance.height = clearance.width;
        clearance.layerClass = LayerClass::kPlane;
        clearance.layerNumber = number;
        entry = &clearance;
        usesClearance = true;
    }
    // A drilled style exists only on the copper layers its hole passes through. Non-signal layers
    // are exempt, so mask and paste go on.
    if (!layer->IsNonSignal() && holeDiameter > 0 && !SpansLayer(*layer)) {
        return false;
    }
    int32_t amount = 0;
    bool derived = false;
    // An entry carrying this very number is an explicit mask or paste shape and is kept. Otherwise
    // the class entry found above is replaced by the copper entry of the same side.
    if (IsMaskOrPaste(number) && entry->layerNumber != number) {
        amount = MaskAmount(number);
        entry = FindEntry(CopperSideOf(number), LayerClass::kSignal);
        derived = true;
        if (entry == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    FillParams(*entry, params);
    if (usesClearance) {
        // The clearance is centred on the hole, so the pad's hole offset must not shift it.
        params.holeOffsetX = 0;
        params.holeOffsetY = 0;
    }
    // FillParams stored the entry's number, which is 0 for a class entry or the copper layer for a
    // derived one; here the resolved layer replaces it.
    params.layerNumber = static_cast<int16_t>(number);
    params.layerClass = entry->layerClass;
    if (params.shape == PadShape::kPolygon) {
        // A polygon's size comes from its outline, not from the entry, so the bounds have to be
        // current before they are read.
        params.polygon.Outline().UpdateBounds();
        const AppRect& box = params.polygon.GetOutline().GetBounds();
        params.width = Clamp32(int64_t{box.right} - box.left);
        params.height = Clamp32(int64_t{box.top} - box.bottom);
        params.spokeWidth = 0;
    } else if (!PadShape::IsThermal(params.shape)) {
        params.spokeWidth = 0;
    }
    if (derived && params.shape != PadShape::kTarget && params.shape != PadShape::kDirect &&
        params.width >= 1 && params.height >= 1) {
        if (IsPaste(number) && !pad.IsSurfaceMount()) {
            params.width = 0;
            params.height = 0;
        } else if (!GrowParams(params, amount, number)) {
            return false;
        }
    }
    // Catches empty entries, suppressed paste and shapes that a negative swell shrank to nothing.
    if (params.width == 0 || params.height == 0) {
        return false;
    }
    if (params.shape == PadShape::kPolygon && rotation > 0) {
        // Turning comes before the mirroring below. The two steps do not commute, so swapping them
        // would turn a flipped polygon the wrong way.
        params.polygon.Rotate(rotation, params.holeOffsetX, params.holeOffsetY);
    }
    if (bottomPad) {
        params.holeOffsetY = -params.holeOffsetY;
        rotation = Rotation1800Minus(rotation);
        if (params.shape == PadShape::kPolygon) {
            params.polygon.rotation =
                static_cast<int16_t>(Rotation1800Minus(params.polygon.rotation));
            params.polygon.Outline().MirrorAboutX(AppPoint());
        }
    }
    return true;
}

// Gives the clearance circle for any layer without checking whether the style lies on it or is
// connected. Unlike GetPadShape it keeps the hole offsets of the style.
void PadViaStyle::GetPlaneClearance(int32_t layerNumber, PadShapeParams& params) const {
    params.holeDiameter = holeDiameter;
    params.plated = plated;
    params.holeOffsetX = holeOffsetX;
    params.holeOffsetY = holeOffsetY;
    params.useGlobalSwell = useGlobalSwell;
    params.localSwell = localSwell;
    params.shape = PadShape::kEllipse;
    params.width = Clamp32(int64_t{holeDiameter} + 2 * int64_t{PlaneSwell()});
    params.height = params.width;
    params.spokeWidth = 0;
    params.layerNumber = static_cast<int16_t>(layerNumber);
    params.noCopperPourConnect = 0;
    params.layerClass = LayerClass::kPlane;
    params.polygon = PolyShape();
}

// Starts a walk over all table entries, continued by GetNextParams. The position is kept in the
// style itself, so two walks over one style at the same time would disturb each other.
bool PadViaStyle::GetParams(PadShapeParams& params) const {
    paramsCursor = -1;
    return GetNextParams(params);
}

bool PadViaStyle::GetNextParams(PadShapeParams& params) const {
    // The cursor names the last entry delivered, so -1 leads to entry 0. It moves only on success,
    // and a finished walk keeps answering false.
    const LayerShape* entry = GetEntry(paramsCursor + 1);
    if (entry == nullptr) {
        return false;
    }
    ++paramsCursor;
    FillParams(*entry, params);
    params.layerClass = entry->layerClass;
    return true;
}

namespace {

// Whether the entry puts the style on the layer.
bool EntryMarksLayer(const LayerShape& entry, int32_t holeDiameter, const PcbLayer& layer) {
    switch (entry.shape) {
        case PadShape::kDirect:
            return holeDiameter > 0;
        case PadShape::kNoConnect:
            return holeDiameter > 0 && layer.IsPlane() && layer.GetPlaneNet() != 0;
        default:
            // Shape codes outside the known range are reported and count as absent, so a damaged
            // entry does not put the style on a layer.
            if (entry.shape < 0 || entry.shape >= PadShape::kCount) {
                ZASSERT_FAILED();
                return false;
            }
            return entry.width > 0 && entry.height > 0;
    }
}

}  // namespace

bool PadViaStyle::IsOnLayer(const PcbLayer& layer) const {
    const LayerShape* entry = FindEntry(layer.GetNumber(), layer.GetType());
    return entry != nullptr && EntryMarksLayer(*entry, holeDiameter, layer);
}

// Adds the derived case to IsOnLayer: a mask or paste layer also counts when the copper entry of
// its side shows something, even if its own entry is empty.
bool PadViaStyle::IsOnLayerOrMask(const PcbLayer& layer) const {
    if (IsOnLayer(layer)) {
        return true;
    }
    const int32_t number = layer.GetNumber();
    if (!IsMaskOrPaste(number)) {
        return false;
    }
    const LayerShape* copper = FindEntry(CopperSideOf(number), LayerClass::kSignal);
    return copper != nullptr && EntryMarksLayer(*copper, holeDiameter, layer);
}

bool PadViaStyle::IsOnCurrentLayer(bool mirrored) const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    int32_t number = layers->GetCurrentLayerNumber();
    if (mirrored) {
        // The mirrored layer is looked up for a flipped object, in line with GetPadShape.
        number = layers->GetMirrorLayer(number);
    }
    const PcbLayer* layer = layers->GetPcbLayer(number);
    return layer != nullptr && IsOnLayer(*layer);
}

// Writes the display name of an entry into the caller's buffer. A name that does not fit is
// refused rather than cut, and the buffer then stays unchanged.
bool PadViaStyle::GetEntryName(int32_t index, char* buffer, int32_t size) const {
    const LayerShape* entry = GetEntry(index);
    if (entry == nullptr || buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    char text[41] = {};
    if (entry->layerNumber == 0) {
        // The class is the index into the name table, so its range is checked before the load:
        // class 1 reads string 2737.
        if (entry->layerClass < LayerClass::kSignal || entry->layerClass > LayerClass::kNonSignal ||
            !LoadStringToBuffer(kClassEntryNames[entry->layerClass], text, sizeof text)) {
            ZASSERT_FAILED();
            return false;
        }
    } else {
        PcbLayerMgr* layers = CurrentPcbLayerMgr();
        const PcbLayer* layer =
            layers != nullptr ? layers->GetPcbLayer(entry->layerNumber) : nullptr;
        if (layer != nullptr) {
            layer->GetName(text, sizeof text);
        } else {
            // A layer that no longer exists still gets a name: number 7 gives "(Layer07)".
            std::snprintf(text, sizeof text, "(Layer%02d)", entry->layerNumber);
        }
    }
    // The size has to include the closing zero, so a name of 8 characters needs a buffer of 9.
    if (std::strlen(text) + 1 > static_cast<size_t>(size)) {
        return false;
    }
    std::memcpy(buffer, text, std::strlen(text) + 1);
    return true;
}
