// Moving the selection: dropping the moved copies of the selected objects, placing floating
// objects (pasted or duplicated copies) where the mouse releases them, and dragging the
// reference marker. The design's index and nets change once, at the drop, in one batch of
// the board's object manager; a move that would leave the workspace is refused.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Window.h"

namespace {

constexpr uint32_t kMoveOutsideWorkspace = 5142;
constexpr uint32_t kDisplacementFormat = 2049;

AppPoint Difference(const AppPoint& a, const AppPoint& b) {
    return AppPoint(a.x - b.x, a.y - b.y);
}

bool IsDimension(const DrawObj* object) {
    return object->GetKind() == ObjKind::kDimension || object->GetKind() == ObjKind::kPcbDimension;
}

// Changes the point in place. With no current design or no grid manager it leaves the point as it
// was, so callers go on with the raw position.
void SnapToActiveGrid(AppPoint& point) {
    Design* design = CurrentDesign;
    if (design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(point, GridMngr::kActiveGrid);
    }
}

}  // namespace

// --- helpers ---

bool SelectTool::InsideWorkspace(const AppRect& box) {
    // With no design or layer manager the answer is false, so callers treat the move as refused.
    // The comparisons are strict: in a workspace from 0 to 1000, a box whose right edge is 999
    // fits and one at 1000 does not.
    Design* design = CurrentDesignOf();
    if (design == nullptr || design->layerMgr == nullptr) {
        return false;
    }
    const AppRect& workspace = design->layerMgr->GetWorkspace();
    return box.left > workspace.left && box.right < workspace.right &&
           box.bottom > workspace.bottom && box.top < workspace.top;
}

// Tests a shifted copy of the frame, so frame_ itself stays put whatever the answer. The offset
// must be counted from where the frame now stands, not from where the drag began.
bool SelectTool::FrameFitsAt(const AppPoint& offset) const {
    if (frame_ == nullptr) {
        return false;
    }
    AppPoly moved = *frame_;
    moved.Translate(offset.x, offset.y);
    return InsideWorkspace(moved.GetBounds());
}

bool SelectTool::FrameOnlyDragging() {
    return TheDisplayMgr != nullptr && TheDisplayMgr->IsFrameOnlyDragging();
}

void SelectTool::ShowDisplacement(const AppPoint& displacement) {
    // The text is loaded first just to see that it exists; if it is empty the status line keeps
    // its old text.
    const std::string format = LoadSelectText(kDisplacementFormat);
    if (format.empty()) {
        ZASSERT_FAILED();
        return;
    }
    const std::string x = LengthText(displacement.x);
    const std::string y = LengthText(displacement.y);
    SetStatusText(FormatSelectText(kDisplacementFormat, {x, y}));
}

// Empties moving_ and frees what it held. Each entry yields one delete, of the owner when there is
// one, otherwise of the object itself. Use it for the copies of a dragged selection; floating
// objects are also listed in selection_ and are freed by AbortFloatingMove.
void SelectTool::DeleteMovingObjects() {
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (moving_.PopFirst(object, owner)) {
        // An item's copy belongs to the new owner made for it.
        if (owner != nullptr) {
            delete owner;
        } else {
            delete object;
        }
    }
}

// Bounds are recomputed last, after position, style and the shown flag have been carried over. The
// same copy serves to back a marker up and to bring it back.
void SelectTool::CopyMarker(const SelectRefPoint& from, SelectRefPoint& to) {
    to.CopyBaseFields(from);
    to.SetPoint(from.GetPoint());
    to.SetStyle(from.GetStyle());
    to.SetShown(from.IsShown());
    to.UpdateBounds();
}

// Style 1 marks a point that SnapRefPoint caught, style 0 any other position. An old dragging flag
// is cleared before BeginDrag starts the new drag at this point.
void SelectTool::ShowMarkerForDrag(const AppPoint& point, bool snapped) {
    referenceMarker_.SetShown(true);
    referenceMarker_.SetStyle(snapped ? 1 : 0);
    referenceMarker_.SetDragging(false);
    referenceMarker_.BeginDrag(point);
    DrawObjectNow(&referenceMarker_);
}

// Builds a new frame from the bounds of the present selection, laying one corner and then
// stretching to the opposite one. When the selection has no bounds it returns early and the old
// frame stays.
void SelectTool::FrameSelection() {
    GenRect box;
    if (!GetSelectionBounds(box)) {
        return;
    }
    RestoreBandCursor();
    frame_ = std::make_unique<DragRect>(box.left, box.bottom, kFrameColour, kFramePenStyle);
    frame_->MoveCorner(box.right, box.top);
    frame_->Show();
}

