// The click pick of the board: in popup mode every object under the cursor is a candidate and
// several open the picker; in cycle mode repeated clicks at one place walk through the objects
// under it (the current layer, the components of the current side, the rest of the Multi
// layer, then the other visible layers in position order) and, with the item key, through the
// items of a component layer by layer.
//
// The walk is kept as the number of objects already offered in its stage: each click runs the
// layer's query again and passes over those. An iteration held open between clicks would keep
// the index from changing and could outlive its design. A walk begun in another design or
// view starts again, and every walk over the layer positions ends after one round.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include <cstdlib>
#include <functional>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/select/SelectionPickerDlg.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Pointer.h"
#include "platform/framework/Window.h"

namespace {

// The list travels as a bare pointer without a length, so the 0 at the end has to stay the last
// entry.
constexpr int32_t kPatternsOnly[] = {ObjKind::kPattern, 0};
// The item walk runs through stages 5, 6 and 7 and uses 0 as its end mark; these numbers are
// separate from the layer walk's stages 0 to 4.
constexpr int32_t kItemStart = 5;

// What the pick remembers from one click to the next. Two walks share it: the layer walk (stage,
// walked layer and position, offered) finds objects, and the item walk (the item fields and
// repeatCount) goes through the parts of one component found by it. The walkStart and itemStart
// fields are refreshed at every cycle pick, the rest only as a walk advances or restarts.
struct BoardPickCycle {
    int32_t walkLayer = 0;
    int32_t walkStartPosition = 0;
    int32_t stage = 0;
    int32_t walkedLayer = 0;
    int32_t walkedPosition = 0;
    // Hits of the running stage's query already offered, over the rectangle the walk began with.
    int32_t offered = 0;
    // Later clicks of a walk may land slightly beside the first one. Querying with the first
    // click's rectangle keeps the hits the same, so that the count in offered still points at the
    // right one.
    AppRect walkRect;
    DrawObj* itemOwner = nullptr;
    int32_t itemStage = kItemStart;
    int32_t itemLayer = 0;
    int32_t itemPosition = 0;
    int32_t itemStartLayer = 0;
    int32_t itemStartPosition = 0;
    // Handed to FindPartAt together with the layer. It grows by one for an item-key click at the
    // same place and goes back to 1 whenever the item walk changes layer.
    int32_t repeatCount = 1;
    // The design and the view are compared for identity and not followed, so a pointer left from a
    // closed one does no harm here.
    const Design* design = nullptr;
    const void* view = nullptr;
};

BoardPickCycle gCycle;

// Stage 0 makes the next NextWalkCandidate call take a fresh rectangle. The item walk and the
// remembered design and view are left as they are.
void EndWalk() {
    gCycle.stage = 0;
    gCycle.offered = 0;
}

bool PickCurrentLayerOnly() {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    return config != nullptr && config->pickCurrentLayerOnly == 1;
}

// Gives 0 or 1 for the layers that belong to a board side and -1 for the rest. OnCurrentSide pairs
// 0 with patterns that are not flipped.
int32_t SideOfLayer(int32_t layer) {
    switch (layer) {
        case 1:
        case 4:
        case 6:
        case 8:
        case 10:
            return 0;
        case 2:
        case 5:
        case 7:
        case 9:
        case 11:
            return 1;
        default:
            return -1;
    }
}

// With layer 1 current the side is 0 and unflipped patterns pass; with layer 2 it is 1 and flipped
// ones pass. With a layer of no side, such as 3, all patterns pass, so stage 2 of the walk offers
// every one and stage 3 none.
bool OnCurrentSide(const DrawObj* pattern) {
    const int32_t side = SideOfLayer(gCycle.walkLayer);
    if (side < 0) {
        return true;
    }
    const bool top = (pattern->GetFlipped() & 3) == 0;
    return top == (side == 0);
}

// The next position after the given one (the highest goes on to 1) whose layer is shown and,
// when asked, is the current layer; -1 when the stop position or a full round comes first. A
// stop that is no position of the walk (the Multi layer's 0) ends it at the highest position.
int32_t NextPosition(int32_t from, int32_t stop, bool currentOnly) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return -1;
    }
    const int32_t highest = layers->GetMaxPosition();
    // With a highest position of 5, starting and stopping at 3 gives 4, 5, 1, 2 and then -1. With
    // start and stop 0 it gives 1 to 5 and then -1, since 0 is not reached by wrapping.
    const bool wraps = stop >= 1 && stop <= highest;
    int32_t position = from;
    // At most one round is tried, so the search ends even when no layer is displayed.
    for (int32_t step = 0; step < highest; ++step) {
        if (position >= highest && !wraps) {
            return -1;
        }
        position = position >= highest ? 1 : position + 1;
        // The stop is tested before the layer's visibility, so the round ends there even if that
        // layer is hidden.
        if (position == stop) {
            return -1;
        }
        Layer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || !layer->IsDisplayed()) {
            continue;
        }
        // The layer walk starts and stops at the current layer's own position, so with this option
        // no other position passes and stage 4 is not entered.
        if (currentOnly && layers->NumberAtPosition(position) != gCycle.walkLayer) {
            continue;
        }
        return position;
    }
    return -1;
}

