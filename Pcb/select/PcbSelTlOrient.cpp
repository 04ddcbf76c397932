// Turning the selected components to an absolute rotation or side the way a move is made
// (a moving copy changed and dropped in the component's place), exchanging the places and
// sides of two components, and the change events the board posts after the shared tool turns
// or aligns the selection.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

// Turns, flips, swaps and aligns components and tells the observers about it. OrientComponents
// tries each change on a scratch component, then selects, drags and drops the components one by
// one, and merges the resulting undo groups. SwapComponents instead replaces both components by
// moved clones inside one board batch. Both work from a copy of the selection, because they clear
// it and fill it again at the end. RotateOrFlip and Align leave the change to the shared tool and
// post events afterwards.
constexpr uint32_t kOutsideWorkspaceMessage = 5142;
// Rotations count tenths of a degree, so 900 is a quarter turn.
constexpr int32_t kFullTurn = 3600;
// More moving objects than this post one selection event instead of one event each.
constexpr int32_t kManyTurned = 20;

int32_t SideOf(const Pattern& pattern) {
    // Either of the two low bits puts the component on side 1: a value of 2 gives 1, a value of 4
    // gives 0.
    return (pattern.GetFlipped() & 3) != 0 ? 1 : 0;
}

// The change a kind asks of the pattern: none, a flip, or a rotation to the target.
enum class Change { None, Flip, Rotate };

Change ChangeFor(int32_t kind, const Pattern& pattern, int32_t& target) {
    // Set on every path, so flips and refused kinds hand back 0 and the caller can pass it on as
    // the angle.
    target = 0;
    switch (kind) {
        case 0:
            return SideOf(pattern) == 0 ? Change::None : Change::Flip;
        case 1:
            return SideOf(pattern) != 0 ? Change::None : Change::Flip;
        case 2:
        case 3:
        case 4:
        case 5:
            // Kinds 2 to 5 stand for 0, 900, 1800 and 2700: kind 4 gives (4 - 2) * 900 = 1800.
            target = (kind - 2) * 900;
            // Whole turns are taken off first, so a component at 4500 already stands at 900 and
            // needs no change for kind 3.
            return pattern.GetRotation() % kFullTurn == target ? Change::None : Change::Rotate;
        default:
            ZASSERT_FAILED();
            return Change::None;
    }
}

}  // namespace