// Both drops come here when no object is left selected. The reference point, frame, marker,
// rotation and pick cycle all describe a selection, so they are cleared together. A marker still
// being dragged is ended first, then hidden.
void SelectTool::ForgetEmptySelection(const AppPoint& point, const AppPoint& offset) {
    referencePoint_.reset();
    DropFrame();
    if (referenceMarker_.IsShown()) {
        referenceMarker_.Erase();
        if (referenceMarker_.IsDragging()) {
            referenceMarker_.EndMove(point, offset, nullptr);
        }
        referenceMarker_.SetShown(false);
    }
    rotationSoFar_ = 0;
    ResetPickCycle();
}

// Tests whether a whole row and column of repeated copies fits, using just the two extreme boxes.
// With countX 3 and stepX -100 the extent is -200, so the left edge moves out by 200 and the right
// edge stays. A count of 1 gives extent 0, which leaves the frame's own box. A refusal beeps and
// shows no message.
bool SelectTool::IsStepInsideWorkspace(int32_t countX, int32_t countY, int32_t stepX,
                                       int32_t stepY) {
    if (frame_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppRect box = frame_->GetBounds();
    // In 64 bits: a far step must not wrap back into the workspace.
    const int64_t extentX = static_cast<int64_t>(stepX) * (countX - 1);
    const int64_t extentY = static_cast<int64_t>(stepY) * (countY - 1);
    const int64_t left = box.left + (extentX < 0 ? extentX : 0);
    const int64_t right = box.right + (extentX > 0 ? extentX : 0);
    const int64_t bottom = box.bottom + (extentY < 0 ? extentY : 0);
    const int64_t top = box.top + (extentY > 0 ? extentY : 0);
    Design* design = CurrentDesignOf();
    if (design != nullptr && design->layerMgr != nullptr) {
        const AppRect& workspace = design->layerMgr->GetWorkspace();
        if (left > workspace.left && right < workspace.right && bottom > workspace.bottom &&
            top < workspace.top) {
            return true;
        }
    }
    plat::Beep();
    return false;
}

// On true the wait cursor is on and the frame hidden, and the caller must end the wait cursor when
// it is done. On false both are undone, the mouse capture is released and the user has been told.
// The offset is set in both cases. The caller must have checked that frame_ exists.
bool SelectTool::BeginDrop(const AppPoint& point, AppPoint& offset) {
    BeginWaitCursor();
    RestoreBandCursor();
    frame_->Hide();
    // Counts from dragOrigin_, the last position handled, because the frame and the moving objects
    // already stand there. The whole distance from the press is point minus pickPoint_.
    offset = Difference(point, dragOrigin_);
    if (FrameFitsAt(offset)) {
        return true;
    }
    frame_->Show();
    EndWaitCursor();
    ReleaseCapture(point);
    ErrorBox(kButtonsOk, kMoveOutsideWorkspace);
    return false;
}

// The first object replaces the box instead of joining it, so whatever the box held before has no
// part in the union. The caller sets first to true before its loop.
void SelectTool::UniteBounds(AppRect& box, bool& first, const DrawObj* object) {
    if (first) {
        box = object->GetBounds();
        first = false;
    } else {
        box.Union(object->GetBounds());
    }
}

// --- dropping moved copies ---

bool SelectTool::DropDraggedSelection(const AppPoint& point, bool inDesign, bool rebuildRefPoint) {
    // Works in a fixed order: finish the move on the copies, take the originals off the board, put
    // the copies in their place as the new selection, let linked dimensions follow, then close the
    // batch. Originals and copies are paired by count, so the two lists must have the same length
    // on entry.
    Design* design = CurrentDesignOf();
    const bool dragState =
        state == kDragging || state == kHandleDragging || state == kLocatePlacing;
    if (!dragState || frame_ == nullptr || TheDisplayMgr == nullptr || design == nullptr ||
        design->netMgr == nullptr || design->layerMgr == nullptr || selection_.IsEmpty() ||
        moving_.GetCount() != selection_.GetCount()) {
        ZASSERT_FAILED();
        DeleteMovingObjects();
        movingCount_ = 0;
        return false;
    }
    const bool frameOnly = FrameOnlyDragging();
    const bool single = selection_.GetCount() == 1;
    AppPoint offset;
    if (!BeginDrop(point, offset)) {
        DropFailed(point, inDesign);
        // The moving copies are the tool's: nothing else frees them.
        DeleteMovingObjects();
        movingCount_ = 0;
        // A refused drop while placing by location returns false and leaves the state alone. Any
        // other drag ends here, with the state idle and true returned.
        if (state == kLocatePlacing) {
            return false;
        }
        state = kIdle;
        return true;
    }
    APort* port = CurrentPort;
    // Remembered so that EndDraw at the end is called just when BeginDraw succeeded.
    const bool drawing = port != nullptr && port->BeginDraw();
    // From here on there is no early return: both outcomes below must reach EndBoardBatch.
    BeginBoardBatch();
    // Taken by value before the loop, so every copy ends its move against the same rectangle.
    // FrameSelection later replaces the frame itself.
    const AppRect frameRect = frame_->GetBounds();
    for (DrawObj* copy : moving_) {
        ZASSERT(copy->IsSelected());
        // A port that lends no context (a headless window) has drawn no copy to erase.
        if (!frameOnly && drawing) {
            copy->Erase();
        }
        copy->EndMove(point, offset, &frameRect);
    }
    bool movedLinks = false;
    {
        // The pause lasts for this block, which takes the originals off the board. It ends at the
        // closing brace, before the copies are put in.
        EcoRecordingPause noRecording(design->ecoMgr);
        ZASSERT(design->GetObserverMgr() != nullptr);
        DrawObj* object = nullptr;
        DrawObj* owner = nullptr;
        if (single) {
            selection_.PopFirst(object, owner);
            object->SetSelected(false);
            object->Invalidate(false);
            // Noted while the original is still at hand; the dimension step further down needs it
            // after the originals are gone.
            movedLinks = object->GetDimensionLinkCount() > 0;
            // When the selected object is an item of a larger one, the whole owner is taken off,
            // because its copy arrives inside a complete new owner.
            if (!RemoveFromBoard(owner != nullptr ? owner : object)) {
                ZASSERT_FAILED();
            }
        } else {
            AppRect gone;
            bool first = true;
            while (selection_.PopFirst(object, owner)) {
                // Items that come with an owner are expected in a selection of one, not here.
                ZASSERT(owner == nullptr);
                object->SetSelected(false);
                movedLinks = movedLinks || object->GetDimensionLinkCount() > 0;
                // Collected before the removal, so that one repaint after the loop covers all the
                // places left empty.
                UniteBounds(gone, first, object);
                if (!RemoveFromBoard(object)) {
                    ZASSERT_FAILED();
                }
            }
            if (port != nullptr && CurrentView != nullptr) {
                // One screen pixel is turned into world units in place and added on all four
                // sides. If a pixel is 50 units wide, a box from 0 to 1000 is repainted from -50
                // to 1050.
                int32_t pixel = 1;
                port->LengthToWorldX(pixel);
                InvalidateRect(GenRect(gone.left - pixel, gone.bottom - pixel, gone.right + pixel,
                                       gone.top + pixel));
            }
            design->layerMgr->RecomputeExtents();
        }
    }
    bool failed = false;
    DimensionMgr* dimensions = design->dimensionMgr;
    DrawObj* copy = nullptr;
    DrawObj* copyOwner = nullptr;
    BeginPlacingMany();
    while (moving_.PopFirst(copy, copyOwner)) {
        ZASSERT(copy->IsSelected());
        if (copyOwner != nullptr) {
            // The move was ended on the item, not on its owner, so the owner's bounds must be
            // brought up to date before it enters the board.
            copyOwner->UpdateBounds();
        }
        // The board receives the owner when there is one, while the selection keeps pointing at
        // the item inside it.
        DrawObj* placed = copyOwner != nullptr ? copyOwner : copy;
        if (PutIntoBoard(placed)) {
            selection_.Add(copy, copyOwner);
            AfterDrop(copy, state == kCopyDragging);
            if (single) {
                copy->CanEditHandles(true);
            }
            DrawObjectNow(copy);
            continue;
        }
        delete placed;
        if (state != kDragging && dimensions != nullptr) {
            dimensions->DeleteOrphaned();
        }
    }
    EndPlacingMany();
    RestoreSetAsideObjects();
    RefreshBoard();
    if (dimensions != nullptr && !failed) {
        // Moves and handle drags reach dimensions in different ways. A move passes on one
        // displacement, and just when an original had links. A handle drag changes shape, so the
        // dimensions follow the modified object, unless that object is a dimension itself.
        if ((state == kDragging || state == kLocatePlacing) && movedLinks) {
            if (referencePoint_ != nullptr) {
                dimensions->SetOffset(*referencePoint_);
            }
            // Uses the total distance from the press, not the last step, because the dimensions
            // have not followed the mouse during the drag.
            failed = !dimensions->FollowTransform(Difference(point, pickPoint_));
        } else if (state == kHandleDragging && !selection_.IsEmpty() &&
                   !IsDimension(selection_.First())) {
            failed = !dimensions->FollowModify();
        }
        SelectAffectedDimensions();
    }
    // Set when the dimensions could not follow. The batch is then closed with true instead of
    // false, and the selection, frame and marker are cleared. Objects popped here are deselected,
    // not deleted.
    if (failed) {
        if (single && !selection_.IsEmpty()) {
            selection_.First()->HideHandles();
            selection_.First()->CanEditHandles(false);
        }
        EndBoardBatch(true);
        DrawObj* object = nullptr;
        DrawObj* owner = nullptr;
        while (selection_.PopFirst(object, owner)) {
            object->SetSelected(false);
        }
        referencePoint_.reset();
        DropFrame();
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            if (state != kHandleDragging && referenceMarker_.IsDragging()) {
                referenceMarker_.EndMove(point, offset, nullptr);
            }
            referenceMarker_.SetShown(false);
        }
        rotationSoFar_ = 0;
        ResetPickCycle();
        UpdateSelectionFrame();
        if (TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
    } else {
        EndBoardBatch(false);
        if (!selection_.IsEmpty()) {
            if (referenceMarker_.IsShown() && state != kHandleDragging) {
                referenceMarker_.Erase();
                if (referenceMarker_.IsDragging()) {
                    referenceMarker_.EndMove(point, offset, nullptr);
                }
                DrawObjectNow(&referenceMarker_);
                CopyMarker(referenceMarker_, secondMarker_);
            }
            // A marker set aside earlier takes precedence over the one just dropped. This runs
            // before the reference point is computed again.
            if (markerSaved_ != 0) {
                RestoreRefPointMarker();
            }
            FrameSelection();
            if (rebuildRefPoint) {
                referencePoint_ = ComputeReferencePoint();
                ZASSERT(referencePoint_ != nullptr);
            }
        } else {
            ForgetEmptySelection(point, offset);
        }
    }
    // Records the whole move. With a press at x 100, the last tracked position at 150 and the
    // release at 160, the offset used above is 10 but the distance recorded is 60.
    RecordDrop(Difference(point, pickPoint_), true);
    state = kIdle;
    dragOrigin_ = point;
    EndWaitCursor();
    if (drawing) {
        port->EndDraw();
    }
    ZASSERT(moving_.IsEmpty());
    SetPromptId(kPromptIdle);
    ShowSelectionStatus();
    movingCount_ = 0;
    return true;
}

// --- floating objects ---

bool SelectTool::BeginFloatingMove(const AppPoint& point) {
    // Unlike a dragged selection, floating objects have no originals on the board: the objects
    // themselves move. moving_ and selection_ therefore hold the same pointers, and an object must
    // leave both lists when it is deleted.
    ZASSERT(state == kPastePlacing || state == kRepeatPlacing);
    const AppPoint offset = Difference(point, dragOrigin_);
    // Tested before any object is touched, so a refusal leaves them where they were and goes back
    // to the waiting state that matches the kind of paste.
    if (!InsideWorkspace(AppRect(AppRect::kCorners, movingFrame_.left + offset.x,
                                 movingFrame_.bottom + offset.y, movingFrame_.right + offset.x,
                                 movingFrame_.top + offset.y))) {
        ErrorBox(kButtonsOk, kMoveOutsideWorkspace);
        state = state == kRepeatPlacing ? kRepeatWaiting : kPasteWaiting;
        return false;
    }
    const bool frameOnly = FrameOnlyDragging();
    APort* port = CurrentPort;
    if (port != nullptr) {
        // This drawing bracket stays open after the method returns. The drop or the abort closes
        // it.
        port->BeginDraw();
    }
    ZASSERT(!selection_.IsEmpty());
    movingCount_ = selection_.GetCount();
    ResetPickCycle();
    const bool wasShown = SetAppCursorShown(false);
    AppPoint snapped = pickPoint_;
    SnapToActiveGrid(snapped);
    ZASSERT(moving_.IsEmpty());
    for (DrawObj* object : selection_) {
        ZASSERT(object->IsSelected());
        if (!moving_.Add(object, nullptr)) {
            continue;
        }
        object->SetSelected(true);
        // The object is brought to the mouse first, so that the move started below begins at its
        // new place.
        object->Translate(offset, 0);
        // Pasted objects and copper pours go through BeginMove, MoveBy and EndMove; other repeated
        // copies are just translated with a dragging flag set. TrackFloatingMove and
        // MoveFloatingObject make the same choice, and all three must agree, or an object would be
        // ended by a method that did not start it.
        if (state == kPastePlacing || object->GetKind() == ObjKind::kCopperPour) {
            object->BeginMove(pickPoint_, AppPoint(), nullptr);
        } else {
            object->SetDragging(true);
        }
        if (!frameOnly) {
            DrawObjectNow(object);
        }
    }
    ShowMarkerForDrag(snapped, false);
    ZASSERT(moving_.GetCount() == selection_.GetCount());
    UpdateSelectionFrame();
    if (selection_.GetCount() == 1) {
        selection_.First()->CanEditHandles(false);
    }
    // The press point and the drag origin both become the grid point, and the cursor is moved
    // there too, so the first tracked step starts from a matching position.
    pickPoint_ = snapped;
    dragOrigin_ = snapped;
    WarpCursorTo(snapped);
    SetAppCursorShown(wasShown);
    SetPromptId(transformable_ != 0 ? kPromptPressed : kPromptPressedFixed);
    // Nothing is moving when the list took none of the objects. The abort then frees them and
    // closes the batch and the drawing bracket.
    if (!moving_.IsEmpty()) {
        movingCount_ = moving_.GetCount();
        return true;
    }
    plat::Beep();
    AbortFloatingMove(point);
    return false;
}

void SelectTool::TrackFloatingMove(const AppPoint& point) {
    if ((state != kPastePlacing && state != kRepeatPlacing) || frame_ == nullptr ||
        TheDisplayMgr == nullptr || selection_.IsEmpty() ||
        moving_.GetCount() != selection_.GetCount()) {
        ZASSERT_FAILED();
        return;
    }
    const bool frameOnly = FrameOnlyDragging();
    frame_->Hide();
    const AppPoint offset = Difference(point, dragOrigin_);
    // A refused step returns before dragOrigin_ changes, so nothing is lost. With the origin at x
    // 100 and a refused point at 130, a next point at 120 gives an offset of 20, still counted
    // from 100.
    if (!FrameFitsAt(offset)) {
        frame_->Show();
        return;
    }
    const AppRect frameRect = frame_->GetBounds();
    AppRect box;
    bool first = true;
    for (DrawObj* object : moving_) {
        if (!frameOnly) {
            object->Erase();
        }
        if (state == kPastePlacing || object->GetKind() == ObjKind::kCopperPour) {
            object->MoveBy(point, offset, &frameRect);
        } else {
            object->Translate(offset, 0);
        }
        if (!frameOnly) {
            DrawObjectNow(object);
        }
        // The new frame is built from the bounds the objects report after the step, and then the
        // marker's, rather than by shifting the old frame.
        UniteBounds(box, first, object);
    }
    if (referenceMarker_.IsShown()) {
        referenceMarker_.Erase();
        referenceMarker_.MoveBy(point, offset, nullptr);
        DrawObjectNow(&referenceMarker_);
        box.Union(referenceMarker_.GetBounds());
    }
    frame_->SetRect(box);
    frame_->Show();
    if (referencePoint_ == nullptr) {
        ZASSERT_FAILED();
    } else {
        // The reference point is shifted by the same step as the objects, so the two stay together
        // through the drag.
        referencePoint_->x += offset.x;
        referencePoint_->y += offset.y;
    }
    dragOrigin_ = point;
    ShowDisplacement(Difference(point, pickPoint_));
}

bool SelectTool::DropFloatingSelection(const AppPoint& point, bool rebuildRefPoint) {
    // Returns true on every path, also when the drop is refused, so the result does not tell the
    // caller whether anything was placed.
    Design* design = CurrentDesignOf();
    if ((state != kPastePlacing && state != kRepeatPlacing) || frame_ == nullptr ||
        TheDisplayMgr == nullptr || design == nullptr || design->netMgr == nullptr ||
        design->layerMgr == nullptr || selection_.IsEmpty() ||
        moving_.GetCount() != selection_.GetCount()) {
        ZASSERT_FAILED();
        return true;
    }
    ShowSelectionStatus();
    const bool frameOnly = FrameOnlyDragging();
    const bool single = selection_.GetCount() == 1;
    AppPoint offset;
    if (!BeginDrop(point, offset)) {
        RestartRepeatPaste(point);
        movingCount_ = 0;
        return true;
    }
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    if (!frameOnly) {
        for (DrawObj* object : moving_) {
            object->Erase();
        }
    }
    const AppRect frameRect = frame_->GetBounds();
    layerRefusalShown_ = false;
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (moving_.PopFirst(object, owner)) {
        ZASSERT(object->IsSelected());
        if (PlaceFloatingObject(object, point, offset, frameRect)) {
            AfterDrop(object, true);
            if (single) {
                object->CanEditHandles(true);
            }
            DrawObjectNow(object);
            continue;
        }
        // The same pointer is still in selection_, so it has to come out before the object is
        // deleted.
        if (!selection_.Remove(object)) {
            ZASSERT_FAILED();
        }
        delete object;
    }
    RefreshBoard();
    // This method opens no batch of its own. It closes the one that was already open while the
    // objects floated, which AbortFloatingMove closes with true instead.
    EndBoardBatch(false);
    if (!selection_.IsEmpty()) {
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            referenceMarker_.EndMove(point, offset, nullptr);
            DrawObjectNow(&referenceMarker_);
            CopyMarker(referenceMarker_, secondMarker_);
        }
        FrameSelection();
        if (rebuildRefPoint) {
            referencePoint_ = ComputeReferencePoint();
            ZASSERT(referencePoint_ != nullptr);
        }
    } else {
        ForgetEmptySelection(point, offset);
        referenceMarker_.SetDragging(false);
    }
    RecordDrop(Difference(point, pickPoint_), true);
    // The choice of the current layer holds for one paste and is cleared here and in the abort.
    pasteToCurrentLayer_ = 0;
    dragOrigin_ = point;
    EndWaitCursor();
    if (drawing) {
        port->EndDraw();
    }
    // The drawing bracket BeginFloatingMove opened.
    if (port != nullptr && port->IsDrawing()) {
        port->EndDraw();
    }
    ZASSERT(moving_.IsEmpty());
    SetPromptId(kPromptIdle);
    // A repeated paste goes back to waiting, ready for a further placement, and its prompt
    // replaces the idle one set just above. A plain paste ends idle.
    if (state == kRepeatPlacing) {
        repeatPastePlaced_ = 1;
        state = kRepeatWaiting;
        SelectCursorVariant(true);
        SetPromptId(kPromptPasteWaiting);
    } else {
        state = kIdle;
    }
    movingCount_ = 0;
    return true;
}

