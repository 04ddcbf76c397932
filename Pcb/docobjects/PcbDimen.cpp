// The board dimension: copying, the properties template and its application, and following
// the measured objects.
#include "Pcb/docobjects/PcbDimen.h"

#include <cmath>
#include <new>

#include "Pcb/docobjects/DimenDlg.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Keeps board dimensions in step with their settings and with the objects they measure.
// BuildTemplate merges a selection into one cloned dimension, putting a sentinel where compared
// settings disagree; EditProperties shows that clone in the dialog, and ApplyPrototype writes the
// settings that are not sentinels into a dimension. The Follow methods run after the measured
// objects have changed: they read the objects' current places through the references into the
// definition points, or carry the whole dimension along, and then rebuild. RedrawnChange wraps
// those edits so that the old picture is erased before the data changes.
bool HasValueSettings(int32_t kind) {
    return kind == Dimension::kPointToPoint || kind == Dimension::kBaseline ||
           kind == Dimension::kRadius || kind == Dimension::kDiameter || kind == Dimension::kDatum;
}

// Adding in 64 bits keeps the sum from overflowing: 2147483647 + 10 is clamped instead of wrapping
// to a negative coordinate.
AppPoint Plus(const AppPoint& a, const AppPoint& b) {
    return AppPoint(Clamp32(int64_t{a.x} + b.x), Clamp32(int64_t{a.y} + b.y));
}

// Erases, changes and draws again inside one drawing bracket of the current port.
template <typename Fn>
bool RedrawnChange(Dimension& d, Fn&& change) {
    APort* port = CurrentPort;
    // EndDraw is owed only when BeginDraw succeeded. Without a port the change still runs, merely
    // undrawn.
    const bool drawing = port != nullptr && port->BeginDraw();
    if (drawing) {
        // The erase has to come before change(), while the dimension still holds the geometry that
        // was drawn.
        d.Erase();
    }
    const bool result = change();
    if (drawing) {
        d.Draw(0, 0);
        port->EndDraw();
    }
    return result;
}

}  // namespace

int32_t PcbDimension::MixedCenterMarkExtension() {
    // One mil above the largest extension that ApplyPrototype accepts, so the sentinel fails the
    // range test there without a comparison of its own.
    return MilsToUnits(2001);
}

PcbDimension::PcbDimension(int32_t kind) : Dimension(kind) {
    // CopyTo, BuildTemplate and ApplyPrototype test this kind before they cast to PcbDimension, so
    // it has to be set on construction.
    SetKind(ObjKind::kPcbDimension);
}

PcbDimension::~PcbDimension() = default;

