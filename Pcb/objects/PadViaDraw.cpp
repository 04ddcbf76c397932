// Pads and vias: drawing into the current port with their holes, thermals, targets, plane
// marks, labels and the XOR image while they are placed or dragged.
#define ZASSERT_SOURCE "Pcb/PadVia"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadPrintLayerScope.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PadViaStyleCache.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/T3Font.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

constexpr plat::Colour kWhite = 0xFFFFFF;
// A net whose plane colour still has this value counts as having none assigned; DrawPlaneMark
// checks for it and substitutes another colour.
constexpr plat::Colour kUnsetPlaneColour = 0xFF000000;
// Longest pin text in characters; the buffer in DrawLabels adds one more for the terminating zero.
constexpr int32_t kMaxPinLabel = 20;
constexpr int32_t kMaxNetLabel = 49;

// Whether pad labels and net names are on the screen; shared by every pad.
bool gPadLabelsShown = false;
// Kept apart from the pad label flag because a pad without a net name shows one label and not the
// other.
bool gNetLabelsShown = false;

// LengthToWorldX converts its argument in place and reports success. A failed conversion yields 0,
// so callers that compare against the result must cope with a zero length.
int32_t PixelsToWorld(const APort& port, int32_t pixels) {
    int32_t length = pixels;
    return port.LengthToWorldX(length) ? length : 0;
}

// The readings of an open PadPrintLayerScope; colours are read the first time a pad or a via
// asks for them.
struct KeptPrintLayer {
    bool open = false;
    const APort* port = nullptr;
    // LayerColour serves the kept colours for this layer; a pad that takes its colour from another
    // layer asks the display afresh.
    int32_t layerNumber = 0;
    DisplayMgrHooks* display = nullptr;
    bool merge = false;
    bool outline = false;
    plat::Colour background = 0;
    int32_t twoPixels = 0;
    int32_t fourPixels = 0;
    // Index 1 is for pads and index 0 for vias, since the display is asked for the two separately.
    bool colourRead[2] = {false, false};
    plat::Colour colour[2] = {0, 0};

    // Whether the readings hold for a pad drawn into the current port with the display.
    bool Holds(const DisplayMgrHooks* current) const {
        // The port comparison matters as much as the open flag: if drawing switches to another
        // port while the scope is open, the pixel lengths belong to the wrong scale and fresh
        // readings are taken instead.
        return open && CurrentPort == port && current == display;
    }
};

// There is one set of readings for the whole process, which is why one scope at a time can own it.
KeptPrintLayer keptPrintLayer;

// The port's and the display's readings, kept while a scope is open on the layer.
int32_t SmallLength(const APort& port, int32_t pixels) {
    // Pass 2 or 4 here. While readings are kept, every count other than 2 gets the four-pixel
    // length; without them, the count is converted as given.
    if (keptPrintLayer.Holds(GetDisplayMgrHooks()) && &port == keptPrintLayer.port) {
        return pixels == 2 ? keptPrintLayer.twoPixels : keptPrintLayer.fourPixels;
    }
    return PixelsToWorld(port, pixels);
}

// The display is asked directly whenever the kept readings do not hold, so the answer is the same
// with or without a scope as long as the setting does not change while one is open.
bool MergesOn(DisplayMgrHooks& display) {
    return keptPrintLayer.Holds(&display) ? keptPrintLayer.merge : display.IsMergeDrawing();
}

bool OutlinesOn(DisplayMgrHooks& display) {
    return keptPrintLayer.Holds(&display) ? keptPrintLayer.outline : display.IsOutlineOnly();
}

plat::Colour BackgroundOn(DisplayMgrHooks& display) {
    return keptPrintLayer.Holds(&display) ? keptPrintLayer.background
                                          : display.BackgroundColor();
}

// Restores the port's raster operation when it goes out of scope.
class RopScope {
public:
    // The raster operation is captured here, before Set can run, so several calls to Set still
    // lead back to the operation in force at construction.
    explicit RopScope(APort& port) : port_(port), saved_(port.rop) {}
    ~RopScope() {
        // A port whose operation was not touched through this object gets no SetRop call at all.
        if (changed_) {
            port_.SetRop(saved_);
        }
    }
    void Set(int32_t rop) {
        port_.SetRop(rop);
        changed_ = true;
    }

private:
    APort& port_;
    int32_t saved_;
    bool changed_ = false;
};

}  // namespace

// Takes over the shared readings for one printed layer. The display settings and pixel lengths are
// read at once, while the colours wait for LayerColour. Settings changed during the scope go
// unnoticed until it ends.
PadPrintLayerScope::PadPrintLayerScope(const APort* port, int32_t layerNumber) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // A nested scope, or one without a display or a port, keeps nothing: pads read their own.
    if (keptPrintLayer.open || display == nullptr || port == nullptr) {
        return;
    }
    // Starting from a fresh value clears the colourRead marks, so colours kept for a previous
    // layer cannot leak into this one.
    keptPrintLayer = KeptPrintLayer{};
    keptPrintLayer.open = true;
    keptPrintLayer.port = port;
    keptPrintLayer.layerNumber = layerNumber;
    keptPrintLayer.display = display;
    keptPrintLayer.merge = display->IsMergeDrawing();
    keptPrintLayer.outline = display->IsOutlineOnly();
    keptPrintLayer.background = display->BackgroundColor();
    keptPrintLayer.twoPixels = PixelsToWorld(*port, 2);
    keptPrintLayer.fourPixels = PixelsToWorld(*port, 4);
    // Marks this object as the one that must clear the readings; a nested scope leaves the
    // constructor before this point.
    owns_ = true;
}

