// Drawing of polygon objects: colours by state, XOR while dragging, the bare polygon, erasing,
// and the filled drawing with a wide pen kept inside the outline.
#define ZASSERT_SOURCE "cmn/VPolyObj"
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Paints a polygon object on the current port: Draw chooses pen, brush and raster operation from
// the object's state and hands over to DrawPolygon, Erase does so with the background colour or a
// second XOR pass, and Redraw fills the shape with a wide pen kept inside the outline. DrawPolygon
// relies on what its caller has already selected. Port, display hooks and design are process-wide
// and looked up afresh by the methods that need them. Draw and Erase put a changed raster
// operation back, but leave their pen and brush selected.
constexpr plat::Colour kWhite = 0xFFFFFF;
// The colour-table entry of polygons in a layer's colours.
constexpr int32_t kPolygonColourEntry = 3;

// Without a current port the message is dropped, so callers must rely on the return value and not
// on the message.
void ReportToPort(uint32_t message) {
    if (CurrentPort != nullptr) {
        CurrentPort->ReportDrawProblem(message);
    }
}

}  // namespace

// The first state that applies decides the colour: the caller's, selected, highlighted, fixed,
// then layer or net. Selection and highlight colours bypass dimOrXor and so keep full strength on
// a dimmed display. Port and display must not be null; Draw checks both beforehand.
bool VPolyObj::SelectDrawColours(bool useColour, plat::Colour colour) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    bool xorChosen = false;
    // Dimming, else XOR drawing, for the colours of the object's own state.
    auto dimOrXor = [&](plat::Colour c) {
        // Dimming wins when both modes are on: the colour changes and the raster operation stays
        // as it was.
        if (display->IsDimming()) {
            return display->DimColor(c);
        }
        if (display->IsXorDrawing()) {
            port->SetRop(APort::kRopXor);
            xorChosen = true;
        }
        return c;
    };
    plat::Colour c = colour;
    if (useColour) {
        if (dragging != 0) {
            port->SetRop(APort::kRopXor);
            xorChosen = true;
        } else {
            c = dimOrXor(c);
        }
    } else if (selected != 0) {
        c = display->SelectionColor();
    } else if (highlight != 0) {
        c = display->PaletteColor(GetHighlightColor(0));
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        c = dimOrXor(display->FixedColor());
    } else {
        c = display->GetLayerColor(layer, kPolygonColourEntry);
        plat::Colour netColour = 0;
        // A net colour replaces the layer's only for a positive net index and when the display has
        // one to give; it is still dimmed or XORed below.
        if (netIndex > 0 && display->GetNetColor(netIndex, netColour)) {
            c = netColour;
        }
        c = dimOrXor(c);
    }
    port->SelectPen(APort::kPenSolid, 1, c);
    port->SelectBrush(c, GetKind() == ObjKind::kPolyKeepout);
    return xorChosen;
}

void VPolyObj::Draw(int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    Design* design = CurrentDesign;
    if (port == nullptr || display == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(display != nullptr);
        ZASSERT(design != nullptr && design->netMgr != nullptr);
        return;
    }
    // Must be read before any SetRop call, or XOR itself would be saved and later "restored".
    const int32_t savedRop = port->rop;
    bool restoreRop = false;
    plat::BackgroundMode savedMode = plat::BackgroundMode::Opaque;
    bool restoreMode = false;
    // White under XOR inverts what is there, so a second identical pass brings it back: 0x123456
    // becomes 0xEDCBA9, then 0x123456 again. Erase depends on this.
    if (plain == 0 && dragging != 0) {
        port->SetRop(APort::kRopXor);
        port->SelectPen(APort::kPenSolid, 1, kWhite);
        port->SelectBrush(kWhite, false);
        restoreRop = true;
    } else {
        restoreRop =
            SelectDrawColours(plain != 0, static_cast<plat::Colour>(color)) || dragging != 0;
        // The keepout's hatch lets what lies under it show through.
        if (GetKind() == ObjKind::kPolyKeepout && port->GetDc() != nullptr) {
            savedMode = port->GetDc()->SetBackgroundMode(plat::BackgroundMode::Transparent);
            restoreMode = true;
        }
    }
    DrawPolygon();
    if (restoreMode) {
        port->GetDc()->SetBackgroundMode(savedMode);
    }
    // Handles come after the polygon so that the fill does not cover them, and before the raster
    // operation is restored so that they are drawn with the same one.
    if (OwnHandles(*this) != nullptr) {
        ShowHandles();
    }
    if (restoreRop) {
        port->SetRop(savedRop);
    }
}