void SelectTool::MoveFloatingObject(DrawObj* object, const AppPoint& point,
                                    const AppPoint& offset, const AppRect& frameRect) {
    // Ends the move the way BeginFloatingMove started it, using the same test on state and kind.
    if (state == kPastePlacing || object->GetKind() == ObjKind::kCopperPour) {
        object->EndMove(point, offset, &frameRect);
    } else {
        object->Translate(offset, 0);
        object->SetDragging(false);
    }
}

bool SelectTool::PlaceFloatingObject(DrawObj* object, const AppPoint& point,
                                     const AppPoint& offset, const AppRect& frameRect) {
    Design* design = CurrentDesignOf();
    const auto currentLayer = static_cast<int16_t>(design->layerMgr->GetCurrentLayerNumber());
    const int32_t kindCode = object->GetKind();
    // These three kinds take the current layer whatever the paste setting says.
    if (kindCode == ObjKind::kDrawMetaFile || kindCode == ObjKind::kDiagram ||
        kindCode == ObjKind::kDetail) {
        object->SetLayer(currentLayer);
    }
    MoveFloatingObject(object, point, offset, frameRect);
    // An object on layer 0 keeps it. With current layer 3, an object from layer 5 goes to 3 and
    // one from layer 0 stays on 0.
    if (pasteToCurrentLayer_ != 0 && object->GetLayer() != 0) {
        object->SetLayer(currentLayer);
    }
    // Comes last, when position and layer are final, since the board indexes objects by both.
    return PutIntoBoard(object);
}