// The next hit of the stage on the layer that passes the test; null when the stage's query is
// exhausted.
DrawObj* TakeNext(Layer* layer, const int32_t* kinds,
                  const std::function<bool(const DrawObj*)>& passes) {
    // A missing layer counts as an exhausted stage, and the walk moves on to the next one.
    if (layer == nullptr) {
        return nullptr;
    }
    if (layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    LocIter iter(layer->GetLocator());
    int32_t index = 0;
    // The count covers raw hits and relies on the query giving the same order again. With hits A,
    // B, C of which B fails the test, the first call returns A (offered 1), the second passes over
    // A, rejects B and returns C (offered 3), and the third returns null.
    for (DrawObj* hit = iter.StartHitTest(gCycle.walkRect, kinds); hit != nullptr;
         hit = iter.Next(), ++index) {
        if (index < gCycle.offered) {
            continue;
        }
        // Set before the test, so that a rejected hit is passed over next time as well.
        gCycle.offered = index + 1;
        if (passes(hit)) {
            return hit;
        }
    }
    // The count stays at the number of hits found; the caller sets it to 0 before the next stage,
    // which runs a different query.
    gCycle.offered = index;
    return nullptr;
}

// The layer walk's next candidate; null when the walk has run out.
DrawObj* NextWalkCandidate(const AppRect& pickRect) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const auto any = [](const DrawObj*) { return true; };
    Layer* multi = layers->GetLayer(0);
    // Each pass moves the walk forward; the position stage ends after one round.
    for (;;) {
        DrawObj* hit = nullptr;
        // A stage that returns a hit leaves the stage number unchanged, so the next click comes
        // back to the same query. The stage number advances only when that query is exhausted.
        switch (gCycle.stage) {
            case 0:
                gCycle.walkRect = pickRect;
                gCycle.offered = 0;
                gCycle.stage = 1;
                break;
            case 1:
                // The current layer is searched without asking whether it is displayed; that
                // question belongs to NextPosition and so to the later layers.
                hit = TakeNext(layers->GetLayer(gCycle.walkLayer), nullptr, any);
                if (hit != nullptr) {
                    return hit;
                }
                gCycle.offered = 0;
                gCycle.stage = 2;
                break;
            case 2:
                hit = TakeNext(multi, kPatternsOnly, OnCurrentSide);
                if (hit != nullptr) {
                    return hit;
                }
                gCycle.offered = 0;
                gCycle.stage = 3;
                break;
            case 3:
                hit = TakeNext(multi, nullptr, [](const DrawObj* object) {
                    // The exact complement of stage 2 on the Multi layer: whatever is no pattern,
                    // and the patterns of the other side. Together the two stages offer each hit
                    // there once.
                    return object->GetKind() != ObjKind::kPattern || !OnCurrentSide(object);
                });
                if (hit != nullptr) {
                    return hit;
                }
                gCycle.offered = 0;
                // Start and stop are the same position, so the round covers the other positions
                // and leaves out the current layer, which stage 1 has already offered.
                gCycle.walkedPosition = NextPosition(
                    gCycle.walkStartPosition, gCycle.walkStartPosition, PickCurrentLayerOnly());
                if (gCycle.walkedPosition < 0) {
                    EndWalk();
                    return nullptr;
                }
                // Positions give the order of the walk, but GetLayer wants the layer's number, so
                // the position is translated here.
                gCycle.walkedLayer = layers->NumberAtPosition(gCycle.walkedPosition);
                gCycle.stage = 4;
                break;
            case 4:
                hit = TakeNext(layers->GetLayer(gCycle.walkedLayer), nullptr, any);
                if (hit != nullptr) {
                    return hit;
                }
                gCycle.offered = 0;
                // Goes on from the position just finished, with the stop unchanged; moving the
                // stop along would keep the round from ending.
                gCycle.walkedPosition = NextPosition(
                    gCycle.walkedPosition, gCycle.walkStartPosition, PickCurrentLayerOnly());
                if (gCycle.walkedPosition < 0) {
                    // After the null the walk stands at stage 0, so the next click begins a new
                    // round with its own rectangle.
                    EndWalk();
                    return nullptr;
                }
                gCycle.walkedLayer = layers->NumberAtPosition(gCycle.walkedPosition);
                break;
            default:
                ZASSERT_FAILED();
                EndWalk();
                return nullptr;
        }
    }
}

