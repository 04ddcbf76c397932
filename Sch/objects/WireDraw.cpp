// Drawing and erasing wires and buses: the hairline of narrow wires, the dots of open wire
// ends and the label; and their drawing-exchange output.
#define ZASSERT_SOURCE "Sch/Wire"

#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Colour entries of layer 1 for wires and buses.
constexpr int32_t kWireEntry = 5;
// StateColour passes one of these two entries to GetLayerColor, always with layer 1, whatever
// layer the wire itself lies on.
constexpr int32_t kBusEntry = 6;

}  // namespace

// The first state that applies wins: a colour forced by the caller, then selection, highlight,
// fixed, and last the layer colour. A selected wire that is also highlighted therefore shows the
// selection colour.
plat::Colour Wire::StateColour(int32_t plain, int32_t color) const {
    SchDisplayHooks& display = GetSchDisplayHooks();
    if (plain != 0) {
        return static_cast<plat::Colour>(color);
    }
    if (IsSelected()) {
        return display.SelectionColor();
    }
    if (const uint8_t h = EffectiveHighlightColor(); h != 0) {
        return display.PaletteColor(h);
    }
    if (IsFixed() && display.ShowsFixedObjects()) {
        return display.FixedColor();
    }
    return display.GetLayerColor(1, IsBus() ? kBusEntry : kWireEntry);
}

// Draw and Erase both ask this, so a change to endConnected or the display setting between the two
// calls changes which dots get erased.
bool Wire::ShowsOpenEnds() const {
    return !IsBus() && GetSchDisplayHooks().ShowsUnconnectedPins() && !IsDragging() &&
           endConnected != (kFirstEnd | kSecondEnd);
}

void Wire::FillOpenEnds(bool selectColour, plat::Colour colour) {
    APort* port = CurrentPort;
    if (selectColour) {
        port->SelectPen(APort::kPenSolid, 1, colour);
        port->SelectBrush(colour, false);
    }
    const uint8_t bits[2] = {kFirstEnd, kSecondEnd};
    const AppPoint ends[2] = {start, end};
    for (int i = 0; i < 2; ++i) {
        // A clear bit means an open end: with only kFirstEnd set, the dot goes on the second end
        // alone.
        if ((endConnected & bits[i]) == 0) {
            port->FillEllipse(AppEllps(ends[i].x, ends[i].y, kEndDot, kEndDot));
        }
    }
}

void Wire::Draw(int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    if (visibility == kHidden) {
        return;
    }
    SchDisplayHooks& display = GetSchDisplayHooks();
    const plat::Colour colour = StateColour(plain, color);
    // Narrow wires draw as hairlines; wide ones and buses at their width.
    DrawStroke(true, colour, !IsBus() && width <= kWireWidth);
    if (ShowsOpenEnds()) {
        plat::Colour dot = colour;
        // These tests repeat the order in StateColour: the dot gets its own colour only where the
        // wire fell through to its layer colour. A new state added there must be added here and in
        // the label's test below.
        if (plain == 0 && !IsSelected() && EffectiveHighlightColor() == 0 &&
            !(IsFixed() && display.ShowsFixedObjects())) {
            dot = display.UnconnectedPinColor();
            if (display.IsDimming()) {
                dot = display.DimColor(dot);
            }
        }
        FillOpenEnds(true, dot);
    }
    if (labelShown == 1 && label != nullptr) {
        plat::Colour text = colour;
        if (plain == 0 && !IsSelected() && EffectiveHighlightColor() == 0 &&
            !(IsFixed() && display.ShowsFixedObjects())) {
            text = display.NetNameColor();
        }
        // A label selected on its own, while the wire is not, is drawn without the wire's colour.
        if (IsSelected() || !label->IsSelected()) {
            label->Draw(1, static_cast<int32_t>(text));
        } else {
            label->Draw(0, 0);
        }
    }
}

void Wire::Erase() {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    if (visibility == kHidden) {
        return;
    }
    // The same width test as in Draw, so the erasing stroke covers what the drawing stroke
    // covered.
    const bool thin = !IsBus() && width <= kWireWidth;
    const plat::Colour background = GetSchDisplayHooks().BackgroundColor();
    // In a drag the stroke is passed no colour; at rest it is painted over in the background
    // colour.
    if (IsDragging()) {
        DrawStroke(false, 0, thin);
    } else {
        DrawStroke(true, background, thin);
    }
    if (ShowsOpenEnds()) {
        FillOpenEnds(true, background);
    }
    if (labelShown == 1 && label != nullptr) {
        label->Erase();
    }
}

bool Wire::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                       int32_t fixedWidth) {
    // The line goes out first, and its failure stops the report. A label that is hidden or absent
    // counts as success.
    if (!Line::WriteReport(writer, unit, layerName, plain, fixedWidth)) {
        return false;
    }
    return labelShown != 1 || label == nullptr ||
           label->WriteReport(writer, unit, layerName, plain, fixedWidth);
}