bool SelectTool::AbortFloatingMove(const AppPoint& point) {
    // A failed check does not stop the method, because the objects, the batch and the drawing
    // bracket must still be cleaned up. That is why frame_ is tested again below.
    if ((state != kPastePlacing && state != kRepeatPlacing) || frame_ == nullptr ||
        TheDisplayMgr == nullptr || selection_.IsEmpty() ||
        moving_.GetCount() != selection_.GetCount()) {
        ZASSERT_FAILED();
    }
    const bool frameOnly = FrameOnlyDragging();
    const bool wasShown = SetAppCursorShown(false);
    if (frame_ != nullptr) {
        frame_->Hide();
    }
    if (referenceMarker_.IsShown()) {
        referenceMarker_.Erase();
        referenceMarker_.SetDragging(false);
        referenceMarker_.SetShown(false);
    }
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (moving_.PopFirst(object, owner)) {
        if (!frameOnly) {
            object->Erase();
        }
        object->SetDragging(false);
        object->SetSelected(false);
        // Taken out of the selection before the delete; otherwise the second loop would find the
        // pointer and free it again.
        selection_.Remove(object);
        delete object;
    }
    // Floating objects that never reached the moving list are the tool's too.
    while (selection_.PopFirst(object, owner)) {
        delete object;
    }
    Design* design = CurrentDesignOf();
    ZASSERT(design != nullptr && design->netMgr != nullptr &&
            design->netMgr->GetUndoMgr().IsGroupOpen());
    EndBoardBatch(true);
    // Must be read before the state is set to idle below.
    if (state == kRepeatPlacing) {
        DiscardPaste();
    }
    state = kIdle;
    pasteToCurrentLayer_ = 0;
    dragOrigin_ = point;
    referencePoint_.reset();
    DropFrame();
    SetAppCursorShown(wasShown);
    APort* port = CurrentPort;
    if (port != nullptr && port->IsDrawing()) {
        port->EndDraw();
    }
    ZASSERT(selection_.IsEmpty() && moving_.IsEmpty());
    SetPromptId(kPromptIdle);
    movingCount_ = 0;
    repeatPastePlaced_ = 0;
    return true;
}