PadPrintLayerScope::~PadPrintLayerScope() {
    // A nested scope ends without touching the readings, which its enclosing scope still uses.
    if (owns_) {
        keptPrintLayer = KeptPrintLayer{};
    }
}

bool PadVia::AreLabelsShown() {
    return gPadLabelsShown || gNetLabelsShown;
}

void PadVia::ResetLabelFlags() {
    gPadLabelsShown = false;
    gNetLabelsShown = false;
}

// Tries the current layer first, then the layers whose flag is set. A sizeless shape does not
// count as visible, with one exception: a direct connection on a plane.
int8_t PadVia::IsVisible() const {
    const PadViaStyle* style = GetStyle();
    PcbLayerMgr* layers = KeptPcbLayerMgr();
    if (style == nullptr || layers == nullptr) {
        ZASSERT(style != nullptr);
        return 0;
    }
    const int32_t current = layers->GetCurrentLayerNumber();
    const PcbLayer* layer = layers->GetPcbLayer(current);
    // The style describes the unflipped pad, so a flipped one is looked up under the mirror of the
    // layer being asked about.
    const int32_t lookup = flipped != 0 ? layers->GetMirrorLayer(current) : current;
    PadShapeParams params;
    if (layer != nullptr && style->GetLayerShape(lookup, params)) {
        if (params.shape != PadShape::kTarget && layer->IsPlane()) {
            // An unconnected pad shows its clearance on the plane, so that is the shape whose size
            // decides. A connected one keeps the shape from the style.
            if (!IsConnectedToPlane(layer)) {
                style->GetPlaneClearance(current, params);
            }
            // A direct connection has width and height 0 and would fail the size test below, yet
            // it counts as visible, so it returns early.
            if (params.shape == PadShape::kDirect) {
                ZASSERT(params.width == 0 && params.height == 0);
                return 1;
            }
        }
        if (params.HasSize()) {
            return 1;
        }
    }
    for (const Layer* base : layers->GetLayers()) {
        const int32_t number = base->GetNumber();
        if (number == 0 || layers->IsLayerFlagSet(number) == 0) {
            continue;
        }
        const int32_t n = flipped != 0 ? layers->GetMirrorLayer(number) : number;
        if (style->GetLayerShape(n, params) && params.HasSize()) {
            return 1;
        }
    }
    return 0;
}

void PadVia::Draw(int32_t plain, int32_t color) {
    if (visibility == kHidden) {
        return;
    }
    // A nonzero plain hands the given colour through to DrawOnLayer; otherwise the colour follows
    // from the object's state. The layer argument is ignored here because useLayer is false.
    DrawOnLayer(true, plain != 0, static_cast<plat::Colour>(color), 0, false,
                GetPadDisplayOptions().showHoles, false);
}

void PadVia::Redraw() {
    // Pads and vias have no plain drawing.
    ZASSERT_FAILED();
}

void PadVia::Erase() {
    if (visibility == kHidden) {
        return;
    }
    const bool holes = GetPadDisplayOptions().showHoles;
    // A dragged object was drawn with XOR, so drawing it a second time at the same place brings
    // the old pixels back. Outside a drag, the shape is painted over in the background colour.
    if (dragging != 0) {
        DrawOnLayer(true, false, 0, 0, false, holes, false);
    } else {
        DrawOnLayer(false, false, 0, 0, false, holes, false);
    }
}

// Mode 0 draws in every case, mode 1 only objects whose style is on the current layer, and mode 2
// only those whose style is not. Drawing two passes, 2 and then 1, therefore covers each object
// once.
void PadVia::DrawOnSide(int32_t mode, bool useColour, plat::Colour colour) {
    const PadViaStyle* style = GetStyle();
    if (mode < 0 || mode > 2 || style == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (mode != 0) {
        const bool onLayer = IsStyleOnCurrentLayer();
        // For mode 1 this returns when the style is off the layer; for mode 2 the left side is
        // false, so it returns when the style is on it.
        if ((mode == 1) != onLayer) {
            return;
        }
    }
    Draw(useColour ? 1 : 0, static_cast<int32_t>(colour));
}

// Works in one of two ways: with drillSymbols it draws the symbol for the hole and no pad shape;
// without it, the pad's shape on the given layer goes through DrawOnLayer.
void PadVia::DrawForPrint(int32_t layer, bool showHoles, bool drillSymbols, int32_t symbolSize,
                          bool skipMountingHoles, bool platedSymbols, bool unplatedSymbols) {
    if (drillSymbols) {
        const PadViaStyle* style = GetStyle();
        if (style == nullptr || style->GetHoleDiameter() <= 0) {
            return;
        }
        // The plating of the hole selects which of the two switches applies, so plated and
        // unplated symbols can be printed separately.
        if (style->IsPlated() ? platedSymbols : unplatedSymbols) {
            GetBoardDrillHooks().DrawDrillSymbol(style->GetHoleDiameter(), style->IsPlated(),
                                                 GetHolePosition(), symbolSize,
                                                 GetPadDisplayOptions().drillSymbolColor);
        }
        return;
    }
    if (skipMountingHoles) {
        PadShapeParams params;
        // With this option set, a pad that has no shape on the layer is dropped here along with
        // the mounting holes.
        if (!GetLayerShape(layer, params) || params.shape == PadShape::kMountingHole) {
            return;
        }
    }
    // Passing the layer explicitly turns off the search for a shape on other layers, so a printed
    // layer does not pick up shapes from its neighbours.
    DrawOnLayer(true, false, 0, layer, true, showHoles, true);
}

// The base colour comes from the layer and differs for pads and vias. In a window a net colour can
// replace it, and dimming is applied last, so net colours are dimmed too.
plat::Colour PadVia::LayerColour(int32_t layerNumber) const {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display == nullptr) {
        return kWhite;
    }
    // A window's port may colour by net; a printed layer's colour is the same for every pad.
    const APort* current = CurrentPort;
    // Window ports are excluded because their colour can differ from net to net, while the kept
    // value is shared by all pads or all vias of the layer.
    if (keptPrintLayer.Holds(display) && layerNumber == keptPrintLayer.layerNumber &&
        current != nullptr && current->kind != APort::kKindWindow) {
        const size_t which = IsPad() ? 1 : 0;
        if (!keptPrintLayer.colourRead[which]) {
            const plat::Colour colour =
                display->GetLayerColor(static_cast<int16_t>(layerNumber), IsPad() ? 1 : 0);
            // The dimmed result is what gets kept, so later pads need neither the lookup nor the
            // dimming.
            keptPrintLayer.colour[which] =
                display->IsDimming() ? display->DimColor(colour) : colour;
            keptPrintLayer.colourRead[which] = true;
        }
        return keptPrintLayer.colour[which];
    }
    plat::Colour colour =
        display->GetLayerColor(static_cast<int16_t>(layerNumber), IsPad() ? 1 : 0);
    plat::Colour netColour = 0;
    const APort* port = CurrentPort;
    if (netIndex > 0 && port != nullptr && port->kind == APort::kKindWindow &&
        display->GetNetColor(netIndex, netColour)) {
        colour = netColour;
    }
    return display->IsDimming() ? display->DimColor(colour) : colour;
}