DrawObj* PcbDimension::Clone() const {
    auto* copy = new (std::nothrow) PcbDimension(dimensionKind);
    // A half-copied object is destroyed here, so the caller gets either a complete copy that it
    // owns or null.
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// When CopyDrawingTo fails, the settings above it are already written, so after false the target
// is a mixture of both dimensions. The references are copied as pointers: the copy measures the
// same objects. The template's leader text is not copied; BuildTemplate fills it in itself.
bool PcbDimension::CopyTo(Dimension& base) const {
    if (base.GetKind() != ObjKind::kPcbDimension) {
        ZASSERT_FAILED();
        return false;
    }
    auto& target = static_cast<PcbDimension&>(base);
    target.textStyleIndex = textStyleIndex;
    target.plusTolerance = plusTolerance;
    target.showTolerance = showTolerance;
    target.minusTolerance = minusTolerance;
    target.showDiameterSymbol = showDiameterSymbol;
    if (!CopyDrawingTo(target)) {
        return false;
    }
    target.points = points;
    target.CopyDimensionLinksFrom(*this);
    target.references = references;
    target.referenceOffsets = referenceOffsets;
    target.referencePoint = referencePoint;
    return true;
}

// --- the properties template ---

PcbDimension* PcbDimension::BuildTemplate(const std::vector<DrawObj*>& selection) {
    // The first object supplies the starting values, so a wrong first object ends the merge, while
    // a wrong later one is skipped. The caller owns the result.
    if (selection.empty() || selection[0]->GetKind() != ObjKind::kPcbDimension) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Later dimensions are compared with a clone of this one, and a disagreement replaces the
    // clone's value with a sentinel that then stays. Precisions 2, 3, 2 leave 2, then 255; the
    // third differs from 255 and writes 255 again.
    const auto* first = static_cast<const PcbDimension*>(selection[0]);
    auto* t = static_cast<PcbDimension*>(first->Clone());
    if (t == nullptr) {
        return nullptr;
    }
    t->dialogFlags[kFlagPointsMissing] = first->points.empty() ? 1 : 0;
    if (selection.size() > 1) {
        t->points.clear();
    }
    // These three flags start from the first dimension and are only cleared in the loop, so they
    // end as 1 only when every merged dimension is of a kind with a value.
    const uint8_t values = HasValueSettings(first->dimensionKind) ? 1 : 0;
    t->dialogFlags[kFlagTolerances] = t->dialogFlags[kFlagUnits] = t->dialogFlags[kFlagPrecision] =
        values;
    if (first->dimensionKind == kLeader) {
        t->templateLeaderText = first->GetLeaderText().value_or("");
    }
    const int32_t mixedExtension = MixedCenterMarkExtension();
    for (size_t i = 1; i < selection.size(); ++i) {
        if (selection[i]->GetKind() != ObjKind::kPcbDimension) {
            ZASSERT_FAILED();
            continue;
        }
        const auto* d = static_cast<const PcbDimension*>(selection[i]);
        if (!HasValueSettings(d->dimensionKind)) {
            t->dialogFlags[kFlagTolerances] = t->dialogFlags[kFlagUnits] =
                t->dialogFlags[kFlagPrecision] = 0;
        }
        // The kind of the first dimension is tested, not that of the template, because the
        // template's kind may already have become kMixed. The diameter symbol below follows the
        // same rule.
        if (d->dimensionKind == kLeader && first->dimensionKind == kLeader &&
            d->GetLeaderText().value_or("") != t->templateLeaderText) {
            t->templateLeaderText.clear();
        }
        if (d->dimensionKind != t->dimensionKind) {
            t->dimensionKind = kMixed;
        }
        if (d->dimensionKind == kDiameter && first->dimensionKind == kDiameter &&
            d->showDiameterSymbol != t->showDiameterSymbol) {
            t->showDiameterSymbol = kMixedFlag;
        }
        if (d->centerMarkExtension != t->centerMarkExtension) {
            t->centerMarkExtension = mixedExtension;
        }
        // The braced list needs pairs of one type, so a setting stored in a different type cannot
        // join it and is compared on its own.
        for (auto [mine, theirs] : {std::pair{&t->showUnits, d->showUnits},
                                    std::pair{&t->suppressLeadingZeros, d->suppressLeadingZeros},
                                    std::pair{&t->suppressTrailingZeros, d->suppressTrailingZeros},
                                    std::pair{&t->precision, d->precision},
                                    std::pair{&t->showTolerance, d->showTolerance}}) {
            if (*mine != theirs) {
                *mine = kMixedFlag;
            }
        }
        if (d->dimensionId != t->dimensionId) {
            t->dimensionId = kMixedId;
        }
        if (d->layer != t->layer) {
            t->layer = kMixed;
        }
        if (d->textStyleIndex != t->textStyleIndex) {
            t->textStyleIndex = kMixed;
        }
        // -1 can serve as the sentinel here because ApplyPrototype takes these values only when
        // they are 0 or more.
        for (auto [mine, theirs] :
             {std::pair{&t->displayUnits, d->displayUnits}, std::pair{&t->lineWidth, d->lineWidth},
              std::pair{&t->plusTolerance, d->plusTolerance},
              std::pair{&t->minusTolerance, d->minusTolerance},
              std::pair{&t->arrowLength, d->arrowLength},
              std::pair{&t->arrowWidth, d->arrowWidth}}) {
            if (*mine != theirs) {
                *mine = kMixed;
            }
        }
        if (d->points.empty()) {
            t->dialogFlags[kFlagPointsMissing] = 1;
        }
    }
    return t;
}

DrawObj* PcbDimension::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    PcbDimension* t = BuildTemplate(SelectedObjects(selection));
    if (t == nullptr) {
        return nullptr;
    }
    // The dialog works on the template without owning it: a confirmed dialog hands it to the
    // caller, otherwise it is deleted here.
    DimensionDlg dialog(t, nullptr);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        return t;
    }
    delete t;
    return nullptr;
}

