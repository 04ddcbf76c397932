// The bus entry: its geometry table, record, drawing, hit tests, transforms, text form with the
// wire piece it leads to, and its properties.
#define ZASSERT_SOURCE "Sch/ChicFoot"

#include "Sch/objects/ChicFoot.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "Sch/dialogs/BusEntryDlg.h"
#include "Sch/objects/SchNetMembers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/LocIter.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Gives a bus entry its shape by looking up its rotation in one table, and the bounds, drawing,
// hit tests and both output forms take their points from there. GetLegPoints checks the rotation
// and legs and yields the feet and wire point; Triangle closes them into three corners for the
// bounds and hit tests. Location, rotation and legs are the state behind it all, so the transforms
// and ApplyPrototype end with UpdateBounds. The text form also looks in the sheet's index for a
// wire at the wire point and writes a piece of its own when none ends there.
constexpr int32_t kWireEntry = 5;
constexpr size_t kNameSize = 60;
constexpr int32_t L = ChicFoot::kLegLength;

// Offsets from the entry's location, one row for each quarter turn in tenths of a degree. At
// rotation 0 the wire point is (0, 254000) and the feet are (127000, 0) and (-127000, 0).
struct Geometry {
    int32_t rotation;
    AppPoint wire;
    AppPoint first;
    AppPoint second;
    uint32_t orientation;  // the text form's word
};
constexpr Geometry kGeometry[] = {
    {0, {0, L}, {L / 2, 0}, {-L / 2, 0}, 10476},
    {900, {-L, 0}, {0, L / 2}, {0, -L / 2}, 10404},
    {1800, {0, -L}, {-L / 2, 0}, {L / 2, 0}, 10376},
    {2700, {L, 0}, {0, -L / 2}, {0, L / 2}, 10439},
};

// Matches exactly, with no rounding or wrapping: 450 and 3600 both give null. Rotate keeps its
// result below 3600 so that a full turn finds row 0 again.
const Geometry* GeometryOf(int32_t rotation) {
    for (const Geometry& g : kGeometry) {
        if (g.rotation == rotation) {
            return &g;
        }
    }
    return nullptr;
}

// The sum is made in 64 bits before clamping, so an entry near the edge of the coordinate range
// stops at the limit and does not wrap to the other side.
AppPoint Offset(const AppPoint& at, const AppPoint& by) {
    return AppPoint(Clamp32(int64_t{at.x} + by.x), Clamp32(int64_t{at.y} + by.y));
}

// The mixed value of a template is refused here, so a template with mixed legs has no leg points
// and nothing to draw.
bool KnownLegs(int32_t legs) {
    return legs == ChicFoot::kBothLegs || legs == ChicFoot::kFirstLeg ||
           legs == ChicFoot::kSecondLeg;
}

}  // namespace

ChicFoot::ChicFoot(const AppPoint& at, int32_t angle, int32_t legCount, int32_t w)
    : location(at), rotation(angle), legs(legCount), width(w) {
    SetKind(ObjKind::kBusEntry);
    ZASSERT(KnownLegs(legCount));
    // Bounds come from the location, rotation, legs and width, so this waits until all four are
    // set.
    UpdateBounds();
}

// --- geometry ---

bool ChicFoot::GetLegPoints(std::optional<AppPoint>& firstFoot, AppPoint& wirePoint,
                            std::optional<AppPoint>& secondFoot) const {
    // The outputs get usable values before the check: after a false return there are no feet and
    // the wire point is the location.
    firstFoot.reset();
    secondFoot.reset();
    wirePoint = location;
    // Values read from a file select from the tables only within their bounds.
    const Geometry* g = GeometryOf(rotation);
    if (g == nullptr || !KnownLegs(legs)) {
        ZASSERT_FAILED();
        return false;
    }
    wirePoint = Offset(location, g->wire);
    // Each foot is dropped only by the value naming the other leg, so kBothLegs passes both tests.
    if (legs != kSecondLeg) {
        firstFoot = Offset(location, g->first);
    }
    if (legs != kFirstLeg) {
        secondFoot = Offset(location, g->second);
    }
    return true;
}

void ChicFoot::GetWirePoint(AppPoint& point) const {
    // Legs are not looked at, so this also works where GetLegPoints refuses the legs value.
    const Geometry* g = GeometryOf(rotation);
    if (g == nullptr) {
        ZASSERT_FAILED();
        point = location;
        return;
    }
    point = Offset(location, g->wire);
}

bool ChicFoot::Triangle(AppPoint (&corners)[3]) const {
    std::optional<AppPoint> f1;
    std::optional<AppPoint> f2;
    if (!GetLegPoints(f1, corners[1], f2)) {
        return false;
    }
    // With the first leg only, at rotation 0 and location (0, 0), the corners are (127000, 0), (0,
    // 254000) and (0, 0): half of the full triangle.
    corners[0] = f1.value_or(location);
    corners[2] = f2.value_or(location);
    return true;
}

