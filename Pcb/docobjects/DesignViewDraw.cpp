// The design view on a drawing port: the live board of its region and layers in its frame on
// a window port, the XOR outline while it moves, its texts, erasing, the port mapping of the
// region onto the frame and the drill symbols of the layers shown.
#define ZASSERT_SOURCE "Pcb/DesignView"
#include "Pcb/docobjects/DesignView.h"

#include <array>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Draws a view by borrowing the current port: the region is mapped onto the frame, the layer flags
// are switched to the view's set, and the objects touching the region draw themselves. Two guards
// then put port and layers back. Draw picks the colour and chooses between this full drawing and,
// while dragging, an XOR outline; the texts follow in both cases. Erase branches on the same
// dragging flag, so the flag must not change between a Draw and the Erase that undoes it.
constexpr int32_t kOutlineInset = 25400;  // 10 mil

// The layers' visible flags and the current layer, changed while a view draws its region and
// put back whatever happens to the drawing.
class LayerStateGuard {
public:
    LayerStateGuard(LayerMgr& layers, BoardDocHooks& board) : layers_(layers), board_(board) {
        for (Layer* layer : layers_.GetLayers()) {
            if (layer == nullptr || layer->GetNumber() < 0 ||
                layer->GetNumber() >= DesignView::kLayerBits) {
                continue;
            }
            // Every layer's own flag is noted, the multi-layer's too, so that it is what
            // it was afterwards.
            visible_[static_cast<size_t>(layer->GetNumber())] = board_.IsLayerVisible(layer);
            // Layer 0 keeps its flag because DrawContent draws it whatever the flag says. The
            // others are switched off, so that a set flag then marks a layer of the view.
            if (layer->GetNumber() != 0) {
                board_.SetLayerVisible(layer, false);
            }
        }
        currentLayer_ = layers_.GetCurrentLayerNumber();
    }
    // The current layer goes back first and the flags last, so the noted flags decide the outcome
    // whatever the earlier calls did to visibility.
    ~LayerStateGuard() {
        if (currentLayer_ >= 1) {
            layers_.SetCurrentLayer(currentLayer_, 1);
        }
        for (Layer* layer : layers_.GetLayers()) {
            if (layer != nullptr) {
                board_.SetLayerVisible(layer, false);
            }
        }
        for (Layer* layer : layers_.GetLayers()) {
            if (layer != nullptr && layer->GetNumber() >= 0 &&
                layer->GetNumber() < DesignView::kLayerBits) {
                board_.SetLayerVisible(layer, visible_[static_cast<size_t>(layer->GetNumber())]);
            }
        }
    }
    LayerStateGuard(const LayerStateGuard&) = delete;
    LayerStateGuard& operator=(const LayerStateGuard&) = delete;

private:
    LayerMgr& layers_;
    BoardDocHooks& board_;
    std::array<bool, DesignView::kLayerBits> visible_{};
    int32_t currentLayer_ = 0;
};

// The current port's mapping and clipping, noted and put back.
class PortStateGuard {
public:
    // The mapping is kept in a second port object for the same window and kind. The clip box is
    // kept when it is reported as simple; otherwise the destructor removes the clip set in
    // between.
    explicit PortStateGuard(APort& port) : port_(port), saved_(port.window, port.kind) {
        port_.CopyMapping(saved_);
        if (plat::Dc* dc = port_.GetDc()) {
            clipped_ = dc->GetClipBox(clip_) == plat::ClipKind::Simple;
        }
    }
    ~PortStateGuard() {
        saved_.CopyMapping(port_);
        if (plat::Dc* dc = port_.GetDc()) {
            if (clipped_) {
                dc->SetClipRect(clip_);
            } else {
                dc->RemoveClip();
            }
        }
    }
    PortStateGuard(const PortStateGuard&) = delete;
    PortStateGuard& operator=(const PortStateGuard&) = delete;

private:
    APort& port_;
    APort saved_;
    plat::DevRect clip_;
    bool clipped_ = false;
};

// The cap of 999 keeps the loops in DrawContent within the 1000 entries of the layer set and of
// the noted flags. A board without layers gives 0.
int32_t MaxLayerNumber(LayerMgr& layers) {
    int32_t highest = 0;
    for (Layer* layer : layers.GetLayers()) {
        if (layer != nullptr) {
            highest = std::max(highest, layer->GetNumber());
        }
    }
    return std::min(highest, DesignView::kLayerBits - 1);
}

}  // namespace

