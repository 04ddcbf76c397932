// The line drawing object: data, record, editing, drawing, hit tests and writers.
#include "cmn/drawobjects/Line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/Geom.h"

namespace {

// Keeps a line as two ends, a width and a packed style word, and takes it through records, text,
// screen and editing. Hit tests reject on the bounds box first, which is why moves and width
// changes recompute it. A stroke needs both the display hooks installed here and the current port.
// Placing a line runs BeginDrag, DragTo and EndDrag, with XOR strokes that remove themselves when
// repeated; moving one runs BeginMove, MoveBy and EndMove, with the held end remembered in the
// edit mode below.
DisplayMgrHooks* gDisplayHooks = nullptr;
// One value shared by all lines, not one per object: 0 moves the whole line, 1 the start, 2 the
// end and 3 nothing. While it is not 0, Rotate and Flip refuse to work, so a move has to be
// finished by EndMove or cleared by ResetEditMode.
int32_t gEditMode = 0;

constexpr int32_t kTemplateSize = 300;

// Edges count as inside, so a rectangle of no width still holds the points on it.
bool InRect(const AppPoint& p, const AppRect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

// Boxes that only touch overlap, as 0 to 10 and 10 to 20 do. A vertical line of width 0 has a box
// of no width and could not be hit otherwise.
bool Overlap(const AppRect& a, const AppRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Whether the segment has a point in the box [left, right] x [bottom, top] (none when the box
// is empty), clipped in doubles: a point found lies within a millionth of a unit of the box.
bool SegmentMeetsBox(const AppPoint& a, const AppPoint& b, int64_t left, int64_t bottom,
                     int64_t right, int64_t top) {
    // The caller shrinks rectangles before asking, and a small one turns inside out: 0 to 10
    // shrunk by 13 runs from 13 to -3 and holds no point.
    if (left > right || bottom > top) {
        return false;
    }
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    // Positions along the segment, 0 at a and 1 at b. Each side of the box can only narrow this
    // range, and the segment misses once it is empty.
    double enter = 0.0;
    double leave = 1.0;
    // Keeps the part of [enter, leave] where p * t <= q.
    const auto clip = [&](double p, double q) {
        // The segment runs parallel to this side and lies wholly within or beyond it. There is no
        // crossing to compute, and the division below would be by zero.
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double t = q / p;
        // A negative p means the segment crosses this side going inwards, so the range starts
        // later; a positive one means it goes out, so the range ends sooner.
        if (p < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        return enter <= leave;
    };
    // From (0,0) to (10,0) against a box of 4 to 6 by -1 to 1, the left side sets enter to 0.4 and
    // the right side sets leave to 0.6. The other two sides are parallel with q at 1, so the
    // answer is true.
    return clip(-dx, double(a.x) - double(left)) && clip(dx, double(right) - double(a.x)) &&
           clip(-dy, double(a.y) - double(bottom)) && clip(dy, double(top) - double(a.y));
}

// What a line's outline of style 1 answers against a rectangle holding neither end, when its
// centre line alone tells. Every vertex of the outline lies within |width| + 2 of its end (the
// caps reach 0.55 of the width, rounded), so the outline stays that close to the centre line
// and misses a rectangle the centre line stays farther from. And the outline edge from one
// end's vertices to the other's runs along the centre line within that reach, so with both ends
// outside it enters a rectangle the centre line comes deeper into. One unit more on either side
// covers the rounding of the clip.
enum class CentreLine { kMisses, kMeets, kUndecided };

CentreLine CentreLineAgainst(const AppPoint& a, const AppPoint& b, int32_t width,
                             const AppRect& rect) {
    // Far from the coordinate limits, where the outline's vertices do not saturate.
    constexpr int64_t kLimit = int64_t{1} << 30;
    const auto inRange = [](int64_t v) { return v > -kLimit && v < kLimit; };
    // The outline's reach of width plus 2, and the one unit for rounding: a width of 10 gives 13.
    // Taking the absolute value in 64 bits also covers the width of -1 that prototypes carry.
    const int64_t reach = std::llabs(int64_t{width}) + 3;
    // Giving no answer is always allowed here, since the caller then builds the outline and tests
    // that.
    if (reach > kLimit || !inRange(a.x) || !inRange(a.y) || !inRange(b.x) || !inRange(b.y) ||
        rect.left > rect.right || rect.bottom > rect.top) {
        return CentreLine::kUndecided;
    }
    // With width 10 and a rectangle from 0 to 100 both ways, the grown box ends at 113 and the
    // shrunk one runs from 13 to 87. A long horizontal line at y 120 misses, one at y 50 meets,
    // and one at y 105 touches only the grown box and stays undecided.
    if (!SegmentMeetsBox(a, b, int64_t{rect.left} - reach, int64_t{rect.bottom} - reach,
                         int64_t{rect.right} + reach, int64_t{rect.top} + reach)) {
        return CentreLine::kMisses;
    }
    if (SegmentMeetsBox(a, b, int64_t{rect.left} + reach, int64_t{rect.bottom} + reach,
                        int64_t{rect.right} - reach, int64_t{rect.top} - reach)) {
        return CentreLine::kMeets;
    }
    return CentreLine::kUndecided;
}

// The port's pen for the line's pen style; any other style draws solid.
int32_t PortPen(int32_t penStyle) {
    return penStyle == Line::kPenDashed   ? APort::kPenDash
           : penStyle == Line::kPenDotted ? APort::kPenDot
                                          : APort::kPenSolid;
}

// The format is looked up by number, and a string that cannot be loaded is a failure. The finished
// text may have at most 299 characters; a longer one is refused before anything of it reaches the
// writer.
bool WriteTemplate(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args) {
    char format[kTemplateSize];
    if (!LoadStringToBuffer(id, format, sizeof format)) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text;
    if (!ReportFormat(text, format, args) || text.size() >= kTemplateSize) {
        return false;
    }
    return writer->WriteText(text.c_str());
}

}  // namespace

// The pointer is only borrowed: nothing here deletes it, so the hooks must outlive their use. A
// caller that installs its own for a while puts the returned ones back afterwards.
DisplayMgrHooks* SetDisplayMgrHooks(DisplayMgrHooks* hooks) {
    DisplayMgrHooks* previous = gDisplayHooks;
    gDisplayHooks = hooks;
    return previous;
}

DisplayMgrHooks* GetDisplayMgrHooks() {
    return gDisplayHooks;
}

bool WriteNetNameRef(ReportWriter* writer, int32_t netIndex, size_t maxLength) {
    std::string name;
    // Without hooks, or for a net they do not know, the method fails before it has written
    // anything.
    if (gDisplayHooks == nullptr || !gDisplayHooks->GetNetName(netIndex, name)) {
        return false;
    }
    // The cut comes before the escaping, so the limit counts characters of the name itself and
    // cannot split an escape sequence.
    name = name.substr(0, maxLength);
    char escaped[256];
    return WriteAsciiKeyword(writer, 10191) &&
           EscapeString(name.c_str(), escaped, sizeof escaped) != nullptr &&
           writer->WriteText(("\"" + std::string(escaped) + "\"").c_str());
}

// The order of the tests is the order of precedence: selection, highlight, fixed, net, layer. A
// selected line that is also highlighted therefore shows the selection colour, and a fixed one
// shows its own colour only when the display asks for that.
plat::Colour LineArcStateColour(const DrawObj& obj, DisplayMgrHooks& display) {
    if (obj.IsSelected()) {
        return display.SelectionColor();
    }
    if (obj.GetHighlight() != 0) {
        return display.PaletteColor(obj.GetHighlight());
    }
    if (obj.IsFixed() && display.ShowsFixedObjects()) {
        return display.FixedColor();
    }
    plat::Colour c = display.GetLayerColor(obj.GetLayer(), 2);
    plat::Colour netColour = 0;
    // A net's colour replaces the layer's only when the display has one for it; otherwise the
    // layer's colour stands.
    if (obj.GetNetIndex() > 0 && display.GetNetColor(obj.GetNetIndex(), netColour)) {
        c = netColour;
    }
    return c;
}

bool WriteAsciiEntryEnd(ReportWriter* writer, const std::vector<int32_t>& dimensionIds,
                        const std::vector<int32_t>& dimensionPoints, bool fixed) {
    // Entry i of one list belongs to entry i of the other, so the shorter list sets the count: ids
    // 7 and 9 with the single point 1 give one link, 7 1.
    const size_t links = std::min(dimensionIds.size(), dimensionPoints.size());
    for (size_t i = 0; i < links; ++i) {
        const std::string entry =
            " " + std::to_string(dimensionIds[i]) + " " + std::to_string(dimensionPoints[i]);
        if (!WriteAsciiKeyword(writer, 20620) || !writer->WriteText(entry.c_str()) ||
            !writer->WriteText(") ")) {
            return false;
        }
    }
    if (fixed && (!WriteAsciiKeyword(writer, 10157) || !WriteAsciiKeyword(writer, 10474) ||
                  !writer->WriteText(") "))) {
        return false;
    }
    // Closes the whole entry that the caller opened, so this has to be the last thing written for
    // an object.
    return writer->WriteText(")\n");
}

const uint32_t kLineArcMenuIds[9] = {2163, 2043, 2042, 2041, 2044, 2045, 2196, 2197, 0};

APopupMenu* Line::GetPopupMenu() {
    ZASSERT(CurrentDesign != nullptr);
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kLineArcMenuIds) : nullptr;
}

void Line::RecordMacroSettings(int32_t w, int32_t penStyle, bool flag) {
    DesignHooks& hooks = GetDesignHooks();
    // Any other macro state leaves without loading a string or calling the writer.
    if (hooks.GetMacroState() != 1) {
        return;
    }
    char text[128];
    if (LoadStringToBuffer(7190, text, sizeof text)) {
        hooks.MacroWriteCommand(text);
    } else {
        ZASSERT_FAILED();
    }
    // The macro argument writer takes the key and value pairs and writes nothing of them.
    char key[128];
    char value[128];
    if (!LoadStringToBuffer(flag ? 7191 : 7192, key, sizeof key)) {
        ZASSERT_FAILED();
    }
    UnitsToText(w, value, sizeof value, 4, true);
    // Pen style 3 keeps this id, and so does an unknown style after its assertion.
    uint32_t penText = 7024;
    switch (penStyle) {
        case 0:
            penText = 7020;
            break;
        case 1:
            penText = 7021;
            break;
        case 2:
            penText = 7022;
            break;
        case 3:
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    if (!LoadStringToBuffer(7193, key, sizeof key) ||
        !LoadStringToBuffer(penText, value, sizeof value)) {
        ZASSERT_FAILED();
    }
    hooks.MacroEndLine();
}

int32_t Line::GetEditMode() {
    return gEditMode;
}

void Line::ResetEditMode() {
    gEditMode = 0;
}

void Line::SetEditMode(int32_t mode) {
    gEditMode = mode;
}

// Sets neither the ends nor the bounds; SetCoords, SetEnds or a copy has to supply them before the
// line is hit-tested. Both end styles start at 0, because only the low four bits of the style are
// filled.
Line::Line(int32_t w, int32_t penStyle) {
    ZASSERT(w >= 0);
    ZASSERT(penStyle >= 0 && penStyle <= 2);
    width = w;
    style = static_cast<uint16_t>(penStyle & 0xF);
    SetKind(ObjKind::kLine);
}

// A copy is a new object: it takes a new serial number.
Line::Line(const Line& other)
    : DrawObj(), width(other.width), start(other.start), end(other.end), style(other.style) {
    SetKind(ObjKind::kLine);
    CopyBaseFields(other);
}

Line::~Line() = default;

Line* Line::LineFromCoords(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w,
                           int32_t penStyle) {
    // The object made is a NetLine, although the caller sees a Line, and the caller owns it. Ends
    // and width are stored first because the bounds are computed from them.
    Line* line = new NetLine(0, 0);
    line->width = w;
    line->start = AppPoint(x1, y1);
    line->end = AppPoint(x2, y2);
    line->SetPenStyle(penStyle);
    line->UpdateBounds();
    return line;
}

Line* Line::LineFromPoints(const AppPoint& s, const AppPoint& e, int32_t w, int32_t penStyle) {
    return LineFromCoords(s.x, s.y, e.x, e.y, w, penStyle);
}

// A width of -1 marks a prototype whose lines differ in width. Only the low four bits of the style
// are replaced, so 0x3201 with pen style 2 becomes 0x3202 and both end styles survive.
void Line::SetCoords(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t penStyle) {
    ZASSERT(w == -1 || w >= 0);
    ZASSERT(penStyle >= 0 && penStyle <= 2);
    start = AppPoint(x1, y1);
    end = AppPoint(x2, y2);
    width = w;
    style = static_cast<uint16_t>((style & ~0xFu) | (penStyle & 0xF));
    SetKind(ObjKind::kLine);
    UpdateBounds();
}

void Line::SetWidth(int32_t w) {
    ZASSERT(w == -1 || w >= 0);
    width = w;
    UpdateBounds();
}

// The style word is shared: bits 0 to 3 hold the pen style, bits 8 to 11 the first end style and
// bits 12 to 15 the second. Each setter clears and fills its own bits only.
void Line::SetPenStyle(int32_t code) {
    ZASSERT(code >= 0 && code <= 3);
    style = static_cast<uint16_t>((style & ~0xFu) | (code & 0xF));
}

// Code 4 on a style of 0x0001 gives 0x0401.
void Line::SetFirstEndStyle(int32_t code) {
    ZASSERT(code >= 0 && code <= 5);
    style = static_cast<uint16_t>((style & ~0x0F00u) | ((code & 0xF) << 8));
}

// Code 5 on a style of 0x0401 gives 0x5401.
void Line::SetSecondEndStyle(int32_t code) {
    ZASSERT(code >= 0 && code <= 5);
    style = static_cast<uint16_t>((style & ~0xF000u) | ((code & 0xF) << 12));
}

void Line::SetEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w) {
    start = AppPoint(x1, y1);
    end = AppPoint(x2, y2);
    // A width of 0 or less means that the line keeps the one it has, so this method cannot make a
    // line of width 0; SetWidth can.
    if (w > 0) {
        width = w;
    }
    UpdateBounds();
}

void Line::SetPoints(const AppPoint& s, const AppPoint& e, int32_t w) {
    SetEnds(s.x, s.y, e.x, e.y, w);
}

double Line::Length() const {
    // Converting before the subtraction keeps ends at opposite limits of the coordinate range from
    // overflowing.
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Fills an object that already exists and leaves its class alone, which lets the clone template
// choose between Line and NetLine while the data comes from here.
bool Line::CopyTo(Line& other) const {
    other.CopyBaseFields(*this);
    other.style = style;
    other.width = width;
    other.start = start;
    other.end = end;
    other.CopyDimensionLinksFrom(*this);
    return true;
}

// A line has no direction for this test, so one drawn from right to left matches its twin drawn
// from left to right.
bool Line::SameEnds(const Line& other) const {
    return (start == other.start && end == other.end) || (start == other.end && end == other.start);
}

bool Line::EndNearPoint(const AppPoint& p, AppPoint& out) const {
    // An end is near when the point lies within half the width of it. The start is tried first and
    // wins on a short, wide line where both are near; out is left untouched when neither is.
    const int32_t h = width / 2;
    if (CoordDistance(p.x, p.y, start.x, start.y) <= h) {
        out = start;
        return true;
    }
    if (CoordDistance(p.x, p.y, end.x, end.y) <= h) {
        out = end;
        return true;
    }
    return false;
}

bool Line::MoveEnds(const AppPoint& offset, const AppRect* rect) {
    // Each end is tested on its own, so a rectangle that holds only the start stretches the line:
    // the start moves and the end stays. Without a rectangle both ends move and the shape is kept.
    if (rect == nullptr || InRect(start, *rect)) {
        start.Sum(offset, start);
    }
    if (rect == nullptr || InRect(end, *rect)) {
        end.Sum(offset, end);
    }
    UpdateBounds();
    return true;
}

bool Line::MirrorEnd(bool first, const AppPoint* axis) {
    if (axis == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    (first ? start : end).MirrorAboutX(*axis);
    UpdateBounds();
    return true;
}

bool Line::IsCollinearWith(const Line& other, bool allowDiagonal) const {
    AppPoint shared;
    AppPoint a;
    AppPoint b;
    // Finds the joint of the two lines: shared is the common end, a is this line's free end and b
    // the other's. Lines without a common end are not collinear here, even on the same row.
    if (start == other.start || start == other.end) {
        shared = start;
        a = end;
        b = start == other.start ? other.end : other.start;
    } else if (end == other.start || end == other.end) {
        shared = end;
        a = start;
        b = end == other.start ? other.end : other.start;
    } else {
        return false;
    }
    // A line of no length has no direction to disagree with, so it goes with whatever it touches.
    if (start == end) {
        return true;
    }
    // For horizontal and vertical lines, lying on the same row or column is enough. The direction
    // is not compared, so (0,0)-(10,0) and (0,0)-(5,0), which lie over each other, count as well.
    if (start.y == end.y) {
        return other.start.y == other.end.y && other.start.y == start.y;
    }
    if (start.x == end.x) {
        return other.start.x == other.end.x && other.start.x == start.x;
    }
    if (!allowDiagonal) {
        return false;
    }
    // u leads from this line's free end to the joint and v from the joint to the other's free end,
    // so a straight continuation gives both the same signs.
    const int64_t ux = int64_t{shared.x} - a.x;
    const int64_t uy = int64_t{shared.y} - a.y;
    const int64_t vx = int64_t{b.x} - shared.x;
    const int64_t vy = int64_t{b.y} - shared.y;
    // Only exact 45 degree diagonals are accepted; any other slope ends here.
    if (std::llabs(ux) != std::llabs(uy) || std::llabs(vx) != std::llabs(vy)) {
        return false;
    }
    // (0,0)-(5,5) and (5,5)-(9,9) give u (5,5) and v (4,4), which is true. With (5,5)-(9,1) v is
    // (4,-4), a corner, and the answer is false. The last test turns away another line of no
    // length.
    return (ux > 0) == (vx > 0) && (uy > 0) == (vy > 0) && vx != 0;
}

bool Line::HasOddCoordinate() const {
    // The lowest bit of the combined value is set as soon as one of the four coordinates is odd,
    // negative ones included.
    return ((start.x | start.y | end.x | end.y) & 1) != 0;
}

bool Line::CreateEditHandles() {
    Design* design = CurrentDesign;
    // A design holds one handle list at a time, so the handles of the object edited before must be
    // deleted first.
    if (design == nullptr || design->editHandles != nullptr) {
        ZASSERT(design != nullptr);
        ZASSERT(design == nullptr || design->editHandles == nullptr);
        return false;
    }
    auto* list = new MorvelArray(2);
    // The order matters: the start is entry 0 and the end entry 1, and FindEndAtHandle and
    // BeginMove turn the index straight into an end.
    auto* h1 = new Handle(start);
    auto* h2 = new Handle(end);
    if (!list->Append(h1) || !list->Append(h2)) {
        delete h1;
        delete h2;
        delete list;
        return false;
    }
    // The design gets the list only when both handles are in it. The serial number stored with it
    // is what OwnHandles compares, so without it the line would not find its own handles.
    design->editHandles = list;
    ZASSERT(design->editHandleOwner == 0);
    design->editHandleOwner = GetSerial();
    return true;
}

bool Line::DeleteEditHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr) {
        return false;
    }
    MorvelArray* list = design->editHandles;
    // The list stores plain pointers, so the handles are deleted one by one before it.
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        void* item = nullptr;
        if (list->GetAt(i, &item)) {
            delete static_cast<Handle*>(item);
        }
    }
    delete list;
    // The list pointer and the owner are cleared together, because creating handles refuses an
    // existing list and asserts that the owner is 0.
    design->editHandles = nullptr;
    ZASSERT(design->editHandleOwner != 0);
    design->editHandleOwner = 0;
    return true;
}

// Does not ask whose handles these are, so a caller has to establish that first, as
// GetReferencePoint does. The point returned is the line's own end, not the point that was passed
// in; out may be null when only the hit matters.
bool Line::FindEndAtHandle(const AppPoint& p, AppPoint* out) const {
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < 2; ++i) {
        Handle* h = HandleNo(design->editHandles, i);
        if (h != nullptr && h->Contains(p)) {
            if (out != nullptr) {
                *out = i == 0 ? start : end;
            }
            return true;
        }
    }
    return false;
}

// --- record ---

bool Line::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The caller has already fetched the line's record and read nothing from it; the points and
    // the base fields are fetched here, in the order in which Write puts them.
    if (stream->GetRecordType() != kRecordType || !stream->AtRecordStart()) {
        return false;
    }
    int32_t w = 0;
    if (!stream->GetInt32(&w)) {
        return false;
    }
    // Fields are stored as they arrive, so after a failure further on the line holds a mixture of
    // old and new values and should be dropped.
    width = w;
    uint16_t word = 0;
    // A record that ends after the width is accepted and gives style 0: a solid pen and no end
    // styles.
    style = stream->GetUInt16(&word) ? word : 0;
    AppPoint p;
    if (!stream->ReadRecord(kPointRecord) || !p.Read(stream)) {
        return false;
    }
    start = p;
    if (!stream->ReadRecord(kPointRecord) || !p.Read(stream)) {
        return false;
    }
    end = p;
    if (!stream->ReadRecord(kBaseRecord)) {
        return false;
    }
    return DrawObj::Read(stream);
}

