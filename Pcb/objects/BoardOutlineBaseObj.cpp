// The board outline and cutout base: records, bounds, outline, handles, hit tests, drawing,
// placement, vertex and edge dragging, transforms and the text entry.
#include "Pcb/objects/BoardOutlineBaseObj.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Pcb/objects/BoardCutoutObj.h"
#include "Pcb/objects/BoardLimits.h"
#include "Pcb/objects/BoardOutlineObj.h"
#include "cmn/database/Design.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenArc.h"
#include "gen/GenMath.h"
#include "gen/GenPoly.h"
#include "gen/GenRect.h"

namespace {

// Keeps, draws and edits one closed contour that the outline and cutout objects share. Edge i runs
// from vertex i to vertex (i + 1) % n, and vertex i holds that edge's sweep, 0 for a straight
// line. The handles live in the current design, one list at a time, and CanEditHandles(true) has
// to make them before BeginMove can grab a vertex or an edge. BeginMove leaves its choice in
// editVertex and editEdge, which steer ApplyOffset for MoveBy and EndMove. Moves and transforms
// finish with UpdateBounds, and the dragging flag switches Draw and Erase to XOR.
constexpr plat::Colour kWhite = 0xFFFFFF;
// Colour kind of these objects in a layer's colours.
constexpr int32_t kLayerColourKind = 3;

// The drawn arc of an arc edge: from the edge's start vertex for a positive sweep, else from
// its end vertex, counterclockwise to the other.
AppArc EdgeArc(const EnhVertex& v, const EnhVertex& next) {
    GenArc arc;
    GenArc::SetFromEdge(v, next, arc);
    // Only the centre comes from the computed arc; the ends passed on are the vertices themselves,
    // free of rounding. For an edge from A to B with a negative sweep the ends swap, and the arc
    // runs from B to A.
    const AppPoint centre(arc.cx, arc.cy);
    return v.sweep > 0 ? AppArc(centre, v.Point(), next.Point())
                       : AppArc(centre, next.Point(), v.Point());
}

// Takes 64 bits because callers pass a coordinate less an origin, which can leave the 32-bit
// range: 2,000,000,000 less -1,000,000,000 is clamped to 2,147,483,647. The trailing space
// separates the value from the next field.
bool WriteCoordinate(ReportWriter* writer, int64_t value) {
    char text[60];
    return UnitsToDesignText(Clamp32(value), text, sizeof text, true, false) != nullptr &&
           writer->WriteText(text) && writer->WriteText(" ");
}

}  // namespace

BoardOutlineBaseObj::BoardOutlineBaseObj() = default;

BoardOutlineBaseObj::~BoardOutlineBaseObj() = default;

// Picks the class by the current record type and lets its own Read do the work; another type is
// refused before anything is read. The result is that of Read, and the object is freed on return
// either way.
bool BoardOutlineBaseObj::ReadAndDrop(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<BoardOutlineBaseObj> obj;
    if (stream->GetRecordType() == BoardOutlineObj::kRecordType) {
        obj = std::make_unique<BoardOutlineObj>();
    } else if (stream->GetRecordType() == BoardCutoutObj::kRecordType) {
        obj = std::make_unique<BoardCutoutObj>();
    } else {
        return false;
    }
    // The object goes at once, so its file serial must not name it afterwards.
    Design* design = CurrentDesign;
    ObjectIdMap* idMap = design != nullptr ? design->idMap : nullptr;
    if (design != nullptr) {
        // With the map detached, reading cannot enter an object that is about to be deleted. It is
        // put back below whether or not the read succeeds, so later objects still register.
        design->idMap = nullptr;
    }
    const bool read = obj->Read(stream);
    if (design != nullptr) {
        design->idMap = idMap;
    }
    return read;
}

// The grabbed vertex or edge is not copied: the target keeps its own editVertex and editEdge,
// which are -1 in a new object.
void BoardOutlineBaseObj::CopyOutlineTo(BoardOutlineBaseObj& target) const {
    target.CopyBaseFields(*this);
    target.width = width;
    target.contour = contour;
}

// --- records ---

