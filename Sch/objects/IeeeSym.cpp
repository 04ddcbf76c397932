// The IEEE marks: their widths, strokes, bounds, drawing, record and text form.
#include "Sch/objects/IeeeSym.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Sch/objects/SchObjectHooks.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

// Receives the strokes of a mark, in database units.
class StrokeTarget {
public:
    virtual ~StrokeTarget() = default;
    // False stops the mark: the callers chain strokes with a short circuit, so nothing after a
    // refused stroke is sent.
    virtual bool Segment(const AppPoint& a, const AppPoint& b) = 0;
    virtual bool Circle(const AppPoint& centre, int32_t radius) = 0;
};

namespace {

constexpr int32_t kPenWidth = 12700;  // 5 mil
constexpr plat::Colour kWhite = 0xFFFFFF;
constexpr uint32_t kKindWords[IeeeSym::kKindCount] = {10334, 10336, 10341, 10359,
                                                      10391, 10399, 10411};
// Width over height of each kind, in halves.
constexpr int32_t kWidthHalves[IeeeSym::kKindCount] = {2, 2, 5, 2, 3, 4, 2};

// Saturates at the 32-bit limits, so a mark near the edge of the coordinate range is squeezed
// against it instead of wrapping to the opposite side.
int32_t Clamp(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Offsets of the kind's table turned by the rotation and placed at the anchor.
class Placer {
public:
    // Rotation is in tenths of a degree. At 900 the offset (10, 0) becomes (0, 10), so a mark's
    // width then runs up the y axis. Any angle but 900, 1800 and 2700 leaves the offset as it is;
    // EmitStrokes has already turned away angles that are not quarter turns.
    Placer(const AppPoint& anchor, int32_t rotation) : anchor_(anchor), rotation_(rotation) {}
    AppPoint At(int64_t dx, int64_t dy) const {
        int64_t x = dx;
        int64_t y = dy;
        switch (rotation_) {
            case 900: x = -dy; y = dx; break;
            case 1800: x = -dx; y = -dy; break;
            case 2700: x = dy; y = -dx; break;
            default: break;
        }
        return AppPoint(Clamp(anchor_.x + x), Clamp(anchor_.y + y));
    }

private:
    AppPoint anchor_;
    int32_t rotation_;
};

// Joins consecutive points, so n points give n - 1 segments and a closed outline must repeat its
// first point. The list needs at least one point, because the loop starts from the element after
// the first.
bool Path(StrokeTarget& t, const Placer& p, std::initializer_list<std::pair<int64_t, int64_t>> pts) {
    const auto* prev = pts.begin();
    for (const auto* q = prev + 1; q != pts.end(); ++q) {
        if (!t.Segment(p.At(prev->first, prev->second), p.At(q->first, q->second))) {
            return false;
        }
        prev = q;
    }
    return true;
}

// Draws with whatever pen and raster operation the port already has, so DrawWith selects both
// before sending strokes.
class PortTarget : public StrokeTarget {
public:
    explicit PortTarget(APort& port) : port_(port) {}
    bool Segment(const AppPoint& a, const AppPoint& b) override {
        port_.MoveToPoint(a);
        port_.LineToPoint(b);
        return true;
    }
    bool Circle(const AppPoint& centre, int32_t radius) override {
        port_.DrawArcAt(centre, radius, 0, 3600);
        return true;
    }

private:
    APort& port_;
};

// Keeps the writer and layer name as bare pointers, which must outlive it; WriteReport creates one
// on the stack for a single call.
class ReportTarget : public StrokeTarget {
public:
    ReportTarget(ReportWriter* w, int32_t unit, const char* layer, bool plain, int32_t fixedWidth)
        : w_(w), unit_(unit), layer_(layer), plain_(plain), fixedWidth_(fixedWidth) {}
    bool Segment(const AppPoint& a, const AppPoint& b) override {
        Line line(1, Line::kPenContinuous);
        line.SetPoints(a, b, 1);
        return line.WriteReport(w_, unit_, layer_, plain_, fixedWidth_);
    }
    bool Circle(const AppPoint& centre, int32_t radius) override {
        const AppArc arc(centre, radius, 0, 3600);
        return arc.WriteReport(w_, unit_, layer_, 0, 1);
    }

private:
    ReportWriter* w_;
    int32_t unit_;
    const char* layer_;
    bool plain_;
    int32_t fixedWidth_;
};

}  // namespace

IeeeSym::IeeeSym() {
    SetKind(ObjKind::kIeeeSymbol);
}

// The object kind set here tells an IEEE symbol from other drawn objects, while symbolKind picks
// the mark. The bounds come last because they depend on location, kind and height.
IeeeSym::IeeeSym(const AppPoint& at, int32_t kind, int32_t height)
    : location(at), symbolKind(kind), size(height) {
    SetKind(ObjKind::kIeeeSymbol);
    UpdateBounds();
}

// The height times the kind's half-units: height 100 of kind 2 gives 100 * 5 / 2 = 250, and height
// 101 of kind 4 gives 303 / 2 = 151. The table is indexed only after the range check.
int32_t IeeeSym::Width() const {
    if (symbolKind < 0 || symbolKind >= kKindCount) {
        ZASSERT_FAILED();
        return 0;
    }
    // Truncated toward zero, and kept within the coordinate range for any stored size.
    return Clamp(int64_t{size} * kWidthHalves[symbolKind] / 2);
}

// A flip does not mirror the strokes; it slides the anchor by one width so the mark lies on the
// other side of its location. With location.x 1000, width 200 and no rotation, the anchor becomes
// 800 and the mark spans 800 to 1000. At 900 and 2700 the width runs along y, so AnchorY makes the
// shift instead.
int32_t IeeeSym::AnchorX() const {
    if (flipped == 0) {
        return location.x;
    }
    if (rotation == 0) return Clamp(int64_t{location.x} - Width());
    if (rotation == 1800) return Clamp(int64_t{location.x} + Width());
    return location.x;
}

int32_t IeeeSym::AnchorY() const {
    if (flipped == 0) {
        return location.y;
    }
    if (rotation == 900) return Clamp(int64_t{location.y} - Width());
    if (rotation == 2700) return Clamp(int64_t{location.y} + Width());
    return location.y;
}

// Works out the mark from its lower left corner, unrotated, and lets Placer turn and place each
// point. An unsupported rotation or kind asserts and sends no strokes but still returns true;
// false means only that the target refused a stroke.
bool IeeeSym::EmitStrokes(StrokeTarget& t, bool reportOrder) const {
    if (rotation != 0 && rotation != 900 && rotation != 1800 && rotation != 2700) {
        ZASSERT_FAILED();
        return true;
    }
    // Held in 64 bits so products such as 4 * w and h * 3 cannot overflow before the division.
    const int64_t h = size;
    const int64_t w = Width();
    const Placer p(AppPoint(AnchorX(), AnchorY()), rotation);
    switch (symbolKind) {
        case 0:
            return Path(t, p, {{w, h / 4}, {w, 0}, {0, 0}, {w / 2, h / 2}, {0, h}, {w, h},
                               {w, h * 3 / 4}});
        case 1:
            return Path(t, p, {{0, 0}, {0, h}, {w, h / 2}, {0, 0}});
        case 2:
            // The width is two and a half heights, so each fifth is half a height: for height 100
            // the steps are 50 wide and the line rises and falls twice.
            return Path(t, p, {{0, 0}, {w / 5, 0}, {w / 5, h}, {2 * w / 5, h}, {2 * w / 5, 0},
                               {3 * w / 5, 0}, {3 * w / 5, h}, {4 * w / 5, h}, {4 * w / 5, 0},
                               {w, 0}});
        case 3:
            // The report order runs the lines as one path that goes back over half of the bottom
            // and top bars. The drawing order covers each line once, which matters while dragging:
            // under XOR a line passed over twice would cancel itself.
            if (reportOrder) {
                return t.Circle(p.At(w / 2, h / 2), Clamp(w / 8)) &&
                       Path(t, p, {{0, 0}, {w, 0}, {w / 2, 0}, {w / 2, h}, {0, h}, {w, h}});
            }
            return Path(t, p, {{0, 0}, {w, 0}}) && Path(t, p, {{w / 2, 0}, {w / 2, h}}) &&
                   Path(t, p, {{0, h}, {w, h}}) && t.Circle(p.At(w / 2, h / 2), Clamp(w / 8));
        case 4:
            return Path(t, p, {{0, 0}, {w / 3, 0}, {w / 3, h}, {2 * w / 3, h}, {2 * w / 3, 0},
                               {w, 0}});
        case 5:
            // The two open strokes overlap. For height 100 and width 200, one turns up at x 150
            // and the other turns down at x 50, closing a box between them.
            return Path(t, p, {{0, 0}, {3 * w / 4, 0}, {3 * w / 4, h}}) &&
                   Path(t, p, {{w, h}, {w / 4, h}, {w / 4, 0}});
        case 6:
            return Path(t, p, {{0, h}, {w, h}}) && Path(t, p, {{w / 3, h}, {w / 3, 0}}) &&
                   Path(t, p, {{2 * w / 3, h}, {2 * w / 3, 0}});
        default:
            ZASSERT_FAILED();
            return true;
    }
}

bool IeeeSym::CopyTo(IeeeSym& target) const {
    target.CopyBaseFields(*this);
    target.location = location;
    target.symbolKind = symbolKind;
    target.size = size;
    target.rotation = rotation;
    return true;
}

// --- records ---

bool IeeeSym::Read(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The caller must already have positioned the stream on this object's record; the point and
    // base records that follow are fetched here.
    ZASSERT(s->AtRecordStart());
    if (s->GetRecordType() != kRecordType) {
        return false;
    }
    uint8_t kind = 0;
    int32_t height = 0;
    int16_t angle = 0;
    if (!s->GetByte(&kind) || !s->GetInt32(&height) || !s->GetInt16(&angle)) {
        return false;
    }
    // Size and rotation are stored before the point record is read and symbolKind only after it,
    // so a false return can leave the object partly changed.
    size = height;
    rotation = angle;
    if (!s->ReadRecord(kPointRecord) || !location.Read(s)) {
        return false;
    }
    symbolKind = kind;
    return s->ReadRecord(kBaseRecord) && DrawObj::Read(s);
}

bool IeeeSym::Write(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The order and field widths must match Read: kind as a byte, size in 32 bits, rotation in 16.
    // The mark's own record is ended before the location and base parts are written.
    return s->BeginRecord(kRecordType) && s->PutByte(static_cast<uint8_t>(symbolKind)) &&
           s->PutInt32(size) && s->PutInt16(static_cast<int16_t>(rotation)) && s->EndRecord() &&
           location.Write(s) && DrawObj::Write(s);
}

// Rotation and flip do not count: two marks of the same kind, size and location are equal even if
// one is turned. The object kind must be checked before the cast.
bool IeeeSym::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (other->GetKind() != GetKind()) {
        return false;
    }
    const auto* o = static_cast<const IeeeSym*>(other);
    return o->symbolKind == symbolKind && o->size == size && o->location == location;
}