bool Line::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The line's own record is ended before the points, since each point and the base fields
    // follow as records of their own. This order is what Read depends on.
    return stream->BeginRecord(kRecordType) && stream->PutInt32(width) &&
           stream->PutInt16(static_cast<int16_t>(style)) && stream->EndRecord() &&
           start.Write(stream) && end.Write(stream) && DrawObj::Write(stream);
}

// --- comparison and selection ---

bool Line::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (other->GetKind() != GetKind()) {
        return false;
    }
    // Pen style, end styles, layer and net take no part, so two lines that differ only in those
    // are equal.
    const auto* line = static_cast<const Line*>(other);
    return line->width == width && SameEnds(*line);
}

int8_t Line::IsVisible() const {
    return visibility == kShown ? 1 : 0;
}

void Line::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kLine) {
        ZASSERT_FAILED();
        return;
    }
    const auto* proto = static_cast<const Line*>(prototype);
    // A prototype width of -1 matches every line.
    const bool widthMatches = proto->width == -1 || proto->width == width;
    // A mixed fixed state in the prototype matches everything, while a line that is itself mixed
    // matches only such a prototype.
    const bool fixedMatches = proto->GetFixed() == kFixedMixed ||
                              (GetFixed() != kFixedMixed && proto->IsFixed() == IsFixed());
    if (widthMatches && fixedMatches) {
        // The mark is only ever set here, so lines selected earlier stay selected when they do not
        // match.
        selected = 1;
    }
}

