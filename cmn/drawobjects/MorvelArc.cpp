// The arc drawing object: data, record, bounds, drawing, hit tests, handles and editing.
#include "cmn/drawobjects/MorvelArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/Geom.h"

namespace {

// Keeps an arc as centre, radius and two angles with a pen width, and derives bounds, hit tests,
// handles and pictures from them. Angles are tenths of a degree, counter-clockwise from start to
// end, so an end below the start passes through zero. Geometry changes have to be followed by
// UpdateBounds, because hit tests reject by the bounds first. Placing runs BeginDrag, DragTo,
// EndDrag; moving runs BeginMove, MoveBy, EndMove. Their state is shared by all arcs, which allows
// one edit at a time. While dragging is set, painting is XOR and a second painting removes the
// first.
int32_t gGrabbedArcHandle = 0;
AppPoint gAnchor;
AppPoint gCurrent;
Line* gRubberLine = nullptr;
// The second rubber-band object of a placement; nothing here makes one.
DrawObj* gSecondRubber = nullptr;

// The edges count as inside, and bottom is the smaller y.
bool InRect(const AppPoint& p, const AppRect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

}  // namespace

APopupMenu* MorvelArc::GetPopupMenu() {
    ZASSERT(CurrentDesign != nullptr);
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kLineArcMenuIds) : nullptr;
}

int32_t MorvelArc::GetGrabbedHandle() {
    return gGrabbedArcHandle;
}

// Frees the rubber line of an unfinished placement; BeginDrag refuses to start while one exists.
void MorvelArc::ResetEditState() {
    gGrabbedArcHandle = 0;
    delete gRubberLine;
    gRubberLine = nullptr;
    gSecondRubber = nullptr;
}

MorvelArc::MorvelArc(int32_t w) {
    SetKind(ObjKind::kArc);
    SetWidth(w);
}

// A copy is a new object: it takes a new serial number.
MorvelArc::MorvelArc(const MorvelArc& other)
    : DrawObj(),
      width(other.width),
      arc(other.arc),
      endOrder(other.endOrder),
      prototypeMask(other.prototypeMask) {
    SetKind(ObjKind::kArc);
    CopyBaseFields(other);
}

MorvelArc::~MorvelArc() = default;

// The caller owns the result. The constructor computed bounds for a default arc, so they are
// computed again once the geometry is in place.
MorvelArc* MorvelArc::MorvelArcFromArc(int32_t cx, int32_t cy, int32_t radius, int32_t startAngle,
                                       int32_t endAngle, int32_t w) {
    auto* a = new MorvelArc(w);
    a->arc = AppArc(cx, cy, radius, startAngle, endAngle);
    a->UpdateBounds();
    return a;
}

// The hint comes first here but last in SetByEndPoints. The width is 1 until the caller sets
// another.
MorvelArc* MorvelArc::MorvelArcThroughPoints(const AppPoint& hint, const AppPoint& s,
                                             const AppPoint& e) {
    auto* a = new MorvelArc(1);
    a->arc.SetByEndPoints(s, e, hint);
    a->UpdateBounds();
    return a;
}

// Leaves prototypeMask alone: a Clone or CopyTo does not carry the mask over, while the copy
// constructor does.
void MorvelArc::CopyArcFields(const MorvelArc& other) {
    CopyBaseFields(other);
    width = other.width;
    arc = other.arc;
    endOrder = other.endOrder;
}

bool MorvelArc::CopyTo(MorvelArc& other) const {
    other.CopyArcFields(*this);
    other.CopyDimensionLinksFrom(*this);
    return true;
}

DrawObj* MorvelArc::Clone() const {
    auto* a = new MorvelArc(width);
    if (!CopyTo(*a)) {
        delete a;
        return nullptr;
    }
    return a;
}

// A null width pointer asserts, yet the other values are still filled in.
void MorvelArc::GetArc(AppPoint* centre, int32_t* radius, int32_t* startAngle, int32_t* endAngle,
                       int32_t* w) const {
    if (w == nullptr) {
        ZASSERT_FAILED();
    } else {
        *w = width;
    }
    arc.GetParams(centre, radius, startAngle, endAngle);
}

