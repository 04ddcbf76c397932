// The selection operations: selecting one object (with or without the selection mask),
// deselecting one, the object under the press point or everything, selecting the members of
// nets, and the selection-changed events that go with them.
#define ZASSERT_SOURCE "cmn/SelTool"

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

// Opens a drawing bracket on the current port for the scope when there is one.
class DrawingBracket {
public:
    DrawingBracket() : port_(CurrentPort), open_(port_ != nullptr && port_->BeginDraw()) {}
    ~DrawingBracket() {
        if (open_) {
            port_->EndDraw();
        }
    }
    // A copy would close the same bracket a second time when it is destroyed.
    DrawingBracket(const DrawingBracket&) = delete;
    DrawingBracket& operator=(const DrawingBracket&) = delete;

private:
    // Must stay declared before open_, since members are initialised in this order and open_ is
    // computed from port_. Keeping the pointer also makes EndDraw go to the port that was opened,
    // even if CurrentPort changes in between.
    APort* port_;
    bool open_;
};

}  // namespace

// Only announces a change and does not make it, so callers update the list and the object's flag
// themselves. A missing design is an internal error, whereas a design without an observer manager
// just returns false.
bool SelectTool::PostSelectionChanged(DrawObj* object) {
    Design* design = CurrentDesignOf();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ObserverMgr* observers = design->GetObserverMgr();
    if (observers == nullptr) {
        return false;
    }
    observers->NotifyInPlace<ObjectSelectionChangedEvent>(object);
    return true;
}

// The plain way in: it adds the object, rebuilds the frame and announces the change, with no test
// of visibility, layer or mask. It does not set the object's selected flag. AddToSelection does
// set it and draws the object, but leaves the frame to its caller.
bool SelectTool::Select(DrawObj* object, DrawObj* owner) {
    DesignUpdateGuard guard(CurrentDesignOf());
    // Only a single selected object holds edit handles: the one selected so far lets them go,
    // as the frame below gives handles to a single object only.
    if (selection_.GetCount() == 1) {
        DrawingBracket drawing;
        DrawObj* only = selection_.First();
        only->HideHandles();
        only->CanEditHandles(false);
    }
    const bool added = selection_.Add(object, owner);
    UpdateSelectionFrame();
    PostSelectionChanged(object);
    return added;
}

// A true result does not prove that the object is selected: an invisible object, one on a layer
// that is not displayed and one the mask rejects all return true as well. False means a null
// object, a missing layer or an entry the list did not take.
bool SelectTool::AddToSelection(DrawObj* object, bool applyMask, DrawObj* owner) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(idleFlag_ != 0);
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    if (object->IsVisible() == 0) {
        return true;
    }
    Layer* layer = design != nullptr && design->layerMgr != nullptr
                       ? design->layerMgr->GetLayer(object->GetLayer())
                       : nullptr;
    if (layer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!layer->IsDisplayed()) {
        return true;
    }
    if (applyMask && TheEnvironment != nullptr) {
        const int32_t kindCode = object->GetKind();
        // The mask asks about the layer first and then the kind. Mode 0 rejects the kind, mode 2
        // accepts it, and mode 1 compares the object with the current object of that kind. The
        // comparison gives its answer through the object's own selected flag, and if there is no
        // current object, mode 1 lets everything of that kind through.
        if (TheEnvironment->GetBlockLayer(object->GetLayer()) == 0) {
            return true;
        }
        switch (TheEnvironment->GetBlockMode(kindCode)) {
            case 0:
                return true;
            case 1:
                if (DrawObj* filter = TheEnvironment->GetCurrentObject(kindCode)) {
                    object->SelectIfMatching(filter);
                    if (!object->IsSelected()) {
                        return true;
                    }
                }
                break;
            case 2:
                break;
            default:
                ZASSERT_FAILED();
                return true;
        }
    }
    // Comes after the mask on purpose: an object that is turned away above must not cost the one
    // already selected its handles.
    if (selection_.GetCount() == 1) {
        DrawingBracket drawing;
        DrawObj* only = selection_.First();
        only->HideHandles();
        only->CanEditHandles(false);
    }
    // Comparing with the first entry is enough, because as long as the flag is 0 all entries share
    // the first one's kind. Once it is set, ExplodeSelection refuses the selection.
    if (mixedKinds_ == 0 && !selection_.IsEmpty() &&
        selection_.First()->GetKind() != object->GetKind()) {
        mixedKinds_ = 1;
    }
    const bool added = selection_.Add(object, owner);
    if (added) {
        {
            DrawingBracket drawing;
            object->SetSelected(true);
            DrawObjectNow(object);
        }
        PostSelectionChanged(object);
    }
    return added;
}

bool SelectTool::Deselect(DrawObj* object) {
    DesignUpdateGuard guard(CurrentDesignOf());
    if (object == nullptr || !object->IsSelected()) {
        ZASSERT_FAILED();
        return false;
    }
    // The flags are cleared only after the list has let go of the object, so a failed removal
    // leaves it marked as selected. Redrawing the object and updating the frame are left to the
    // caller.
    if (!selection_.Remove(object)) {
        ZASSERT_FAILED();
        return false;
    }
    object->CanEditHandles(false);
    object->SetSelected(false);
    PostSelectionChanged(object);
    return true;
}