void Line::UpdateBounds() {
    // Saturated: a wide line at the end of the coordinate range keeps a box that fits.
    const int64_t h = width >> 1;
    AppRect r;
    r.left = Clamp32(int64_t{std::min(start.x, end.x)} - h);
    r.bottom = Clamp32(int64_t{std::min(start.y, end.y)} - h);
    r.right = Clamp32(int64_t{std::max(start.x, end.x)} + h);
    r.top = Clamp32(int64_t{std::max(start.y, end.y)} + h);
    // A negative width shrinks the box, and it can turn inside out. With width -1, h is -1, and a
    // vertical line at x 10 gives left 11 and right 9, which are swapped to 9 and 11.
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    if (r.bottom > r.top) {
        std::swap(r.bottom, r.top);
    }
    bounds = r;
}

// --- routing predicates ---

bool Line::CanBePushed() const {
    if (HasOddCoordinate()) {
        return false;
    }
    // The route lock counts here but not in IsMovable, so a locked trace can be movable and still
    // refuse to be pushed.
    return fixed == kNotFixed && routeLock == 0 && protectionMark == 0 && IsOctilinearTrace();
}

bool Line::IsMovable() const {
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr && design->layerMgr != nullptr);
    if (design == nullptr || design->layerMgr == nullptr || GetKind() != ObjKind::kLine) {
        return false;
    }
    // Beyond being free to move, the line must carry a net, run at a multiple of 45 degrees and
    // lie on a signal layer.
    return !HasOddCoordinate() && fixed == kNotFixed && protectionMark == 0 && netIndex != 0 &&
           IsOrtho45() && design->layerMgr->IsSignalLayer(layer);
}