// A width of -1 marks a prototype whose arcs differ in width. It is no real size, so the bounds
// stay as they were.
void MorvelArc::SetWidth(int32_t w) {
    ZASSERT(w == -1 || (w >= 0 && w <= MmToUnits(1000)));
    width = w;
    if (w != -1) {
        UpdateBounds();
    }
}

// -1 is accepted for a mixed prototype; UpdateBounds then returns without touching the bounds.
void MorvelArc::SetRadius(int32_t radius) {
    ZASSERT(radius == -1 || radius > 0);
    arc.SetRadius(radius);
    UpdateBounds();
}

// Does not update the bounds; the caller has to, as ApplyPrototype does after its last change.
void MorvelArc::SetCentre(const AppPoint& p) {
    arc.MoveTo(p);
}

double MorvelArc::Length() const {
    const int32_t s = arc.GetStartAngle();
    int32_t e = arc.GetEndAngle();
    // An end of 0 reached from below is a full 3600: from 2700 to 0 leaves 900, a quarter turn.
    // From 2700 to 900 the end becomes 4500 and the sweep 1800, half a turn.
    if (e == 0) {
        e = 3600;
    }
    if (e < s) {
        e += 3600;
    }
    return (e - s) * std::numbers::pi / 1800.0 * arc.GetRadius();
}

bool MorvelArc::FindEndAt(const AppPoint& p, AppPoint& out) const {
    const int32_t h = width / 2;
    // The end order decides which end is tried first, and so which one wins when the point lies
    // within half a width of both.
    const AppPoint first = endOrder == 0 ? arc.startPoint : arc.endPoint;
    const AppPoint second = endOrder == 0 ? arc.endPoint : arc.startPoint;
    for (const AppPoint& end : {first, second}) {
        if (CoordDistance(p.x, p.y, end.x, end.y) <= h) {
            out = end;
            return true;
        }
    }
    return false;
}

// --- record ---

bool MorvelArc::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->GetRecordCursor() == 0);
    ZASSERT(GetKind() == ObjKind::kArc);
    // The caller must already have loaded the arc's own record, with the cursor at its start; the
    // following records are loaded here.
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    int32_t w = 0;
    if (!stream->GetInt32(&w)) {
        return false;
    }
    width = w;
    uint8_t order = 0;
    // The end order may be missing from the record and then counts as 0; a missing width makes the
    // read fail.
    endOrder = stream->GetByte(&order) ? order : 0;
    // The geometry and the base fields follow in records of their own, in the order in which Write
    // puts them.
    if (!stream->ReadRecord(kArcRecord) || !arc.Read(stream)) {
        return false;
    }
    if (!stream->ReadRecord(kBaseRecord)) {
        return false;
    }
    return DrawObj::Read(stream);
}

bool MorvelArc::Write(FileObj* stream) {
    if (stream == nullptr || GetKind() != ObjKind::kArc) {
        ZASSERT_FAILED();
        return false;
    }
    // The && chain stops at the first failure, so a false answer can leave part of the records
    // written.
    return stream->BeginRecord(kRecordType) && stream->PutInt32(width) &&
           stream->PutByte(endOrder) && stream->EndRecord() && arc.Write(stream) &&
           DrawObj::Write(stream);
}

// --- comparison and selection ---

bool MorvelArc::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (other->GetKind() != GetKind()) {
        return false;
    }
    const auto* a = static_cast<const MorvelArc*>(other);
    // Net, fixed state and end order do not count: two arcs on different nets can be equal.
    return a->width == width && a->arc.IsEqual(arc);
}

void MorvelArc::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kArc) {
        ZASSERT_FAILED();
        return;
    }
    const auto* p = static_cast<const MorvelArc*>(prototype);
    // A width of -1 in the prototype matches any width, and a mixed fixed state matches both
    // states. An arc that does not match keeps its selection as it was.
    const bool widthMatches = p->width == -1 || p->width == width;
    const bool fixedMatches = p->GetFixed() == kFixedMixed || (p->IsFixed() == IsFixed());
    if (widthMatches && fixedMatches) {
        selected = 1;
    }
}

