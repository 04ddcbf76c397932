// The board selection tool: its filters, deselecting, the end of a block selection, the board
// object manager behind the shared tool's edits, fix and unfix, and its popup commands.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include "Pcb/select/PcbSelTl.h"

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/FixCommands.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/HighlightTool.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// A zero-width or zero-height rectangle grows by this at its high ends before it is
// invalidated, so that something is repainted.
constexpr int32_t kThinGrowth = 10;

// Only the value 1 switches the limit on; without a configuration manager picks are not limited to
// the current layer.
bool CurrentLayerOnly() {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    return config != nullptr && config->pickCurrentLayerOnly == 1;
}

int32_t CurrentLayerNumber() {
    Design* design = CurrentDesign;
    return design != nullptr && design->layerMgr != nullptr
               ? design->layerMgr->GetCurrentLayerNumber()
               : 0;
}

// Only the two low bits of the flip value decide the side: 0 or 4 means top, while 1, 2 or 3 means
// bottom.
bool OnTopSide(const DrawObj* object) {
    return (object->GetFlipped() & 3) == 0;
}

}  // namespace

PcbSelectTool::PcbSelectTool() = default;

PcbSelectTool::~PcbSelectTool() {
    pendingReplacement_.reset();
    ResetBoardPickCycle();
}

// A component counts as lying on the outer layer of its side, whatever layer number it carries, so
// the layer filters for picks and for blocks treat it by the side it is placed on.
int32_t PcbSelectTool::EffectiveLayer(const DrawObj* object) {
    if (object->GetKind() == ObjKind::kPattern) {
        return OnTopSide(object) ? PcbLayerMgr::kTop : PcbLayerMgr::kBottom;
    }
    return object->GetLayer();
}

// With the limit on, layer 0 passes as belonging to no single layer, and another number must equal
// the current layer. A component must also be on the side that is current: one on the bottom with
// layer 0 passes the first test but is refused while the top layer is current.
bool PcbSelectTool::PassesLayerRule(const DrawObj* object) {
    if (!CurrentLayerOnly()) {
        return true;
    }
    const int32_t current = CurrentLayerNumber();
    if (object->GetLayer() != 0 && object->GetLayer() != current) {
        return false;
    }
    if (object->GetKind() == ObjKind::kPattern) {
        return OnTopSide(object) ? current == PcbLayerMgr::kTop : current == PcbLayerMgr::kBottom;
    }
    return true;
}

// Returns the object itself when it may be picked and null when it is refused. Without an
// environment or a design there is nothing to filter by, and every object passes. Otherwise the
// layer tests come first, then the pick mode of the object's kind: 2 accepts it, 1 compares it
// with the filter object, and other values refuse it.
DrawObj* PcbSelectTool::FilterPick(DrawObj* object) {
    if (object == nullptr) {
        return nullptr;
    }
    const Environment* environment = TheEnvironment;
    if (environment == nullptr || CurrentDesign == nullptr) {
        return object;
    }
    if (!PassesLayerRule(object)) {
        return nullptr;
    }
    // The table of pickable layers counts only while picks are not limited to the current layer;
    // with the limit on, PassesLayerRule has already decided.
    if (!CurrentLayerOnly() && environment->GetPickLayer(EffectiveLayer(object)) == 0) {
        return nullptr;
    }
    const int32_t kindCode = object->GetKind();
    switch (environment->GetPickMode(kindCode)) {
        case 2:
            return object;
        case 1: {
            const DrawObj* filter = environment->GetFilterObject(kindCode);
            if (filter == nullptr) {
                return object;
            }
            // The match is read back from the object's own selected flag, so the flag is cleared
            // first; otherwise an object already selected would seem to match. The old flag is
            // then restored, which leaves the object as it was whatever the outcome.
            const bool wasSelected = object->IsSelected();
            object->SetSelected(false);
            object->SelectIfMatching(filter);
            const bool matches = object->IsSelected();
            object->SetSelected(wasSelected);
            return matches ? object : nullptr;
        }
        default:
            return nullptr;
    }
}