bool Line::IsOctilinearTrace() const {
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr && design->layerMgr != nullptr);
    if (design == nullptr || design->layerMgr == nullptr) {
        return false;
    }
    return netIndex != 0 && IsOrtho45() && design->layerMgr->IsSignalLayer(layer);
}

bool Line::IsOrtho45() const {
    // The differences are taken in 64 bits so that ends far apart do not overflow. (0,0)-(7,7)
    // passes, (0,0)-(7,6) does not, and a line of no length passes.
    const int64_t dx = std::llabs(int64_t{end.x} - start.x);
    const int64_t dy = std::llabs(int64_t{end.y} - start.y);
    return dx == 0 || dy == 0 || dx == dy;
}

// --- edit handles ---

bool Line::CanEditHandles(bool show) {
    // A line in any other fixed state answers true without getting handles, so success here does
    // not mean that there are handles to draw.
    if (fixed != kNotFixed) {
        return true;
    }
    return show ? CreateEditHandles() : DeleteEditHandles();
}

void Line::ShowHandles() {
    DrawOwnHandles(*this);
}

void Line::HideHandles() {
    ShowHandles();  // XOR: the same drawing removes them
}

bool Line::HandleAt(const AppPoint& p) {
    return OwnHandleAt(*this, p);
}

// --- hit tests ---