// False means only that the prototype is null or no board dimension; true does not say that
// anything changed. Line width and text style go through their own setters, the style with its own
// rebuild, while the remaining settings are gathered under one flag and share a rebuild at the
// end.
bool PcbDimension::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPcbDimension) {
        return false;
    }
    const auto* t = static_cast<const PcbDimension*>(prototype);
    if (t->lineWidth >= 0 && t->lineWidth != lineWidth) {
        SetLineWidth(t->lineWidth);
    }
    if (t->textStyleIndex >= 0 && t->textStyleIndex != textStyleIndex) {
        SetTextStyle(t->textStyleIndex);
        Rebuild();
    }
    bool changed = false;
    // Skips negative sentinels and equal values. With -1 nothing happens, while 0 is a real value,
    // so a zero tolerance replaces a nonzero one.
    auto take = [&changed](auto& mine, auto theirs) {
        if (theirs >= 0 && theirs != mine) {
            mine = theirs;
            changed = true;
        }
    };
    if (t->arrowWidth >= 0 && t->arrowWidth != arrowWidth) {
        ZASSERT(t->arrowWidth >= 1);
        take(arrowWidth, t->arrowWidth);
    }
    if (t->arrowLength >= 0 && t->arrowLength != arrowLength) {
        ZASSERT(t->arrowLength >= 1);
        take(arrowLength, t->arrowLength);
    }
    take(displayUnits, t->displayUnits);
    if (t->layer >= 0 && t->layer != layer) {
        SetLayer(t->layer);
        changed = true;
    }
    // 255 is the mixed precision of a template: never a number of decimals.
    if (t->precision != kMixedFlag) {
        // The helper alone would accept 255, since it refuses only negative values.
        take(precision, t->precision);
    }
    take(plusTolerance, t->plusTolerance);
    take(minusTolerance, t->minusTolerance);
    // Both sides must be center marks; a template merged from several kinds has kMixed here and is
    // passed over. The upper bound keeps out the 2001 mil sentinel, while 2000 mil is still
    // applied.
    if (dimensionKind == kCenterMark && t->dimensionKind == kCenterMark &&
        t->centerMarkExtension != centerMarkExtension &&
        t->centerMarkExtension <= MilsToUnits(2000)) {
        SetCenterMarkExtension(t->centerMarkExtension);
        changed = true;
    }
    if (dimensionKind == kLeader && t->dimensionKind == kLeader) {
        if (t->leaderSize > 0 && t->leaderSize != leaderSize) {
            SetLeaderSize(t->leaderSize);
            changed = true;
        }
        // An empty text stands for leaders that disagree, so it means no change, and a template
        // cannot blank an existing text.
        if (!t->templateLeaderText.empty() &&
            t->templateLeaderText != GetLeaderText().value_or("")) {
            SetLeaderText(t->templateLeaderText.c_str());
            changed = true;
        }
    }
    for (auto [mine, theirs] :
         {std::pair{&showTolerance, t->showTolerance}, std::pair{&showUnits, t->showUnits},
          std::pair{&suppressLeadingZeros, t->suppressLeadingZeros},
          std::pair{&suppressTrailingZeros, t->suppressTrailingZeros}}) {
        if (theirs != kMixedFlag && theirs != *mine) {
            *mine = theirs;
            changed = true;
        }
    }
    if (dimensionKind == kDiameter && t->dimensionKind == kDiameter &&
        t->showDiameterSymbol != kMixedFlag && t->showDiameterSymbol != showDiameterSymbol) {
        showDiameterSymbol = t->showDiameterSymbol;
        changed = true;
    }
    if (t->textStyleIndex != -1) {
        textStyleIndex = t->textStyleIndex;
    }
    // The rebuild waits until the last setting is stored, so that one pass works from all of them
    // together.
    if (changed) {
        Rebuild();
        if (IsSelected()) {
            SetSelected(true);
        }
    }
    return true;
}

// --- following the measured objects ---