// Common path behind Draw, Erase and DrawForPrint. It picks the raster operation and colour, draws
// the shape, then the hole, the plane mark and the labels, so that later parts lie on top. When
// normal is false, the object is erased. When forced is true, the early check for a shape on some
// layer is skipped.
void PadVia::DrawOnLayer(bool normal, bool useColour, plat::Colour colour, int32_t layer,
                         bool useLayer, bool showHoles, bool forced) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    PcbLayerMgr* layers = KeptPcbLayerMgr();
    PadViaStyle* style = GetStyle();
    if (port == nullptr || !port->IsDrawing() || display == nullptr || layers == nullptr ||
        style == nullptr) {
        ZASSERT(style != nullptr);
        return;
    }
    if (!forced && !HasShapeOnAnyLayer()) {
        return;
    }
    const int32_t drawLayer = useLayer ? layer : layers->GetCurrentLayerNumber();
    // DrawMainShape and DrawOtherLayerShape use this layer without testing it for null, so the
    // check has to stay ahead of both.
    if (layers->GetPcbLayer(drawLayer) == nullptr) {
        ZASSERT(!useLayer);
        return;
    }
    // Declared before the first change of operation, so each return below gives the port back its
    // previous one.
    RopScope rop(*port);
    // Selected, fixed and highlighted objects are left out of merging, so their special colours
    // are not mixed with what lies beneath.
    if (MergesOn(*display) && selected == 0 && fixed == kNotFixed && highlight == 0) {
        rop.Set(APort::kRopMerge);
    }
    const plat::Colour background = BackgroundOn(*display);
    bool ownColours = false;
    // The order of these tests is the colour precedence: erasing, dragging, the caller's colour,
    // selection, highlight, fixed, and finally the layer. A selected pad that is also fixed shows
    // the selection colour.
    if (!normal) {
        ZASSERT(dragging == 0);
        colour = background;
    } else if (dragging != 0) {
        // Replaces a merge operation set just above. White flips all colour bits under XOR, so a
        // second identical drawing cancels the first.
        rop.Set(APort::kRopXor);
        colour = kWhite;
    } else if (useColour) {
    } else if (selected != 0) {
        colour = display->SelectionColor();
    } else if (highlight != 0) {
        colour = display->PaletteColor(highlight);
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        colour = display->FixedColor();
    } else {
        colour = LayerColour(drawLayer);
        // Set when the colour came from the layer, which allows DrawOtherLayerShape to change it
        // to that of the layer where it finds a shape.
        ownColours = true;
    }
    PadShapeParams drawn;
    bool connectedPlane = false;
    bool hasDrawn = DrawMainShape(*style, drawLayer, forced, colour, drawn, connectedPlane);
    int32_t drawnLayer = drawLayer;
    if (!useLayer && !hasDrawn) {
        hasDrawn = DrawOtherLayerShape(drawLayer, ownColours && normal, colour, drawn);
        // An entry that applies to a whole class of layers comes back with number 0; the requested
        // layer then stands in for it.
        drawnLayer = drawn.layerNumber != 0 ? drawn.layerNumber : drawLayer;
    }
    if (!hasDrawn) {
        return;
    }
    // Erasing needs no separate hole, as the shape has already been covered in the background
    // colour.
    if (showHoles && normal && !OutlinesOn(*display)) {
        DrawHole(drawn, drawnLayer, background);
    }
    // A pad whose main shape is already connected to the plane being drawn needs no mark; the mark
    // tells of a plane on a different layer.
    if (netIndex != 0 && dragging == 0 && !connectedPlane &&
        GetPadDisplayOptions().showPlaneMarks) {
        DrawPlaneMark(drawLayer, background, !normal);
    }
    // Printing and dragging skip the labels, so DrawLabels need not deal with XOR drawing.
    if (IsPad() && port->kind == APort::kKindWindow && dragging == 0) {
        DrawLabels(!normal);
    }
}

