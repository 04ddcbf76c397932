// The from-to connection: record, bounds, hit tests, the symbol of coinciding ends, its
// colours, text entry, properties and exchange read.
#include "Pcb/objects/PcbFrmTo.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/BoardLimits.h"
#include "cmn/database/Design.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/database/SideListGrid.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// All colour bits set: under XOR this inverts what is beneath it.
constexpr plat::Colour kFromToWhite = 0xFFFFFF;
// Half the symbol (46 mil), and its pens: the cross thin, the diamond 2 mil.
constexpr int32_t kSymbolHalf = 116840;
// At 2540 units to the mil, 2 mil is 5080 here and 46 mil is 116840 above.
constexpr int32_t kDiamondPen = 5080;
constexpr size_t kMaxNetName = 119;

}  // namespace

PcbFromTo::PcbFromTo() : Line(kWidth, kPenContinuous) {
    SetKind(ObjKind::kFromTo);
}

// The connection group and links are not in the initialiser list, so the new object starts with
// default ones and does not take over the other's.
PcbFromTo::PcbFromTo(const PcbFromTo& other) : Line(other), connFlags(other.connFlags) {
    SetKind(ObjKind::kFromTo);
}

PcbFromTo::~PcbFromTo() = default;

// Marking also hides the line, but clearing the mark leaves the visibility as it is; showing the
// line again is a separate step for the caller.
void PcbFromTo::SetMarked(bool mark) {
    if (mark) {
        if (visibility != kHidden) {
            visibility = kHidden;
        }
        connFlags |= 1;
    } else {
        connFlags &= static_cast<uint8_t>(~1u);
    }
}

// The ends are widened to double before the subtraction, so distant coordinates cannot overflow 32
// bits. From (0, 0) to (-3000, 4000) the result is 7000.
double PcbFromTo::ManhattanLength() const {
    return std::fabs(static_cast<double>(end.x) - start.x) +
           std::fabs(static_cast<double>(end.y) - start.y);
}

bool PcbFromTo::CopyTo(PcbFromTo& target) const {
    target.CopyBaseFields(*this);
    target.style = style;
    target.width = width;
    target.start = start;
    target.end = end;
    target.connFlags = connFlags;
    return true;
}

// The copy is made with new and belongs to the caller.
DrawObj* PcbFromTo::Clone() const {
    auto* copy = new PcbFromTo();
    CopyTo(*copy);
    return copy;
}

// --- records ---

bool PcbFromTo::Read(FileObj* stream) {
    // The order matters: the line's record header has to be read before Line::Read can take its
    // fields, and the ends and width can be checked only once loaded. After a failure the object
    // may therefore already hold values from the stream.
    return IsOwnRecord(stream, kRecordType) && stream->ReadRecord(Line::kRecordType) &&
           Line::Read(stream) && IsBoardPoint(start) && IsBoardPoint(end) && IsBoardLength(width);
}

bool PcbFromTo::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The from-to's own record is opened and closed with no fields, so the mark in connFlags is
    // not stored in it; the line's records follow.
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && Line::Write(stream);
}