// Either deselects the first entry under the press point or empties the whole selection. The
// result tells whether anything was deselected. The output parameter is written only when an entry
// is found at the press point, so the caller has to set it beforehand.
bool SelectTool::DeselectAll(bool atPickPointOnly, bool thenResetPick, DrawObj** deselected) {
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    HideFrameForChange(port);
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
    }
    // The count is taken before anything changes, and later decisions use it instead of asking the
    // list again. That keeps the wait cursor balanced: its start and its end both test the same
    // number.
    const int32_t n = selection_.GetCount();
    bool result = false;
    if (atPickPointOnly) {
        ZASSERT(port != nullptr);
        DrawObj* first = selection_.First();
        if (first != nullptr && n == 1) {
            first->HideHandles();
            first->CanEditHandles(false);
        }
        AppRect pickRect;
        GetPickRect(pickPoint_, pickRect);
        const int32_t current = design != nullptr && design->layerMgr != nullptr
                                    ? design->layerMgr->GetCurrentLayerNumber()
                                    : 0;
        for (DrawObj* object : selection_.ToVector()) {
            // An object on layer 0 can be hit whatever the current layer is. With layer 3 current,
            // objects on layers 0 and 3 qualify and one on layer 5 is passed over.
            if (!object->HitTestRect(pickRect) ||
                (object->GetLayer() != 0 && object->GetLayer() != current)) {
                continue;
            }
            object->SetSelected(false);
            if (!selection_.Remove(object)) {
                ZASSERT_FAILED();
            }
            DrawObjectNow(object);
            if (deselected != nullptr) {
                *deselected = object;
            }
            result = true;
            PostSelectionChanged(object);
            break;
        }
    } else {
        if (n != 1) {
            BeginWaitCursor();
        }
        const bool frameOnly = port != nullptr && n >= kManyObjects && frame_ != nullptr;
        // Every entry in order, then the list emptied at once rather than entry by entry.
        selection_.ForEachFetchingAhead([&](DrawObj* object) {
            if (n == 1) {
                if (port != nullptr) {
                    object->HideHandles();
                }
                object->CanEditHandles(false);
            }
            object->SetSelected(false);
            PostSelectionChanged(object);
            if (port != nullptr && !frameOnly) {
                InvalidateObject(object);
            }
            return true;
        });
        selection_.Clear();
        result = n > 0;
        // From kManyObjects entries on, a single rectangle replaces the repainting of each object.
        // It is read from the frame, so this has to happen before the frame is reset below.
        if (frameOnly) {
            InvalidateRect(frame_->GetBounds());
        }
        if (n != 1) {
            EndWait();
        }
    }
    frame_.reset();
    if (selection_.IsEmpty()) {
        SetStatusText("");
        rotationSoFar_ = 0;
        if (referenceMarker_.IsShown()) {
            if (port != nullptr) {
                referenceMarker_.Erase();
            }
            referenceMarker_.SetShown(false);
        }
    }
    if (drawing) {
        port->EndDraw();
    }
    if (thenResetPick) {
        ResetPickCycle();
        // This also takes the marker away when some objects are still selected, a case the block
        // above leaves alone.
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            referenceMarker_.SetShown(false);
        }
    }
    return result;
}

void SelectTool::ResetPickCycle() {
    Pick(AppPoint(0, 0), false, false, true);
}

// Adds the objects of the given nets to the selection without clearing it first. Null entries are
// skipped and the result is always true.
bool SelectTool::SelectNets(const std::vector<Net*>& nets) {
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    const bool drawing = port != nullptr && port->BeginDraw();
    ResetPickCycle();
    RestoreBandCursor();
    if (frame_ != nullptr) {
        if (port != nullptr) {
            frame_->Hide();
        }
        frame_.reset();
        referencePoint_.reset();
    }
    if (selection_.GetCount() == 1) {
        DrawObj* only = selection_.First();
        only->Erase();
        only->CanEditHandles(false);
        DrawObjectNow(only);
    }
    Design* design = CurrentDesignOf();
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    // Observers are switched off while the nets select their objects, so a large net does not send
    // an event for each one. The earlier setting is remembered and put back, rather than simply
    // switching them on, and this comes before the single event with a null object that stands for
    // the whole change.
    const bool wasEnabled = observers != nullptr && observers->IsEnabled();
    if (observers != nullptr) {
        observers->SetEnabled(false);
    }
    for (Net* net : nets) {
        if (net != nullptr) {
            net->SelectObjects();
        }
    }
    UpdateSelectionFrame();
    if (frame_ != nullptr) {
        frame_->Show();
    }
    if (observers != nullptr) {
        observers->SetEnabled(wasEnabled);
        observers->Notify(new ObjectSelectionChangedEvent(nullptr));
        observers->Flush();
    }
    if (drawing) {
        port->EndDraw();
    }
    return true;
}