// Selection wins over highlight, and highlight over the fixed colour, which also depends on a
// display setting. On false the argument is left as it was, so Draw keeps its caller's colour.
bool DesignView::ChooseColour(int32_t& colour) const {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (selected != 0) {
        colour = static_cast<int32_t>(display->SelectionColor());
        return true;
    }
    if (highlight != 0) {
        colour = static_cast<int32_t>(display->PaletteColor(highlight));
        return true;
    }
    if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        colour = static_cast<int32_t>(display->FixedColor());
        return true;
    }
    return false;
}

bool DesignView::DrawsContent() const {
    const APort* port = CurrentPort;
    return !region.IsZero() && port != nullptr && port->kind == APort::kKindWindow &&
           !port->IsMetafile();
}

void DesignView::SetupPortMapping(APort& port) const {
    const APort* current = CurrentPort;
    if (current == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect frame = GetViewRect();
    plat::DevRect device;
    // The frame is turned into device units before the port is touched: DrawContent passes the
    // current port itself, and a changed mapping would falsify the conversion.
    current->RectToDevice(frame, device);
    port.isMapped = true;
    port.SetDeviceWindow(device.left, device.top, device.right, device.bottom);
    port.SetWorldWindow(region.left, region.bottom, region.right, region.top, false);
    // Two mirrors cancel out: on a port already mirrored, a view with mirror 1 gives false and one
    // with mirror 0 leaves it true.
    port.mirror = port.mirror != (mirror != 0);
}

// Collects the holes once and hands the same list to the board for each non-signal layer with a
// symbol configuration. A pattern is replaced by its vias and pads; other kinds are ignored.
void DesignView::DrawDrillSymbols(const std::vector<Layer*>& layers,
                                  const std::vector<DrawObj*>& objects) {
    BoardDocHooks& board = GetBoardDocHooks();
    if (CurrentDesign == nullptr || !board.HasDrillSymbolMgr()) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<DrawObj*> holes;
    for (DrawObj* obj : objects) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
            holes.push_back(obj);
        } else if (kind == ObjKind::kPattern) {
            std::vector<DrawObj*> pads;
            std::vector<DrawObj*> vias;
            board.GetPatternParts(obj, pads, vias);
            holes.insert(holes.end(), vias.begin(), vias.end());
            for (DrawObj* pad : pads) {
                if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
                    ZASSERT_FAILED();
                    continue;
                }
                holes.push_back(pad);
            }
        }
    }
    for (const Layer* layer : layers) {
        const std::string name = board.GetDrillSymbolConfigName(layer);
        if (!name.empty() && layer->IsNonSignal()) {
            board.DrawDrillSymbols(name, layer, holes);
        }
    }
}

