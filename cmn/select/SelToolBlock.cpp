// Selecting many objects at once: every visible object, every highlighted object through the
// block mask, and every object a rubber band catches. None of them draws objects one by one
// where a single invalidation of the frame does.
#define ZASSERT_SOURCE "cmn/SelTool"

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

// Every layer returned is displayed and has an index, so the callers below hand GetLocator() to
// LocIter without a test of their own. With no design or layer manager the list is empty and their
// loops do nothing.
std::vector<Layer*> DisplayedLayers(Design* design) {
    std::vector<Layer*> layers;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return layers;
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer == nullptr || !layer->IsDisplayed()) {
            continue;
        }
        if (layer->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        layers.push_back(layer);
    }
    return layers;
}

}  // namespace

void SelectTool::SelectAll() {
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    ZASSERT(state == kIdle);
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    // Remembers whether the bracket was really opened, so that EndDraw at the end runs only as its
    // counterpart.
    const bool drawing = port != nullptr && port->BeginDraw();
    // Has to come before frame_ is reset, since the frame to take off the screen is gone after
    // that.
    HideFrameForChange(port);
    // Taken before the list is cleared; handles are put away only for a selection of exactly one
    // object.
    const int32_t n = selection_.GetCount();
    BeginWaitCursor();
    for (DrawObj* object : selection_) {
        PostSelectionChanged(object);
        if (n == 1) {
            object->HideHandles();
            object->CanEditHandles(false);
        }
        // Objects of layers hidden since they were selected are not taken again below.
        object->SetSelected(false);
    }
    selection_.Clear();
    frame_.reset();
    SetStatusText("");
    rotationSoFar_ = 0;
    ResetPickCycle();
    // Room for every filed object at once: the selection's table is not rehashed as it grows.
    const std::vector<Layer*> layers = DisplayedLayers(design);
    size_t filed = 0;
    for (Layer* layer : layers) {
        const Locator* index = layer->GetLocator();
        filed += index != nullptr ? static_cast<size_t>(index->GetObjectCount()) : 0;
    }
    // An upper bound, because objects that turn out to be invisible are counted too: 300 filed
    // with 40 invisible reserve 300 and use 260.
    selection_.Reserve(filed);
    // The frame's extent is taken while each object is at hand, not by a second walk.
    SelectionExtent extent;
    for (Layer* layer : layers) {
        LocIter iter(layer->GetLocator());
        for (DrawObj* found = iter.StartAll(); found != nullptr; found = iter.Next()) {
            if (found->IsVisible() == 0) {
                continue;
            }
            found->SetSelected(true);
            // The list was emptied above and the index files each object once.
            if (!selection_.AddUnheld(found)) {
                // The object did not get into the list, so its flag goes back to match. The break
                // ends this layer only; the next layer is still tried.
                found->SetSelected(false);
                break;
            }
            extent.Take(found);
            PostSelectionChanged(found);
        }
    }
    UpdateSelectionFrame(extent);
    if (frame_ != nullptr) {
        InvalidateRect(frame_->GetBounds());
    }
    EndWait();
    if (drawing) {
        port->EndDraw();
    }
}

// Adds to the present selection instead of replacing it. The highlighted visible objects of the
// displayed layers are gathered first and added afterwards, so the selection does not change while
// an index is being walked.
void SelectTool::SelectHighlighted() {
    ZASSERT(state == kIdle);
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    const bool drawing = port != nullptr && port->BeginDraw();
    HideFrameForChange(port);
    BeginWaitCursor();
    // The status text and the rotation total belong to the selection already there, so they are
    // reset only when it starts from nothing.
    if (selection_.IsEmpty()) {
        SetStatusText("");
        rotationSoFar_ = 0;
    }
    ResetPickCycle();
    Design* design = CurrentDesignOf();
    std::vector<DrawObj*> taken;
    for (Layer* layer : DisplayedLayers(design)) {
        LocIter iter(layer->GetLocator());
        for (DrawObj* found = iter.StartAll(); found != nullptr; found = iter.Next()) {
            if (found->IsSelected() || found->IsVisible() == 0) {
                continue;
            }
            const int32_t kindCode = found->GetKind();
            // Patterns and symbols answer with their own highlight value, other kinds through
            // GetHighlightColor. Zero from either means the object is not taken.
            const bool container = kindCode == ObjKind::kPattern || kindCode == ObjKind::kSymbol;
            const uint8_t colour = container ? found->GetHighlight() : found->GetHighlightColor(1);
            if (colour != 0) {
                taken.push_back(found);
            }
        }
    }
    // The adding goes through the design's select tool when that is a SelectTool. A missing or
    // different tool gives null from the cast, and this tool does the adding itself.
    Tool* tool = design != nullptr ? design->selectTool : nullptr;
    auto* selectTool = dynamic_cast<SelectTool*>(tool);
    for (DrawObj* found : taken) {
        (selectTool != nullptr ? selectTool : this)->AddToSelection(found, true, nullptr);
    }
    UpdateSelectionFrame();
    if (frame_ != nullptr) {
        InvalidateRect(frame_->GetBounds());
    }
    EndWait();
    if (drawing) {
        port->EndDraw();
    }
}