// --- geometry ---

void IeeeSym::UpdateBounds() {
    // Tests the kind itself so that one out of range gives a zero width without the assertion in
    // Width.
    const double w = symbolKind >= 0 && symbolKind < kKindCount ? Width() : 0.0;
    const double h = size;
    // Adds a margin of 5 percent on every side: a mark 100 by 100 at (1000, 1000) gets a box from
    // 995 to 1105 on both axes.
    AppRect box(AppRect::kCorners, TruncToCoord(location.x - 0.05 * w),
                TruncToCoord(location.y - 0.05 * h), TruncToCoord(location.x + 1.05 * w),
                TruncToCoord(location.y + 1.05 * h));
    if (rotation != 0) {
        box.Rotate90(location, rotation);
    }
    // The flip follows the rotation and mirrors the box about the location, matching the shift in
    // AnchorX and AnchorY. At 900, a box from y 995 to 1105 about location.y 1000 becomes 895 to
    // 1005. Both new edges are computed before either is stored, since each needs the other's old
    // value.
    if (flipped != 0) {
        if (rotation == 0 || rotation == 1800) {
            box.MirrorAboutX(location);
        } else {
            const int32_t bottom = Clamp(2 * int64_t{location.y} - box.top);
            const int32_t top = Clamp(2 * int64_t{location.y} - box.bottom);
            box.bottom = bottom;
            box.top = top;
        }
        box.Normalize();
    }
    bounds = box;
}