// The count comes from the file: vertices are appended as they are read, never reserved.
bool BoardOutlineBaseObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t count = 0;
    if (!stream->GetInt32(&count) || count < 0) {
        return false;
    }
    contour.Clear();
    for (int32_t i = 0; i < count; ++i) {
        EnhVertex v;
        // A short stream or a point out of range ends the read at once, leaving the vertices read
        // so far in the contour; after false the object is not to be used.
        if (!stream->GetInt32(&v.x) || !stream->GetInt32(&v.y) || !stream->GetInt16(&v.sweep) ||
            !IsBoardPoint(v.Point())) {
            return false;
        }
        contour.Append(v);
    }
    // The default is set first because the width is optional: a record that ends after its
    // vertices keeps 12700.
    width = kDefaultWidth;
    if (stream->HasBytesLeft() && (!stream->GetInt32(&width) || !IsBoardLength(width))) {
        return false;
    }
    return stream->ReadRecord(kBaseRecord) && DrawObj::Read(stream);
}

// The caller must have begun the record, since EndRecord here closes it before the base records
// follow. Fields go out in the order Read takes them, and after the first failure ok stops any
// further output.
bool BoardOutlineBaseObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = stream->PutInt32(contour.Count());
    for (const EnhVertex& v : contour.Vertices()) {
        ok = ok && stream->PutInt32(v.x) && stream->PutInt32(v.y) && stream->PutInt16(v.sweep);
    }
    return ok && stream->PutInt32(width) && stream->EndRecord() && DrawObj::Write(stream);
}

// --- geometry ---

void BoardOutlineBaseObj::UpdateBounds() {
    GenRect box = contour.GetBounds();
    // Normalizing first puts left below right and bottom below top, so that adding half the width
    // widens the box instead of shrinking it.
    box.Normalize();
    // Held in 64 bits so that the sums below cannot overflow before the clamp. A box from 0 to
    // 1000 with width 12700 gets half = 6350 and spans -6350 to 7350.
    const int64_t half = width / 2;
    bounds = AppRect(AppRect::kCorners, Clamp32(box.left - half), Clamp32(box.bottom - half),
                     Clamp32(box.right + half), Clamp32(box.top + half));
}

void BoardOutlineBaseObj::ExpandArcs(GenPoly& out) const {
    const int32_t n = contour.Count();
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex v = contour.At(i);
        // A straight edge adds just its start vertex; its end is the start of the next edge.
        if (v.sweep == 0) {
            out.Append(v.Point());
            continue;
        }
        const EnhVertex next = contour.At((i + 1) % n);
        GenArc arc;
        GenArc::SetFromEdge(v, next, arc);
        GenPoly points;
        arc.Tessellate(points);
        const std::vector<AppPoint>& p = points.Points();
        if (p.empty()) {
            continue;
        }
        // The last point of a positive arc is left out because it is the next edge's start, which
        // that edge adds itself.
        if (v.sweep > 0) {
            std::for_each(p.begin(), p.end() - 1, [&out](const AppPoint& q) { out.Append(q); });
        } else {
            std::for_each(p.rbegin() + 1, p.rend(), [&out](const AppPoint& q) { out.Append(q); });
        }
    }
}

// Offsets the expanded contour by the given distance. The object's own width is not added, so a
// caller who wants the drawn edge has to include it in the distance. If the offset fails, out is
// left untouched.
bool BoardOutlineBaseObj::GetOutline(AppPoly& out, int32_t distance, int32_t, int32_t style) const {
    GenPoly points;
    ExpandArcs(points);
    GenPoly grown;
    if (!points.Offset(grown, distance, style)) {
        return false;
    }
    out.SetPoints(grown.Points());
    return true;
}

// The width is not passed on: the test knows only the contour, not the wide line drawn along it.
bool BoardOutlineBaseObj::HitTestRect(const AppRect& rect) const {
    return contour.IntersectsRect(rect);
}

bool BoardOutlineBaseObj::ContainsPoint(const AppPoint& point) const {
    return contour.ContainsPoint(point);
}

// --- handles ---