// Deselects either one object under the pick point or the whole selection, and answers whether
// anything was deselected. The selection frame is dropped in both cases, even when nothing was
// hit. The deselected pointer is written only for an object found at the cursor, so callers must
// set it beforehand.
bool PcbSelectTool::DeselectAll(bool atCursorOnly, bool thenResetPick, DrawObj** deselected) {
    APort* port = CurrentPort;
    // Remembers whether BeginDraw succeeded, because EndDraw below may only follow a successful
    // begin.
    const bool drawing = port != nullptr && port->BeginDraw();
    HideFrameForChange(port);
    const int32_t count = selection_.GetCount();
    bool result = false;
    if (atCursorOnly) {
        if (count == 1) {
            selection_.First()->CanEditHandles(false);
        }
        AppRect pickRect;
        GetPickRect(pickPoint_, pickRect);
        for (DrawObj* object : selection_.ToVector()) {
            // An object must lie under the cursor and also pass the pick filter, so one on a layer
            // that cannot be picked stays selected. The loop ends at the first match, so one call
            // removes at most one object.
            if (!object->HitTestRect(pickRect) || FilterPick(object) == nullptr) {
                continue;
            }
            object->SetSelected(false);
            selection_.Remove(object);
            DrawObjectNow(object);
            if (deselected != nullptr) {
                *deselected = object;
            }
            result = true;
            break;
        }
    } else {
        if (count != 1) {
            BeginWaitCursor();
        }
        // From kManyObjects on, one repaint of the frame's area replaces a repaint for each
        // object. This needs a frame; without one the objects are invalidated singly.
        const bool frameOnly = port != nullptr && count >= kManyObjects && frame_ != nullptr;
        DrawObj* object = nullptr;
        DrawObj* owner = nullptr;
        // The loop empties the selection, so the tests in and after it use the count taken at the
        // start.
        while (selection_.PopFirst(object, owner)) {
            if (count == 1) {
                object->CanEditHandles(false);
            }
            object->SetSelected(false);
            if (port != nullptr && !frameOnly) {
                GenRect box = object->GetBounds();
                // Both directions grow even when only one is flat: a horizontal line from 100 to
                // 300 at height 50 becomes 100 to 310 by 50 to 60.
                if (box.right == box.left || box.top == box.bottom) {
                    box.right += kThinGrowth;
                    box.top += kThinGrowth;
                }
                box.Normalize();
                InvalidateRect(box);
            }
        }
        if (frameOnly) {
            InvalidateRect(frame_->GetBounds());
        }
        result = count > 0;
        if (count != 1) {
            EndWait();
        }
    }
    // The frame may only go now, since its bounds were still needed for the repaint above.
    frame_.reset();
    if (selection_.IsEmpty()) {
        SetStatusText("");
        rotationSoFar_ = 0;
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            referenceMarker_.SetShown(false);
        }
    }
    if (drawing) {
        port->EndDraw();
    }
    if (thenResetPick) {
        // The marker is tested again here because the block above clears it only when the
        // selection became empty; objects may remain after deselecting at the cursor.
        Pick(AppPoint(0, 0), false, false, true);
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            referenceMarker_.SetShown(false);
        }
    }
    return result;
}