void MorvelArc::UpdateBounds() {
    const int32_t s = arc.GetStartAngle();
    const int32_t e = arc.GetEndAngle();
    const int32_t R = arc.GetRadius();
    ZASSERT(s >= -1 && s <= 3600);
    ZASSERT(e >= -1 && e <= 3600);
    // A mixed prototype has no definite shape, so its bounds stay as they are.
    if (s == -1 || e == -1 || R == -1) {
        return;
    }
    const int32_t c = width / 2;
    const AppPoint& sp = arc.startPoint;
    const AppPoint& ep = arc.endPoint;
    const AppPoint& ctr = arc.centre;
    std::vector<AppPoint> pts;
    pts.reserve(8);
    auto add = [&pts](int64_t x, int64_t y) {
        pts.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
    };
    // The round cap at the start sticks out backwards, against the direction of travel. In the
    // first quarter the arc runs up and left, so the cap adds c to the right and c downwards; the
    // other quarters follow by turning this.
    if (s < 900) {
        add(int64_t{sp.x} + c, sp.y);
        add(sp.x, int64_t{sp.y} - c);
    } else if (s < 1800) {
        add(int64_t{sp.x} + c, sp.y);
        add(sp.x, int64_t{sp.y} + c);
    } else if (s < 2700) {
        add(int64_t{sp.x} - c, sp.y);
        add(sp.x, int64_t{sp.y} + c);
    } else {
        add(int64_t{sp.x} - c, sp.y);
        add(sp.x, int64_t{sp.y} - c);
    }
    // At the end the cap points forwards. An end of 0 is reached travelling upwards, as from the
    // last quarter, so it cannot share the branch for up to 900.
    if (e == 0) {
        add(int64_t{ep.x} + c, ep.y);
        add(ep.x, int64_t{ep.y} + c);
    } else if (e <= 900) {
        add(int64_t{ep.x} - c, ep.y);
        add(ep.x, int64_t{ep.y} + c);
    } else if (e <= 1800) {
        add(int64_t{ep.x} - c, ep.y);
        add(ep.x, int64_t{ep.y} - c);
    } else if (e <= 2700) {
        add(int64_t{ep.x} + c, ep.y);
        add(ep.x, int64_t{ep.y} - c);
    } else {
        add(int64_t{ep.x} + c, ep.y);
        add(ep.x, int64_t{ep.y} + c);
    }
    // Puts the end after the start so that the quarter tests below can compare plainly; equal
    // angles become a whole turn.
    const int32_t e2 = s >= e ? e + 3600 : e;
    ZASSERT(e2 >= 0 && e2 <= 7199);
    const int64_t rc = int64_t{R} + c;
    // Adds the topmost point of the outer edge if the arc passes 900, or 4500 after a wrap. From
    // 450 to 1350 it does. From 2700 to 900 the end is exactly 4500, and the cap points already
    // cover the top. The left and bottom tests work alike.
    if ((s < 900 && e2 > 900) || (s > 900 && e2 > 4500)) {
        add(ctr.x, ctr.y + rc);
    }
    if ((s < 1800 && e2 > 1800) || (s > 1800 && e2 > 5400)) {
        add(ctr.x - rc, ctr.y);
    }
    if ((s < 2700 && e2 > 2700) || (s > 2700 && e2 > 6300)) {
        add(ctr.x, ctr.y - rc);
    }
    // The rightmost point lies at angle 0, which is passed only when the end has wrapped beyond
    // 3600.
    if (e2 > 3600) {
        add(ctr.x + rc, ctr.y);
    }
    // Four cap points and at most four extreme points, which is what was reserved.
    ZASSERT(pts.size() <= 8);
    static_cast<GenRect&>(bounds) = GenRect::Around(pts.data(), pts.size());
}

// --- hit tests ---

bool MorvelArc::HitTestRect(const AppRect& rect) const {
    // Rectangles that only touch go on to the exact test, since the comparisons are strict.
    if (rect.left > bounds.right || bounds.left > rect.right || rect.bottom > bounds.top ||
        bounds.bottom > rect.top) {
        return false;
    }
    // An empty rectangle is a click: ContainsPoint also accepts the handles, which the outline
    // test does not.
    if (rect.left == rect.right && rect.bottom == rect.top) {
        return ContainsPoint(AppPoint(rect.left, rect.bottom));
    }
    AppPoly outline;
    // LengthToDeviceX converts the value in place. Below 4 device units, a radius of roughly 208,
    // or without a usable port, the outline comes from MakeArcOutline, which needs no port.
    int32_t device = arc.GetRadius() / 52;
    const bool small =
        CurrentPort == nullptr || !CurrentPort->LengthToDeviceX(device) || device < 4;
    bool ok = false;
    if (small) {
        ok = outline.MakeArcOutline(arc.centre, arc.GetStartAngle(), arc.GetEndAngle(),
                                    arc.GetRadius(), width, 0, false);
    } else {
        ok = GetOutline(outline, 0, 0, 1);
    }
    if (!ok) {
        ZASSERT_FAILED();
        return false;
    }
    return outline.IntersectsRect(rect);
}