Wire* ChicFoot::FindConnectedWire() const {
    Locator* index = GetSchSheetHooks().SheetIndex(layer);
    if (index == nullptr) {
        return nullptr;
    }
    AppPoint w;
    GetWirePoint(w);
    static const int32_t kWires[] = {ObjKind::kWire, 0};
    LocIter it(index);
    // The box is the single wire point. The walk goes by bounds and can return wires that merely
    // pass near or through it, hence the exact test of the ends below. The net must match too.
    for (DrawObj* obj = it.StartTouching(AppRect(AppRect::kCorners, w.x, w.y, w.x, w.y), kWires);
         obj != nullptr; obj = it.Next()) {
        auto* wire = static_cast<Wire*>(obj);
        if (wire->GetNetIndex() == netIndex &&
            (wire->StartPoint() == w || wire->EndPoint() == w)) {
            return wire;
        }
    }
    return nullptr;
}

bool ChicFoot::IsSame(const ChicFoot& other) const {
    return other.GetKind() == GetKind() && other.netIndex == netIndex && other.layer == layer &&
           other.busNet == busNet && other.rotation == rotation && other.legs == legs &&
           other.location == location;
}

bool ChicFoot::CopyTo(ChicFoot& target) const {
    target.CopyBaseFields(*this);
    target.busNet = busNet;
    target.location = location;
    target.rotation = rotation;
    target.legs = legs;
    target.width = width;
    return true;
}

// --- records ---

bool ChicFoot::Read(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(s->AtRecordStart());
    ZASSERT(GetKind() == ObjKind::kBusEntry);
    if (s->GetRecordType() != kRecordType) {
        return false;
    }
    // Rotation and bus net go through locals, so a record cut short here leaves both members as
    // they were.
    int32_t angle = 0;
    int32_t bus = 0;
    if (!s->GetInt16AsInt(&angle) || !s->GetInt16AsInt(&bus)) {
        return false;
    }
    rotation = angle;
    busNet = bus;
    // Legs and width are optional at the end of the record. The defaults are set first and stay
    // when no bytes are left: second leg only, 25400 wide.
    legs = kSecondLeg;
    if (s->HasBytesLeft() && !s->GetInt16AsInt(&legs)) {
        return false;
    }
    width = kDefaultWidth;
    if (s->HasBytesLeft() && !s->GetInt32(&width)) {
        return false;
    }
    // The order is fixed: entry record, point record, then base record, just as Write puts them
    // out. The rotation and legs are not checked here; GetLegPoints turns away unknown ones when
    // they are used.
    return s->ReadRecord(kPointRecord) && location.Read(s) && s->ReadRecord(kBaseRecord) &&
           DrawObj::Read(s);
}

bool ChicFoot::Write(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The bus net keeps its low 16 bits only.
    return s->BeginRecord(kRecordType) && s->PutInt16(static_cast<int16_t>(rotation)) &&
           s->PutInt16(static_cast<int16_t>(busNet)) && s->PutInt16(static_cast<int16_t>(legs)) &&
           s->PutInt32(width) && s->EndRecord() && location.Write(s) && DrawObj::Write(s);
}

// --- bounds and hit tests ---

void ChicFoot::UpdateBounds() {
    AppPoint corners[3] = {location, location, location};
    // The result is ignored on purpose of the preset corners: for an unknown rotation or legs all
    // three stay at the location, and the bounds shrink to that point plus the line width.
    Triangle(corners);
    int64_t left = corners[0].x;
    int64_t right = left;
    int64_t bottom = corners[0].y;
    int64_t top = bottom;
    for (const AppPoint& p : corners) {
        left = std::min<int64_t>(left, p.x);
        right = std::max<int64_t>(right, p.x);
        bottom = std::min<int64_t>(bottom, p.y);
        top = std::max<int64_t>(top, p.y);
    }
    // Half the line width is added on each side. Both legs at rotation 0 from (0, 0) with width
    // 25400 give x from -139700 to 139700 and y from -12700 to 266700.
    const int64_t half = width / 2;
    bounds = AppRect(AppRect::kCorners, Clamp32(left - half), Clamp32(bottom - half),
                     Clamp32(right + half), Clamp32(top + half));
}

bool ChicFoot::HitTestRect(const AppRect& rect) const {
    AppPoint corners[3];
    if (!Triangle(corners)) {
        return false;
    }
    // The test uses the polygon of the corners, without the line width that UpdateBounds adds.
    const AppPoly triangle(std::vector<AppPoint>(std::begin(corners), std::end(corners)));
    return triangle.IntersectsRect(rect);
}