// The next item of the component under the press point, layer by layer; null when it has no
// further one (the item walk then ends and the layer walk goes on).
DrawObj* NextItem(DrawObj* owner, const AppPoint& point) {
    // The stages are 5 for the current layer, 6 for layer 0, 7 for the other displayed layers in
    // position order, and 0 for the end. The owner is stored first, so that the next item-key
    // click comes back to this component instead of taking a new one from the layer walk.
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    gCycle.itemOwner = owner;
    for (;;) {
        switch (gCycle.itemStage) {
            case 5:
                // The stage is kept when an item is returned, and CyclePick raises repeatCount
                // before the next call. A null moves on to the next layer, where the counting
                // starts at 1 again.
                if (DrawObj* item = PcbSelectTool::FilterPick(
                        owner->FindPartAt(point, gCycle.itemStartLayer, gCycle.repeatCount))) {
                    return item;
                }
                gCycle.repeatCount = 1;
                gCycle.itemStage = 6;
                break;
            case 6:
                if (DrawObj* item = PcbSelectTool::FilterPick(
                        owner->FindPartAt(point, 0, gCycle.repeatCount))) {
                    return item;
                }
                // As in the layer walk, start and stop coincide, which gives one round without the
                // current layer. The current-layer option is not consulted for items.
                gCycle.itemPosition =
                    NextPosition(gCycle.itemStartPosition, gCycle.itemStartPosition, false);
                if (gCycle.itemPosition < 0 || layers == nullptr) {
                    gCycle.itemStage = 0;
                    break;
                }
                gCycle.itemLayer = layers->NumberAtPosition(gCycle.itemPosition);
                gCycle.repeatCount = 1;
                gCycle.itemStage = 7;
                break;
            case 7:
                if (DrawObj* item = PcbSelectTool::FilterPick(
                        owner->FindPartAt(point, gCycle.itemLayer, gCycle.repeatCount))) {
                    return item;
                }
                gCycle.itemPosition =
                    NextPosition(gCycle.itemPosition, gCycle.itemStartPosition, false);
                if (gCycle.itemPosition < 0 || layers == nullptr) {
                    gCycle.itemStage = 0;
                    break;
                }
                gCycle.itemLayer = layers->NumberAtPosition(gCycle.itemPosition);
                gCycle.repeatCount = 1;
                break;
            case 0:
                // The owner is cleared before the null is returned; otherwise CyclePick would take
                // the same component again and start its items from the beginning.
                gCycle.itemOwner = nullptr;
                gCycle.itemStage = kItemStart;
                return nullptr;
            default:
                ZASSERT_FAILED();
                gCycle.itemStage = 0;
                break;
        }
    }
}