bool Line::HitTestRect(const AppRect& rect) const {
    if (!Overlap(bounds, rect)) {
        return false;
    }
    // This has to come before the outline test, whose quick answers hold only for a rectangle that
    // contains neither end.
    if (InRect(start, rect) || InRect(end, rect)) {
        return true;
    }
    return OutlineMeetsRect(rect);
}

bool Line::OutlineMeetsRect(const AppRect& rect) const {
    // Most lines pass well inside or well away from the rectangle: their centre line tells.
    const CentreLine answer = CentreLineAgainst(start, end, width, rect);
    if (answer != CentreLine::kUndecided) {
        return answer == CentreLine::kMeets;
    }
    // This class's own outline, which the quick answers are about: a class with another
    // answers the whole question itself.
    AppPoly outline;
    if (!Line::GetOutline(outline, 0, 0, 1) || outline.GetCount() == 0) {
        return false;
    }
    return outline.IntersectsRect(rect);
}

bool Line::ContainsPoint(const AppPoint& p) const {
    if (!InRect(p, bounds)) {
        return false;
    }
    const int32_t h = width / 2;
    // Upright and level lines need only integer comparisons: with width 10 at x 0, the point must
    // lie from -5 to 5 across and between the ends along. What reaches round the ends is left to
    // the distance below.
    if (start.x == end.x) {
        if (p.x >= start.x - h && p.x <= start.x + h && p.y >= std::min(start.y, end.y) &&
            p.y <= std::max(start.y, end.y)) {
            return true;
        }
    } else if (start.y == end.y) {
        if (p.y >= start.y - h && p.y <= start.y + h && p.x >= std::min(start.x, end.x) &&
            p.x <= std::max(start.x, end.x)) {
            return true;
        }
    }
    // The distance is cut to a whole number before the comparison, so at half width 5 a point 5.9
    // away still counts as on the line.
    const double d = PointSegmentDistance(p.x, p.y, start.x, start.y, end.x, end.y);
    if (static_cast<int64_t>(d) <= h) {
        return true;
    }
    // The cast is needed because HandleAt is not const; it only reads the line.
    return const_cast<Line*>(this)->HandleAt(p);
}