// Runs only from the idle state with nothing but components selected, which is what makes the
// casts to Pattern below valid.
void PcbSelectTool::OrientComponents(int32_t kind) {
    APort* port = CurrentPort;
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (port == nullptr || state != kIdle || frame_ == nullptr || nets == nullptr ||
        selection_.IsEmpty() || !OnlyComponentsSelected()) {
        ZASSERT_FAILED();
        return;
    }
    // Taken before the first drop, so that it marks where this command's undo groups begin.
    const int32_t stamp = nets->GetBatchGeneration() + 1;
    const std::vector<DrawObj*> work = selection_.ToVector();
    const bool drawing = port->BeginDraw();
    DeselectAll(false, true, nullptr);
    std::vector<DrawObj*> done;
    bool outside = false;
    for (DrawObj* object : work) {
        auto* pattern = static_cast<Pattern*>(object);
        int32_t target = 0;
        const Change change = pattern->IsFixed() ? Change::None : ChangeFor(kind, *pattern, target);
        if (change == Change::None) {
            // A component that stays as it is, fixed or already right, is still listed, so that it
            // is selected again at the end.
            done.push_back(pattern);
            continue;
        }
        // The change is made on a scratch copy first, so its bounds are known before the board or
        // the selection is touched.
        Pattern trial(pattern->GetComponentIndex());
        if (!pattern->CopyTo(trial)) {
            ZASSERT_FAILED();
            done.push_back(pattern);
            continue;
        }
        if (change == Change::Flip) {
            trial.Flip(nullptr, 0);
        } else {
            trial.SetRotation(target);
        }
        if (!InsideWorkspace(trial.GetBounds())) {
            // Only noted here; one message after the loop serves however many components did not
            // fit.
            outside = true;
            done.push_back(pattern);
            continue;
        }
        // The component is now the only selected object, so the drag and drop below handle it
        // alone.
        AddToSelection(pattern, false, nullptr);
        pickPoint_ = pattern->GetOrigin();
        // The drop then moves nothing: the component turns in its place.
        dragOrigin_ = pickPoint_;
        state = kDragging;
        if (frame_ == nullptr) {
            const AppRect& box = pattern->GetBounds();
            frame_ = std::make_unique<DragRect>(box.left, box.bottom, kFrameColour,
                                                kFramePenStyle);
            frame_->MoveCorner(box.right, box.top);
        }
        // BeginDrag makes copies here only while buttonDown_ is 0. Otherwise it returns true with
        // none, which the check on moving_ below catches.
        if (!BeginDrag(pickPoint_, true)) {
            state = kIdle;
            DeselectAll(false, true, nullptr);
            done.push_back(pattern);
            continue;
        }
        const AppPoint centre = referencePoint_ != nullptr ? *referencePoint_ : pickPoint_;
        if (design->dimensionMgr != nullptr) {
            design->dimensionMgr->SetTransform(target, centre, change == Change::Flip);
        }
        if (moving_.IsEmpty() || moving_.GetCount() > selection_.GetCount() ||
            moving_.First()->GetKind() != ObjKind::kPattern) {
            // The drag made no moving copy: the component stays as it was.
            ZASSERT_FAILED();
            DeleteMovingObjects();
            state = kIdle;
            DeselectAll(false, true, nullptr);
            done.push_back(pattern);
            continue;
        }
        auto* moving = static_cast<Pattern*>(moving_.First());
        // Only a port that draws has the moving copy on the screen to take off.
        if (drawing) {
            moving->Erase();
        }
        // The connections are prepared while the copy still has its old position, before it is
        // flipped or rotated.
        nets->PrepareComponentTurn(moving, target, change == Change::Flip);
        if (change == Change::Flip) {
            moving->Flip(nullptr, 0);
            nets->FlipRubberBand(centre);
        } else {
            moving->SetRotation(target);
            nets->RotateRubberBand(target, centre);
        }
        // Set before the drop, so the shared tool finds the turn that the copy has already made.
        rotationSoFar_ = target;
        DropDraggedSelection(pickPoint_, true, false);
        if (!selection_.IsEmpty()) {
            // Taken from the selection rather than from pattern, since the drop may leave a
            // different object in the component's place.
            done.push_back(selection_.First());
        }
        DeselectAll(false, true, nullptr);
    }
    for (DrawObj* object : done) {
        AddToSelection(object, false, nullptr);
    }
    UpdateSelectionFrame();
    DropFrame();
    FrameSelection();
    if (drawing) {
        port->EndDraw();
    }
    // Each drop may have made its own undo group; merging from the stamp lets one undo take back
    // the whole command.
    nets->GetUndoMgr().MergeGroupsFrom(stamp);
    if (outside) {
        ErrorBox(kButtonsOk, kOutsideWorkspaceMessage);
    }
}