// The index goes in as the row to preselect and comes back as the dialog's row even when the
// dialog was cancelled, so a caller must look at the result before using it.
bool RunPickerDialog(std::vector<PickObject>& candidates, bool multi, int32_t& index) {
    SelectionPickerDlg dialog(candidates, multi, CurrentView);
    const plat::Point at = plat::PointerPosition();
    dialog.SetPosition(at.x, at.y);
    dialog.SetIndex(index);
    const bool confirmed = ADialog::IsConfirmed(dialog.RunModal());
    index = dialog.GetIndex();
    return confirmed;
}

// PopupPick goes through this pointer, so the choice can be made without a dialog. SetPickerRunner
// keeps it from becoming null.
PcbSelectTool::PickerRunner gPickerRunner = RunPickerDialog;

// For other kinds the locator's hit is enough; a pattern must also pass its own, finer test
// against the rectangle.
bool TouchesPick(const DrawObj* object, const AppRect& pickRect) {
    if (object->GetKind() != ObjKind::kPattern) {
        return true;
    }
    const auto* pattern = dynamic_cast<const Pattern*>(object);
    return pattern != nullptr && pattern->TouchesRect(pickRect);
}

}  // namespace

// Clears the design and view too, so the next CyclePick sees a difference and stores them again.
void ResetBoardPickCycle() {
    gCycle = BoardPickCycle();
}

// Returns the runner that was in place, so that a caller can put it back; null brings the dialog
// back.
PcbSelectTool::PickerRunner PcbSelectTool::SetPickerRunner(PickerRunner runner) {
    PickerRunner previous = gPickerRunner;
    gPickerRunner = runner != nullptr ? runner : RunPickerDialog;
    return previous;
}

// The point argument is not used, the pick works from pickPoint_. A reset only forgets the walks
// and picks nothing. The item key leads to the cycle pick even when the popup option is set, as
// the popup offers no items of components.
void PcbSelectTool::Pick(const AppPoint&, bool addKey, bool itemKey, bool reset) {
    if (reset) {
        ResetBoardPickCycle();
        return;
    }
    const Environment* environment = TheEnvironment;
    const bool popup = environment != nullptr && environment->GetSinglePickFromPopup() && !itemKey;
    if (popup) {
        PopupPick(addKey);
    } else {
        CyclePick(addKey, itemKey);
    }
}

// Goes through the displayed layers from position 0 up and keeps the hits that are visible, touch
// the rectangle and pass the filter. The initial row stays -1 when the remembered object is not
// among them.
std::vector<PickObject> PcbSelectTool::CollectCandidates(const AppRect& pickRect, bool addKey,
                                                         DrawObj* remembered, int32_t& initialRow) {
    std::vector<PickObject> candidates;
    initialRow = -1;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return candidates;
    }
    for (int32_t position = 0; position <= layers->GetMaxPosition(); ++position) {
        Layer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || !layer->IsDisplayed()) {
            continue;
        }
        if (layer->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LocIter iter(layer->GetLocator());
        for (DrawObj* hit = iter.StartHitTest(pickRect); hit != nullptr; hit = iter.Next()) {
            if (hit->IsVisible() == 0 || !TouchesPick(hit, pickRect) ||
                FilterPick(hit) == nullptr) {
                continue;
            }
            // With the add key the check mark starts as the present selection state; PopupPick
            // later compares the two to find what was changed.
            candidates.emplace_back(hit, addKey && hit->IsSelected(), nullptr);
            if (hit == remembered) {
                // The size is taken after the append, so this is the row after the remembered
                // object. Of three candidates with the remembered one at row 0, the initial row is
                // 1.
                initialRow = static_cast<int32_t>(candidates.size());
            }
        }
    }
    return candidates;
}