bool BoardOutlineBaseObj::CanEditHandles(bool show) {
    // A fixed object gets no handles, yet the answer is true, so true alone does not prove that a
    // list exists.
    if (fixed != kNotFixed) {
        return true;
    }
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (show) {
        // The design holds one list for all objects. A second request fails until the first list
        // is released, even when it comes from the same object.
        if (design->editHandles != nullptr || design->editHandleOwner != 0) {
            ZASSERT_FAILED();
            return false;
        }
        // The capacity is at least 1, also for an empty contour. Handles go in by vertex order,
        // because BeginMove uses the index of a handle as the index of its vertex.
        auto* list = new MorvelArray(std::max(contour.Count(), 1));
        for (const EnhVertex& v : contour.Vertices()) {
            auto* handle = new Handle(v.Point());
            // A handle the list did not take has no owner and is deleted here.
            if (!list->Append(handle)) {
                delete handle;
            }
        }
        design->editHandles = list;
        design->editHandleOwner = GetSerial();
        return true;
    }
    MorvelArray* list = design->editHandles;
    if (list == nullptr) {
        return false;
    }
    ZASSERT(design->editHandleOwner == GetSerial());
    // The list holds plain pointers, so the handles are deleted one by one before the list itself.
    while (list->GetCount() > 0) {
        delete static_cast<Handle*>(list->PopLast());
    }
    delete list;
    design->editHandles = nullptr;
    ZASSERT(design->editHandleOwner != 0);
    design->editHandleOwner = 0;
    return true;
}

void BoardOutlineBaseObj::ShowHandles() {
    DrawOwnHandles(*this);
}

void BoardOutlineBaseObj::HideHandles() {
    DrawOwnHandles(*this);  // XOR: the same drawing removes them
}

// Looks only at this object's own list; without one the loop does not run and the answer is -1.
// Where handles overlap, the lowest index wins.
int32_t BoardOutlineBaseObj::HandleIndexAt(const AppPoint& point) const {
    MorvelArray* list = OwnHandles(*this);
    for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i) {
        Handle* handle = HandleNo(list, i);
        if (handle != nullptr && handle->Contains(point)) {
            return i;
        }
    }
    return -1;
}

bool BoardOutlineBaseObj::HandleAt(const AppPoint& point) {
    return HandleIndexAt(point) >= 0;
}

// --- drawing ---