// Returns whether the pad counts as present on the layer, which is not the same as having put ink
// down: a direct plane connection returns true without a drawing. On true, drawn describes the
// shape after any clearance was applied, and DrawHole relies on it.
bool PadVia::DrawMainShape(const PadViaStyle& style, int32_t layerNumber, bool forced,
                           plat::Colour colour, PadShapeParams& drawn, bool& connectedPlane) {
    PcbLayerMgr* layers = KeptPcbLayerMgr();
    const PcbLayer* layer = layers->GetPcbLayer(layerNumber);
    const int32_t lookup = flipped != 0 ? layers->GetMirrorLayer(layerNumber) : layerNumber;
    // The shape is looked up straight into what the caller keeps: no copy of it per pad.
    PadShapeParams& params = drawn;
    if (!KeptLayerShape(style, lookup, params)) {
        return false;
    }
    // These two kinds have no size of their own but still have to reach the plane handling below,
    // where a clearance may take their place.
    const bool noSize = params.shape == PadShape::kDirect || params.shape == PadShape::kNoConnect;
    if (!forced && !params.HasSize() && !noSize) {
        return false;
    }
    const PcbLayer* styleLayer = layers->GetPcbLayer(lookup);
    // Targets are left out of the plane handling and drawn as the style gives them. The style must
    // also be on the looked-up layer, or the shape is treated as on an ordinary layer.
    if (layer->IsPlane() && params.shape != PadShape::kTarget && styleLayer != nullptr &&
        style.IsOnLayer(*styleLayer)) {
        if (IsConnectedToPlane(layer)) {
            connectedPlane = true;
        } else {
            // Rewrites params, and with it the caller's drawn, so the hole is later sized against
            // the clearance.
            style.GetPlaneClearance(layerNumber, params);
        }
        if (params.shape == PadShape::kDirect) {
            ZASSERT(params.width == 0 && params.height == 0);
            return true;
        }
        if (params.HasSize()) {
            // On a plane the shape is centred on the hole, whereas on other layers it is centred
            // on the pad's location.
            const AppPoint at = GetHolePosition();
            DrawShape(params, at.x, at.y, colour, rotation);
            return true;
        }
        return false;
    }
    if (!params.HasSize()) {
        return false;
    }
    DrawShape(params, location.x, location.y, colour, rotation);
    return true;
}

// Draws the first sized shape found away from the requested layer and stops there, so one shape at
// most appears. The style's own entries are tried first, then the layer stack. Both colour and
// drawn are updated for the caller.
bool PadVia::DrawOtherLayerShape(int32_t layerNumber, bool ownColours, plat::Colour& colour,
                                 PadShapeParams& drawn) {
    PcbLayerMgr* layers = KeptPcbLayerMgr();
    const PadViaStyle* style = GetStyle();
    const PcbLayer* layer = layers->GetPcbLayer(layerNumber);
    const int32_t type = layer->GetType();
    // a. The style's entries, when another enabled layer of the kind exists.
    const bool another =
        layers->IsTypeUsedElsewhere(type, layerNumber) ||
        (type == PcbLayer::kPlane && layers->IsTypeUsedElsewhere(PcbLayer::kSignal, layerNumber));
    if (another) {
        PadShapeParams entry;
        for (bool more = style->GetParams(entry); more; more = style->GetNextParams(entry)) {
            int32_t entryLayer = entry.layerNumber;
            // Mirroring and clearances change this copy; entry itself goes back into GetNextParams
            // and must stay as it was delivered.
            PadShapeParams shape = entry;
            if (entryLayer != 0) {
                const PcbLayer* at = layers->GetPcbLayer(entryLayer);
                if (at == nullptr || !at->IsEnabled()) {
                    continue;
                }
                if (flipped != 0) {
                    const int32_t mirror = layers->GetMirrorLayer(entryLayer);
                    // A layer that is its own mirror keeps the shape already in hand, so no second
                    // lookup is made.
                    if (mirror != entryLayer) {
                        if (layers->GetPcbLayer(mirror) == nullptr ||
                            !style->GetLayerShape(mirror, shape)) {
                            continue;
                        }
                    }
                }
                if (at->IsPlane()) {
                    style->GetPlaneClearance(entryLayer, shape);
                }
            } else if (entry.layerClass != type) {
                // An entry without a layer number speaks for a class of layers and fits only if
                // that class is the type being drawn.
                continue;
            }
            if (!shape.HasSize()) {
                continue;
            }
            if (PadShape::IsThermal(shape.shape)) {
                style->GetPlaneClearance(entryLayer, shape);
            }
            if (ownColours && entryLayer != 0) {
                colour = LayerColour(entryLayer);
            }
            DrawShape(shape, location.x, location.y, colour, rotation);
            drawn = std::move(shape);
            // The shape may have come from the mirror layer's entry, so the number is set to the
            // layer it stands for. Zero remains for a class entry, and DrawOnLayer handles that.
            drawn.layerNumber = static_cast<int16_t>(entryLayer);
            return true;
        }
    }
    // b. and c. Other enabled layers in stack order: the same type first, then the other
    // non-plane types.
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
            const PcbLayer* other = layers->LayerAtPosition(position);
            if (other == nullptr || other->GetNumber() == layerNumber || !other->IsEnabled()) {
                continue;
            }
            const bool sameType = other->GetType() == type;
            // Pass 0 keeps layers of the same type, planes included when the requested layer is a
            // plane. Pass 1 takes the remaining types but leaves planes out.
            if (pass == 0 ? !sameType : (sameType || other->IsPlane())) {
                continue;
            }
            const int32_t lookup =
                flipped != 0 ? layers->GetMirrorLayer(other->GetNumber()) : other->GetNumber();
            const PcbLayer* styleLayer = layers->GetPcbLayer(lookup);
            PadShapeParams shape;
            if (styleLayer == nullptr || !style->IsOnLayerOrMask(*styleLayer) ||
                !style->GetLayerShape(lookup, shape) || !shape.HasSize()) {
                continue;
            }
            if (ownColours) {
                colour = LayerColour(other->GetNumber());
            }
            DrawShape(shape, location.x, location.y, colour, rotation);
            drawn = std::move(shape);
            drawn.layerNumber = static_cast<int16_t>(other->GetNumber());
            return true;
        }
    }
    return false;
}