// Turns the dragged band into a selection: it fixes the last corner, queries the locator of each
// displayed layer, filters what is found, adds it to the selection and then tells the observers.
// It must be called while a band is being drawn; otherwise it asserts, returns to idle and selects
// nothing.
void PcbSelectTool::EndBlockSelect(const AppPoint& point) {
    if (state != kBand || frame_ == nullptr) {
        ZASSERT_FAILED();
        state = kIdle;
        ResetPrompt();
        return;
    }
    frame_->MoveCorner(point.x, point.y);
    const AppRect band = frame_->GetBounds();
    const bool wasDrawn = SetAppCursorShown(false);
    frame_->Hide();
    Design* design = CurrentDesignOf();
    const Environment* environment = TheEnvironment;
    const int32_t mode = environment != nullptr ? environment->GetBlockMask() : 0;
    if (design != nullptr && design->layerMgr != nullptr) {
        for (Layer* layer : design->layerMgr->GetLayers()) {
            if (layer == nullptr || !layer->IsDisplayed()) {
                continue;
            }
            if (layer->GetLocator() == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            LocIter iter(layer->GetLocator());
            for (DrawObj* found = StartBlockQuery(iter, band, mode); found != nullptr;
                 found = iter.Next()) {
                // Blocks have layer and kind settings of their own, separate from those for single
                // picks. Without an environment these filters do not apply, and every visible
                // object found is taken.
                if (environment != nullptr &&
                    environment->GetBlockLayer(EffectiveLayer(found)) == 0) {
                    continue;
                }
                if (found->IsVisible() == 0) {
                    continue;
                }
                bool taken = true;
                if (environment != nullptr) {
                    const int32_t kindCode = found->GetKind();
                    switch (environment->GetBlockMode(kindCode)) {
                        case 0:
                            taken = false;
                            break;
                        case 1:
                            // Unlike in FilterPick, the flag set by the match is kept, because the
                            // object joins the selection. Without a filter object, mode 1 takes
                            // the object just as mode 2 does.
                            if (DrawObj* filter = environment->GetCurrentObject(kindCode)) {
                                found->SelectIfMatching(filter);
                                taken = found->IsSelected();
                            } else {
                                found->SetSelected(true);
                            }
                            break;
                        case 2:
                            found->SetSelected(true);
                            break;
                        default:
                            ZASSERT_FAILED();
                            taken = false;
                            break;
                    }
                } else {
                    found->SetSelected(true);
                }
                if (taken) {
                    DrawObjectNow(found);
                    selection_.Add(found, nullptr);
                }
            }
        }
    }
    SetAppCursorShown(wasDrawn);
    RestoreBandCursor();
    frame_.reset();
    UpdateSelectionFrame();
    EndBandDrawing();
    // The block is recorded as an offset from the pick point, not as a position: from (100, 50) to
    // (300, 20) gives (200, -30).
    RecordBlockSelect(AppPoint(point.x - pickPoint_.x, point.y - pickPoint_.y));
    state = kIdle;
    ResetPrompt();
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (observers == nullptr) {
        return;
    }
    // Above kManyBlockObjects a single event with a null object stands for the whole change,
    // instead of one event per object. The flush comes after all of them are queued.
    if (selection_.GetCount() > kManyBlockObjects) {
        observers->Notify(new ObjectSelectionChangedEvent(nullptr));
    } else {
        for (DrawObj* object : selection_) {
            observers->Notify(new ObjectSelectionChangedEvent(object));
        }
    }
    observers->Flush();
}

// An empty selection also answers true, so callers that need at least one component must check the
// count themselves.
bool PcbSelectTool::OnlyComponentsSelected() {
    for (const DrawObj* object : selection_) {
        if (object->GetKind() != ObjKind::kPattern) {
            return false;
        }
    }
    return true;
}

// The ignored command is reported as handled and does not reach the shared tool; all others go to
// it.
bool PcbSelectTool::OnPopupCommand(int32_t id) {
    if (id == kIgnoredPopupCommand) {
        return true;
    }
    return SelectTool::OnPopupCommand(id);
}

bool PcbSelectTool::Fix() {
    FixCommand command;
    command.Execute();
    return true;
}

bool PcbSelectTool::Unfix() {
    UnfixCommand command;
    command.Execute();
    return true;
}

// Answers false when there is no design or its net manager is not the board's; otherwise the
// result is that of UnplaceObject. PutIntoBoard follows the same rule with PlaceObject.
bool PcbSelectTool::RemoveFromBoard(DrawObj* object) {
    Design* design = CurrentDesignOf();
    auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    return nets != nullptr && nets->UnplaceObject(object, 0, 1, 0, true);
}

bool PcbSelectTool::PutIntoBoard(DrawObj* object) {
    Design* design = CurrentDesignOf();
    auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    return nets != nullptr && nets->PlaceObject(object, 1, 1);
}

// Opens a bracket around many placements that EndPlacingMany closes, so the two calls belong in
// pairs on the same design. Without a board net manager both do nothing.
void PcbSelectTool::BeginPlacingMany() {
    Design* design = CurrentDesignOf();
    if (auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr) {
        nets->BeginJoiningAll();
    }
}

void PcbSelectTool::EndPlacingMany() {
    Design* design = CurrentDesignOf();
    if (auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr) {
        nets->EndJoiningAll();
    }
}

void PcbSelectTool::RefreshBoard() {
    Design* design = CurrentDesignOf();
    if (auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr) {
        nets->RefreshCopperPours();
    }
}

// The selected flag and the selection list must change together, since other methods here read one
// or the other. The flag is set before drawing so that the object is painted in its new state, and
// observers hear of it last, once both agree. DeselectPicked keeps the same order.
void PcbSelectTool::SelectPicked(DrawObj* object, DrawObj* owner) {
    object->SetSelected(true);
    DrawWithCursorHidden(object);
    selection_.Add(object, owner);
    PostSelectionChanged(object);
}

void PcbSelectTool::DeselectPicked(DrawObj* object) {
    object->SetSelected(false);
    DrawWithCursorHidden(object);
    selection_.Remove(object);
    PostSelectionChanged(object);
}

// Drops the frame and the reference point but leaves the list and the selected flags alone. The
// frame is hidden on screen before it is destroyed, and only when there is a port to draw on.
void PcbSelectTool::ClearFrameKeepSelection() {
    RestoreBandCursor();
    if (frame_ != nullptr && CurrentPort != nullptr) {
        frame_->Hide();
    }
    referencePoint_.reset();
    if (selection_.GetCount() == 1) {
        selection_.First()->CanEditHandles(false);
    }
    frame_.reset();
}
