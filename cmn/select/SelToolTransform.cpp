// Rotating and flipping the moving objects, copies of the selection (one at an offset, or a
// rectangular array of them) and aligning the selected objects. Step and repeat and alignment
// each run in one batch of the board's object manager, so that one undo takes them back.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <memory>
#include <utility>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/Align.h"
#include "cmn/select/Duplicat.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr uint32_t kTransformOutsideWorkspace = 5142;
constexpr uint32_t kRefusedCopyMessage = 5139;
constexpr uint32_t kRepeatingPrompt = 3033;
// Angles are counted in tenths of a degree: 900 is a quarter turn, so the step of 450 that
// RotateOrFlip falls back on is 45 degrees.
constexpr int32_t kQuarterTurn = 900;

bool IsTurnState(int32_t state) {
    return state == SelectTool::kDragging || state == SelectTool::kHandleDragging ||
           state == SelectTool::kCopyDragging || state == SelectTool::kPastePlacing ||
           state == SelectTool::kRepeatPlacing || state == SelectTool::kLocatePlacing;
}

// The object's anchor; the centre of its bounds (an internal error) for one without.
AppPoint AnchorOf(const DrawObj* object) {
    AppPoint anchor;
    if (!object->GetReferencePoint(anchor)) {
        ZASSERT_FAILED();
        // Adding in 64 bits avoids overflow for bounds far from the origin. The shift rounds down,
        // not towards zero: sides at -3 and 0 give -2, where the division in SplitLine gives -1.
        const AppRect& box = object->GetBounds();
        anchor = AppPoint(static_cast<int32_t>((int64_t{box.left} + box.right) >> 1),
                          static_cast<int32_t>((int64_t{box.bottom} + box.top) >> 1));
    }
    return anchor;
}

}  // namespace