void SelectTool::RestartRepeatPaste(const AppPoint& point) {
    // The abort leaves the idle state and prompt behind, so the waiting state, cursor and prompt
    // have to be set after it.
    AbortFloatingMove(point);
    state = kRepeatWaiting;
    SelectCursorVariant(true);
    SetPromptId(kPromptPasteWaiting);
}

// --- the reference marker ---

bool SelectTool::BeginRefPointDrag(const AppPoint& point) {
    ZASSERT(state == kRefPointDragging && !selection_.IsEmpty());
    APort* port = CurrentPort;
    if (port != nullptr) {
        // Left open for the length of the drag; EndRefPointDrag or CancelRefPointDrag closes it.
        port->BeginDraw();
    }
    const bool wasShown = SetAppCursorShown(false);
    // Keeps the marker as it was before the drag, for CancelRefPointDrag. It must come before
    // ShowMarkerForDrag, which overwrites position, style and shown flag.
    CopyMarker(referenceMarker_, secondMarker_);
    if (secondMarker_.IsShown()) {
        secondMarker_.Erase();
    }
    AppPoint p = point;
    // A snap point near the mouse wins; the grid is the fallback.
    bool snapped = SnapRefPoint(p);
    if (!snapped) {
        SnapToActiveGrid(p);
    }
    ShowMarkerForDrag(p, snapped);
    pickPoint_ = p;
    dragOrigin_ = p;
    SetAppCursorShown(wasShown);
    SetPromptId(kPromptPressed);
    return true;
}