void VPolyObj::Erase() {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || !port->IsDrawing() || display == nullptr) {
        ZASSERT(port != nullptr && port->IsDrawing());
        ZASSERT(display != nullptr);
        return;
    }
    const int32_t savedRop = port->rop;
    // No brush is needed here, because DrawPolygon draws only lines while dragging.
    if (dragging != 0) {
        port->SetRop(APort::kRopXor);
        port->SelectPen(APort::kPenSolid, 1, kWhite);
    } else {
        if (OwnHandles(*this) != nullptr) {
            HideHandles();
        }
        const plat::Colour background = display->BackgroundColor();
        port->SelectPen(APort::kPenSolid, 1, background);
        port->SelectBrush(background, false);
    }
    DrawPolygon();
    if (dragging != 0) {
        port->SetRop(savedRop);
    }
}

void VPolyObj::DrawPolygon() {
    APort* port = CurrentPort;
    const int32_t n = polygon.GetCount();
    if (port == nullptr || n < 2) {
        ZASSERT(port != nullptr);
        ZASSERT(n >= 2);
        return;
    }
    if (dragging != 0) {
        // While placing, the rubber-band vertex may still stand on the last fixed one.
        if (n == 2 || (n == 3 && polygon[1] == polygon[2])) {
            port->MoveToPoint(polygon[0]);
            port->LineToPoint(polygon[1]);
        } else {
            port->DrawPolyline(polygon, true);
        }
        return;
    }
    if (n < 3) {
        ZASSERT_FAILED();
        return;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display != nullptr && display->IsOutlineOnly()) {
        port->DrawPolyline(polygon, true);
    } else {
        port->FillPolygon(polygon);
    }
}

bool VPolyObj::IsTooSmallForPen(const AppPoly& poly, int32_t penWidth, bool checkEdges) {
    const AppRect& box = poly.GetBounds();
    // The subtraction is done in 64 bits because box sides can exceed int32: from -2000000000 to
    // 2000000000 is 4000000000. Equality counts as too small, so a pen of 100 does not fit a box
    // 100 wide.
    if (penWidth >= int64_t{box.right} - box.left || penWidth >= int64_t{box.top} - box.bottom) {
        ReportToPort(kPenTooWideMessage);
        return true;
    }
    if (!checkEdges) {
        return false;
    }
    const int32_t n = poly.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        AppPoint a;
        AppPoint b;
        // The modulo brings in the closing edge from the last vertex to the first. A vertex that
        // can't be read is answered as too small, so the caller stops drawing.
        if (!poly.GetVertex(i, a) || !poly.GetVertex((i + 1) % n, b)) {
            ReportToPort(kOutlineFailedMessage);
            return true;
        }
        if (Distance(a, b) <= penWidth) {
            ReportToPort(kPenTooWideMessage);
            return true;
        }
    }
    return false;
}

void VPolyObj::Redraw() {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT(port != nullptr && port->IsDrawing());
        return;
    }
    int32_t penWidth = 0;
    port->GetCurrentPen(nullptr, &penWidth, nullptr);
    AppPoly copy;
    if (!GetPolygon(copy)) {
        port->ReportDrawProblem(kOutlineFailedMessage);
        return;
    }
    // The test has already sent its own message, so nothing more is reported here.
    if (IsTooSmallForPen(copy, penWidth, false)) {
        return;
    }
    // The pen runs half its width inside the outline; the rest is filled.
    const int32_t half = penWidth / 2;
    AppPoly inset;
    // With a pen of 10, half is 5: the line runs 5 inside the edge and covers 0 to 10, and the
    // core below starts at 10. A pen of 0 or 1 gives distance 0, for which GetOutline returns a
    // plain copy.
    if (!GetOutline(inset, -half, 0, 0)) {
        port->ReportDrawProblem(kOutlineFailedMessage);
        return;
    }
    // When the inset is no wider than the pen, there is no core to fill and the lines alone are
    // drawn.
    if (!IsTooSmallForPen(inset, penWidth, false)) {
        // GetOutline works on an object's own polygon, so the second inset needs an object that
        // holds the first one. The clone takes that role and leaves this object's shape alone.
        std::unique_ptr<DrawObj> clone(Clone());
        auto* inner = dynamic_cast<VPolyObj*>(clone.get());
        AppPoly core;
        if (inner == nullptr || !inner->SetPolygon(inset, true) ||
            !inner->GetOutline(core, -half, 0, 0)) {
            port->ReportDrawProblem(kOutlineFailedMessage);
            return;
        }
        port->FillPolygon(core);
    }
    port->DrawPolygonLines(inset);
}
