// The port pin: its bounds with the marker of an open end, drawing, report output and its share
// of the port's placing and dragging.
#define ZASSERT_SOURCE "Sch/PortPin"

#include "Sch/objects/PortPin.h"

#include <new>

#include "Sch/objects/SchDrag.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Half the side of the marker square, and equal to the 20 * 2540 that an ordinary pin uses for its
// marker.
constexpr int32_t kMarker = 50800;
constexpr plat::Colour kPortPinWhite = 0xFFFFFF;
// The pin colour entry of the sheet's layer.
constexpr int32_t kPinEntry = 1;

// The sums are made in 64 bits and then clamped. For x = 2147483647 the left edge is 2147432847,
// while the right edge would overflow 32 bits and is held at the limit instead.
AppRect MarkerSquare(const AppPoint& p) {
    return AppRect(AppRect::kCorners, Clamp32(int64_t{p.x} - kMarker),
                   Clamp32(int64_t{p.y} - kMarker), Clamp32(int64_t{p.x} + kMarker),
                   Clamp32(int64_t{p.y} + kMarker));
}

}  // namespace

// UpdateBounds runs here as well, so that even a pin without points has bounds that take in its
// marker.
PortPin::PortPin() : Line(1, kPenContinuous) {
    SetKind(ObjKind::kPortPin);
    UpdateBounds();
}

PortPin::PortPin(const AppPoint& freeEnd, const AppPoint& attach, int32_t net)
    : Line(1, kPenContinuous) {
    SetKind(ObjKind::kPortPin);
    SetNetIndex(net);
    // Setting the points works out the pin's bounds, its open-end marker with them.
    SetPoints(freeEnd, attach, 1);
}

// The connected flag belongs to this class and not to Line, so it has to be copied separately. A
// field added here needs the same.
bool PortPin::CopyTo(PortPin& target) const {
    Line::CopyTo(target);
    target.connected = connected;
    return true;
}

// Being a port pin is all that must match. No property of the prototype is compared, and a null or
// a prototype of another kind asserts and selects nothing.
void PortPin::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPortPin) {
        ZASSERT_FAILED();
        return;
    }
    selected = 1;
}

// The marker's square is included even when the pin is connected, so the bounds do not depend on
// the connected flag or on the display setting and need no update when either changes.
void PortPin::UpdateBounds() {
    Line::UpdateBounds();
    bounds.Union(MarkerSquare(start));
}

// The caller owns the copy, and gets null when memory runs out.
DrawObj* PortPin::Clone() const {
    auto* copy = new (std::nothrow) PortPin();
    if (copy != nullptr) {
        CopyTo(*copy);
        copy->UpdateBounds();
    }
    return copy;
}

// --- drawing ---

void PortPin::DrawPin(bool useColour, plat::Colour given, bool hairline) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    SchDisplayHooks& display = GetSchDisplayHooks();
    const int32_t oldRop = port->rop;
    // Dimmed, or drawn with the merge operation where the display asks for it.
    auto shade = [&](plat::Colour c) {
        if (display.IsDimming()) {
            return display.DimColor(c);
        }
        // The background colour is kept out of merging, because erasing has to replace the pixels
        // and not combine with them.
        if (display.IsMergeDrawing() && c != display.BackgroundColor()) {
            port->SetRop(APort::kRopMerge);
        }
        return c;
    };
    plat::Colour colour = given;
    if (IsDragging()) {
        port->SetRop(APort::kRopXor);
        colour = kPortPinWhite;
    } else if (useColour) {
        colour = shade(given);
    } else if (IsSelected()) {
        colour = display.SelectionColor();
    } else if (highlight != 0) {
        colour = display.PaletteColor(highlight);
    } else if (IsFixed() && display.ShowsFixedObjects()) {
        colour = display.FixedColor();
    } else {
        colour = shade(display.GetLayerColor(layer, kPinEntry));
    }
    if (hairline) {
        port->DrawWideLine(start, end, 1, colour);
    } else if (display.DrawsTrueWidthLines() || IsDragging()) {
        port->DrawWideLine(start, end, width, colour);
    } else {
        port->DrawClippedWideLine(start, end, width, colour, APort::kPenSolid);
    }
    if (!IsConnected() && display.ShowsUnconnectedPins()) {
        plat::Colour marker = colour;
        // When erasing or dragging, the marker keeps the line's colour so that it disappears
        // together with the line.
        if (!useColour && !IsDragging()) {
            marker = display.UnconnectedPinColor();
            if (display.IsDimming()) {
                marker = display.DimColor(marker);
            }
        }
        port->SelectPen(APort::kPenSolid, 1, marker);
        port->SelectBrush(marker, false);
        port->FillEllipse(AppEllps(start.x, start.y, kMarker, kMarker));
    }
    // This waits until the marker is drawn, since line and marker must use the same operation.
    if (port->rop != oldRop) {
        port->SetRop(oldRop);
    }
}