bool PcbFromTo::ReadExchange() {
    Design* design = CurrentDesign;
    ExchangeChannel* channel = design != nullptr ? design->exchangeChannel : nullptr;
    if (channel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // All seven values are read before any field is set, so a short read leaves the object as it
    // was.
    int32_t v[7] = {};
    for (int32_t& value : v) {
        if (!channel->GetInt(&value)) {
            return false;
        }
    }
    start = AppPoint(v[0], v[1]);
    end = AppPoint(v[3], v[4]);
    layer = 0;
    // The channel counts nets one higher: 5 becomes index 4, and 0 becomes -1, which the code here
    // treats as no net. The subtraction is done in 64 bits so the lowest 32-bit value cannot
    // overflow.
    netIndex = Clamp32(int64_t{v[6]} - 1);
    UpdateBounds();
    return true;
}

// --- geometry ---

AppPoly PcbFromTo::SymbolDiamond() const {
    const int64_t x = start.x;
    const int64_t y = start.y;
    // Corners run top, right, bottom, left. The sums are made in 64 bits and clamped, so a point
    // near the coordinate limit does not wrap round.
    return AppPoly(
        {AppPoint(start.x, Clamp32(y + kSymbolHalf)), AppPoint(Clamp32(x + kSymbolHalf), start.y),
         AppPoint(start.x, Clamp32(y - kSymbolHalf)), AppPoint(Clamp32(x - kSymbolHalf), start.y)});
}

void PcbFromTo::UpdateBounds() {
    // Connections stay in their side list while their ends move; edits recompute the bounds
    // after every such move, even one that keeps the same bounds.
    NoteConnectionMoved();
    if (!EndsCoincide()) {
        Line::UpdateBounds();
        return;
    }
    // Half the diamond's pen lies outside its outline, so the bounds reach 116840 + 2540 = 119380
    // units, or 47 mil, to each side.
    const int64_t half = kSymbolHalf + kDiamondPen / 2;
    bounds = AppRect(AppRect::kCorners, Clamp32(start.x - half), Clamp32(start.y - half),
                     Clamp32(start.x + half), Clamp32(start.y + half));
}

// With coinciding ends the line has no length, so the test goes to the shape that is drawn in its
// place.
bool PcbFromTo::HitTestRect(const AppRect& rect) const {
    return EndsCoincide() ? SymbolDiamond().IntersectsRect(rect) : Line::HitTestRect(rect);
}

bool PcbFromTo::ContainsPoint(const AppPoint& point) const {
    return EndsCoincide() ? SymbolDiamond().ContainsPoint(point) : Line::ContainsPoint(point);
}

// --- drawing ---

plat::Colour PcbFromTo::StateColour() const {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // An index that names no net trips the assertion and still yields a usable colour. Below, the
    // first match wins: selection, highlight, fixed, the net's own colour, then the general
    // connection colour.
    if (netIndex > 0 && !GetBoardNetHooks().HasNet(netIndex)) {
        ZASSERT_FAILED();
        return display->ConnectionColor();
    }
    if (selected != 0) {
        return display->SelectionColor();
    }
    if (highlight != 0) {
        return display->PaletteColor(highlight);
    }
    if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        return display->FixedColor();
    }
    plat::Colour own = 0;
    const APort* port = CurrentPort;
    // A net's own colour is used for window ports only; on other ports, or when the net has no
    // colour set, the general one applies.
    if (netIndex > 0 && port != nullptr && port->kind == APort::kKindWindow &&
        display->GetNetColor(netIndex, own)) {
        return own;
    }
    return display->ConnectionColor();
}

// Shared by Draw and Erase, which check the port and display hooks first; the symbol branch uses
// both unchecked.
void PcbFromTo::DrawShape(plat::Colour colour) {
    if (!EndsCoincide()) {
        DrawStroke(true, colour, false);
        return;
    }
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    const int32_t savedRop = port->rop;
    plat::Colour c = colour;
    // Dragging takes precedence over dimming. Drawing the same shape twice with XOR restores the
    // pixels, so a moving symbol can be removed without a repaint.
    if (dragging != 0) {
        port->SetRop(APort::kRopXor);
        c = kFromToWhite;
    } else if (display->IsDimming()) {
        c = display->DimColor(c);
    } else if (display->DrawsConnectionsXor()) {
        port->SetRop(APort::kRopXor);
    }
    const int64_t x = start.x;
    const int64_t y = start.y;
    port->SelectPen(APort::kPenSolid, 1, c);
    port->MoveToPoint(AppPoint(Clamp32(x - kSymbolHalf), start.y));
    port->LineToPoint(AppPoint(Clamp32(x + kSymbolHalf), start.y));
    port->MoveToPoint(AppPoint(start.x, Clamp32(y - kSymbolHalf)));
    port->LineToPoint(AppPoint(start.x, Clamp32(y + kSymbolHalf)));
    port->SelectPen(APort::kPenSolid, kDiamondPen, c);
    port->DrawPolyline(SymbolDiamond(), true);
    // The port is shared, so the raster operation found on entry is put back for whatever is drawn
    // next.
    port->SetRop(savedRop);
}