void SelectTool::TrackRefPointDrag(const AppPoint& point) {
    if (state != kRefPointDragging || frame_ == nullptr || TheDisplayMgr == nullptr ||
        selection_.IsEmpty()) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint p = point;
    bool snapped = SnapRefPoint(p);
    if (!snapped) {
        SnapToActiveGrid(p);
        // The grid may have brought the point close to a snap point, so the snap is tried a second
        // time and decides the style shown.
        snapped = SnapRefPoint(p);
    }
    // Compares snapped positions, so small mouse moves cause no redraw. On a grid of 100, with no
    // snap point near, 120 and 130 both become 100 and the second one stops here.
    if (p == dragOrigin_) {
        return;
    }
    const AppPoint offset = Difference(p, dragOrigin_);
    dragOrigin_ = p;
    ZASSERT(referenceMarker_.IsShown());
    referenceMarker_.Erase();
    referenceMarker_.SetStyle(snapped ? 1 : 0);
    referenceMarker_.MoveBy(p, offset, nullptr);
    DrawObjectNow(&referenceMarker_);
    ShowDisplacement(Difference(p, pickPoint_));
}

bool SelectTool::EndRefPointDrag(const AppPoint& point) {
    // Without a frame, display manager or selection the drag cannot be finished, but the tool
    // still goes back to idle with its prompt reset.
    if (frame_ == nullptr || TheDisplayMgr == nullptr || selection_.IsEmpty()) {
        ZASSERT_FAILED();
        state = kIdle;
        ResetPrompt();
        return true;
    }
    AppPoint p = point;
    const bool snapped = SnapRefPoint(p);
    if (!snapped) {
        SnapToActiveGrid(p);
    }
    ShowSelectionStatus();
    RestoreBandCursor();
    frame_->Hide();
    BeginWaitCursor();
    const AppPoint offset = Difference(p, dragOrigin_);
    ZASSERT(referenceMarker_.IsShown());
    referenceMarker_.Erase();
    referenceMarker_.SetStyle(snapped ? 1 : 0);
    if (referenceMarker_.IsDragging()) {
        referenceMarker_.EndMove(p, offset, nullptr);
    }
    DrawObjectNow(&referenceMarker_);
    CopyMarker(referenceMarker_, secondMarker_);
    FrameSelection();
    // Computed after the marker has settled at its final position, replacing the point used before
    // the drag.
    referencePoint_ = ComputeReferencePoint();
    ZASSERT(referencePoint_ != nullptr);
    state = kIdle;
    dragOrigin_ = p;
    EndWaitCursor();
    APort* port = CurrentPort;
    if (port != nullptr && port->IsDrawing()) {
        port->EndDraw();
    }
    SetPromptId(kPromptIdle);
    return true;
}