// Angles are in tenths of a degree, so 900 is a quarter turn. Pen and brush are selected here and
// stay selected, which DrawCross depends on for its strokes.
void PadVia::DrawShape(const PadShapeParams& params, int32_t x, int32_t y, plat::Colour colour,
                       int32_t turn) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Dragged shapes are drawn as outlines whatever the display setting says.
    const bool outline = dragging != 0 || (display != nullptr && OutlinesOn(*display));
    port->SelectPen(APort::kPenSolid, 0, colour);
    port->SelectBrush(colour, false);
    const AppPoint centre(x, y);
    const int32_t w = params.width;
    const int32_t h = params.height;
    auto polygon = [&](const AppPoly& poly) {
        if (outline) {
            port->DrawClosedPolyline(poly);
        } else {
            port->FillPolygon(poly);
        }
    };
    auto ellipse = [&](int32_t hx, int32_t hy, bool filled) {
        std::unique_ptr<AppPoly> poly(MakeEllipsePoly(centre, hx, hy, turn, false));
        if (poly != nullptr) {
            filled ? port->FillPolygon(*poly) : port->DrawClosedPolyline(*poly);
            return;
        }
        // Without a polygon the ellipse must lie along the axes, so a quarter turn is made by
        // swapping the half axes. A 60 by 20 pad at 900 goes from 30 and 10 to 10 and 30.
        if (turn == 900 || turn == 2700) {
            std::swap(hx, hy);
        }
        const AppEllps e(x, y, std::max(0, hx), std::max(0, hy));
        filled ? port->FillEllipse(e) : port->DrawEllipseLines(e);
    };
    switch (params.shape) {
        case PadShape::kEllipse:
            ellipse(w / 2, h / 2, !outline);
            return;
        case PadShape::kOval:
        case PadShape::kRoundRect: {
            const int32_t corner = params.shape == PadShape::kOval ? 2 : 4;
            AppRect box;
            std::unique_ptr<AppPoly> poly(MakeRoundedPoly(x, y, w, h, box, turn, corner, false));
            // The helper also fills in box, which is what gets drawn when no polygon comes back.
            // The rectangle case works the same way.
            if (poly != nullptr) {
                polygon(*poly);
            } else if (outline) {
                port->DrawRoundRectLines(box, corner);
            } else {
                port->FillRoundRect(box, corner);
            }
            return;
        }
        case PadShape::kRect: {
            AppRect box;
            std::unique_ptr<AppPoly> poly(MakeRectPoly(x, y, w, h, box, turn, false));
            if (poly != nullptr) {
                polygon(*poly);
            } else if (outline) {
                port->DrawRectLines(box);
            } else {
                port->FillRect(box);
            }
            return;
        }
        case PadShape::kPolygon: {
            AppPoly poly = params.polygon.GetOutline();
            poly.Translate(x, y);
            // Rotation comes before mirroring, and the two cannot be exchanged without changing
            // the result. DrawCross keeps the same order, so crosses and polygons turn alike.
            poly.Rotate(centre, turn);
            if (flipped != 0) {
                poly.MirrorAboutX(centre);
            }
            polygon(poly);
            return;
        }
        case PadShape::kDirect:
        case PadShape::kNoConnect:
            return;
        case PadShape::kTarget: {
            if (!IsPad()) {
                ZASSERT_FAILED();
                return;
            }
            int32_t hx = w / 2;
            int32_t hy = h / 2;
            for (int32_t ring = 0; ring < 4; ++ring) {
                // Four rings step inwards by a tenth of the full size: a width of 100 starts from
                // 50 and gives 40, 30, 20 and 10. Integer division makes the step 0 below a width
                // of 10, so the half size then stays put. The test below stops the loop when width
                // or height is under 2.
                hx -= w / 10;
                hy -= h / 10;
                if (hx <= 0 || hy <= 0) {
                    ZASSERT_FAILED();
                    break;
                }
                // Circles and quarter turns can use a plain ellipse; other angles need the rotated
                // polygon.
                if (w == h || turn == 0 || turn == 1800 || turn == 900 || turn == 2700) {
                    const bool sideways = turn == 900 || turn == 2700;
                    port->DrawEllipseLines(AppEllps(x, y, sideways ? hy : hx, sideways ? hx : hy));
                } else {
                    std::unique_ptr<AppPoly> poly(MakeEllipsePoly(centre, hx, hy, turn, true));
                    port->DrawClosedPolyline(*poly);
                }
            }
            DrawCross(x, y, w, h, turn);
            return;
        }
        case PadShape::kMountingHole:
            if (!IsPad()) {
                ZASSERT_FAILED();
                return;
            }
            ellipse(w / 2, h / 2, false);
            DrawCross(x, y, w, h, turn);
            return;
        case PadShape::kThermal2:
        case PadShape::kThermal2At90:
        case PadShape::kThermal4:
        case PadShape::kThermal4At45:
            // The turn is not passed on: the spokes' direction comes from the shape kind alone.
            DrawThermal(params, x, y, colour);
            return;
        default:
            ZASSERT_FAILED();
            return;
    }
}