void BoardOutlineBaseObj::DrawGeometry(plat::Colour colour, bool thin) {
    APort* port = CurrentPort;
    const int32_t n = contour.Count();
    if (n == 0) {
        return;
    }
    if (n == 1) {
        // The arm of the X follows the caption height, so it keeps its size on screen at any zoom:
        // a height of 20 gives 20 / 4 - 1 = 4, which the port then converts to world units in
        // place.
        int32_t e = GetCaptionHeight() / 4 - 1;
        port->LengthToWorldX(e);
        const AppPoint p = contour.At(0).Point();
        port->MoveToPoint(AppPoint(Clamp32(int64_t{p.x} - e), Clamp32(int64_t{p.y} - e)));
        port->LineToPoint(AppPoint(Clamp32(int64_t{p.x} + e), Clamp32(int64_t{p.y} + e)));
        port->MoveToPoint(AppPoint(Clamp32(int64_t{p.x} - e), Clamp32(int64_t{p.y} + e)));
        port->LineToPoint(AppPoint(Clamp32(int64_t{p.x} + e), Clamp32(int64_t{p.y} - e)));
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex v = contour.At(i);
        if (v.sweep == 0) {
            continue;
        }
        // The modulo closes the contour: the edge of the last vertex ends at vertex 0.
        const AppArc arc = EdgeArc(v, contour.At((i + 1) % n));
        if (thin) {
            port->DrawArc(arc);
        } else {
            port->DrawArcPen(arc, width, colour);
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex v = contour.At(i);
        if (v.sweep != 0) {
            continue;
        }
        const AppPoint to = contour.At((i + 1) % n).Point();
        if (thin) {
            port->MoveToPoint(v.Point());
            port->LineToPoint(to);
        } else {
            // Wide lines take width and colour as arguments, while the thin branch relies on the
            // pen the caller selected.
            port->DrawClippedWideLine(v.Point(), to, width, colour, APort::kPenSolid);
        }
    }
}

void BoardOutlineBaseObj::Draw(int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    Design* design = CurrentDesign;
    if (port == nullptr || !port->IsDrawing() || display == nullptr || design == nullptr ||
        design->layerMgr == nullptr) {
        ZASSERT(port != nullptr && port->IsDrawing());
        ZASSERT(display != nullptr);
        ZASSERT(design != nullptr && design->layerMgr != nullptr);
        return;
    }
    const int32_t savedRop = port->rop;
    bool restoreRop = false;
    // Dragging forces thin lines whatever the display setting.
    const bool thin = display->IsOutlineOnly() || dragging != 0;
    const int32_t penWidth = thin ? 1 : width;
    plat::Colour colour = static_cast<plat::Colour>(color);
    // Every change of the raster operation goes through here, so that the port's former one is put
    // back at the end only if it was replaced.
    auto useRop = [&](int32_t rop) {
        port->SetRop(rop);
        restoreRop = true;
    };
    // In plain mode the caller's colour counts and selection, highlight and layer are ignored.
    // Otherwise the colour is replaced in each branch, by precedence: dragging, selected,
    // highlighted, then fixed or layer colour.
    if (plain != 0) {
        if (dragging != 0) {
            useRop(APort::kRopXor);
        } else if (display->IsDimming()) {
            colour = display->DimColor(colour);
        } else if (display->IsMergeDrawing()) {
            useRop(APort::kRopMerge);
        }
    } else if (dragging != 0) {
        useRop(APort::kRopXor);
        colour = kWhite;
        port->SelectBrush(kWhite, false);
    } else if (selected != 0) {
        colour = display->SelectionColor();
    } else if (highlight != 0) {
        colour = display->PaletteColor(highlight);
    } else {
        const bool fixedColour = fixed != kNotFixed && display->ShowsFixedObjects();
        colour =
            fixedColour ? display->FixedColor() : display->GetLayerColor(layer, kLayerColourKind);
        if (display->IsDimming()) {
            colour = display->DimColor(colour);
        }
        // A fixed object shown in its own colour while the display is dimming is the one case that
        // skips merge drawing.
        if (display->IsMergeDrawing() && (!display->IsDimming() || !fixedColour)) {
            useRop(APort::kRopMerge);
        }
    }
    port->SelectPen(APort::kPenSolid, penWidth, colour);
    DrawGeometry(colour, thin);
    if (OwnHandles(*this) != nullptr) {
        ShowHandles();
    }
    if (restoreRop) {
        port->SetRop(savedRop);
    }
}

void BoardOutlineBaseObj::Redraw() {
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    port->SelectPen(APort::kPenSolid, width, 0x000000);
    // Edges are drawn counterclockwise. A clockwise contour is turned for the drawing and turned
    // back below, so callers find its direction unchanged.
    const bool turned = contour.Count() > 0 && contour.IsClockwise();
    if (turned) {
        contour.MakeCounterClockwise();
    }
    const int32_t n = contour.Count();
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex v = contour.At(i);
        const EnhVertex next = contour.At((i + 1) % n);
        if (v.sweep != 0) {
            port->DrawArc(EdgeArc(v, next));
        } else {
            port->MoveToPoint(v.Point());
            port->LineToPoint(next.Point());
        }
    }
    if (turned) {
        contour.MakeClockwise();
    }
}

void BoardOutlineBaseObj::Erase() {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || display == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(display != nullptr);
        return;
    }
    const int32_t savedRop = port->rop;
    const plat::Colour background = display->BackgroundColor();
    const bool thin = display->IsOutlineOnly() || dragging != 0;
    if (dragging != 0) {
        port->SetRop(APort::kRopXor);
        port->SelectPen(APort::kPenSolid, width, kWhite);
    } else {
        // The handles are XORed away before the contour is painted over; afterwards the pixels
        // beneath them would have changed and marks would remain.
        if (OwnHandles(*this) != nullptr) {
            HideHandles();
        }
        port->SelectPen(APort::kPenSolid, width, background);
        port->SelectBrush(background, false);
    }
    DrawGeometry(dragging != 0 ? kWhite : background, thin);
    if (dragging != 0) {
        port->SetRop(savedRop);
    }
}

// Writes nothing; false is the only answer here.
bool BoardOutlineBaseObj::WriteReport(ReportWriter*, int32_t, const char*, bool, int32_t) {
    return false;
}

// --- placing and editing ---

bool BoardOutlineBaseObj::BeginDrag(const AppPoint& point) {
    ZASSERT(dragging == 0);
    ZASSERT(contour.Count() == 0);
    // The same point goes in twice, so the contour starts as one edge of length zero. Dragging is
    // set before Draw, because that flag selects the XOR picture which EndDrag later removes.
    contour.AppendPoint(point.x, point.y);
    contour.AppendPoint(point.x, point.y);
    SetDragging(true);
    Draw(0, 0);
    return true;
}