namespace {

// A copy of the line in a new object of the class T; null when the copy fails.
template <class T>
DrawObj* CloneLineAs(const Line& source) {
    // The width and style given here are placeholders that the copy overwrites. The class T
    // decides what is made, so a NetLine clones to a NetLine, and the caller owns the result.
    Line* line = new T(1, 0);
    if (!source.CopyTo(*line)) {
        delete line;
        return nullptr;
    }
    return line;
}

}  // namespace

DrawObj* Line::Clone() const {
    return CloneLineAs<Line>(*this);
}

DrawObj* NetLine::Clone() const {
    return CloneLineAs<NetLine>(*this);
}

// --- drawing ---

void Line::DrawStroke(bool useColour, plat::Colour colour, bool thin) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = gDisplayHooks;
    if (port == nullptr || display == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(display != nullptr);
        return;
    }
    const int32_t oldRop = port->rop;
    bool ropChanged = false;
    plat::Colour c = colour;
    // While dragging, the stroke is white in XOR whatever colour was asked for, so that an
    // identical second stroke takes it away again.
    if (dragging != 0) {
        if (oldRop != APort::kRopXor) {
            port->SetRop(APort::kRopXor);
        }
        ropChanged = true;
        c = 0xFFFFFF;
    } else {
        if (!useColour) {
            c = LineArcStateColour(*this, *display);
        }
        // Dimming goes before merging. A stroke in the background colour, as Erase makes it, stays
        // out of merge mode and keeps the port's own raster operation.
        if (display->IsDimming()) {
            c = display->DimColor(c);
        } else if (display->IsMergeDrawing() && (!useColour || c != display->BackgroundColor())) {
            port->SetRop(APort::kRopMerge);
            ropChanged = true;
        }
    }
    const int32_t pen = PortPen(GetPenStyle());
    // A thin stroke is one unit wide and keeps the pen style. The outline and drag form passes no
    // pen style, so a dashed line loses its dashes while it is dragged.
    if (thin) {
        port->DrawClippedWideLine(start, end, 1, c, pen);
    } else if (display->IsOutlineOnly() || dragging != 0) {
        port->DrawWideLine(start, end, width, c);
    } else {
        port->DrawClippedWideLine(start, end, width, c, pen);
    }
    // Later drawing on the same port would inherit the operation otherwise; a port that was in XOR
    // from the start is left in it.
    if (ropChanged && oldRop != APort::kRopXor) {
        port->SetRop(oldRop);
    }
}

void Line::Draw(int32_t plain, int32_t color) {
    if (visibility == kHidden) {
        return;
    }
    // With plain set, the given colour is used; otherwise the colour follows from the line's state
    // and the argument is ignored.
    DrawStroke(plain != 0, static_cast<plat::Colour>(color), false);
    if (OwnHandles(*this) != nullptr) {
        ShowHandles();
    }
}

void Line::Redraw() {
    APort* port = CurrentPort;
    // The caller must have begun drawing on the port: unlike DrawStroke, this sends pen, move and
    // line straight to it and leaves the raster operation alone.
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT(port != nullptr);
        ZASSERT(port == nullptr || port->IsDrawing());
        return;
    }
    const int32_t pen = PortPen(GetPenStyle());
    port->SelectPen(pen, width, 0);
    port->MoveToPoint(start);
    port->LineToPoint(end);
}