bool SelectTool::CancelRefPointDrag(const AppPoint& point) {
    ZASSERT(state == kRefPointDragging && frame_ != nullptr);
    const bool wasShown = SetAppCursorShown(false);
    if (frame_ != nullptr) {
        frame_->Hide();
    }
    ZASSERT(referenceMarker_.IsShown());
    referenceMarker_.Erase();
    referenceMarker_.SetDragging(false);
    // Brings back position, style and shown flag from the copy made when the drag began. A marker
    // that was hidden before the drag is hidden again and so is not redrawn.
    CopyMarker(secondMarker_, referenceMarker_);
    if (referenceMarker_.IsShown()) {
        DrawObjectNow(&referenceMarker_);
    }
    state = kIdle;
    if (frame_ != nullptr) {
        frame_->Show();
    }
    SetAppCursorShown(wasShown);
    APort* port = CurrentPort;
    if (port != nullptr && port->IsDrawing()) {
        port->EndDraw();
    }
    SetPromptId(kPromptIdle);
    return true;
}

void SelectTool::RestoreRefPointMarker() {
    // Erased while it still has its old position; after the copy that position is gone.
    if (referenceMarker_.IsShown()) {
        referenceMarker_.Erase();
    }
    CopyMarker(savedMarker_, referenceMarker_);
    // Clears the flag so the saved marker is brought back once, not again at the next drop.
    markerSaved_ = 0;
    if (referenceMarker_.IsShown()) {
        DrawObjectNow(&referenceMarker_);
    }
}