bool BoardOutlineBaseObj::DragTo(const AppPoint&) {
    ZASSERT_FAILED();
    return true;
}

bool BoardOutlineBaseObj::BeginMove(const AppPoint& point, const AppPoint&, const AppRect*) {
    // A vertex takes precedence over an edge. If neither is found, both indexes stay -1 and
    // ApplyOffset moves the whole contour.
    editVertex = HandleIndexAt(point);
    editEdge = -1;
    // Edges can be grabbed only while the object shows its handles. The tolerance starts from half
    // the caption height and is converted to world units when there is a port.
    if (editVertex < 0 && OwnHandles(*this) != nullptr) {
        int32_t tolerance = GetCaptionHeight() / 2 - 1;
        if (CurrentPort != nullptr) {
            CurrentPort->LengthToWorldX(tolerance);
        }
        EnhVertex a;
        EnhVertex b;
        editEdge = contour.FindEdgeNear(a, b, point, tolerance);
    }
    return true;
}

// The offset is applied to the contour as it now stands, so successive calls add up: (10, 0) twice
// moves by 20.
bool BoardOutlineBaseObj::MoveBy(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ApplyOffset(offset);
    return true;
}

// The last offset is applied while the grab still holds; only then are the indexes reset.
bool BoardOutlineBaseObj::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ApplyOffset(offset);
    editVertex = -1;
    editEdge = -1;
    return true;
}

void BoardOutlineBaseObj::ApplyOffset(const AppPoint& offset) {
    const int32_t n = contour.Count();
    auto moved = [&offset](EnhVertex v) {
        // The sum is formed in 64 bits and clamped, so a large offset stops at the 32-bit limit
        // instead of wrapping.
        v.x = Clamp32(int64_t{v.x} + offset.x);
        v.y = Clamp32(int64_t{v.y} + offset.y);
        return v;
    };
    // A vertex dropped onto its predecessor gives it its sweep; onto its successor it goes.
    auto mergeAt = [this](int32_t i) {
        const int32_t count = contour.Count();
        if (count < 2) {
            return;
        }
        const int32_t before = (i + count - 1) % count;
        const int32_t after = (i + 1) % count;
        const EnhVertex v = contour.At(i);
        // With A, B, C and B moved onto A, A takes B's sweep, so the edge from A to C keeps the
        // sweep that B to C had.
        if (v.Point() == contour.At(before).Point()) {
            EnhVertex predecessor = contour.At(before);
            predecessor.sweep = v.sweep;
            contour.SetVertex(predecessor, before);
            contour.RemoveAt(i);
        } else if (v.Point() == contour.At(after).Point()) {
            // Here the predecessor's sweep already belongs to the edge that now reaches the
            // successor; only the edge of length zero is lost.
            contour.RemoveAt(i);
        }
    };
    if (editVertex >= 0 && editVertex < n) {
        const EnhPoly saved = contour;
        contour.SetVertex(moved(contour.At(editVertex)), editVertex);
        mergeAt(editVertex);
        // An offset that would make the contour invalid is dropped whole, and the contour stays as
        // it was before this step.
        if (!contour.IsValid()) {
            contour = saved;
        }
        // A merge may have removed the last vertex: with 4 vertices and index 3, three remain and
        // the index becomes 2.
        editVertex = std::min(editVertex, contour.Count() - 1);
    } else if (editEdge >= 0 && editEdge < n) {
        const EnhPoly saved = contour;
        const int32_t second = (editEdge + 1) % n;
        // Kept as a point, not an index, because removing the first end below can shift the
        // indexes.
        const AppPoint followed = contour.At((second + 1) % n).Point();
        contour.SetVertex(moved(contour.At(editEdge)), editEdge);
        contour.SetVertex(moved(contour.At(second)), second);
        // The first end onto its predecessor.
        const int32_t before = (editEdge + n - 1) % n;
        // With 4 vertices and edge 1 the second end is 2, and 1 once vertex 1 is gone. For edge 3
        // the second end is 0, which the removal of vertex 3 does not shift.
        int32_t secondNow = second;
        if (contour.At(editEdge).Point() == contour.At(before).Point()) {
            EnhVertex predecessor = contour.At(before);
            predecessor.sweep = contour.At(editEdge).sweep;
            contour.SetVertex(predecessor, before);
            contour.RemoveAt(editEdge);
            if (secondNow > editEdge) {
                --secondNow;
            }
        }
        // The second end onto the vertex that followed it.
        if (contour.Count() > 0 && secondNow < contour.Count() &&
            contour.At(secondNow).Point() == followed) {
            contour.RemoveAt(secondNow);
        }
        if (!contour.IsValid()) {
            contour = saved;
        }
        editEdge = std::min(editEdge, contour.Count() - 1);
    } else {
        // All vertices take the same offset, so there is no merging and no validity test in this
        // branch.
        for (int32_t i = 0; i < n; ++i) {
            contour.SetVertex(moved(contour.At(i)), i);
        }
    }
    UpdateBounds();
}