// Turns by the configured step (type 0), turns by a quarter (type 1) or mirrors (type 2) the
// moving objects about the reference point. The change is first tried on a copy of the frame, so a
// result outside the workspace is refused before any object has moved.
void SelectTool::RotateOrFlip(int32_t type) {
    if (transformable_ == 0) {
        plat::Beep();
        return;
    }
    if (!IsTurnState(state)) {
        ZASSERT_FAILED();
    }
    if (frame_ == nullptr || referencePoint_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoly turned = *frame_;
    const bool wasShown = SetAppCursorShown(false);
    const bool frameOnly = FrameOnlyDragging();
    // From here on each way out has to show the frame again and restore the cursor, as the early
    // returns below do.
    frame_->Hide();
    const AppPoint centre = *referencePoint_;
    int32_t angle = 0;
    bool flip = false;
    switch (type) {
        case 0: {
            const ConfigMgr* config = GetConfigMgr();
            angle = config != nullptr ? config->GetRotationStep() : 450;
            turned.Rotate(centre, angle);
            break;
        }
        case 1:
            angle = kQuarterTurn;
            turned.RotateQuarterTurns(centre, kQuarterTurn);
            break;
        case 2:
            flip = true;
            turned.MirrorAboutX(centre);
            break;
        default:
            ZASSERT_FAILED();
            frame_->Show();
            SetAppCursorShown(wasShown);
            return;
    }
    Design* design = CurrentDesignOf();
    if (design != nullptr && design->dimensionMgr != nullptr) {
        design->dimensionMgr->SetTransform(angle, centre, flip);
    }
    if (!InsideWorkspace(turned.GetBounds())) {
        plat::Beep();
        frame_->Show();
        SetAppCursorShown(wasShown);
        return;
    }
    ZASSERT(!moving_.IsEmpty() && selection_.GetCount() >= moving_.GetCount());
    AppRect box;
    bool first = true;
    // When only the frame is dragged, the objects are not on the screen, so they are turned
    // without being erased or drawn. Otherwise each is erased in its old position before it turns.
    // The default branch can only mean the flip, as other values have already returned above.
    for (DrawObj* object : moving_) {
        if (!frameOnly) {
            object->Erase();
        }
        PrepareTurn(object, angle, flip);
        switch (type) {
            case 0:
                object->Rotate(angle, &centre, 0);
                break;
            case 1:
                object->Rotate90(&centre, 0);
                break;
            default:
                object->Flip(&centre, 0);
                break;
        }
        if (!frameOnly) {
            DrawObjectNow(object);
        }
        UniteBounds(box, first, object);
    }
    RecordRotate(type);
    TurnMovingConnections(type, angle, centre);
    if (referenceMarker_.IsShown()) {
        box.Union(referenceMarker_.GetBounds());
    }
    // The new frame is the union of the objects' real bounds after the turn and not the turned
    // outline, so its sides are parallel to the axes again even after a 45 degree step.
    frame_->SetRect(box);
    frame_->Show();
    // Sums up the turns: a step of 450 followed by a quarter turn gives 1350, and a flip adds 0.
    // DeselectAll sets it back to 0 once the selection is empty.
    rotationSoFar_ += angle;
    SetAppCursorShown(wasShown);
}

// Places one copy of each selected object, shifted by the offset. Parts whose owner does not allow
// copying are left out, and a copy the board refuses is deleted and noted in refusedCopies_
// without stopping the rest. The result is false only when the message check asks to stop, and the
// copies placed by then stay.
bool SelectTool::DuplicateAtOffset(int32_t dx, int32_t dy) {
    for (DrawObj* object : selection_.ToVector()) {
        DrawObj* owner = selection_.OwnerOf(object);
        if (owner != nullptr && !owner->CanCopyPart(object)) {
            continue;
        }
        DrawObj* copy = object->Duplicate();
        if (copy == nullptr) {
            continue;
        }
        copy->SetSelected(false);
        // Without this the copy would still carry the dimension links of the object it was made
        // from.
        copy->ClearDimensionLinks();
        copy->Translate(AppPoint(dx, dy), 0);
        if (PutIntoBoard(copy)) {
            DrawObjectNow(copy);
        } else {
            refusedCopies_ = true;
            delete copy;
        }
        if (!PumpMessagesCheckEsc()) {
            return false;
        }
    }
    return true;
}

// The counts include the original at position (0, 0), which is skipped: 3 by 2 with steps of 100
// and 50 gives five copies, the last at offset (200, 50). The result is true even if the user
// stops early or the board refuses some copies.
bool SelectTool::StepAndRepeat(int32_t countX, int32_t countY, int32_t stepX, int32_t stepY) {
    APort* port = CurrentPort;
    if (CurrentDesignOf() == nullptr || port == nullptr || (countX == 0 && countY == 0)) {
        ZASSERT_FAILED();
        return false;
    }
    ResetPickCycle();
    // The whole array is tested before the batch opens, so one that would not fit leaves the board
    // untouched.
    if (!IsStepInsideWorkspace(countX, countY, stepX, stepY)) {
        return false;
    }
    const std::string savedPrompt = prompt;
    SetPromptId(kRepeatingPrompt);
    const bool drawing = port->BeginDraw();
    BeginBoardBatch();
    // The flag is a member that is set while copies are placed, so it must be cleared for each
    // run, or an earlier refusal would bring up the message again.
    refusedCopies_ = false;
    bool go = true;
    for (int32_t i = 0; go && i < countX; ++i) {
        for (int32_t j = 0; go && j < countY; ++j) {
            if (i == 0 && j == 0) {
                continue;
            }
            go = PlaceArrayCopy(static_cast<int32_t>(int64_t{i} * stepX),
                                static_cast<int32_t>(int64_t{j} * stepY));
        }
    }
    RefreshBoard();
    EndBoardBatch(false);
    if (drawing) {
        port->EndDraw();
    }
    SetPrompt(savedPrompt);
    // The board refused some copies; the others stay.
    if (refusedCopies_) {
        ErrorBox(kButtonsOk, kRefusedCopyMessage);
    }
    return true;
}

bool SelectTool::Duplicate() {
    if (selection_.IsEmpty()) {
        return false;
    }
    DrawObj* first = selection_.First();
    DrawObj* owner = selection_.OwnerOf(first);
    // Only the first entry is tested before the dialog opens. DuplicateAtOffset asks the same
    // question again for each object.
    if (owner != nullptr && !owner->CanCopyPart(first)) {
        plat::Beep();
        return false;
    }
    int32_t countX = 0;
    int32_t countY = 0;
    int32_t stepX = 0;
    int32_t stepY = 0;
    DuplicateDlg dialog(&countX, &countY, &stepX, &stepY, nullptr);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    if (!StepAndRepeat(countX, countY, stepX, stepY)) {
        return false;
    }
    RecordDuplicate(countX, countY, stepX, stepY);
    return true;
}

// Returns true when there is nothing to align and when the dialog is cancelled; only a failed
// Align gives false. The command is recorded after it has succeeded.
bool SelectTool::AlignSelection() {
    ZASSERT(CurrentPort != nullptr);
    if (selection_.IsEmpty() || !OnlyComponentsSelected()) {
        plat::Beep();
        return true;
    }
    int32_t alignY = 0;
    int32_t alignX = 0;
    int32_t distribute = 0;
    int32_t step = 0;
    int32_t snap = 0;
    AlignDlg dialog(&alignY, &alignX, &distribute, &step, &snap);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return true;
    }
    if (!Align(alignY != 0, alignX != 0, distribute != 0, step, snap != 0)) {
        return false;
    }
    RecordAlign(alignY, alignX, distribute, step, snap);
    movingCount_ = 0;
    return true;
}