// Returns the component now on the board, or null when nothing moved. The caller must go on with
// the returned object, not with the one passed in.
Pattern* PcbSelectTool::MoveComponentTo(Pattern* component, const AppPoint& target, int32_t side) {
    std::unique_ptr<Pattern> clone(static_cast<Pattern*>(component->Clone()));
    if (clone == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const AppPoint& origin = component->GetOrigin();
    // The clone moves by the difference of the points: from (100, 200) to (400, 250) is a shift of
    // (300, 50).
    clone->Translate(AppPoint(target.x - origin.x, target.y - origin.y), 0);
    if (SideOf(*clone) != (side != 0 ? 1 : 0)) {
        clone->Flip(nullptr, 0);
    }
    PcbDesign* design = CurrentPcbDesign();
    const AppRect workspace = design != nullptr && design->layerMgr != nullptr
                                  ? design->layerMgr->GetWorkspace()
                                  : AppRect();
    const AppRect& box = clone->GetBounds();
    // Touching the workspace edge is allowed. The check comes before any change to the board, so a
    // refusal leaves the component in place.
    if (box.left < workspace.left || box.bottom < workspace.bottom ||
        box.right > workspace.right || box.top > workspace.top) {
        ErrorBox(kButtonsOk, kOutsideWorkspaceMessage);
        return nullptr;
    }
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    component->Invalidate(false);
    Pattern* placed = nullptr;
    if (RemoveFromBoard(component)) {
        if (PutIntoBoard(clone.get())) {
            // The clone is given up only after the board has accepted it; on any other path the
            // unique_ptr deletes it.
            placed = clone.release();
            DrawObjectNow(placed);
        } else if (!PutIntoBoard(component)) {
            // The component stays in the batch's records, which its roll-back puts back.
            ZASSERT_FAILED();
        }
    } else {
        ZASSERT_FAILED();
    }
    if (drawing) {
        port->EndDraw();
    }
    return placed;
}

void PcbSelectTool::SwapComponents() {
    if (selection_.GetCount() != 2 || !OnlyComponentsSelected()) {
        return;
    }
    const std::vector<DrawObj*> pair = selection_.ToVector();
    auto* a = static_cast<Pattern*>(pair[0]);
    auto* b = static_cast<Pattern*>(pair[1]);
    if (a->IsFixed() || b->IsFixed()) {
        return;
    }
    DeselectAll(false, true, nullptr);
    // Origins and sides are read into copies before either component moves, because the second
    // move needs where the first one stood.
    const AppPoint originA = a->GetOrigin();
    const AppPoint originB = b->GetOrigin();
    const int32_t sideA = SideOf(*a);
    const int32_t sideB = SideOf(*b);
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    BeginWaitCursor();
    BeginBoardBatch();
    Pattern* movedA = MoveComponentTo(a, originB, sideB);
    // The second component moves only when the first did. With A at (0, 0) on side 0 and B at
    // (500, 0) on side 1, A goes to (500, 0) on side 1 and B to (0, 0) on side 0.
    Pattern* movedB = movedA != nullptr ? MoveComponentTo(b, originA, sideA) : nullptr;
    RefreshBoard();
    EndBoardBatch(false);
    for (Pattern* moved : {movedA, movedB}) {
        // A null stands for a component that was not moved, and it is not selected again.
        if (moved != nullptr) {
            AddToSelection(moved, true, nullptr);
        }
    }
    UpdateSelectionFrame();
    EndWaitCursor();
    if (drawing) {
        port->EndDraw();
    }
}

void PcbSelectTool::RotateOrFlip(int32_t type) {
    SelectTool::RotateOrFlip(type);
    Design* design = CurrentDesignOf();
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (observers == nullptr) {
        return;
    }
    // With 21 moving objects a single selection event goes out; with 20 each object gets its own.
    if (moving_.GetCount() > kManyTurned) {
        observers->Notify(new ObjectSelectionChangedEvent(nullptr));
    } else {
        for (DrawObj* object : moving_) {
            if (type == 0 || type == 1) {
                observers->Notify(new ObjectRotatedEvent(object));
            } else if (type == 2) {
                observers->Notify(new ObjectFlippedEvent(object));
            } else {
                ZASSERT_FAILED();
            }
        }
    }
    // Called once after the loop, so the events of one turn go out together.
    observers->Flush();
    if (moving_.GetCount() == 1 && OnlyComponentsSelected()) {
        ZASSERT(moving_.First()->GetKind() == ObjKind::kPattern);
        RefreshPlacementAreas();
    }
}

bool PcbSelectTool::Align(bool alignY, bool alignX, bool distribute, int32_t step, bool snap) {
    const bool aligned = SelectTool::Align(alignY, alignX, distribute, step, snap);
    Design* design = CurrentDesignOf();
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    // Nothing is posted when the shared tool aligned nothing. The events name the objects in
    // selection_, not moving copies.
    if (aligned && observers != nullptr) {
        for (DrawObj* object : selection_) {
            observers->Notify(new CompMoveEvent(AString(object->GetNameString().c_str())));
        }
        observers->Flush();
    }
    return aligned;
}