void Line::Erase() {
    if (visibility == kHidden) {
        return;
    }
    DisplayMgrHooks* display = gDisplayHooks;
    if (display == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // In a drag, erasing is the same XOR stroke again, so ends and width must be exactly as they
    // were when the line was last drawn.
    if (dragging != 0) {
        DrawStroke(false, 0, false);
        return;
    }
    // The handles go first, while the pixels beneath them are unchanged. Painting the background
    // over them first would wipe part of each grip, and the XOR would then draw that part afresh.
    if (OwnHandles(*this) != nullptr) {
        HideHandles();
    }
    DrawStroke(true, display->BackgroundColor(), false);
}

// --- writers ---

bool Line::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                       int32_t fixedWidth) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const char* layerText = layerName != nullptr ? layerName : "";
    const int32_t pen = GetPenStyle();
    // Pen style 0 is continuous, 1 dashed, and anything else is reported as dotted.
    const char* lineType = pen == 0 ? "CONTINUOUS" : pen == 1 ? "T_DASH" : "T_DOT";
    const double x1 = UnitsToDouble(unit, start.x);
    const double y1 = UnitsToDouble(unit, start.y);
    const double x2 = UnitsToDouble(unit, end.x);
    const double y2 = UnitsToDouble(unit, end.y);
    // A fixed width goes before both the plain form and the line's own width, and is given once
    // for each end.
    if (fixedWidth != 0) {
        const double w = UnitsToDouble(unit, fixedWidth);
        return WriteTemplate(writer, 2349, {layerText, lineType, x1, y1, w, x2, y2, w});
    }
    if (plain) {
        return WriteTemplate(writer, 2335, {layerText, lineType, x1, y1, x2, y2});
    }
    // A width of 254 or less is not converted but written as 0.0001, so the discs and the stroke
    // never get a width of 0; 255 is the first that is converted.
    const double w = width > 254 ? UnitsToDouble(unit, width) : 0.0001;
    // The order belongs to the format: a disc at each end, then the head with line type and width,
    // the two points, and the closing text. The first write that fails skips the rest.
    if (!WriteTemplate(writer, 2341, {layerText, "UNIT_DISC", x1, y1, w, w, w, 0.0}) ||
        !WriteTemplate(writer, 2341, {layerText, "UNIT_DISC", x2, y2, w, w, w, 0.0}) ||
        !WriteTemplate(writer, 2338, {layerText, lineType, 0.0, w, w}) ||
        !WriteTemplate(writer, 2339, {layerText, x1, y1, 0.0}) ||
        !WriteTemplate(writer, 2339, {layerText, x2, y2, 0.0})) {
        return false;
    }
    char closing[kTemplateSize];
    if (!LoadStringToBuffer(2340, closing, sizeof closing)) {
        ZASSERT_FAILED();
        return false;
    }
    return writer->WriteText(closing);
}

namespace {

// End style keyword entry; only 3 to 5 have words.
bool WriteEndStyle(ReportWriter* writer, int32_t code) {
    uint32_t id = 0;
    switch (code) {
        case 3:
            id = 10489;
            break;
        case 4:
            id = 10490;
            break;
        case 5:
            id = 10491;
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    return WriteAsciiKeyword(writer, 10492) && (id == 0 || WriteAsciiKeyword(writer, id)) &&
           writer->WriteText(") ");
}

}  // namespace

bool Line::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    Design* design = CurrentDesign;
    if (writer == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT(writer != nullptr);
        ZASSERT(design != nullptr && design->netMgr != nullptr);
        return false;
    }
    // The entry writer checks only the writer, so the test for a design with a net manager has to
    // be made here.
    return WriteLineEntry(writer, origin);
}

bool Line::WriteLineEntry(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10182) || !start.Report(writer, origin)) {
        return false;
    }
    // An end style follows directly after its own point, and that position alone tells which end
    // it belongs to; style 0 is not written.
    if (GetFirstEndStyle() != 0 && !WriteEndStyle(writer, GetFirstEndStyle())) {
        return false;
    }
    if (!end.Report(writer, origin)) {
        return false;
    }
    if (GetSecondEndStyle() != 0 && !WriteEndStyle(writer, GetSecondEndStyle())) {
        return false;
    }
    char text[60];
    if (!WriteAsciiKeyword(writer, 10329) ||
        UnitsToDesignText(width, text, sizeof text, true, false) == nullptr ||
        !writer->WriteText(text) || !writer->WriteText(") ")) {
        return false;
    }
    const int32_t pen = GetPenStyle();
    // A solid pen is left out, so an entry without a pen style stands for a solid line.
    if (pen != 0) {
        uint32_t id = 0;
        if (pen == kPenDashed) {
            id = 10363;
        } else if (pen == kPenDotted) {
            id = 10375;
        } else {
            ZASSERT_FAILED();
        }
        if (!WriteAsciiKeyword(writer, 10293) || (id != 0 && !WriteAsciiKeyword(writer, id)) ||
            !writer->WriteText(") ")) {
            return false;
        }
    }
    // A line without a net gets no net entry. The bracket is closed here because the name writer
    // leaves it open.
    if (netIndex > 0) {
        if (!WriteNetNameRef(writer, netIndex, 59) || !writer->WriteText(") ")) {
            return false;
        }
    }
    ZASSERT(DimensionIds().size() == DimensionPoints().size());
    return WriteAsciiEntryEnd(writer, DimensionIds(), DimensionPoints(), fixed != kNotFixed);
}

// --- placing and moving ---

bool Line::BeginDrag(const AppPoint& p) {
    // The flag is set before the first draw so that the stroke goes out in XOR; otherwise DragTo
    // could not remove it. The line starts with no length at the point.
    dragging = 1;
    start = p;
    end = p;
    Draw(0, 0);
    return true;
}

bool Line::DragTo(const AppPoint& p) {
    // The old stroke must go before the end changes, because repeating it at the new end would
    // leave the old one on the screen and add another.
    Erase();
    end = p;
    Draw(0, 0);
    return true;
}

bool Line::EndDrag(const AppPoint& p) {
    // Erasing needs the drag flag still set and the old end still in place, so both change
    // afterwards. The finished line is not drawn here; the bounds are made ready for whoever draws
    // it.
    Erase();
    end = p;
    UpdateBounds();
    dragging = 0;
    return true;
}