void PcbSelectTool::PopupPick(bool addKey) {
    Design* design = CurrentDesignOf();
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    ZASSERT(observers != nullptr);
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    DrawObj* remembered = nullptr;
    // An add click on a selection that holds pairs of item and owner is treated as a plain click:
    // the selection is cleared and addKey turned off for the rest of the method.
    if (!addKey || selection_.GetPairCount() > 0) {
        if (selection_.GetCount() == 1) {
            // Must be read before DeselectAll empties the selection. With several objects selected
            // there is no single one to go on from, so it stays null.
            remembered = selection_.First();
        }
        DeselectAll(false, false, nullptr);
        if (observers != nullptr) {
            if (remembered != nullptr) {
                observers->Notify(new ObjectSelectionChangedEvent(remembered));
            } else {
                observers->Notify(new AllObjectSelectionChangedEvent(false));
            }
        }
        addKey = false;
    } else {
        ClearFrameKeepSelection();
    }
    AppRect pickRect;
    GetPickRect(pickPoint_, pickRect);
    int32_t initialRow = -1;
    std::vector<PickObject> candidates =
        CollectCandidates(pickRect, addKey, remembered, initialRow);
    const int32_t count = static_cast<int32_t>(candidates.size());
    int32_t chosen = -1;
    bool confirmed = false;
    if (count == 1) {
        chosen = 0;
        confirmed = true;
    } else if (count > 1) {
        SetPromptId(addKey ? kPromptPickerAdd : kPromptPicker);
        // If the remembered object was the last of three, the initial row is 3, which is out of
        // range, and the choice wraps to row 0. Repeated clicks thus suggest one object after the
        // other.
        chosen = initialRow >= 0 && initialRow < count ? initialRow : 0;
        const int32_t savedState = state;
        AView* view = CurrentView;
        const plat::Point pointer = plat::PointerPosition();
        // The dialog needs the mouse, so capture and cursor confinement are given up, and the view
        // is disabled with the tool idle while the dialog runs. Afterwards the same things are
        // restored.
        plat::ReleaseCapture();
        if (view != nullptr) {
            view->ReleaseCursor();
            view->Enable(false);
        }
        state = kIdle;
        confirmed = gPickerRunner(candidates, addKey, chosen);
        if (view != nullptr) {
            view->Enable(true);
            plat::SetFocus(view);
        }
        plat::WarpPointer(pointer);
        state = savedState;
        // The capture is taken again only if the tool still counts itself as capturing.
        if (view != nullptr && capturing_ != 0) {
            plat::SetCapture(view);
            view->ConfineCursor();
        }
    }
    if (confirmed) {
        // Only rows whose mark disagrees with the object's state are acted on. If A was selected
        // and the user unchecks A and checks B, A is deselected, B is selected and the others stay
        // untouched.
        if (addKey && count > 1) {
            for (const PickObject& candidate : candidates) {
                if (candidate.checked == 0 && candidate.object->IsSelected()) {
                    DeselectPicked(candidate.object);
                } else if (candidate.checked != 0 && !candidate.object->IsSelected()) {
                    SelectPicked(candidate.object, candidate.owner);
                }
            }
        } else if (chosen >= 0 && chosen < count) {
            // A single candidate toggles: an add click on a lone selected object deselects it. The
            // index was range-checked because the runner may have changed it.
            const PickObject& candidate = candidates[static_cast<size_t>(chosen)];
            if (candidate.object->IsSelected()) {
                DeselectPicked(candidate.object);
            } else {
                SelectPicked(candidate.object, candidate.owner);
            }
        }
    }
    UpdateSelectionFrame();
    RecordPick(addKey);
    if (drawing) {
        port->EndDraw();
    }
    // The events are flushed last, when the selection, its frame and the drawing are finished.
    if (observers != nullptr) {
        observers->Flush();
    }
}

