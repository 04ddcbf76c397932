// The junction dot: record, bounds and hit tests of the screen radius, drawing at the screen or
// print radius, moves, turns, and its report and text forms.
#define ZASSERT_SOURCE "Sch/Junction"

#include "Sch/objects/Junction.h"

#include <algorithm>
#include <new>
#include <string>

#include "Sch/objects/SchNetMembers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The resource that holds the format text for WriteReport; loading it empty makes that method
// fail.
constexpr uint32_t kBlockTemplate = 2341;
// Counts the terminating zero, so at most 59 characters of a net name reach the text form.
constexpr size_t kJunctionNameSize = 60;

}  // namespace

// The kind is set here because Read asserts it, and the bounds are computed at once, so a new dot
// can be picked without a further call.
Junction::Junction(const AppPoint& at) : location(at) {
    SetKind(ObjKind::kJunction);
    UpdateBounds();
}

// Base fields and the location are all a junction holds. It has no failing path, which is why
// Clone ignores the result.
bool Junction::CopyTo(Junction& target) const {
    target.CopyBaseFields(*this);
    target.location = location;
    return true;
}

// --- records ---

bool Junction::Read(FileObj* s) {
    // The junction's own record carries no fields: it only announces the type. The location and
    // the base object follow as records of their own, in the order Write puts them out. The chain
    // stops at the first part that fails, so a false result can leave the location already
    // replaced.
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(s->AtRecordStart());
    ZASSERT(GetKind() == ObjKind::kJunction);
    return s->GetRecordType() == kRecordType && s->ReadRecord(kPointRecord) &&
           location.Read(s) && s->ReadRecord(kBaseRecord) && DrawObj::Read(s);
}

bool Junction::Write(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return s->BeginRecord(kRecordType) && s->EndRecord() && location.Write(s) && DrawObj::Write(s);
}

// --- bounds and hit tests: the screen radius ---

void Junction::UpdateBounds() {
    // The radius is held in 64 bits so that adding it near the end of the coordinate range cannot
    // overflow before Clamp32 brings the result back. With the centre at (1000, 2000) and a radius
    // of 300 the corners are (700, 1700) and (1300, 2300). A changed radius reaches the bounds
    // only at the next call, while the hit tests read it anew each time.
    const int64_t r = GetSchSheetHooks().JunctionRadius();
    bounds = AppRect(AppRect::kCorners, Clamp32(location.x - r), Clamp32(location.y - r),
                     Clamp32(location.x + r), Clamp32(location.y + r));
}

bool Junction::HitTestRect(const AppRect& rect) const {
    // The point of the rectangle nearest the centre lies in the disc.
    const int64_t r = GetSchSheetHooks().JunctionRadius();
    // Clamping the centre to the rectangle gives the nearest point; min and max accept corners in
    // either order. A centre inside gives distance 0 and hits. For a rectangle from 100 to 200
    // both ways and a centre at (0, 150), the nearest point is (100, 150), so a radius of 100 just
    // touches.
    const int64_t nx = std::clamp<int64_t>(location.x, std::min(rect.left, rect.right),
                                           std::max(rect.left, rect.right));
    const int64_t ny = std::clamp<int64_t>(location.y, std::min(rect.bottom, rect.top),
                                           std::max(rect.bottom, rect.top));
    const int64_t dx = nx - location.x;
    const int64_t dy = ny - location.y;
    return dx * dx + dy * dy <= r * r;
}

bool Junction::ContainsPoint(const AppPoint& point) const {
    const int64_t r = GetSchSheetHooks().JunctionRadius();
    const int64_t dx = int64_t{point.x} - location.x;
    const int64_t dy = int64_t{point.y} - location.y;
    // Squares are compared, so no root is needed, and a point exactly on the rim counts as inside.
    return dx * dx + dy * dy <= r * r;
}

DrawObj* Junction::Clone() const {
    // Gives null when memory runs out, so callers have to test the result.
    auto* copy = new (std::nothrow) Junction(location);
    if (copy != nullptr) {
        CopyTo(*copy);
    }
    return copy;
}

// --- drawing ---

void Junction::DrawWith(bool erasing) {
    APort* port = CurrentPort;
    // Needs a current port that is in a drawing pass; without one nothing is painted.
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    int32_t oldRop = port->rop;
    const plat::Colour colour = SchMemberColour(*this, *port, erasing,
                                                GetSchSheetHooks().CurrentSheet(), 0, oldRop);
    port->SelectPen(APort::kPenSolid, 1, colour);
    port->SelectBrush(colour, false);
    SchSheetHooks& sheets = GetSchSheetHooks();
    const bool printing = port->kind == APort::kKindPrinter || port->kind == APort::kKindPreview;
    // Only painting on a printer or preview port uses the print radius. Bounds, hit tests and the
    // report keep to the screen radius.
    const int32_t r = printing ? sheets.PrintJunctionRadius() : sheets.JunctionRadius();
    port->FillEllipse(AppEllps(location.x, location.y, r, r));
    // Puts back the raster operation remembered in oldRop, so that objects drawn next on this port
    // don't inherit the one used for the dot.
    if (!erasing && port->rop != oldRop) {
        port->SetRop(oldRop);
    }
}