bool Line::BeginMove(const AppPoint& p, const AppPoint&, const AppRect*) {
    // Starts as a move of the whole line; a point on a grip narrows it to that end, with the start
    // winning where the grips overlap. The choice is made now because the handles are expected to
    // be gone once MoveBy runs.
    gEditMode = 0;
    Design* design = CurrentDesign;
    if (design != nullptr && design->editHandles != nullptr) {
        for (int32_t i = 0; i < 2; ++i) {
            Handle* h = HandleNo(design->editHandles, i);
            if (h != nullptr && h->Contains(p)) {
                gEditMode = i + 1;
                break;
            }
        }
    }
    ZASSERT(dragging == 0);
    dragging = 1;
    return true;
}

bool Line::MoveBy(const AppPoint&, const AppPoint& offset, const AppRect* rect) {
    Design* design = CurrentDesign;
    ZASSERT(dragging != 0);
    ZASSERT(design != nullptr);
    ZASSERT(design == nullptr || design->editHandles == nullptr);
    // Each call adds its offset to where the line already is, so offsets are steps since the last
    // call and not distances from the beginning.
    switch (gEditMode) {
        case 0:
            // Even a whole move respects the rectangle, so an end outside it stays put and the
            // line stretches.
            MoveEnds(offset, rect);
            break;
        case 1:
            start.Sum(offset, start);
            UpdateBounds();
            break;
        case 2:
            end.Sum(offset, end);
            UpdateBounds();
            break;
        case 3:
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    return true;
}

bool Line::EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    MoveBy(p, offset, rect);
    gEditMode = 0;
    dragging = 0;
    return true;
}

bool Line::Translate(const AppPoint& offset, int32_t) {
    // Without a rectangle both ends move, whatever the edit mode is.
    return MoveEnds(offset, nullptr);
}

bool Line::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    // Turning a line while one of its ends is held would mix two edits, so it is refused with a
    // beep and the line is unchanged.
    if (gEditMode != 0) {
        ErrorBeep();
        return false;
    }
    // Angles are in tenths of a degree. Whole turns drop out: 3700 becomes 100, and 3600 becomes 0
    // and leaves the ends untouched.
    angle %= 3600;
    if (angle != 0) {
        const AppPoint c = centre != nullptr ? *centre : AppPoint();
        start.Rotate(angle, c);
        end.Rotate(angle, c);
    }
    UpdateBounds();
    return true;
}

bool Line::Rotate90(const AppPoint* centre, int32_t flag) {
    // A quarter turn in tenths of a degree, with the same refusal while an end is held.
    return Rotate(900, centre, flag);
}

bool Line::Flip(const AppPoint* centre, int32_t) {
    if (centre == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (gEditMode != 0) {
        ErrorBeep();
        return false;
    }
    // Both ends are mirrored about the same point, so the length is kept; unlike Rotate, this has
    // no default centre.
    start.MirrorAboutX(*centre);
    end.MirrorAboutX(*centre);
    UpdateBounds();
    return true;
}

bool Line::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kLine) {
        return false;
    }
    const auto* proto = static_cast<const Line*>(prototype);
    // A width of -1 leaves this line's width alone. Another negative width is refused before
    // anything has been changed.
    if (proto->width != -1) {
        if (proto->width < 0) {
            ZASSERT_FAILED();
            return false;
        }
        SetWidth(proto->width);
    }
    if (proto->GetPenStyle() != kPenMixed) {
        SetPenStyle(proto->GetPenStyle());
    }
    bool changed = false;
    auto take = [&changed](int32_t& mine, int32_t theirs) {
        // In a coordinate, too, -1 means leave it: a prototype start of (-1,500) turns a start of
        // (100,200) into (100,500). The flag is raised only for a real change, so the bounds are
        // not recomputed for nothing.
        if (theirs != -1 && theirs != mine) {
            mine = theirs;
            changed = true;
        }
    };
    take(start.x, proto->start.x);
    take(start.y, proto->start.y);
    take(end.x, proto->end.x);
    take(end.y, proto->end.y);
    if (proto->GetFixed() != kFixedMixed) {
        SetFixed(proto->GetFixed());
    }
    if (start == end) {
        return false;
    }
    if (changed) {
        UpdateBounds();
    }
    // Inside the workspace unless the bounds enclose it on all four sides.
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return true;
    }
    const bool encloses = bounds.left <= 0 && bounds.bottom <= 0 &&
                          bounds.right >= design->workspaceWidth &&
                          bounds.top >= design->workspaceHeight;
    return !encloses;
}

bool Line::GetReferencePoint(AppPoint& p) const {
    if (OwnHandles(*this) == nullptr) {
        return false;
    }
    AppPoint at;
    // The point is both question and answer: a point anywhere on a grip is replaced by the exact
    // end of the line, and it stays as it was when the method fails.
    if (!FindEndAtHandle(p, &at)) {
        return false;
    }
    p = at;
    return true;
}

bool Line::ReadExchange() {
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr && design->exchangeChannel != nullptr);
    return false;
}

bool Line::WriteExchange(int32_t, void*) {
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr && design->exchangeChannel != nullptr);
    return false;
}

// The words are of eight bytes: 11 make 88 and 14 make 112. A new field that changes either size
// stops the build here.
static_assert(sizeof(Line) == 88, "a line stays eleven words");
static_assert(sizeof(NetLine) == 112, "a line with its connectivity room stays fourteen words");