void PadVia::DrawCross(int32_t x, int32_t y, int32_t width, int32_t height, int32_t turn) {
    APort* port = CurrentPort;
    const AppPoint centre(x, y);
    // Half lengths are 64-bit and clamped when the end points are built, so a cross close to the
    // coordinate limits cannot wrap around.
    const int64_t hw = std::max(0, width) / 2;
    const int64_t hh = std::max(0, height) / 2;
    // The end points are taken by value because they are rotated and mirrored in place.
    auto stroke = [&](AppPoint a, AppPoint b) {
        a.Rotate(turn, centre);
        b.Rotate(turn, centre);
        if (flipped != 0) {
            a.MirrorAboutX(centre);
            b.MirrorAboutX(centre);
        }
        port->MoveToPoint(a);
        port->LineToPoint(b);
    };
    // A zero extent drops its stroke, so a cross without width is a single line.
    if (hh > 0) {
        stroke(AppPoint(x, Clamp32(y - hh)), AppPoint(x, Clamp32(y + hh)));
    }
    if (hw > 0) {
        stroke(AppPoint(Clamp32(x - hw), y), AppPoint(Clamp32(x + hw), y));
    }
}

// Turns the ring's diameters and spoke width into a pen thickness, a centre-line radius and the
// half gap between arcs. Outer 100, inner 60 and spoke 10 give thickness 20, radius 40 and half
// spoke 15; the arcsine of 15/40 is about 22 degrees, so the half gap is 220. On failure it
// returns false and leaves out unchanged.
bool ComputeThermalGeometry(int32_t outer, int32_t inner, int32_t spokeWidth,
                            ThermalGeometry& out) {
    const int64_t t = (int64_t{outer} - inner) / 2;
    const int64_t radius = (int64_t{outer} - t) / 2;
    const int64_t q = (int64_t{spokeWidth} + t) / 2;
    // Requiring radius not to be below q keeps the ratio at 1 or less, where the arcsine is
    // defined, and a positive radius prevents division by zero.
    if (t < 1 || radius < q || radius <= 0 || q < 0) {
        return false;
    }
    const double kPi = 4.0 * std::atan(1.0);
    const double ratio = static_cast<double>(q) / static_cast<double>(radius);
    out.thickness = Clamp32(t);
    out.radius = Clamp32(radius);
    out.halfSpoke = Clamp32(q);
    out.halfGap = static_cast<int32_t>(RoundHalfAway(std::asin(ratio) * 1800.0 / kPi));
    return true;
}

// For thermals, width holds the outer diameter and height the inner one. One arc is built, then
// turned about the centre and drawn again until the ring is complete.
void PadVia::DrawThermal(const PadShapeParams& params, int32_t x, int32_t y, plat::Colour colour) {
    APort* port = CurrentPort;
    ThermalGeometry ring;
    if (!ComputeThermalGeometry(params.width, params.height, params.spokeWidth, ring)) {
        // Sizes from a file that make no ring: the plain disc instead.
        ZASSERT_FAILED();
        PadShapeParams disc = params;
        disc.shape = PadShape::kEllipse;
        // Height held the inner diameter, so it is overwritten to make the disc round; a turn of 0
        // is enough for a circle.
        disc.height = params.width;
        DrawShape(disc, x, y, colour, 0);
        return;
    }
    const int32_t g = ring.halfGap;
    const int32_t t = ring.thickness;
    const int32_t radius = ring.radius;
    int32_t start = 0;
    int32_t end = 0;
    int32_t turns = 1;
    switch (params.shape) {
        case PadShape::kThermal2:
            start = g;
            end = 1800 - g;
            turns = 2;
            break;
        case PadShape::kThermal2At90:
            // This arc runs through angle zero, so its start is larger than its end. With a half
            // gap of 220 it goes from 2920 to 680.
            start = 2700 + g;
            end = 900 - g;
            break;
        case PadShape::kThermal4:
            start = g;
            end = 900 - g;
            turns = 3;
            break;
        default:
            // Same arc as for the upright four-spoke kind, moved on by 450: a half gap of 220
            // gives 670 to 1130 instead of 220 to 680.
            start = 450 + g;
            end = 1350 - g;
            turns = 3;
            break;
    }
    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcFromArc(x, y, radius, start, end, t));
    if (arc == nullptr) {
        return;
    }
    arc->SetSelected(selected != 0);
    arc->SetDragging(dragging != 0);
    auto* pcbDisplay = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr);
    // The cast gives null when the display manager is of another kind, and the switch is then left
    // alone.
    const bool outlineSwitch = port->kind == 3 && pcbDisplay != nullptr;
    const uint8_t savedOutline = outlineSwitch ? pcbDisplay->outlineDrawing : 0;
    if (outlineSwitch) {
        // Outline mode is turned off while the arcs are drawn and put back at the end. A return
        // added in between would leave it off for everything drawn afterwards.
        pcbDisplay->outlineDrawing = 0;
    }
    const AppPoint centre(x, y);
    port->DrawArcPen(arc->GetAppArc(), t, colour);
    if (params.shape == PadShape::kThermal2At90) {
        arc->Rotate(1800, &centre, 0);
        port->DrawArcPen(arc->GetAppArc(), t, colour);
    } else {
        // Two arcs need one further drawing, reached by two quarter turns; four arcs need three
        // more, a quarter turn apart.
        const int32_t draws = params.shape == PadShape::kThermal2 ? 1 : turns;
        for (int32_t i = 0; i < draws; ++i) {
            arc->Rotate90(&centre, 0);
            if (params.shape == PadShape::kThermal2) {
                arc->Rotate90(&centre, 0);
            }
            port->DrawArcPen(arc->GetAppArc(), t, colour);
        }
    }
    if (outlineSwitch) {
        pcbDisplay->outlineDrawing = savedOutline;
    }
}