// --- transforms ---

bool BoardOutlineBaseObj::Translate(const AppPoint& offset, int32_t) {
    // The bounds are stored apart from the contour, so this and the other transforms must
    // recompute them after changing it.
    contour.Translate(offset.x, offset.y);
    UpdateBounds();
    return true;
}

bool BoardOutlineBaseObj::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    // Without a centre the turn is about (0, 0), not about the middle of the contour.
    contour.Rotate(centre != nullptr ? *centre : AppPoint(), angle);
    UpdateBounds();
    return true;
}

bool BoardOutlineBaseObj::Rotate90(const AppPoint* centre, int32_t) {
    contour.Rotate90(centre != nullptr ? *centre : AppPoint(), 900);
    UpdateBounds();
    return true;
}

bool BoardOutlineBaseObj::Flip(const AppPoint* centre, int32_t) {
    // Only the x of the centre matters; without a centre the mirror line is x = 0.
    contour.MirrorAboutX(centre != nullptr ? centre->x : 0);
    UpdateBounds();
    return true;
}

// --- text form ---

bool BoardOutlineBaseObj::WriteContourText(ReportWriter* writer, const AppPoint* origin,
                                           uint32_t keyword) const {
    Design* design = CurrentDesign;
    if (writer == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT(writer != nullptr);
        ZASSERT(design != nullptr && design->netMgr != nullptr);
        return false;
    }
    // Coordinates are written relative to the origin, or as they stand when it is null.
    const AppPoint o = origin != nullptr ? *origin : AppPoint();
    if (!WriteAsciiKeyword(writer, keyword) || !writer->AdjustIndent(2) ||
        !writer->WriteText("\n") || !WriteAsciiKeyword(writer, kw::kEnhancedPolygon) ||
        !writer->AdjustIndent(2) || !writer->WriteText("\n")) {
        return false;
    }
    for (const EnhVertex& v : contour.Vertices()) {
        char sweep[16];
        std::snprintf(sweep, sizeof sweep, "%d", v.sweep);
        if (!WriteAsciiKeyword(writer, kw::kPolyPoint) ||
            !WriteCoordinate(writer, int64_t{v.x} - o.x) ||
            !WriteCoordinate(writer, int64_t{v.y} - o.y) || !writer->WriteText(sweep) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    char text[60];
    // Closes the polygon and takes back its indent; the first indent lasts until the end of the
    // entry, so width and dimension links stay inside it.
    if (!writer->AdjustIndent(-2) || !writer->WriteText(")\n") ||
        !WriteAsciiKeyword(writer, kw::kWidth) ||
        UnitsToDesignText(width, text, sizeof text, true, false) == nullptr ||
        !writer->WriteText(text) || !writer->WriteText(") ")) {
        return false;
    }
    ZASSERT(DimensionIds().size() == DimensionPoints().size());
    // Ids and points are parallel lists, and the shorter one sets the count, so neither is read
    // past its end.
    const size_t links = std::min(DimensionIds().size(), DimensionPoints().size());
    for (size_t i = 0; i < links; ++i) {
        char link[40];
        std::snprintf(link, sizeof link, " %d %d) ", DimensionIds()[i], DimensionPoints()[i]);
        if (!WriteAsciiKeyword(writer, kw::kDimensionRef) || !writer->WriteText(link)) {
            return false;
        }
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
