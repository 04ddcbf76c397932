// Dimensions in a view: edit handles, the whole and the one-point move, translation, rotation
// and mirroring, drawing and erasing with the unattached marker.
#define ZASSERT_SOURCE "cmn/Dimensin"
#include "cmn/docobjects/Dimensin.h"

#include <new>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The drag mode is shared by all dimensions, so one point drag can run at a time. BeginMove sets
// it to 1 when the press hits an edit handle, and MoveBy, EndMove and CompleteMove then choose
// between moving that one definition point and moving the whole drawing. While it is 1, Rotate,
// Rotate90 and Flip refuse to run.
int32_t gPointDragMode = 0;

// The marker: two circles and four diagonal strokes between them.
constexpr int32_t kMarkerInner = 31750;
constexpr int32_t kMarkerOuter = 127000;
// The strokes run at 45 degrees, so each end is a circle radius divided by the square root of 2:
// 31750 gives 22451 and 127000 gives 89803. Changing a radius means changing its stroke value too.
constexpr int32_t kStrokeStart = 22451;
constexpr int32_t kStrokeEnd = 89803;

// The sum is formed in 64 bits, so a coordinate near the end of the 32-bit range cannot overflow
// before Clamp32 sees it.
AppPoint Moved(const AppPoint& p, const AppPoint& offset) {
    return AppPoint(Clamp32(int64_t{p.x} + offset.x), Clamp32(int64_t{p.y} + offset.y));
}

AppRect MovedRect(const AppRect& r, const AppPoint& offset) {
    AppRect moved = r;
    moved.left = Clamp32(int64_t{r.left} + offset.x);
    moved.right = Clamp32(int64_t{r.right} + offset.x);
    moved.bottom = Clamp32(int64_t{r.bottom} + offset.y);
    moved.top = Clamp32(int64_t{r.top} + offset.y);
    return moved;
}

}  // namespace

int32_t Dimension::GetPointDragMode() {
    return gPointDragMode;
}

void Dimension::ResetPointDragMode() {
    gPointDragMode = 0;
}

// --- handles ---

bool Dimension::CreateHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t n = PointCount();
    if (dimensionKind == kCenterMark || n == 0) {
        return true;
    }
    // The design holds a single handle set, so the previous owner must have released its set
    // first.
    if (design->editHandles != nullptr || design->editHandleOwner != 0) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<AppPoint> at;
    // A baseline dimension offers the even points from 2 on: with 7 points the handles sit on
    // points 2, 4 and 6.
    if (dimensionKind == kBaseline) {
        for (int32_t i = 2; i < n; i += 2) {
            at.push_back(points[static_cast<size_t>(i)]);
        }
    } else if (dimensionKind == kDatum) {
        if (n > 1) {
            at.push_back(points[1]);
        }
    } else {
        at.push_back(points.back());
    }
    design->editHandles = new (std::nothrow) MorvelArray();
    if (design->editHandles == nullptr) {
        return false;
    }
    // The owner is recorded before the loop, so a failure halfway can be undone by DeleteHandles,
    // which frees the handles made so far and clears both fields.
    design->editHandleOwner = serial;
    for (const AppPoint& p : at) {
        auto* handle = new (std::nothrow) Handle(p);
        if (handle == nullptr || !design->editHandles->Append(handle)) {
            // A handle that was not appended still belongs to this loop; the list does not free
            // it.
            delete handle;
            DeleteHandles();
            return false;
        }
    }
    return true;
}

// Returns false when there is no design or no handle set. The array holds untyped pointers, so
// each handle is deleted through its own type before the array goes.
bool Dimension::DeleteHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr) {
        return false;
    }
    while (void* item = design->editHandles->PopLast()) {
        delete static_cast<Handle*>(item);
    }
    delete design->editHandles;
    design->editHandles = nullptr;
    design->editHandleOwner = 0;
    return true;
}

// With a null out pointer this is a plain hit test. Otherwise it returns the definition point
// behind the handle.
bool Dimension::FindHandle(const AppPoint& point, AppPoint* out) const {
    MorvelArray* list = OwnHandles(*this);
    if (list == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        Handle* h = HandleNo(list, i);
        if (h == nullptr || !h->Contains(point)) {
            continue;
        }
        if (out == nullptr) {
            return true;
        }
        int32_t index = PointCount() - 1;
        if (dimensionKind == kBaseline) {
            // Reverses the numbering of CreateHandles: handle 0 is point 2, handle 1 is point 4.
            index = 2 * i + 2;
        } else {
            ZASSERT(i == 0);
            if (dimensionKind == kDatum) {
                index = 1;
            }
        }
        if (const AppPoint* p = PointAt(index)) {
            *out = *p;
            return true;
        }
        return false;
    }
    return false;
}