bool MorvelArc::ContainsPoint(const AppPoint& p) const {
    ZASSERT(GetKind() == ObjKind::kArc);
    // Comes before all other tests, so even a handle is found only within the bounds.
    if (!InRect(p, bounds)) {
        return false;
    }
    const int32_t d = Distance(p, arc.centre);
    const int32_t half = width / 2;
    const int32_t R = arc.GetRadius();
    // The sum is made in 64 bits because a large radius plus half the width could exceed int32_t.
    if (int64_t{R} - half <= d && d <= int64_t{R} + half) {
        const int32_t a = VectorAngle(arc.centre, p);
        const int32_t s = arc.GetStartAngle();
        int32_t e = arc.GetEndAngle();
        if (s >= e) {
            e += 3600;
        }
        // The second test catches points beyond zero. From 2700 to 900 the end becomes 4500; a
        // point at 100 fails the first test but passes as 3700, while 1800 fails both, also as
        // 5400.
        if ((a >= s && a <= e) || (a + 3600 >= s && a + 3600 <= e)) {
            return true;
        }
    }
    ZASSERT((half & (1 << 30)) == 0);
    // The round caps reach beyond the angle range, so both ends are tested as circles of half the
    // width.
    for (const AppPoint& end : {arc.startPoint, arc.endPoint}) {
        if (AppEllps(end.x, end.y, half, half).ContainsPoint(p)) {
            return true;
        }
    }
    return const_cast<MorvelArc*>(this)->HandleAt(p);
}

// --- handles ---

bool MorvelArc::CanEditHandles(bool show) {
    // A fixed arc counts as done but gets no handles, and neither does an arc on a net further
    // down.
    if (fixed != kNotFixed) {
        return true;
    }
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (show) {
        // The design holds one handle list at a time, so the previous owner has to give up its
        // handles first.
        if (design->editHandles != nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (netIndex > 0) {
            return true;
        }
        const int32_t s = arc.GetStartAngle();
        int32_t e = arc.GetEndAngle();
        if (e <= s) {
            e += 3600;
        }
        // Halves the unwrapped angles. From 2700 to 900 this is (2700 + 4500) / 2 = 3600, the
        // point right of the centre; without the wrap it would be 1800, on the opposite side.
        const double mid = (s + e) / 2.0 * std::numbers::pi / 1800.0;
        const double R = arc.GetRadius();
        const AppPoint middle(RoundToCoord(arc.centre.x + R * std::cos(mid)),
                              RoundToCoord(arc.centre.y + R * std::sin(mid)));
        auto* list = new MorvelArray(3);
        design->editHandles = list;
        ZASSERT(design->editHandleOwner == 0);
        // The serial number records which object the list belongs to.
        design->editHandleOwner = GetSerial();
        // BeginMove relies on this order: start, middle, end.
        for (const AppPoint& p : {arc.startPoint, middle, arc.endPoint}) {
            auto* h = new Handle(p);
            if (!list->Append(h)) {
                delete h;
                // Frees the handles added so far, the list and the ownership; the handle that was
                // refused is not in the list and is deleted just before.
                CanEditHandles(false);
                return false;
            }
        }
        return true;
    }
    MorvelArray* list = design->editHandles;
    if (list != nullptr) {
        // The handles are deleted one by one before the list that points to them.
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            delete HandleNo(list, i);
        }
        delete list;
        design->editHandles = nullptr;
    }
    ZASSERT(design->editHandleOwner != 0);
    design->editHandleOwner = 0;
    return true;
}

void MorvelArc::ShowHandles() {
    ZASSERT(GetKind() == ObjKind::kArc);
    ZASSERT(CurrentDesign != nullptr);
    DrawOwnHandles(*this);
}