// Works on the shape that was really drawn, after clearances, so that the hole leaves a visible
// rim around it. Ink is selected late, through selectInk, just before the ellipse.
void PadVia::DrawHole(const PadShapeParams& params, int32_t drawnLayer, plat::Colour background) {
    APort* port = CurrentPort;
    const int64_t hole = params.holeDiameter;
    if (hole <= 0) {
        return;
    }
    // The hole's place and ink are taken only for a hole that is drawn: most holes of a
    // printed page are smaller than two pixels, and the pad's own ink then stays selected.
    auto selectInk = [&] {
        port->SelectPen(APort::kPenSolid, 0, background);
        port->SelectBrush(background, false);
        return GetHolePosition();
    };
    const int32_t fourPixels = SmallLength(*port, 4);
    switch (params.shape) {
        case PadShape::kNoConnect: {
            if (!IsHoleThroughLayer(drawnLayer)) {
                return;
            }
            const AppPoint at = selectInk();
            // Here the hole is widened to at least four pixels, so it stays visible at small
            // scales.
            const int32_t d = Clamp32(std::max<int64_t>(hole, fourPixels));
            port->FillEllipse(AppEllps(at.x, at.y, d / 2, d / 2));
            return;
        }
        case PadShape::kTarget:
        case PadShape::kMountingHole:
            ZASSERT(IsPad());
            return;
        default: {
            if (params.shape < 0 || params.shape >= PadShape::kCount) {
                ZASSERT_FAILED();
                return;
            }
            int64_t d = hole;
            // Measured against the smaller side, because that is where the rim is thinnest.
            const int64_t m = std::min(params.width, params.height);
            const bool maskEntry = params.layerNumber == PcbLayerMgr::kTopMask ||
                                   params.layerNumber == PcbLayerMgr::kBottomMask;
            // Shrinks the hole until four pixels of pad remain across, two on each side. With four
            // pixels equal to 40 units, a pad of 100 and a hole of 80 leave 20, so the hole is
            // drawn at 60. Mask entries keep the real diameter. A direct plane connection has size
            // 0, which brings the hole to 0 and ends at the next test.
            if (m - d < fourPixels && !maskEntry) {
                d = std::max<int64_t>(0, m - fourPixels);
            }
            // The test against zero is needed on its own, since the two-pixel length is 0 when the
            // conversion failed.
            if (d < SmallLength(*port, 2) || d <= 0) {
                return;
            }
            const AppPoint at = selectInk();
            const AppEllps e(at.x, at.y, Clamp32(d / 2), Clamp32(d / 2));
            if (dragging != 0) {
                port->DrawEllipseLines(e);
            } else {
                port->FillEllipse(e);
            }
            return;
        }
    }
}