// The argument may refer to an element of the point list, as it does from StepGrabbedPoint, so the
// code works on a copy that can be snapped to the grid without altering that element directly.
bool Dimension::MoveHandle(const AppPoint& moved) {
    AppPoint point = moved;
    Design* design = CurrentDesign;
    if (IsAppCursorVisible() && design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(point, -1);
    }
    const auto rows = static_cast<int32_t>(textRows.size());
    if (dimensionKind == kCenterMark) {
        ZASSERT(references.size() == 1 && referenceOffsets.size() == 1);
    } else if (dimensionKind == kBaseline) {
        // Each even point from 2 on has its own text row: grabbed point 2 gives row 0, point 4
        // gives row 1.
        MoveTextLocation(point, grabbedPoint / 2 - 1);
    } else if (dimensionKind == kDatum) {
        // Row 0 goes through MoveTextLocation, and the remaining datum rows are then placed at the
        // same point.
        MoveTextLocation(point, 0);
        for (int32_t i = 1; i < rows; ++i) {
            MoveTextRow(i, point);
        }
    } else if (rows > 0) {
        MoveTextLocation(point, rows - 1);
    }
    return RegenerateLines();
}

bool Dimension::CanEditHandles(bool show) {
    return show ? CreateHandles() : DeleteHandles();
}

void Dimension::ShowHandles() {
    DrawOwnHandles(*this);
}

void Dimension::HideHandles() {
    DrawOwnHandles(*this);
}

bool Dimension::HandleAt(const AppPoint& point) {
    return OwnHandleAt(*this, point);
}

// The point is both input and output: it comes in as the place to test and leaves as the handle's
// definition point or the reference point. Without points it is left untouched.
bool Dimension::GetReferencePoint(AppPoint& point) const {
    if (points.empty()) {
        return false;
    }
    AppPoint at;
    point = FindHandle(point, &at) ? at : referencePoint;
    return true;
}

// --- moves ---

bool Dimension::RestrictDatumOffset(AppPoint& offset) const {
    if (dimensionKind != kDatum) {
        return true;
    }
    if (orientation == kHorizontal) {
        offset.x = 0;
    } else if (orientation == kVertical) {
        offset.y = 0;
    } else {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool Dimension::StepGrabbedPoint(const AppPoint& step) {
    AppPoint offset = step;
    if (!RestrictDatumOffset(offset)) {
        return false;
    }
    if (grabbedPoint < 0 || grabbedPoint >= PointCount()) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint& p = points[static_cast<size_t>(grabbedPoint)];
    p = Moved(p, offset);
    const bool ok = MoveHandle(p);
    // MoveHandle regenerates the lines, so the selection and drag states are passed down again,
    // even when it reported a failure.
    SetSelected(IsSelected());
    SetDragging(true);
    return ok;
}

// Requires the edit handles to be still present for a point drag to start, whereas MoveBy expects
// them to be gone.
bool Dimension::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    gPointDragMode = 0;
    AppPoint handlePoint;
    if (FindHandle(point, &handlePoint)) {
        grabbedPoint = 0;
        for (int32_t i = 0; i < PointCount(); ++i) {
            // The handle yields a position, not an index, so the point is looked up by value; the
            // lowest matching index wins.
            if (points[static_cast<size_t>(i)] == handlePoint) {
                grabbedPoint = i;
                break;
            }
        }
        gPointDragMode = 1;
        ZASSERT(dragging == 0);
        SetDragging(true);
        return true;
    }
    dragging = 1;
    // Every graphic receives the joint box of the whole dimension and the caller's rectangle, not
    // just its own.
    AppRect joined = bounds;
    if (rect != nullptr) {
        joined.Union(*rect);
    }
    ForEachGraphic([&](DrawObj* g) { g->BeginMove(point, offset, &joined); });
    return true;
}

bool Dimension::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const Design* design = CurrentDesign;
    ZASSERT(design == nullptr || design->editHandles == nullptr);
    if (gPointDragMode == 1) {
        ZASSERT(dragging != 0);
        return StepGrabbedPoint(offset);
    }
    if (gPointDragMode != 0) {
        ZASSERT_FAILED();
        return false;
    }
    // In a whole move the graphics, points, box and reference point all shift by the same offset,
    // so nothing needs to be regenerated.
    ForEachGraphic([&](DrawObj* g) { g->MoveBy(point, offset, rect); });
    for (AppPoint& p : points) {
        p = Moved(p, offset);
    }
    bounds = MovedRect(bounds, offset);
    referencePoint = Moved(referencePoint, offset);
    return true;
}