// --- dimensions ---

bool SelectTool::CollectDimensionTargets(bool ask) {
    Design* design = CurrentDesignOf();
    DimensionMgr* dimensions = design != nullptr ? design->dimensionMgr : nullptr;
    if (dimensions == nullptr) {
        // With no dimension manager there is nothing to prepare, which counts as success.
        return true;
    }
    // Drops the targets of an earlier edit before new ones are added.
    dimensions->Reset();
    for (DrawObj* object : selection_) {
        const bool linked = object->GetDimensionLinkCount() > 0;
        const auto* dimension = dynamic_cast<const Dimension*>(object);
        // Two sorts of object count: those that dimensions are linked to, and board dimensions
        // that themselves refer to other objects. An object with neither is left out.
        if (linked || (object->GetKind() == ObjKind::kPcbDimension && dimension != nullptr &&
                       dimension->ReferenceCount() > 0)) {
            dimensions->AddEditObject(object);
        }
    }
    return dimensions->PrepareEdit(ask);
}

void SelectTool::SelectAffectedDimensions() {
    Design* design = CurrentDesignOf();
    DimensionMgr* dimensions = design != nullptr ? design->dimensionMgr : nullptr;
    if (dimensions == nullptr) {
        return;
    }
    const int32_t before = selection_.GetCount();
    // The list ends at the first null. Dimensions already selected are passed over, which keeps
    // them from entering the selection twice.
    for (int32_t i = 0; Dimension* dimension = dimensions->GetEditDimension(i); ++i) {
        if (dimension->IsSelected()) {
            continue;
        }
        dimension->SetSelected(true);
        selection_.Add(dimension, nullptr);
        DrawObjectNow(dimension);
    }
    // Handles are shown for a selection of one. If one object was selected and one dimension joins
    // it, the count goes from 1 to 2 and the first object loses its handles.
    if (selection_.GetCount() != before) {
        if (selection_.GetCount() == 1) {
            selection_.First()->ShowHandles();
        } else {
            selection_.First()->HideHandles();
            selection_.First()->CanEditHandles(false);
        }
    }
    RecomputeMixedKinds();
}