void PcbDimension::PointAtDistance(const AppPoint& p0, const AppPoint& p1, int32_t d,
                                   AppPoint& out) {
    // Equal x or equal y needs no trigonometry and adds d whichever way p1 lies: from (0, 100)
    // towards (0, 0) with d = 50 the result is (0, 150). Coincident points also take this first
    // branch. Other pairs use their angle: (0, 0) towards (30, 40) with d = 100 gives about (60,
    // 80), cut to whole units.
    if (p0.x == p1.x) {
        out = AppPoint(p1.x, Clamp32(int64_t{p0.y} + d));
    } else if (p0.y == p1.y) {
        out = AppPoint(Clamp32(int64_t{p0.x} + d), p1.y);
    } else {
        // Subtracting in double keeps far-apart coordinates from overflowing a 32-bit difference.
        const double a = std::atan2(double(p1.y) - p0.y, double(p1.x) - p0.x);
        out = AppPoint(TruncToCoord(p0.x + d * std::cos(a)), TruncToCoord(p0.y + d * std::sin(a)));
    }
}

// Puts the shared end in points[0] and the far ends in points[1] and points[2], in the order of
// the references. Lines (0, 0)-(10, 0) and (0, 10)-(0, 0) match at a1 == b2 and give (0, 0), (10,
// 0), (0, 10).
bool PcbDimension::AngularPointsFromLines() {
    if (references.size() != 2) {
        ZASSERT_FAILED();
        return false;
    }
    const DrawObj* r1 = references[0];
    const DrawObj* r2 = references[1];
    if (r1 == nullptr || r2 == nullptr) {
        return false;
    }
    if (r1->GetKind() != ObjKind::kLine || r2->GetKind() != ObjKind::kLine || points.size() < 3) {
        ZASSERT_FAILED();
        return false;
    }
    const auto* l1 = static_cast<const Line*>(r1);
    const auto* l2 = static_cast<const Line*>(r2);
    const AppPoint a1 = l1->StartPoint(), b1 = l1->EndPoint();
    const AppPoint a2 = l2->StartPoint(), b2 = l2->EndPoint();
    AppPoint v, p, q;
    // The ends must be equal exactly. Lines that cross in the middle or only come close return
    // false, with the old points kept.
    if (a1 == a2) {
        v = a1, p = b1, q = b2;
    } else if (a1 == b2) {
        v = a1, p = b1, q = a2;
    } else if (b1 == a2) {
        v = b1, p = a1, q = b2;
    } else if (b1 == b2) {
        v = b1, p = a1, q = a2;
    } else {
        return false;
    }
    points[0] = v;
    points[1] = p;
    points[2] = q;
    return true;
}

// Reference 0 sets point 0. A datum skips point 1, so its references 1, 2, 3 set points 2, 3, 4;
// the other kinds use 2 * j - 1, which gives points 1, 3, 5. The points left out belong to no
// reference.
int32_t PcbDimension::DefinitionIndexOf(int32_t j) const {
    const int32_t k = j == 0 ? 0 : (dimensionKind == kDatum ? j + 1 : 2 * j - 1);
    // The file gives the reference count, the kind's layout the point count: a reference
    // without a point of its own moves nothing.
    if (k < 0 || k >= PointCount()) {
        ZASSERT_FAILED();
        return -1;
    }
    return k;
}

// The stored offset is read by kind: pads, vias and patterns add it to their location, while lines
// and arcs use only the sign of its x to choose an end. The output is written only when the result
// is true.
bool PcbDimension::PointOfReference(int32_t j, AppPoint& out) const {
    const DrawObj* ref = GetReferenceAt(j);
    if (ref == nullptr) {
        return false;
    }
    const AppPoint offset = static_cast<size_t>(j) < referenceOffsets.size()
                                ? referenceOffsets[static_cast<size_t>(j)]
                                : AppPoint();
    BoardDocHooks& board = GetBoardDocHooks();
    switch (ref->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia: {
            AppPoint at;
            if (!board.GetPadViaLocation(ref, at)) {
                return false;
            }
            out = Plus(at, offset);
            return true;
        }
        case ObjKind::kLine: {
            const auto* line = static_cast<const Line*>(ref);
            // An x of 1 picks the start; 0 or -1 picks the end.
            out = offset.x > 0 ? line->StartPoint() : line->EndPoint();
            return true;
        }
        case ObjKind::kArc: {
            const auto* arc = static_cast<const MorvelArc*>(ref);
            bool first = offset.x > 0;
            // A nonzero end order reverses the choice: an offset x of 1 then takes the arc's end
            // point.
            if (arc->GetEndOrder() != 0) {
                first = !first;
            }
            out = first ? arc->GetAppArc().GetStartPoint() : arc->GetAppArc().GetEndPoint();
            return true;
        }
        case ObjKind::kPattern: {
            AppPoint at;
            if (!board.GetPatternReference(ref, at)) {
                return false;
            }
            out = Plus(at, offset);
            return true;
        }
        case ObjKind::kDimension:
        case ObjKind::kPcbDimension: {
            // The point comes from the center mark's own data, so when both have to follow, the
            // center mark must be recomputed before the dimension that measures it.
            const auto* d = static_cast<const Dimension*>(ref);
            ZASSERT(d->GetDimensionKind() == kCenterMark);
            out = d->referencePoint;
            return true;
        }
        default:
            ZASSERT_FAILED();
            return false;
    }
}