bool Dimension::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging != 0);
    // The mode is noted first and cleared only after MoveBy, which needs it to send the last
    // offset to the grabbed point.
    const bool pointDrag = gPointDragMode == 1;
    const bool ok = MoveBy(point, offset, rect);
    if (pointDrag) {
        gPointDragMode = 0;
    }
    SetDragging(false);
    return ok;
}

bool Dimension::CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    // A point drag has already changed the point and the lines step by step, so only the mode and
    // the drag state are ended here; the offset is not applied.
    if (gPointDragMode == 1) {
        gPointDragMode = 0;
        SetDragging(false);
        return true;
    }
    AppRect joined = bounds;
    if (rect != nullptr) {
        joined.Union(*rect);
    }
    ForEachGraphic([&](DrawObj* g) { g->CompleteMove(point, offset, &joined); });
    bounds = MovedRect(bounds, offset);
    referencePoint = Moved(referencePoint, offset);
    dragging = 0;
    return true;
}

bool Dimension::Translate(const AppPoint& offset, int32_t flag) {
    ForEachGraphic([&](DrawObj* g) { g->Translate(offset, flag); });
    for (AppPoint& p : points) {
        p = Moved(p, offset);
    }
    bounds = MovedRect(bounds, offset);
    referencePoint = Moved(referencePoint, offset);
    return true;
}

// Angles are in tenths of a degree, from 0 to 3599. Others are reported and then wrapped: -100
// becomes 3500.
bool Dimension::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (gPointDragMode == 1) {
        return false;
    }
    if (angle < 0 || angle > 3599) {
        ZASSERT_FAILED();
        angle = ((angle % 3600) + 3600) % 3600;
    }
    const AppPoint pivot = centre != nullptr ? *centre : referencePoint;
    ForEachGraphic([&](DrawObj* g) { g->Rotate(angle, &pivot, flag); });
    for (AppPoint& p : points) {
        p.Rotate(angle, pivot);
    }
    UpdateBounds();
    // Without a centre the reference point is itself the pivot and stays where it is.
    if (centre != nullptr) {
        referencePoint.Rotate(angle, *centre);
    }
    // On a flipped dimension the stored rotation runs the other way: turning by 900 from 0 stores
    // 2700.
    const int32_t a = flipped != 0 ? 3600 - angle : angle;
    rotation = static_cast<int16_t>((rotation + a) % 3600);
    return true;
}

bool Dimension::Rotate90(const AppPoint* centre, int32_t flag) {
    if (gPointDragMode == 1) {
        return false;
    }
    // Unlike Rotate, a missing centre means point 0 here, with the reference point used only when
    // there are no points.
    AppPoint pivot = referencePoint;
    if (centre != nullptr) {
        pivot = *centre;
    } else if (!points.empty()) {
        pivot = points[0];
    }
    ForEachGraphic([&](DrawObj* g) { g->Rotate(900, &pivot, flag); });
    for (AppPoint& p : points) {
        p.Rotate(900, pivot);
    }
    UpdateBounds();
    if (centre != nullptr) {
        referencePoint.Rotate(900, *centre);
    }
    // Rotate leaves the orientations alone, but a quarter turn exchanges horizontal and vertical
    // for both the measurement and the texts.
    orientation = orientation == kHorizontal ? kVertical : kHorizontal;
    textOrientation = textOrientation == kHorizontal ? kVertical : kHorizontal;
    rotation = static_cast<int16_t>((rotation + (flipped != 0 ? 2700 : 900)) % 3600);
    return true;
}

bool Dimension::Flip(const AppPoint* centre, int32_t flag) {
    if (gPointDragMode == 1) {
        return false;
    }
    const AppPoint pivot = centre != nullptr ? *centre : referencePoint;
    ForEachGraphic([&](DrawObj* g) { g->Flip(&pivot, flag); });
    UpdateBounds();
    if (centre != nullptr) {
        referencePoint.MirrorAboutX(*centre);
    }
    for (AppPoint& p : points) {
        p.MirrorAboutX(pivot);
    }
    // Mirroring reverses the turning sense of the three points; exchanging points 1 and 2 restores
    // it.
    if (dimensionKind == kAngular && points.size() >= 3) {
        std::swap(points[1], points[2]);
    }
    flipped = flipped == 0 ? 1 : 0;
    return true;
}