void PortPin::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        DrawPin(plain != 0, static_cast<plat::Colour>(color), false);
    }
}

// During a drag the exclusive-or drawing is repeated and the colour argument has no effect.
// Otherwise the pin is painted over in the background colour. A hidden pin was never drawn, so it
// is left alone.
void PortPin::Erase() {
    if (visibility == kHidden) {
        return;
    }
    if (IsDragging()) {
        DrawPin(false, 0, true);
        return;
    }
    DrawPin(true, GetSchDisplayHooks().BackgroundColor(), true);
}

bool PortPin::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                          int32_t fixedWidth) {
    if (!Line::WriteReport(writer, unit, layerName, plain, fixedWidth)) {
        return false;
    }
    if (IsConnected() || !GetSchDisplayHooks().ShowsUnconnectedPins()) {
        return true;
    }
    // The report gets the marker as a square outline, while the screen shows a filled ellipse.
    return MarkerSquare(start).WriteReport(writer, unit, layerName, plain);
}

// --- placing and dragging ---

bool PortPin::BeginDrag(const AppPoint&) {
    ZASSERT(GetKind() == ObjKind::kPortPin);
    dragging = 1;
    Draw(0, 0);
    return true;
}

bool PortPin::DragTo(const AppPoint&) {
    ZASSERT(IsDragging());
    Erase();
    Draw(0, 0);
    return true;
}

bool PortPin::EndDrag(const AppPoint&) {
    // The outline is taken away while the drag flag is still set. With the flag cleared first,
    // Erase would paint in the background colour.
    Erase();
    UpdateBounds();
    dragging = 0;
    return true;
}

bool PortPin::BeginMove(const AppPoint&, const AppPoint&, const AppRect*) {
    ZASSERT(!IsDragging());
    dragging = 1;
    const SchDragContext& drag = GetSchDrag();
    // A positive net index is enough here, while an ordinary pin also needs an owner with a
    // component.
    if (netIndex > 0 && drag.notify != 0) {
        GetSchNetlistHooks().NodeDragBegin(this, drag.notify, drag.mode);
    }
    return true;
}

bool PortPin::MoveBy(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(IsDragging());
    Line::Translate(offset, 0);
    // The bounds are worked out again after the shift so that they take in the marker at the new
    // start.
    UpdateBounds();
    if (netIndex > 0) {
        GetSchNetlistHooks().NodeDragStep(this, GetSchDrag().mode, offset);
    }
    return true;
}

// Ending and aborting both apply the offset and differ only in the note to the netlist manager.
// The drag flag is already clear when that note is sent.
bool PortPin::FinishMove(bool abort, const AppPoint& offset) {
    ZASSERT(IsDragging());
    Line::Translate(offset, 0);
    UpdateBounds();
    dragging = 0;
    if (netIndex > 0) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        if (abort) {
            nets.NodeDragAbort(this, GetSchDrag().mode, offset);
        } else {
            nets.NodeDragEnd(this, GetSchDrag().mode, offset);
        }
    }
    return true;
}

bool PortPin::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    return FinishMove(false, offset);
}

// As with an ordinary pin, this is the call that aborts the move.
bool PortPin::CompleteMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    return FinishMove(true, offset);
}

// The start is the free end, the one that carries the marker.
bool PortPin::GetReferencePoint(AppPoint& point) const {
    point = start;
    return true;
}