void MorvelArc::HideHandles() {
    ShowHandles();  // XOR: the same drawing removes them
}

bool MorvelArc::HandleAt(const AppPoint& p) {
    return OwnHandleAt(*this, p);
}

// --- drawing ---

void MorvelArc::PaintArc(bool useColour, plat::Colour colour) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    ZASSERT(GetKind() == ObjKind::kArc);
    if (display == nullptr || port == nullptr || !port->IsDrawing()) {
        ZASSERT(display != nullptr);
        ZASSERT(port != nullptr && port->IsDrawing());
        return;
    }
    const int32_t oldRop = port->rop;
    bool ropChanged = false;
    plat::Colour c = colour;
    if (dragging != 0) {
        // White in XOR inverts the pixels below, so painting the same arc again brings them back.
        port->SetRop(APort::kRopXor);
        ropChanged = true;
        c = 0xFFFFFF;
    } else {
        if (!useColour) {
            c = LineArcStateColour(*this, *display);
        }
        // Selected, highlighted and shown fixed arcs keep their full colour so that they stand
        // out. A colour given by the caller is always open to dimming.
        const bool dimmable = useColour || (selected == 0 && highlight == 0 &&
                                            !(fixed != kNotFixed && display->ShowsFixedObjects()));
        if (dimmable) {
            if (display->IsDimming()) {
                c = display->DimColor(c);
            } else if (display->IsMergeDrawing() &&
                       (!useColour || c != display->BackgroundColor())) {
                port->SetRop(APort::kRopMerge);
                ropChanged = true;
            }
        }
    }
    const bool outline = display->IsOutlineOnly() || dragging != 0;
    int32_t penWidth = outline ? 0 : width;
    if (!outline && port->kind == APort::kKindPrinter) {
        int32_t minPixels = 0;
        int32_t device = penWidth;
        // Both conversions change their argument in place and may fail, and the pen then keeps the
        // true width. With a minimum of 3 pixels, an arc of 1 pixel is printed with the world
        // width of 3.
        if (GetPortHooks().GetMinPrintedLineWidth(minPixels) && port->LengthToDeviceX(device) &&
            device < minPixels) {
            int32_t world = minPixels;
            if (port->LengthToWorldX(world)) {
                penWidth = world;
            }
        }
    }
    port->SelectPen(APort::kPenSolid, penWidth, c);
    // The outline uses a pen of width 0 and passes the arc's real width along for the shape.
    if (outline) {
        ArcOutline o;
        o.centre = arc.centre;
        o.radius = arc.GetRadius();
        o.startAngle = arc.GetStartAngle();
        o.endAngle = arc.GetEndAngle();
        o.width = width;
        port->DrawArcOutline(o);
    } else {
        port->DrawArc(arc);
    }
    // The port is shared, so the mode found on entry is put back.
    if (ropChanged) {
        port->SetRop(oldRop);
    }
}

void MorvelArc::Draw(int32_t plain, int32_t color) {
    if (visibility == kHidden) {
        return;
    }
    // The colour counts only when plain is not 0; otherwise PaintArc picks it from the arc's
    // state.
    PaintArc(plain != 0, static_cast<plat::Colour>(color));
    if (OwnHandles(*this) != nullptr) {
        ShowHandles();
    }
}

void MorvelArc::Redraw() {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    port->SelectPen(APort::kPenSolid, width, 0);
    port->DrawArc(arc);
}