void PcbSelectTool::CyclePick(bool addKey, bool itemKey) {
    Design* design = CurrentDesignOf();
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    ZASSERT(observers != nullptr);
    // This comes before the remembered owner is used below, because that pointer belongs to the
    // design the walk began in.
    if (gCycle.design != design || gCycle.view != CurrentView) {
        ResetBoardPickCycle();
        gCycle.design = design;
        gCycle.view = CurrentView;
    }
    bool deselected = false;
    if (!addKey) {
        deselected = DeselectAll(false, false, nullptr);
        if (deselected && observers != nullptr) {
            observers->Notify(new AllObjectSelectionChangedEvent(false));
        }
    } else {
        ClearFrameKeepSelection();
    }
    const int32_t tolerance = PickToleranceWorld();
    // An add click on a selection without pairs also comes here, but deselected is then false, so
    // it counts as a new place and starts a new walk.
    if (!addKey || selection_.GetPairCount() == 0) {
        // With a tolerance of 10, an offset of (10, -4) continues the walk and (11, 0) starts it
        // again. Something must also have been deselected, so a click after an empty one starts
        // afresh.
        const bool samePlace = std::abs(dragOrigin_.x - pickPoint_.x) <= tolerance &&
                               std::abs(dragOrigin_.y - pickPoint_.y) <= tolerance && deselected;
        if (samePlace && itemKey) {
            // The same component is kept, and the raised count asks for its next part on the
            // layer.
            ++gCycle.repeatCount;
        } else if (samePlace) {
            // Without the item key the item walk is dropped, while the layer walk keeps its place
            // and goes on to the next object.
            gCycle.repeatCount = 1;
            gCycle.itemOwner = nullptr;
        } else {
            EndWalk();
            gCycle.itemStage = kItemStart;
            gCycle.itemOwner = nullptr;
        }
    } else {
        DeselectAll(false, true, nullptr);
        // Stored again after the deselection, so the record stays tied to this design and view
        // even if it was reset meanwhile.
        gCycle.design = design;
        gCycle.view = CurrentView;
        if (observers != nullptr) {
            observers->Notify(new AllObjectSelectionChangedEvent(false));
        }
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const int32_t current = layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
    // The stages and the round are laid out around the current layer, so a count from the old
    // layer would pass over the wrong hits.
    if (current != gCycle.walkLayer) {
        EndWalk();
    }
    gCycle.walkLayer = current;
    gCycle.walkStartPosition = layers != nullptr ? layers->PositionOf(current) : 0;
    gCycle.itemStartLayer = current;
    gCycle.itemStartPosition = gCycle.walkStartPosition;
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    AppRect pickRect;
    GetPickRect(pickPoint_, pickRect);
    std::vector<DrawObj*> selectedSeen;
    bool selectedOne = false;
    for (;;) {
        DrawObj* candidate = nullptr;
        // A component whose items are being walked comes before the layer walk. If it has itself
        // been selected, its item walk is dropped and the layer walk supplies the next candidate.
        if (itemKey && gCycle.itemOwner != nullptr) {
            candidate = gCycle.itemOwner;
            if (candidate->IsSelected()) {
                gCycle.itemOwner = nullptr;
                gCycle.itemStage = kItemStart;
                continue;
            }
        } else {
            // A new candidate starts its items from the first stage, whatever the last one had
            // reached.
            gCycle.repeatCount = 1;
            gCycle.itemStage = kItemStart;
            gCycle.itemLayer = 0;
            gCycle.itemPosition = 0;
            candidate = NextWalkCandidate(pickRect);
            if (candidate == nullptr) {
                EndWalk();
                break;
            }
        }
        if (itemKey && !candidate->IsSelected()) {
            if (DrawObj* item = NextItem(candidate, pickPoint_)) {
                SelectPicked(item, candidate);
                selectedOne = true;
                break;
            }
            // NextItem has cleared the owner by now, so the next pass takes a new candidate from
            // the layer walk.
            continue;
        }
        // The walk queries with the first click's rectangle, so the candidate is tested again
        // against the rectangle of this click.
        if (candidate->IsVisible() == 0 || !candidate->HitTestRect(pickRect) ||
            FilterPick(candidate) == nullptr || !TouchesPick(candidate, pickRect)) {
            continue;
        }
        if (candidate->IsSelected()) {
            selectedSeen.push_back(candidate);
            continue;
        }
        SelectPicked(candidate, nullptr);
        selectedOne = true;
        break;
    }
    // An add click prefers something new under the cursor. With A selected and B not, it adds B;
    // with both selected, it deselects A, the first one met. The walk then ends, so each add click
    // looks at the whole place again.
    if (addKey) {
        if (!selectedOne && !selectedSeen.empty()) {
            DeselectPicked(selectedSeen.front());
        }
        EndWalk();
        gCycle.itemOwner = nullptr;
    }
    UpdateSelectionFrame();
    RecordPick(addKey);
    if (drawing) {
        port->EndDraw();
    }
    if (observers != nullptr) {
        observers->Flush();
    }
}