// Draws a diagonal cross in the colour of the net's plane over a connected pad. It takes its size
// from the clearance on a plane layer, otherwise from a shape of the style, and draws nothing if
// no size is found.
void PadVia::DrawPlaneMark(int32_t layerNumber, plat::Colour background, bool erase) {
    // Most nets have no plane: the hooks are looked up only for a mark that may be drawn.
    if (KeptNetPlaneCount(netIndex) <= 0 || !IsConnectedToPlane(nullptr)) {
        return;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    PcbLayerMgr* layers = KeptPcbLayerMgr();
    const PadViaStyle* style = GetStyle();
    const PcbLayer* layer = layers->GetPcbLayer(layerNumber);
    PadShapeParams params;
    if (layer != nullptr && layer->IsPlane()) {
        style->GetPlaneClearance(layerNumber, params);
    } else if (!GetLayerShape(layerNumber, params) || !params.HasSize()) {
        bool found = false;
        for (bool more = style->GetParams(params); more && !found;
             more = style->GetNextParams(params)) {
            found = params.HasSize();
        }
        if (!found) {
            return;
        }
    }
    plat::Colour colour = nets.GetPlaneColor(netIndex);
    if (colour == kUnsetPlaneColour) {
        ZASSERT_FAILED();
        colour = 255;
    }
    // Erasing ignores the plane's colour and dimming, and repeats the strokes in the background
    // colour.
    if (erase) {
        colour = background;
    } else if (display->IsDimming()) {
        colour = display->DimColor(colour);
    }
    // Half of the smaller side gives a square cross that stays within the pad's shorter dimension:
    // 60 by 40 reaches 20 from the centre in both directions.
    const int64_t half = std::min(params.width, params.height) / 2;
    const int32_t x = location.x;
    const int32_t y = location.y;
    port->SelectPen(APort::kPenSolid, MilsToUnits(5), colour);
    port->MoveToPoint(AppPoint(Clamp32(x - half), Clamp32(y - half)));
    port->LineToPoint(AppPoint(Clamp32(x + half), Clamp32(y + half)));
    port->MoveToPoint(AppPoint(Clamp32(x - half), Clamp32(y + half)));
    port->LineToPoint(AppPoint(Clamp32(x + half), Clamp32(y - half)));
}

void PadVia::DrawLabels(bool erase) {
    const PadDisplayOptions& options = GetPadDisplayOptions();
    // Erasing follows the flags that record what was shown, not the options, so labels can still
    // be removed after their option has been switched off.
    if (erase ? !AreLabelsShown() : !(options.showPadLabels || options.showNetNames)) {
        return;
    }
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Starts as 20 mils in board units and is converted to device pixels in place. This measures
    // the zoom: once that length falls below the minimum label height, labels are left out and the
    // flags are cleared.
    int32_t labelPixels = MilsToUnits(20);
    if (!port->LengthToDeviceX(labelPixels) || labelPixels < options.minLabelHeight) {
        ResetLabelFlags();
        return;
    }
    const int32_t textHeight = PixelsToWorld(*port, options.labelTextHeight);
    const int32_t pixel = PixelsToWorld(*port, 1);
    Morvel3Font font;
    if (!font.Select("BASIC", 3, textHeight, pixel, 400, 0)) {
        ZASSERT_FAILED();
        return;
    }
    const plat::Colour background = display->BackgroundColor();
    // The box is the inverse of the background and the text is in the background colour. On a
    // black background that gives black text on white; when erasing, both are the background
    // colour.
    const plat::Colour boxColour = erase ? background : (background ^ 0xFFFFFF);
    auto label = [&](const std::string& text, bool above) {
        TextExtent extent;
        TextExtent space;
        if (text.empty() || !font.Measure(text.c_str(), extent) || !font.Measure(" ", space)) {
            return;
        }
        const int64_t half = extent.width / 2;
        const int64_t x = location.x;
        // The two labels share the pad's centre line: the pad text stands on it and the net name
        // hangs below, so they do not overlap.
        const int64_t bottom = above ? location.y : int64_t{location.y} - extent.height;
        const int64_t top = bottom + extent.height;
        const GenRect textBox(Clamp32(x - half), Clamp32(bottom), Clamp32(x + half), Clamp32(top));
        // The box is one space wider than the text, half a space on each side. A text of 100 with
        // a space of 10 reaches 50 from the centre and its box 55.
        const int64_t boxHalf = (int64_t{extent.width} + space.width) / 2;
        port->SelectPen(APort::kPenSolid, 0, boxColour);
        port->SelectBrush(boxColour, false);
        port->FillRect(
            GenRect(Clamp32(x - boxHalf), Clamp32(bottom), Clamp32(x + boxHalf), Clamp32(top)));
        font.Draw(port, text.c_str(), textBox, background, 0, false, true);
    };
    auto padText = [&]() {
        char pin[kMaxPinLabel + 1];
        GetPinDes(pin, sizeof pin);
        // The pin designation comes first, then the pad's name if names are enabled, and the pad
        // number as the last resort.
        if (pin[0] != '\0') {
            return std::string(pin);
        }
        ZASSERT(componentIndex <= 0);
        if (options.showPadNames && !name.empty()) {
            return std::string(name);
        }
        return std::to_string(padNumber);
    };
    auto netText = [&]() {
        std::string netName;
        // Without a net, or when the display knows no name for it, the text is empty and label
        // draws nothing.
        if (netIndex != 0 && display->GetNetName(netIndex, netName)) {
            return netName.substr(0, kMaxNetLabel);
        }
        return std::string();
    };
    if (erase) {
        // The text and box are worked out again from the present state, so erasing has to happen
        // before the location or the texts change.
        if (gPadLabelsShown) {
            label(padText(), true);
            gPadLabelsShown = false;
        }
        if (gNetLabelsShown) {
            label(netText(), false);
            gNetLabelsShown = false;
        }
        return;
    }
    if (options.showPadLabels) {
        label(padText(), true);
        gPadLabelsShown = true;
    }
    if (options.showNetNames) {
        const std::string net = netText();
        if (!net.empty()) {
            label(net, false);
            gNetLabelsShown = true;
        }
    }
}

// --- placement and edit feedback ---

bool PadVia::BeginDrag(const AppPoint& point) {
    // Set ahead of Draw, so the first image is already made with XOR and the following Erase can
    // cancel it.
    dragging = 1;
    location = point;
    Draw(0, 0);
    return true;
}

bool PadVia::DragTo(const AppPoint& point) {
    ZASSERT(dragging != 0);
    // Has to run while location still holds the old position; moving first would leave the old
    // image on the screen and add a second one.
    Erase();
    location = point;
    Draw(0, 0);
    return true;
}

bool PadVia::EndDrag(const AppPoint& point) {
    ZASSERT(dragging != 0);
    // The drag flag must still be set here, so that Erase removes the XOR image instead of
    // painting background. The final image is not drawn by this method.
    Erase();
    location = point;
    UpdateBounds();
    dragging = 0;
    return true;
}

bool PadVia::BeginMove(const AppPoint&, const AppPoint&, const AppRect*) {
    ZASSERT(dragging == 0);
    // Only the state changes here; unlike BeginDrag, nothing is drawn and the location stays.
    dragging = 1;
    if (IsPad() && componentIndex != 0 && netIndex != 0) {
        // The connection line comes with the net manager's own tracking.
        GetBoardNetHooks().BeginRubberBand(this, nullptr);
    }
    return true;
}

bool PadVia::MoveBy(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(dragging != 0);
    // The pad is moved before the net hooks are told, so they find it at its new position.
    Translate(offset, 0);
    if (IsPad() && componentIndex != 0 && netIndex != 0) {
        GetBoardNetHooks().TrackMember(this);
    }
    return true;
}

bool PadVia::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(dragging != 0);
    // Cleared before Translate, which therefore runs with the drag already over, unlike in MoveBy.
    dragging = 0;
    Translate(offset, 0);
    if (IsPad() && componentIndex != 0 && netIndex != 0) {
        GetBoardNetHooks().EndMember(this);
    }
    return true;
}

bool PadVia::CompleteMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(dragging != 0);
    dragging = 0;
    Translate(offset, 0);
    if (IsPad() && componentIndex != 0 && netIndex != 0) {
        // Differs from EndMove in this call alone: the net hooks are told to cancel tracking
        // rather than end it, while the offset is applied in both cases.
        GetBoardNetHooks().CancelMember(this);
    }
    return true;
}