// --- drawing ---

bool Dimension::ShowsMarker() const {
    const APort* port = CurrentPort;
    return dimensionId < 0 && dimensionKind != kLeader && markerSuppressed == 0 &&
           visibility != kHidden && port != nullptr && port->kind == APort::kKindWindow &&
           !port->IsMetafile();
}

void Dimension::DrawMarker(bool erasing) {
    APort* port = CurrentPort;
    // ShowsMarker comes first because it also rejects a null port.
    if (!ShowsMarker() || !port->IsDrawing()) {
        return;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Default hooks stand in when none are registered, so the colour queries below need no null
    // checks.
    DisplayMgrHooks none;
    if (display == nullptr) {
        display = &none;
    }
    const int32_t previousRop = port->rop;
    plat::Colour colour = 0;
    if (erasing) {
        port->SetRop(APort::kRopCopy);
        colour = display->BackgroundColor();
    } else if (dragging != 0) {
        // XOR with white inverts the pixels, so drawing the marker again at the same place
        // restores them during a drag.
        port->SetRop(APort::kRopXor);
        colour = 0xFFFFFF;
    } else if (selected != 0) {
        colour = display->SelectionColor();
    } else if (highlight != 0) {
        colour = display->PaletteColor(highlight);
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        colour = display->FixedColor();
    } else {
        colour = display->GetLayerColor(layer, 2);
        if (display->IsDimming()) {
            colour = display->DimColor(colour);
        }
    }
    port->SelectPen(APort::kPenSolid, 1, colour);
    // The centre: the first extension line, else the first dimension line, else the box.
    AppRect box = bounds;
    // The flag keeps the first line found, since the loops run on to the end.
    bool found = false;
    for (const RowList* list : {&extensionLineRows, &dimensionLineRows}) {
        for (const Row& row : *list) {
            for (const DrawObj* g : row) {
                if (!found && g->GetKind() == ObjKind::kLine) {
                    box = g->GetBounds();
                    found = true;
                }
            }
        }
    }
    // Each edge is halved before adding, because the sum of two large coordinates could overflow.
    const AppPoint c(box.left / 2 + box.right / 2, box.bottom / 2 + box.top / 2);
    port->DrawArcAt(c, kMarkerInner, 0, 3600);
    port->DrawArcAt(c, kMarkerOuter, 0, 3600);
    const int32_t signs[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    for (const auto& s : signs) {
        port->MoveToPoint(AppPoint(Clamp32(int64_t{c.x} + s[0] * kStrokeStart),
                                   Clamp32(int64_t{c.y} + s[1] * kStrokeStart)));
        port->LineToPoint(AppPoint(Clamp32(int64_t{c.x} + s[0] * kStrokeEnd),
                                   Clamp32(int64_t{c.y} + s[1] * kStrokeEnd)));
    }
    // Only the erasing and dragging branches changed the raster operation, so only they restore
    // it.
    if (erasing || dragging != 0) {
        port->SetRop(previousRop);
    }
}

void Dimension::Draw(int32_t plain, int32_t color) {
    int32_t mode = plain;
    int32_t colour = color;
    // Plain 0 lets the graphics use their own colours, unless fixed objects are being shown, when
    // a fixed dimension is drawn plainly in the fixed colour. A nonzero plain passes the caller's
    // colour through.
    if (plain == 0) {
        DisplayMgrHooks* display = GetDisplayMgrHooks();
        if (fixed != kNotFixed && display != nullptr && display->ShowsFixedObjects()) {
            mode = 1;
            colour = static_cast<int32_t>(display->FixedColor());
        } else {
            colour = 0;
        }
    }
    ForEachGraphic([&](DrawObj* g) { g->Draw(mode, colour); });
    DrawMarker(false);
    DrawOwnHandles(*this);
}

void Dimension::Erase() {
    ForEachGraphic([](DrawObj* g) { g->Erase(); });
    DrawMarker(true);
    // The handles are drawn in XOR, so the same call that showed them in Draw removes them here.
    DrawOwnHandles(*this);
}