// Tests the bounding box, not the strokes, so empty space inside the mark also counts. This relies
// on UpdateBounds having run after the last change.
bool IeeeSym::HitTestRect(const AppRect& rect) const {
    return RectsTouch(bounds, rect);
}

bool IeeeSym::ContainsPoint(const AppPoint& point) const {
    return bounds.ContainsPoint(point);
}

// Returns null when memory runs out; otherwise the caller owns the copy.
DrawObj* IeeeSym::Clone() const {
    auto* copy = new (std::nothrow) IeeeSym(location, symbolKind, size);
    if (copy != nullptr) {
        CopyTo(*copy);
    }
    return copy;
}

// --- drawing ---

void IeeeSym::DrawWith(bool erasing) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    SchDisplayHooks& display = GetSchDisplayHooks();
    // Saved before the XOR mode may be set, so that the port can be given back as it was found.
    const int32_t oldRop = port->rop;
    plat::Colour colour = 0;
    // The first matching state wins: erasing, dragging, selected, highlighted, fixed, then the
    // layer colour. Dimming applies to the layer colour alone.
    if (erasing) {
        ZASSERT(!IsDragging());
        colour = display.BackgroundColor();
    } else if (IsDragging()) {
        port->SetRop(APort::kRopXor);
        colour = kWhite;
    } else if (IsSelected()) {
        colour = display.SelectionColor();
    } else if (highlight != 0) {
        colour = display.PaletteColor(highlight);
    } else if (fixed != kNotFixed && display.ShowsFixedObjects()) {
        colour = display.FixedColor();
    } else {
        colour = display.GetLayerColor(0, 4);
        if (display.IsDimming()) {
            colour = display.DimColor(colour);
        }
    }
    port->SelectPen(APort::kPenSolid, kPenWidth, colour);
    PortTarget target(*port);
    EmitStrokes(target, false);
    if (!erasing && port->rop != oldRop) {
        port->SetRop(oldRop);
    }
}