void MorvelArc::Erase() {
    if (visibility == kHidden) {
        return;
    }
    // The XOR picture goes away by being painted again, so the geometry must not have changed
    // since it was drawn.
    if (dragging != 0) {
        PaintArc(false, 0);
        return;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The handles go first: their XOR only cancels out while the pixels below are still those they
    // were drawn on.
    if (OwnHandles(*this) != nullptr) {
        HideHandles();
    }
    PaintArc(true, display->BackgroundColor());
}

void MorvelArc::DrawInPieces() {
    AppPoint centre;
    int32_t radius = 0;
    int32_t s = 0;
    int32_t e = 0;
    int32_t w = 0;
    GetArc(&centre, &radius, &s, &e, &w);
    if (radius < 1) {
        return;
    }
    double sweep = 0.0;
    // Equal angles mean a whole turn and are rewritten as 0 to 3600, so that the halves below have
    // distinct ends.
    if (s == e) {
        s = 0;
        e = 3600;
        sweep = 2.0 * std::numbers::pi;
    } else {
        const int32_t ee = e == 0 ? 3600 : e;
        const int32_t ss = s == 3600 ? 0 : s;
        sweep = ((ee - ss + 3600) % 3600) * std::numbers::pi / 1800.0;
        if (sweep <= 0.0) {
            sweep = 2.0 * std::numbers::pi;  // the end read as 3600 wraps to a whole turn
        }
    }
    if (!(sweep > 0.0)) {
        ZASSERT_FAILED();
        return;
    }
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Radius times width times sweep is the area of the band; its root is the side of a square of
    // equal area. Below 373 device units, or when it cannot be converted, the arc is drawn in one
    // go.
    const double size = std::sqrt(static_cast<double>(radius) * std::max(w, 0) * sweep);
    int32_t s32 = TruncToCoord(size);
    if (!port->LengthToDeviceX(s32) || s32 < 373) {
        Draw(0, 0);
        return;
    }
    // 0 to 3600 gives 0 here and is set back to a whole turn. It splits into 0 to 1800 and 1800 to
    // 3600.
    int32_t span = (e - s + 3600) % 3600;
    if (span == 0) {
        span = 3600;
    }
    const int32_t half = span / 2;
    if (half < 1) {
        ZASSERT_FAILED();
    }
    if (half < 5) {
        return;
    }
    const int32_t middle = (s + half) % 3600;
    // The halves are drawn through a copy, so this arc's geometry stays as it is. Each half has
    // about half the area, which brings the recursion down to the limit.
    MorvelArc piece(*this);
    piece.arc = AppArc(centre, radius, s, middle);
    piece.UpdateBounds();
    piece.DrawInPieces();
    piece.arc = AppArc(centre, radius, middle, e);
    piece.UpdateBounds();
    piece.DrawInPieces();
}

// --- placing and editing ---

bool MorvelArc::BeginDrag(const AppPoint& p) {
    dragging = 1;
    gAnchor = p;
    gCurrent = p;
    if (gRubberLine != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // During placement the picture is a line from the first point to the cursor, not the arc
    // itself. This code owns it.
    gRubberLine = new Line(1, 0);
    gRubberLine->BeginDrag(p);
    endOrder = 0;
    return true;
}

bool MorvelArc::DragTo(const AppPoint& p) {
    ZASSERT(dragging != 0);
    gCurrent = p;
    if (gRubberLine == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    gRubberLine->DragTo(p);
    return true;
}

bool MorvelArc::EndDrag(const AppPoint& p) {
    ZASSERT(dragging != 0);
    Erase();
    // The ends are the first point and the last one DragTo stored; the point given here serves as
    // the hint, as in MorvelArcThroughPoints.
    arc.SetByEndPoints(gAnchor, gCurrent, p);
    if (gRubberLine == nullptr || gSecondRubber == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    gRubberLine->EndDrag(arc.centre);
    delete gRubberLine;
    gRubberLine = nullptr;
    gSecondRubber->EndDrag(arc.centre);
    delete gSecondRubber;
    gSecondRubber = nullptr;
    UpdateBounds();
    dragging = 0;
    return true;
}

bool MorvelArc::BeginMove(const AppPoint& p, const AppPoint&, const AppRect*) {
    gGrabbedArcHandle = 0;
    Design* design = CurrentDesign;
    if (design != nullptr && design->editHandles != nullptr &&
        design->editHandles->GetCount() == 3) {
        // Turns the list order start, middle, end into the codes MoveBy uses: 1 start angle, 3
        // radius, 2 end angle. Where handles overlap the later one wins; 0 is left when none is
        // hit and moves the whole arc.
        static const int32_t kGrab[3] = {1, 3, 2};
        for (int32_t i = 0; i < 3; ++i) {
            Handle* h = HandleNo(design->editHandles, i);
            if (h != nullptr && h->Contains(p)) {
                gGrabbedArcHandle = kGrab[i];
            }
        }
    }
    ZASSERT(dragging == 0);
    dragging = 1;
    return true;
}

bool MorvelArc::MoveBy(const AppPoint& p, const AppPoint& offset, const AppRect*) {
    ZASSERT(dragging != 0);
    // BeginMove needs the handles to find the grabbed one, but they must be gone before the first
    // move, as they would not follow the arc.
    ZASSERT(CurrentDesign == nullptr || CurrentDesign->editHandles == nullptr);
    switch (gGrabbedArcHandle) {
        case 0:
            // The offset is added to the present position, so it is the step since the last call,
            // while the handle cases use the point itself.
            Translate(offset, 0);
            break;
        case 3:
            arc.SetRadius(Distance(p, arc.centre));
            UpdateBounds();
            break;
        case 1:
        case 2: {
            // Dragging an end only turns its angle: the distance of the point from the centre is
            // ignored and the radius stays.
            const int32_t angle = VectorAngle(arc.centre, p);
            ZASSERT(angle >= 0 && angle <= 3599);
            if (gGrabbedArcHandle == 1) {
                arc.SetStartAngle(angle);
            } else {
                arc.SetEndAngle(angle);
            }
            UpdateBounds();
            break;
        }
        default:
            ZASSERT_FAILED();
            break;
    }
    return true;
}

bool MorvelArc::EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    // Applies the last step, so it has to come before the grabbed handle and dragging are cleared.
    MoveBy(p, offset, rect);
    gGrabbedArcHandle = 0;
    dragging = 0;
    return true;
}

bool MorvelArc::Translate(const AppPoint& offset, int32_t) {
    arc.Translate(offset);
    UpdateBounds();
    return true;
}

bool MorvelArc::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    // While a handle is held the drag works on that one value, so turning the arc is refused with
    // a beep.
    if (gGrabbedArcHandle != 0) {
        ErrorBeep();
        return false;
    }
    // Without a given centre the arc turns about its own, which changes only the angles.
    const AppPoint c = centre != nullptr ? *centre : arc.centre;
    const bool ok = arc.Rotate(c, angle);
    UpdateBounds();
    return ok;
}

bool MorvelArc::Rotate90(const AppPoint* centre, int32_t flag) {
    return Rotate(900, centre, flag);
}

bool MorvelArc::Flip(const AppPoint* centre, int32_t) {
    ZASSERT(GetKind() == ObjKind::kArc);
    if (gGrabbedArcHandle != 0) {
        ErrorBeep();
        return false;
    }
    const AppPoint c = centre != nullptr ? *centre : arc.centre;
    const bool ok = arc.Mirror(c);
    UpdateBounds();
    return ok;
}

bool MorvelArc::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kArc) {
        return false;
    }
    const auto* p = static_cast<const MorvelArc*>(prototype);
    const uint8_t mask = p->prototypeMask;
    // A set bit means the prototype has no common value there, so this arc keeps its own. A clear
    // width bit therefore requires a real width.
    if ((mask & kMaskWidth) == 0) {
        ZASSERT(p->width >= 0);
        SetWidth(p->width);
    }
    AppPoint c;
    int32_t radius = 0;
    int32_t s = 0;
    int32_t e = 0;
    int32_t w = 0;
    p->GetArc(&c, &radius, &s, &e, &w);
    // Each axis is decided apart: with only the x bit set, the arc keeps its x and takes the
    // prototype's y.
    AppPoint centre = arc.centre;
    if ((mask & kMaskCentreX) == 0) {
        centre.x = c.x;
    }
    if ((mask & kMaskCentreY) == 0) {
        centre.y = c.y;
    }
    if (centre != arc.centre) {
        SetCentre(centre);
    }
    if ((mask & kMaskRadius) == 0 && radius != arc.GetRadius()) {
        SetRadius(radius);
    }
    if ((mask & kMaskStart) == 0 && s != arc.GetStartAngle()) {
        arc.SetStartAngle(s);
    }
    if ((mask & kMaskEnd) == 0 && e != arc.GetEndAngle()) {
        arc.SetEndAngle(e);
    }
    // A mixed fixed state in the prototype leaves this arc's state alone.
    if (p->GetFixed() != kFixedMixed && p->IsFixed() != IsFixed()) {
        SetFixed(p->GetFixed());
    }
    // SetCentre and the angle setters leave the bounds behind, so they are brought up to date once
    // after all changes.
    UpdateBounds();
    return true;
}