// Works on clones: each is moved to its target while the sources stay in place, and the sources
// are exchanged for them only if the new frame lies inside the workspace. Aligning along an axis
// needs the reference marker to be shown, since its point supplies the common coordinate.
bool SelectTool::Align(bool alignY, bool alignX, bool distribute, int32_t step, bool snap) {
    Design* design = CurrentDesignOf();
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    ResetPickCycle();
    SetAsideFixedObjects();
    BeginWaitCursor();
    RestoreBandCursor();
    if (frame_ != nullptr) {
        frame_->Hide();
    }
    ZASSERT(moving_.IsEmpty());
    AppPoint marker;
    if (alignY || alignX) {
        ZASSERT(referenceMarker_.IsShown());
        marker = referenceMarker_.GetPoint();
    }
    BeginBoardBatch();

    // The copies in the order they were aligned, each with its source.
    const std::vector<DrawObj*> sources = selection_.ToVector();
    std::vector<bool> processed(sources.size(), false);
    std::vector<std::pair<std::unique_ptr<DrawObj>, DrawObj*>> copies;
    AppRect newFrame;
    AppPoint previous;
    // When distributing, each pass picks the unprocessed object with the smallest anchor, x for
    // alignY and y for alignX. Anchors at x 30, 10 and 20 with a step of 50 are taken as 10, 20,
    // 30 and end up at 10, 60 and 110, the first keeping its place. Otherwise the order has no
    // effect on the targets.
    for (size_t pass = 0; pass < sources.size(); ++pass) {
        size_t chosen = sources.size();
        for (size_t i = 0; i < sources.size(); ++i) {
            if (processed[i]) {
                continue;
            }
            if (!distribute) {
                chosen = i;
                continue;
            }
            if (chosen == sources.size()) {
                chosen = i;
                continue;
            }
            const AppPoint a = AnchorOf(sources[i]);
            const AppPoint best = AnchorOf(sources[chosen]);
            if ((alignY && a.x < best.x) || (alignX && a.y < best.y)) {
                chosen = i;
            }
        }
        processed[chosen] = true;
        std::unique_ptr<DrawObj> copy(sources[chosen]->Clone());
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        copy->SetSelected(true);
        const AppPoint p = AnchorOf(copy.get());
        AppPoint t = p;
        // Snapping takes precedence: the anchor goes to the nearest point the active grid gives,
        // and neither the marker nor the step is used.
        if (snap) {
            if (design->gridMngr != nullptr) {
                design->gridMngr->SnapPoint(t, GridMngr::kActiveGrid);
            }
        } else if (alignY) {
            t.y = marker.y;
            if (distribute && !copies.empty()) {
                t.x = previous.x + step;
            }
        } else if (alignX) {
            t.x = marker.x;
            if (distribute && !copies.empty()) {
                t.y = previous.y + step;
            }
        }
        previous = t;
        copy->Translate(AppPoint(t.x - p.x, t.y - p.y), 0);
        if (copies.empty()) {
            newFrame = copy->GetBounds();
        } else {
            newFrame.Union(copy->GetBounds());
        }
        copies.emplace_back(std::move(copy), sources[chosen]);
    }
    if (referenceMarker_.IsShown()) {
        newFrame.Union(referenceMarker_.GetBounds());
    }
    bool result = true;
    bool dimensionFailed = false;
    if (InsideWorkspace(newFrame)) {
        {
            EcoRecordingPause noRecording(design->ecoMgr);
            // All sources leave the board before the first copy goes in, so no component is there
            // twice. The loop runs over the vector, not the selection, because it removes entries
            // from the selection.
            for (DrawObj* source : sources) {
                source->SetSelected(false);
                source->Erase();
                selection_.Remove(source);
                if (!RemoveFromBoard(source)) {
                    ZASSERT_FAILED();
                }
            }
            design->layerMgr->RecomputeExtents();
            DimensionMgr* dimensions = design->dimensionMgr;
            for (auto& [copy, source] : copies) {
                // Ownership passes from the pair to the board. A refused copy is deleted and
                // reported, and the loop goes on with the next one.
                DrawObj* placed = copy.release();
                if (!PutIntoBoard(placed)) {
                    ErrorBox(kButtonsOk, kRefusedCopyMessage);
                    delete placed;
                    continue;
                }
                selection_.Add(placed, nullptr);
                DrawObjectNow(placed);
                if (!dimensionFailed && dimensions != nullptr &&
                    placed->GetDimensionLinkCount() > 0) {
                    if (referencePoint_ != nullptr) {
                        dimensions->SetOffset(*referencePoint_);
                    }
                    const AppPoint to = AnchorOf(placed);
                    // The source is read here although it has left the board, so removal must not
                    // free it while the batch is open. The difference of the two anchors is the
                    // shift its dimensions have to follow, and after the first failure no more are
                    // tried.
                    const AppPoint from = AnchorOf(source);
                    dimensionFailed =
                        !dimensions->FollowTransform(AppPoint(to.x - from.x, to.y - from.y));
                }
            }
        }
        RefreshBoard();
        EndBoardBatch(false);
        referencePoint_ = ComputeReferencePoint();
        state = kIdle;
        EndWaitCursor();
    } else {
        // The sources were never touched on this path, so closing the batch and dropping the
        // clones is enough to leave the board and the selection as they were.
        EndBoardBatch(true);
        copies.clear();
        EndWaitCursor();
        ErrorBox(kButtonsOk, kTransformOutsideWorkspace);
        result = false;
    }
    RestoreSetAsideObjects();
    UpdateSelectionFrame();
    if (frame_ != nullptr) {
        frame_->Show();
    }
    if (drawing) {
        port->EndDraw();
    }
    ZASSERT(moving_.IsEmpty());
    SetPromptId(kPromptIdle);
    if (dimensionFailed && design->netMgr != nullptr) {
        // A dimension that could not follow takes the whole alignment back. This must wait until
        // the batch is closed, so that there is a finished step to undo. The selection is emptied
        // first because it refers to the copies the undo takes off the board, and dropping the
        // redo groups keeps the failed alignment from being repeated.
        DeselectAll(false, true, nullptr);
        design->netMgr->GetUndoMgr().Undo();
        design->netMgr->GetUndoMgr().DiscardRedoGroups();
    }
    return result;
}