void IeeeSym::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        DrawWith(false);
    }
}

// While dragging, the mark is drawn again in XOR, which removes the earlier image; otherwise it is
// painted over in the background colour. Either way it must run before the location changes, or
// the old image stays.
void IeeeSym::Erase() {
    if (visibility != kHidden) {
        DrawWith(!IsDragging());
    }
}

bool IeeeSym::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                          int32_t fixedWidth) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ReportTarget target(writer, unit, layerName, plain, fixedWidth);
    return EmitStrokes(target, true);
}

bool IeeeSym::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Checked before any output, as the kind indexes the keyword table.
    if (symbolKind < 0 || symbolKind >= kKindCount) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10147) || !WriteAsciiKeyword(writer, kKindWords[symbolKind]) ||
        !writer->WriteText(" ") || !location.Report(writer, origin) ||
        !WriteAsciiKeyword(writer, 10141)) {
        return false;
    }
    char text[64];
    // There are 100000 database units to a millimetre and 2540 to a mil, so a size of 254000 is
    // written as 2.540 or 100.00000.
    if (ConfiguredDisplayUnit() == kUnitMm) {
        std::snprintf(text, sizeof text, "%.3lf) ", size / 100000.0);
    } else {
        std::snprintf(text, sizeof text, "%.5lf) ", size / 2540.0);
    }
    if (!writer->WriteText(text)) {
        return false;
    }
    // Rotation and flip are written only when set; the rotation goes out in degrees, 900 as 90.0.
    if (rotation != 0 &&
        (!WriteAsciiKeyword(writer, 10276) || !ReportDouble(writer, "%.1lf) ", rotation * 0.1))) {
        return false;
    }
    if (flipped != 0 && !WriteTrueClause(writer, 10158)) {
        return false;
    }
    return writer->WriteText(")\n");
}

// --- placing, dragging and transforms ---

bool IeeeSym::BeginDrag(const AppPoint& point) {
    // Set before drawing so that the first image is already XOR and the next Erase can take it
    // away.
    dragging = 1;
    location = point;
    UpdateBounds();
    Draw(0, 0);
    return true;
}

bool IeeeSym::DragTo(const AppPoint& point) {
    ZASSERT(IsDragging());
    Erase();
    location = point;
    UpdateBounds();
    Draw(0, 0);
    return true;
}

// The flag is cleared only after Erase, which needs it to remove the XOR image. Nothing is redrawn
// here.
bool IeeeSym::EndDrag(const AppPoint& point) {
    ZASSERT(IsDragging());
    Erase();
    location = point;
    UpdateBounds();
    dragging = 0;
    return true;
}

bool IeeeSym::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(!IsDragging());
    dragging = 1;
    return true;
}

// Moves by the offset since the last step and ignores the point, unlike DragTo, which takes an
// absolute position. The move calls do no drawing.
bool IeeeSym::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(IsDragging());
    return Translate(offset, 0);
}

bool IeeeSym::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(IsDragging());
    Translate(offset, 0);
    dragging = 0;
    return true;
}

bool IeeeSym::Translate(const AppPoint& offset, int32_t flag) {
    location.Sum(offset, location);
    UpdateBounds();
    return true;
}

// The location turns by the exact angle, but the mark's own rotation snaps to a quarter turn: from
// 0, an angle of 400 gives 850 / 900 = 0, while 500 gives 950 / 900 = 1, hence 900. A null centre
// turns the mark about its own location.
bool IeeeSym::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        location.Rotate(angle, *centre);
    }
    rotation = static_cast<int32_t>(((int64_t{rotation} + angle + 450) / 900 * 900) % 3600);
    UpdateBounds();
    return true;
}

bool IeeeSym::Rotate90(const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        location.Rotate(900, *centre);
    }
    rotation = (rotation + 900) % 3600;
    UpdateBounds();
    return true;
}

// Only toggles the flag and leaves the rotation alone, so flipping twice about the same centre
// restores the mark.
bool IeeeSym::Flip(const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        location.MirrorAboutX(*centre);
    }
    flipped = flipped == 0 ? 1 : 0;
    UpdateBounds();
    return true;
}

// Returns null when no shell hooks are available.
APopupMenu* IeeeSym::GetPopupMenu() {
    static const uint32_t kIds[] = {2044, 2045, 0};
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kIds) : nullptr;
}