void PcbFromTo::Draw(int32_t plain, int32_t color) {
    if (visibility == kHidden) {
        return;
    }
    if (CurrentPort == nullptr || GetDisplayMgrHooks() == nullptr) {
        ZASSERT(CurrentPort != nullptr);
        ZASSERT(GetDisplayMgrHooks() != nullptr);
        return;
    }
    // A nonzero plain means the caller's colour is used as given, with no regard to selection,
    // highlight or net.
    DrawShape(plain != 0 ? static_cast<plat::Colour>(color) : StateColour());
    ShowHandles();
}

void PcbFromTo::Erase() {
    if (visibility == kHidden) {
        return;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (CurrentPort == nullptr || display == nullptr) {
        ZASSERT(CurrentPort != nullptr);
        ZASSERT(display != nullptr);
        return;
    }
    HideHandles();
    DrawShape(display->BackgroundColor());
}

// --- text form, editing, properties ---

bool PcbFromTo::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string name;
    if (netIndex > 0) {
        name = GetBoardNetHooks().GetNetName(netIndex).substr(0, kMaxNetName);
    }
    // Room for each character to be escaped into two, plus the terminator: a name cut to 119
    // characters needs at most 239.
    std::vector<char> escaped(2 * name.size() + 1);
    // The chain writes from left to right and stops at the first failure. With a valid net the
    // first term is true without writing anything; otherwise the comment prefix goes out ahead of
    // the entry, with an empty net name.
    return (netIndex > 0 || writer->WriteText("; Invalid FromTo ")) &&
           WriteAsciiKeyword(writer, kw::kFromTo) && WriteAsciiKeyword(writer, kw::kNetNameRef) &&
           EscapeString(name.c_str(), escaped.data(), static_cast<int32_t>(escaped.size())) !=
               nullptr &&
           writer->WriteText("\"") && writer->WriteText(escaped.data()) &&
           writer->WriteText("\")") && start.Report(writer, origin) && end.Report(writer, origin) &&
           writer->WriteText(")\n");
}

bool PcbFromTo::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const bool moved = Line::EndMove(point, offset, rect);
    if (IsMarked()) {
        visibility = kHidden;
    }
    return moved;
}

DrawObj* PcbFromTo::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    if (!several) {
        ZASSERT(flag == 0);
        return nullptr;
    }
    void* item = nullptr;
    if (selection == nullptr || !selection->First(&item)) {
        ZASSERT(selection != nullptr);
        return nullptr;
    }
    auto* first = static_cast<DrawObj*>(item);
    if (first == nullptr || first->GetKind() != ObjKind::kFromTo) {
        return nullptr;
    }
    // Merging works on a clone, so the selected connections stay unchanged, and the early returns
    // below free it.
    std::unique_ptr<PcbFromTo> prototype(static_cast<PcbFromTo*>(first->Clone()));
    DrawObj* last = first;
    while (selection->Next(&item)) {
        auto* other = static_cast<DrawObj*>(item);
        if (other == nullptr || other->GetKind() != ObjKind::kFromTo) {
            return nullptr;
        }
        const auto* fromTo = static_cast<const PcbFromTo*>(other);
        // Index 0 stands for differing nets, and it stays 0 for the rest of the loop.
        if (fromTo->netIndex != prototype->netIndex) {
            prototype->netIndex = 0;
        }
        for (auto [mine, theirs] : {std::pair{&prototype->start.x, fromTo->start.x},
                                    std::pair{&prototype->start.y, fromTo->start.y},
                                    std::pair{&prototype->end.x, fromTo->end.x},
                                    std::pair{&prototype->end.y, fromTo->end.y}}) {
            // A coordinate on which the selection disagrees becomes -1: start.x values of 100, 100
            // and 300 give -1, while three times 100 keeps 100.
            if (*mine != theirs) {
                *mine = -1;
            }
        }
        last = other;
    }
    if (!GetBoardObjectHooks().RunConnectionSheet(prototype.get(), last)) {
        return nullptr;
    }
    // Ownership of the merged prototype passes to the caller here.
    return prototype.release();
}

// The build stops if a new member makes the object larger than 112 bytes.
static_assert(sizeof(PcbFromTo) == 112, "a connection line stays a line's size");