void DesignView::DrawContent(bool useColour, int32_t colour) {
    APort& port = *CurrentPort;
    LayerMgr* layers = CurrentDesign != nullptr ? CurrentDesign->layerMgr : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    BoardDocHooks& board = GetBoardDocHooks();
    // The guards are made before the state they protect is changed and unwind in reverse order:
    // layers first, then mapping and clip.
    PortStateGuard portState(port);
    SetupPortMapping(port);
    port.SetClipRect(&region);
    LayerStateGuard layerState(*layers, board);
    int32_t first = -1;
    int32_t last = -1;
    const int32_t highest = MaxLayerNumber(*layers);
    for (int32_t n = 1; n <= highest; ++n) {
        Layer* layer = layers->GetLayer(n);
        if (layer == nullptr || !HasLayerBit(n)) {
            continue;
        }
        ZASSERT(!board.IsLayerVisible(layer));
        board.SetLayerVisible(layer, true);
        first = first < 0 ? n : first;
        last = n;
    }
    // With layers 1 and 16 in the set, first is 1 and last is 16. Unmirrored, 1 becomes current
    // and the drawing order is 16, 1, 0; mirrored, 16 becomes current and the order is 0, 1, 16.
    // With no layer found, both stay -1 and the current layer is kept.
    const int32_t shown = mirror != 0 ? last : first;
    if (shown >= 1) {
        layers->SetCurrentLayer(shown, 1);
    }
    static constexpr int32_t kHoleKinds[] = {ObjKind::kPad, ObjKind::kVia, ObjKind::kPattern};
    std::vector<DrawObj*> holes;
    std::vector<Layer*> symbolLayers;
    bool aborted = false;
    for (int32_t step = 0; step <= highest && !aborted; ++step) {
        const int32_t n = mirror != 0 ? step : highest - step;
        Layer* layer = layers->GetLayer(n);
        // The visible flag means membership in the view here: the guard cleared it and the loop
        // above set it again for the chosen layers. Layer 0 is exempt from the test.
        if (layer == nullptr || (n != 0 && !board.IsLayerVisible(layer)) ||
            layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartTouching(region); obj != nullptr; obj = it.Next()) {
            // A view is never drawn inside a view.
            if (obj->GetKind() == ObjKind::kDesignView) {
                continue;
            }
            obj->Draw(useColour ? 1 : 0, colour);
            if (n == 0 && std::find(std::begin(kHoleKinds), std::end(kHoleKinds), obj->GetKind()) !=
                              std::end(kHoleKinds)) {
                holes.push_back(obj);
            }
            // Polled after each object drawn, so a long drawing can be interrupted. An abort also
            // skips the drill symbols, while the guards still restore everything.
            if (PollUserAbort()) {
                aborted = true;
                break;
            }
        }
        if (n != 0 && layer->IsNonSignal() && !board.GetDrillSymbolConfigName(layer).empty()) {
            symbolLayers.push_back(layer);
        }
    }
    // The manager is checked here because DrawDrillSymbols treats its absence as a failed
    // assertion.
    if (!aborted && (!symbolLayers.empty() || !holes.empty()) && board.HasDrillSymbolMgr()) {
        DrawDrillSymbols(symbolLayers, holes);
    }
}

// XOR is its own inverse, so a second call with the same frame and mapping removes the outline.
void DesignView::DrawXorOutline() {
    APort& port = *CurrentPort;
    const AppRect frame = GetViewRect();
    // The edges move inwards in 64 bits and are clamped to 32, so a frame at the end of the
    // coordinate range cannot overflow. A frame from 0 to 254000 gives an outline from 25400 to
    // 228600.
    const GenRect inner(Clamp32(int64_t{frame.left} + kOutlineInset),
                        Clamp32(int64_t{frame.bottom} + kOutlineInset),
                        Clamp32(int64_t{frame.right} - kOutlineInset),
                        Clamp32(int64_t{frame.top} - kOutlineInset));
    const int32_t rop = port.rop;
    port.SelectPen(APort::kPenSolid, 2, 0xFFFFFF);
    port.SetRop(APort::kRopXor);
    port.DrawRectLines(inner);
    port.SetRop(rop);
}

void DesignView::DrawTexts(bool useColour, int32_t colour) {
    const int32_t plain = useColour ? 1 : 0;
    if (!GetCaption().empty()) {
        caption.Draw(plain, colour);
    }
    if (underline.GetVisibility() != kHidden) {
        underline.Draw(plain, colour);
    }
    if (!GetTitle().empty()) {
        title.Draw(plain, colour);
    }
}

void DesignView::Draw(int32_t plain, int32_t color) {
    bool useColour = plain != 0;
    int32_t colour = color;
    int32_t chosen = 0;
    // A state colour replaces the caller's, even when the caller asked for none.
    if (ChooseColour(chosen)) {
        useColour = true;
        colour = chosen;
    }
    if (DrawsContent()) {
        if (dragging == 0) {
            DrawContent(useColour, colour);
            DrawOwnHandles(*this);
        } else {
            DrawXorOutline();
        }
    }
    DrawTexts(useColour, colour);
}

// While dragging, a second XOR pass takes the outline away without erasing the background under
// it; otherwise the background over the bounds is erased. The texts erase themselves in both
// cases.
void DesignView::Erase() {
    APort* port = CurrentPort;
    if (dragging != 0) {
        if (DrawsContent()) {
            DrawXorOutline();
        }
    } else {
        DrawOwnHandles(*this);
        if (port != nullptr) {
            port->EraseBackground(bounds);
        }
    }
    if (!GetCaption().empty()) {
        caption.Erase();
    }
    if (underline.GetVisibility() != kHidden) {
        underline.Erase();
    }
    if (!GetTitle().empty()) {
        title.Erase();
    }
}