bool ChicFoot::ContainsPoint(const AppPoint& point) const {
    AppPoint corners[3];
    if (!Triangle(corners)) {
        return false;
    }
    const AppPoly triangle(std::vector<AppPoint>(std::begin(corners), std::end(corners)));
    return triangle.ContainsPoint(point);
}

DrawObj* ChicFoot::Clone() const {
    // The origin, 2700 and the default width only satisfy the constructor; CopyTo replaces them.
    // Null comes back when memory runs out, otherwise the caller owns the copy.
    auto* copy = new (std::nothrow) ChicFoot(AppPoint(), 2700, legs, kDefaultWidth);
    if (copy != nullptr) {
        CopyTo(*copy);
    }
    return copy;
}

// --- drawing ---

void ChicFoot::DrawWith(bool erasing) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    std::optional<AppPoint> f1;
    std::optional<AppPoint> f2;
    AppPoint w;
    if (!GetLegPoints(f1, w, f2)) {
        return;
    }
    // Kept to compare with the port's rop after drawing: a draw puts the old one back, an erase
    // leaves it as it stands.
    int32_t oldRop = port->rop;
    const plat::Colour colour = SchMemberColour(*this, *port, erasing,
                                                GetSchSheetHooks().CurrentSheet(), kWireEntry,
                                                oldRop);
    // Widths up to 25400 use a pen of 1; only wider entries pass their real width.
    const int32_t pen = width <= kDefaultWidth ? 1 : width;
    if (GetSchDisplayHooks().DrawsTrueWidthLines() || IsDragging()) {
        if (f1) {
            port->DrawWideLine(*f1, w, pen, colour);
        }
        if (f2) {
            port->DrawWideLine(w, *f2, pen, colour);
        }
    } else {
        port->SelectPen(APort::kPenSolid, pen, colour);
        port->SelectBrush(colour, false);
        // Drawn as one path from foot to wire point to foot. Without a first foot the path starts
        // at the wire point itself.
        port->MoveToPoint(f1.value_or(w));
        port->LineToPoint(w);
        if (f2) {
            port->LineToPoint(*f2);
        }
    }
    if (!erasing && port->rop != oldRop) {
        port->SetRop(oldRop);
    }
}

void ChicFoot::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        DrawWith(false);
    }
}

void ChicFoot::Erase() {
    if (visibility != kHidden) {
        // While dragging, this passes false and so takes the same path as Draw.
        DrawWith(!IsDragging());
    }
}

bool ChicFoot::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                           int32_t fixedWidth) {
    std::optional<AppPoint> f1;
    std::optional<AppPoint> f2;
    AppPoint w;
    if (writer == nullptr || !GetLegPoints(f1, w, f2)) {
        ZASSERT(writer != nullptr);
        return false;
    }
    auto leg = [&](const AppPoint& a, const AppPoint& b) {
        Line line(0, Line::kPenContinuous);
        line.SetPoints(a, b, width);
        return line.WriteReport(writer, unit, layerName, plain, fixedWidth);
    };
    // An absent foot counts as written; a leg that fails stops the report before the next one.
    return (!f1 || leg(*f1, w)) && (!f2 || leg(w, *f2));
}

// --- the text form ---

bool ChicFoot::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Rotation, legs and the bus net's name are all settled before the first write, so a refusal
    // here leaves the output untouched.
    const Geometry* g = GeometryOf(rotation);
    std::string name;
    if (g == nullptr || !KnownLegs(legs)) {
        ZASSERT_FAILED();
        return false;
    }
    if (!GetSchNetlistHooks().GetBusNetName(busNet, name)) {
        return false;
    }
    char escaped[kNameSize];
    // At most 59 characters of the name go into the escaping, whose result must fit the 60 bytes
    // of the buffer.
    EscapeString(name.substr(0, kNameSize - 1).c_str(), escaped, sizeof escaped);
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    const bool entry = key(10018) && key(10019) && writer->WriteText("\"") &&
                       writer->WriteText(escaped) && writer->WriteText("\") ") &&
                       location.Report(writer, origin) && key(10204) && key(g->orientation) &&
                       writer->WriteText(") ") && writer->WriteText(")\n");
    return entry && WriteConnectingWire(writer, origin);
}

bool ChicFoot::WriteConnectingWire(ReportWriter* writer, const AppPoint* origin) const {
    // A wire of the same net that already ends there makes this a success with nothing written.
    if (FindConnectedWire() != nullptr) {
        return true;
    }
    AppPoint w;
    GetWirePoint(w);
    // The piece exists only for this output: it is never filed in the sheet and goes away on
    // return.
    std::unique_ptr<Wire> piece(Wire::WireFromPoints(ObjKind::kWire, location, w, 0, width));
    if (piece == nullptr) {
        return false;
    }
    piece->SetNetIndex(netIndex);
    piece->SetLayer(layer);
    // The legs values double as wire end styles, so the bus end of the piece tells which legs the
    // entry has.
    piece->SetFirstEndStyle(legs);
    // The piece already runs from the bus to the wire point: snapping its ends to this entry
    // would fold it onto the entry's location.
    return piece->WriteTextForm(writer, origin, false);
}