void Junction::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        DrawWith(false);
    }
}

void Junction::Erase() {
    if (visibility != kHidden) {
        // While the dot is being dragged this takes the same path as Draw, with erasing false;
        // otherwise it paints in the erasing mode. The dragging flag must therefore still be set
        // when a drag step calls it.
        DrawWith(!IsDragging());
    }
}

// --- report and text forms ---

bool Junction::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                           int32_t fixedWidth) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Doubled in 64 bits, then clamped, so a large radius cannot overflow.
    const double diameter = UnitsToDouble(unit, Clamp32(2 * int64_t{GetSchSheetHooks().JunctionRadius()}));
    // The block insertion that lines use for the dots at their ends.
    const std::string format = LoadResString(kBlockTemplate).substr(0, 299);
    if (format.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text;
    if (!ReportFormat(text, format.c_str(),
                      {layerName != nullptr ? layerName : "", plain ? "UNIT_CIRCLE" : "UNIT_DISC",
                       UnitsToDouble(unit, location.x), UnitsToDouble(unit, location.y), diameter,
                       diameter, diameter, 0.0})) {
        return false;
    }
    return writer->WriteText(text.c_str());
}

bool Junction::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The order is fixed: keyword, location, second keyword, then the quoted net name. The name is
    // looked up only after the position is out, so a failed lookup ends the text there.
    if (!WriteAsciiKeyword(writer, 10167) || !location.Report(writer, origin) ||
        !WriteAsciiKeyword(writer, 10191)) {
        return false;
    }
    std::string name;
    if (!GetSchNetlistHooks().GetNetName(netIndex, name)) {
        return false;
    }
    char escaped[kJunctionNameSize];
    // The cut to 59 characters comes before escaping, and the buffer size is passed along to bound
    // the escaped text.
    EscapeString(name.substr(0, kJunctionNameSize - 1).c_str(), escaped, sizeof escaped);
    return writer->WriteText("\"") && writer->WriteText(escaped) && writer->WriteText("\") ") &&
           writer->WriteText(")\n");
}

// --- placing, moves and turns ---

void Junction::MoveTo(const AppPoint& point) {
    // The bounds derive from the location, so both change together here.
    location = point;
    UpdateBounds();
}

bool Junction::BeginDrag(const AppPoint& point) {
    // Set before Draw, so that the first picture is made in the dragging state that the later
    // Erase calls expect.
    dragging = 1;
    MoveTo(point);
    Draw(0, 0);
    return true;
}

bool Junction::DragTo(const AppPoint& point) {
    ZASSERT(IsDragging());
    // Has to run before MoveTo, because it paints at the current location; afterwards the old dot
    // would stay on the screen.
    Erase();
    MoveTo(point);
    Draw(0, 0);
    return true;
}

bool Junction::EndDrag(const AppPoint& point) {
    ZASSERT(IsDragging());
    Erase();
    MoveTo(point);
    // Cleared only after Erase, which chooses its mode by this flag. The dot is not drawn again
    // here.
    dragging = 0;
    return true;
}

bool Junction::BeginMove(const AppPoint&, const AppPoint&, const AppRect*) {
    ZASSERT(!IsDragging());
    dragging = 1;
    return true;
}

bool Junction::MoveBy(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(IsDragging());
    // Each call adds its offset to the location, so the offset is the step since the last call and
    // not the whole distance moved. EndMove adds a last step in the same way.
    return Translate(offset, 0);
}

bool Junction::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(IsDragging());
    Translate(offset, 0);
    dragging = 0;
    return true;
}

bool Junction::Translate(const AppPoint& offset, int32_t) {
    location.Sum(offset, location);
    UpdateBounds();
    return true;
}

bool Junction::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    if (centre != nullptr) {
        location.Rotate(angle, *centre);
        UpdateBounds();
    }
    return true;
}

bool Junction::Rotate90(const AppPoint* centre, int32_t flag) {
    // Angles are in tenths of a degree, so 900 is a quarter turn.
    return Rotate(900, centre, flag);
}

bool Junction::Flip(const AppPoint* centre, int32_t) {
    if (centre != nullptr) {
        location.MirrorAboutX(*centre);
        UpdateBounds();
    }
    // Not mirrored becomes mirrored; mirrored or mixed becomes not mirrored.
    flipped = flipped == 0 ? 1 : 0;
    return true;
}

APopupMenu* Junction::GetPopupMenu() {
    // The list ends at the 0 and is static, so it stays valid after the call returns.
    static const uint32_t kItems[] = {2043, 2356, 2042, 2041, 2044, 2045, 2196, 2197, 0};
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kItems) : nullptr;
}

void Junction::AttachToNet() {
    AttachToSchNet(*this);
}

void Junction::DetachFromNet(int32_t flag) {
    DetachFromSchNet(*this, flag);
}