// A reference that yields no point keeps its old definition point and turns the result false; the
// others are still updated, and the rebuild happens either way.
bool PcbDimension::RecomputeFromReferences() {
    bool result = true;
    for (int32_t j = 0; j < ReferenceCount(); ++j) {
        AppPoint p;
        if (!PointOfReference(j, p)) {
            result = false;
            continue;
        }
        const int32_t k = DefinitionIndexOf(j);
        if (k >= 0) {
            points[static_cast<size_t>(k)] = p;
        }
    }
    if (!points.empty()) {
        referencePoint = points[0];
    }
    Rebuild();
    return result;
}

// The single reference must not be null; FollowTransform returns early when it finds a null one.
bool PcbDimension::RecomputeCenterMark() {
    if (references.size() != 1 || referenceOffsets.size() != 1 || points.size() != 2) {
        ZASSERT_FAILED();
        return false;
    }
    // The size exists only as the distance between the two points, so it is taken before they are
    // overwritten. Points (0, 0) and (50, 0) with a new centre (100, 80) become (100, 80) and
    // (150, 80).
    const int32_t size = Distance(points[0], points[1]);
    const DrawObj* ref = references[0];
    AppPoint centre;
    BoardDocHooks& board = GetBoardDocHooks();
    bool found = false;
    switch (ref->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia:
            found = board.GetPadViaLocation(ref, centre);
            break;
        case ObjKind::kArc:
            centre = static_cast<const MorvelArc*>(ref)->GetAppArc().GetCentre();
            found = true;
            break;
        case ObjKind::kPattern:
            found = board.GetPatternReference(ref, centre);
            centre = Plus(centre, referenceOffsets[0]);
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    if (!found) {
        return false;
    }
    points[0] = centre;
    referencePoint = centre;
    points[1] = AppPoint(Clamp32(int64_t{centre.x} + size), centre.y);
    Rebuild();
    return true;
}

// AngularPointsFromLines writes the legs in reference order whether or not the dimension is
// flipped, so the exchange has to follow it. A second call would undo the first.
void PcbDimension::SwapAngularLegsWhenMirrored() {
    if (dimensionKind == kAngular && flipped != 0 && points.size() >= 3) {
        std::swap(points[1], points[2]);
    }
}

// Follows in one of two ways. When only some references are selected, the points are read again
// from the objects, which must already stand in their new places; when all are, the dimension
// itself is moved, flipped or turned. Center marks always take the first way. True is also the
// answer when there is nothing to follow.
bool PcbDimension::FollowTransform(const AppPoint& delta, int32_t turn, const AppPoint& pivot,
                                   bool mirror) {
    if (dimensionId < 0) {
        return true;
    }
    int32_t selectedRefs = 0;
    bool unselectedCenterMark = false;
    for (const DrawObj* ref : references) {
        if (ref == nullptr) {
            return true;
        }
        if (ref->IsSelected()) {
            ++selectedRefs;
        } else if (const Dimension* d = AsDimension(ref);
                   d != nullptr && d->GetDimensionKind() == kCenterMark) {
            // A center mark can shift with the object it marks without being selected itself, so
            // an unselected one forces a recompute even when no reference is selected.
            unselectedCenterMark = true;
        }
    }
    const auto n = static_cast<int32_t>(references.size());
    // No selected reference means no work, which also covers an empty list. A dimension selected
    // together with all its references is left alone here.
    if (!unselectedCenterMark && (selectedRefs == 0 || (selectedRefs == n && IsSelected()))) {
        return true;
    }
    return RedrawnChange(*this, [&] {
        if (selectedRefs != n || dimensionKind == kCenterMark) {
            switch (dimensionKind) {
                case kPointToPoint:
                case kBaseline:
                case kLeader:
                case kDatum:
                    return RecomputeFromReferences();
                case kCenterMark:
                    return RecomputeCenterMark();
                case kAngular:
                    if (!AngularPointsFromLines()) {
                        return false;
                    }
                    referencePoint = points[0];
                    SwapAngularLegsWhenMirrored();
                    Rebuild();
                    return true;
                // Radius and diameter have no case above: they measure one object, so once it is
                // selected the counts are equal.
                default:
                    ZASSERT_FAILED();
                    return true;
            }
        }
        // Angles are in tenths of a degree, 3600 to the circle. With a turn of 1 or more, the
        // mirror flag and the delta are not used.
        if (turn < 1) {
            if (mirror) {
                AppPoint centre = pivot;
                Flip(&centre, 0);
            } else {
                Translate(delta, 0);
            }
            return true;
        }
        const int32_t angle = turn % 3600;
        for (AppPoint& p : points) {
            p.Rotate(angle, pivot);
        }
        if (!points.empty()) {
            referencePoint = points[0];
        }
        // True for 900 and 2700, where horizontal and vertical trade places; 1800 and 450 leave
        // both settings alone. A turn of 4500 has already become 900.
        if (angle % 900 == 0 && angle % 1800 != 0) {
            orientation = orientation == kHorizontal ? kVertical : kHorizontal;
            textOrientation = textOrientation == kHorizontal ? kVertical : kHorizontal;
        }
        SwapAngularLegsWhenMirrored();
        Rebuild();
        return true;
    });
}

// Shared by reshape and modify. A reshape passes over leaders and center marks. Unlike
// FollowTransform, a null reference gives false here.
bool PcbDimension::FollowChangedShapes(bool reshape) {
    if (dimensionId < 0 || references.empty()) {
        return true;
    }
    bool anySelected = false;
    for (const DrawObj* ref : references) {
        if (ref == nullptr) {
            return false;
        }
        anySelected = anySelected || ref->IsSelected();
    }
    if (!anySelected) {
        return true;
    }
    if (reshape && (dimensionKind == kLeader || dimensionKind == kCenterMark)) {
        return true;
    }
    RedrawnChange(*this, [&] {
        switch (dimensionKind) {
            case kPointToPoint:
            case kBaseline:
            case kDatum: {
                // Only ends on lines and arcs are read again; points tied to pads, vias, patterns
                // or center marks keep their values.
                for (int32_t j = 0; j < ReferenceCount(); ++j) {
                    const int32_t kind = references[static_cast<size_t>(j)]->GetKind();
                    if (kind != ObjKind::kLine && kind != ObjKind::kArc) {
                        continue;
                    }
                    AppPoint p;
                    const int32_t k = DefinitionIndexOf(j);
                    if (k >= 0 && PointOfReference(j, p)) {
                        points[static_cast<size_t>(k)] = p;
                    }
                }
                if (!points.empty()) {
                    referencePoint = points[0];
                }
                Rebuild();
                break;
            }
            case kRadius:
            case kDiameter: {
                ZASSERT(references.size() == 1);
                const DrawObj* ref = references[0];
                if (ref->GetKind() == ObjKind::kArc && points.size() >= 2) {
                    // The first point stays, and the second is set at the new radius in the
                    // direction it had: (0, 0) and (0, 40) with radius 25 give (0, 25).
                    const int32_t radius =
                        static_cast<const MorvelArc*>(ref)->GetAppArc().GetRadius();
                    AppPoint p;
                    PointAtDistance(points[0], points[1], radius, p);
                    points[1] = p;
                    referencePoint = points[0];
                    Rebuild();
                }
                break;
            }
            case kAngular:
                if (AngularPointsFromLines()) {
                    referencePoint = points[0];
                    if (reshape) {
                        SwapAngularLegsWhenMirrored();
                    }
                    Rebuild();
                }
                break;
            // A leader can arrive here only through a modify, because a reshape has returned
            // before the redraw.
            case kLeader:
                ZASSERT_FAILED();
                break;
            default:
                break;
        }
        return true;
    });
    return true;
}

bool PcbDimension::FollowReshape() {
    return FollowChangedShapes(true);
}

bool PcbDimension::FollowModify() {
    return FollowChangedShapes(false);
}