// --- moves and transforms ---

bool ChicFoot::BeginMove(const AppPoint&, const AppPoint&, const AppRect*) {
    ZASSERT(!IsDragging());
    dragging = 1;
    return true;
}

bool ChicFoot::MoveBy(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(IsDragging());
    // The offset is a step from the current location, not from where the move began. EndMove adds
    // its own step as well, so passing one already taken here would move the entry twice.
    return Translate(offset, 0);
}

bool ChicFoot::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(IsDragging());
    Translate(offset, 0);
    dragging = 0;
    return true;
}

bool ChicFoot::Translate(const AppPoint& offset, int32_t) {
    location.Sum(offset, location);
    UpdateBounds();
    return true;
}

bool ChicFoot::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    ZASSERT(angle == 0 || angle == 900 || angle == 1800 || angle == 2700 || angle == 3600);
    ZASSERT(rotation >= 0 && rotation <= 3599);
    // Brings the result into 0 to 3599: 2700 turned by 1800 gives 4500, stored as 900. Without a
    // centre the entry turns about its own location.
    const int64_t turned = (int64_t{rotation} + angle) % 3600;
    rotation = static_cast<int32_t>(turned < 0 ? turned + 3600 : turned);
    if (centre != nullptr) {
        location.Rotate(angle, *centre);
    }
    UpdateBounds();
    return true;
}

bool ChicFoot::Rotate90(const AppPoint* centre, int32_t flag) {
    return Rotate(900, centre, flag);
}

bool ChicFoot::Flip(const AppPoint* centre, int32_t) {
    if (centre != nullptr) {
        location.MirrorAboutX(*centre);
    }
    // The wire point changes sides: 900 has it at (-254000, 0), 2700 at (254000, 0). At 0 and 1800
    // it lies on the mirror axis, so the rotation stays.
    if (rotation == 900) {
        rotation = 2700;
    } else if (rotation == 2700) {
        rotation = 900;
    } else if (rotation != 0 && rotation != 1800) {
        ZASSERT_FAILED();
    }
    UpdateBounds();
    return true;
}

// --- menu and properties ---

APopupMenu* ChicFoot::GetPopupMenu() {
    static const uint32_t kItems[] = {2163, 2356, 2042, 2043, 2044, 2045, 2196, 2197, 0};
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kItems) : nullptr;
}

bool ChicFoot::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kBusEntry) {
        ZASSERT_FAILED();
        return false;
    }
    // Only the legs are taken from the template. Mixed means no single choice was made, so each
    // entry keeps its own and the call still succeeds.
    const int32_t wanted = static_cast<const ChicFoot*>(prototype)->legs;
    if (wanted == legs || wanted == kLegsMixed) {
        return true;
    }
    if (!KnownLegs(wanted)) {
        ZASSERT_FAILED();
        return false;
    }
    legs = wanted;
    UpdateBounds();
    return true;
}

DrawObj* ChicFoot::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    if (!several) {
        ZASSERT_FAILED();
        return nullptr;
    }
    std::vector<DrawObj*> list;
    GetSchToolHooks().GetSelection(list);
    if (list.empty() || list.front() == nullptr || list.front()->GetKind() != ObjKind::kBusEntry) {
        return nullptr;
    }
    // The template is a clone, so the dialog never works on a selected entry. It starts with the
    // first entry's values, and the loop marks what the others do not share: net -1, legs mixed.
    auto* t = static_cast<ChicFoot*>(list.front()->Clone());
    if (t == nullptr) {
        return nullptr;
    }
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i] == nullptr || list[i]->GetKind() != ObjKind::kBusEntry) {
            ZASSERT_FAILED();
            delete t;
            return nullptr;
        }
        const auto& other = *static_cast<const ChicFoot*>(list[i]);
        if (other.netIndex != t->netIndex) {
            t->netIndex = -1;
        }
        if (other.legs != t->legs) {
            t->legs = kLegsMixed;
        }
    }
    BusEntryDlg dialog(t, nullptr);
    // Any result but 1 discards the template. An accepted one passes to the caller, who must
    // delete it; the selected entries are unchanged until ApplyPrototype is called on them.
    if (dialog.RunModal() != 1) {
        delete t;
        return nullptr;
    }
    return t;
}

void ChicFoot::AttachToNet() {
    AttachToSchNet(*this);
}

void ChicFoot::DetachFromNet(int32_t flag) {
    DetachFromSchNet(*this, flag);
}