bool SelectTool::BeginBlockSelect(const AppPoint& point) {
    ZASSERT(state == kBand);
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    // The bracket stays open while the band is shown; ending or cancelling the band closes it.
    if (port != nullptr) {
        port->BeginDraw();
    }
    // The old selection and its frame go first, because the band is kept in the same frame_
    // member.
    DeselectAll(false, true, nullptr);
    DropFrame();
    frame_ = std::make_unique<DragRect>(pickPoint_.x, pickPoint_.y, kFrameColour, kFramePenStyle);
    frame_->MoveCorner(point.x, point.y);
    savedCursorShape_ = SetCursorShape(kBandCursorShape, CurrentView);
    SetPromptId(kPromptBand);
    return true;
}

void SelectTool::TrackBlockSelect(const AppPoint& point) {
    ZASSERT(state == kBand);
    if (frame_ != nullptr) {
        frame_->MoveCorner(point.x, point.y);
    }
}

void SelectTool::EndBlockSelect(const AppPoint& point) {
    ZASSERT(state == kBand);
    if (frame_ == nullptr) {
        ZASSERT_FAILED();
        state = kIdle;
        ResetPrompt();
        return;
    }
    frame_->MoveCorner(point.x, point.y);
    const AppRect band = frame_->GetBounds();
    const bool wasDrawn = SetAppCursorShown(false);
    // The band leaves the screen before the caught objects are drawn in the same place.
    frame_->Hide();
    Design* design = CurrentDesignOf();
    {
        DesignUpdateGuard guard(design);
        const int32_t mode = TheEnvironment != nullptr ? TheEnvironment->GetBlockMask() : 0;
        for (Layer* layer : DisplayedLayers(design)) {
            LocIter iter(layer->GetLocator());
            for (DrawObj* found = StartBlockQuery(iter, band, mode); found != nullptr;
                 found = iter.Next()) {
                // TakeByBlockMask sets the selected flag itself, so the object is already marked
                // when it is drawn and added to the list.
                if (TakeByBlockMask(found)) {
                    DrawObjectNow(found);
                    selection_.Add(found, nullptr);
                    PostSelectionChanged(found);
                }
            }
        }
        SetAppCursorShown(wasDrawn);
        RestoreBandCursor();
        frame_.reset();
        UpdateSelectionFrame();
        EndBandDrawing();
        // The release point is recorded as an offset from the pick point: pressed at (100, 50) and
        // let go at (160, 90) gives (60, 40).
        RecordBlockSelect(AppPoint(point.x - pickPoint_.x, point.y - pickPoint_.y));
        state = kIdle;
        ResetPrompt();
    }
}

// Decides and marks in one go: a true answer means the object now has its selected flag and the
// caller must list it. Visibility is tested first, then the block mask of its layer, then the mode
// of its kind.
bool SelectTool::TakeByBlockMask(DrawObj* object) {
    const Environment* environment = TheEnvironment;
    if (object->IsVisible() == 0) {
        return false;
    }
    if (environment == nullptr) {
        object->SetSelected(true);
        return true;
    }
    if (environment->GetBlockLayer(object->GetLayer()) == 0) {
        return false;
    }
    const int32_t kindCode = object->GetKind();
    switch (environment->GetBlockMode(kindCode)) {
        case 0:
            return false;
        case 1:
            // Mode 1 narrows the kind to objects matching its current object; with none set it
            // takes the whole kind, just as mode 2 does.
            if (DrawObj* filter = environment->GetCurrentObject(kindCode)) {
                object->SelectIfMatching(filter);
                return object->IsSelected();
            }
            object->SetSelected(true);
            return true;
        case 2:
            object->SetSelected(true);
            return true;
        default:
            ZASSERT_FAILED();
            return false;
    }
}

// Leaves nothing selected: BeginBlockSelect dropped the earlier selection, and it is not brought
// back here.
bool SelectTool::CancelBlockSelect(const AppPoint& point) {
    ZASSERT(state == kBand);
    if (frame_ != nullptr) {
        frame_->MoveCorner(point.x, point.y);
        frame_->Hide();
    } else {
        ZASSERT_FAILED();
    }
    RestoreBandCursor();
    frame_.reset();
    EndBandDrawing();
    state = kIdle;
    ResetPrompt();
    return true;
}

void SelectTool::EndBandDrawing() {
    APort* port = CurrentPort;
    // BeginBlockSelect does not keep the result of BeginDraw, so the port itself is asked whether
    // a bracket is open.
    if (port != nullptr && port->IsDrawing()) {
        port->EndDraw();
    }
}
