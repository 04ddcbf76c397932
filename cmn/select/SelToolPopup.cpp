// The popup commands of the selection, the cancel of every state, the prompt reset and the
// smaller operations the popup reaches: explode, info point kind, split and join of lines,
// highlighting the selection and the components of selected rooms.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <memory>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/select/ModText.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelSList.h"
#include "cmn/variants/VariantComponentDialog.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Window.h"

namespace {

// Shown at most once for an explode, after the loop is done, however many objects were skipped
// because a part lay outside the workspace.
constexpr uint32_t kPartsOutsideMessage = 5142;

// The parts of the object as a vector that owns them; empty for an object without parts.
std::vector<std::unique_ptr<DrawObj>> PartsOf(DrawObj* object) {
    std::vector<std::unique_ptr<DrawObj>> parts;
    MorvelSList* list = nullptr;
    if (!object->Explode(&list, false) || list == nullptr) {
        return parts;
    }
    // Popping empties the list while the vector takes over each part, so only the list itself is
    // left to delete afterwards. PopFirst ends the loop by returning null. Whoever drops the
    // returned vector frees the parts still in it, which ExplodeSelection relies on when it skips
    // an object.
    while (void* item = list->PopFirst()) {
        parts.emplace_back(static_cast<DrawObj*>(item));
    }
    delete list;
    return parts;
}

}  // namespace

// Dispatches by the command number and returns true in every case, even for a number it does not
// know. The results of the called operations are dropped here, so an operation that can fail has
// to tell the user itself, as JoinLines does with a beep.
bool SelectTool::OnPopupCommand(int32_t id) {
    switch (id) {
        case 2038:
        case 2163:
            Properties();
            break;
        case 2039:
            DeleteSelection();
            break;
        case 2040:
            Duplicate();
            break;
        case 2041:
            ShowNetInfo();
            break;
        case 2042:
            SelectNetsOfSelection();
            break;
        case 2043:
            ModifyNet();
            break;
        case 2046:
            // Choosing the command only arms the tool: the state and the prompt change, and no
            // point is taken yet. Cancel leaves this state by going back to kIdle and resetting
            // the prompt.
            state = kRefPointWaiting;
            SetPromptId(kPromptRefPoint);
            break;
        case 2150:
            SetInfoPointKind(3);
            break;
        case 2151:
            SetInfoPointKind(0);
            break;
        case 2164:
            Copy();
            break;
        case 2165:
            Cut();
            break;
        case 2181:
            HighlightRoomComponents();
            break;
        case 2182:
            UnhighlightRoomComponents();
            break;
        case 2196:
            HighlightSelection();
            break;
        case 2197:
            UnhighlightSelection();
            break;
        case 2198:
            SetNetColor();
            break;
        case 2199:
            ClearNetColor();
            break;
        case 2298:
            HighlightComponents();
            break;
        case 2299:
            UnhighlightComponents();
            break;
        case 2300:
            AlignSelection();
            break;
        case 2301:
            ExplodeSelection();
            break;
        case 2356:
            RunNetCommand();
            break;
        case 2409:
            RemoveFromNet();
            break;
        case 17869:
            Fix();
            break;
        case 17870:
            Unfix();
            break;
        case 17871:
            SplitLine();
            break;
        case 17872:
            JoinLines();
            break;
        case 25101:
            AddToNet();
            break;
        case 25147:
            EditVariantComponents();
            break;
        case 55259:
            if (Design* design = CurrentDesignOf()) {
                design->RefreshDocumentationObjects(true, true);
            } else {
                ZASSERT_FAILED();
            }
            break;
        default:
            // 2044, 2045 and 2166 are the main frame's; anything else is unknown.
            ZASSERT_FAILED();
            break;
    }
    return true;
}

// Unwinds whatever the current state has begun and brings the tool back to rest. The cursor
// position is read once at the top because the drag, band and floating-object cases and the
// release of the capture all need it. Some cases do not set kIdle here but leave it to their
// helper: DiscardFloatingPaste, for one, sets the state itself.
void SelectTool::Cancel() {
    const AppPoint cursor = GetCursorWorldPos();
    switch (state) {
        case kIdle:
        case kPressed:
        case kRightReleaseOnly:
        case kLocateWaiting:
            DeselectAll(false, true, nullptr);
            state = kIdle;
            break;
        case kDragging:
        case kHandleDragging:
        case kLocatePlacing:
        case kCopyDragging:
            // The four drags share one way back, and the second argument is false for a copy drag
            // only. The drag is dropped before DeselectAll, because afterwards the selection no
            // longer names the objects that were being dragged.
            DropFailed(cursor, state != kCopyDragging);
            DeselectAll(false, true, nullptr);
            state = kIdle;
            break;
        case kBand:
            // The band comes off the screen and its drawing bracket closes.
            CancelBlockSelect(cursor);
            break;
        case kRefPointDragging:
            CancelRefPointDrag(cursor);
            state = kIdle;
            break;
        case kPastePlacing:
        case kRepeatPlacing:
            // The floating objects go and the paste's batch closes with roll-back.
            AbortFloatingMove(cursor);
            break;
        case kPasteWaiting:
            SelectCursorVariant(false);
            DiscardFloatingPaste();
            break;
        case kRefPointWaiting:
            SelectCursorVariant(false);
            state = kIdle;
            ResetPrompt();
            break;
        case kRepeatWaiting:
            // The batch is closed with true, as on the failure paths of SplitLine and JoinLines,
            // where a finished operation passes false. The count of placed repeats goes back to 0
            // so that it does not carry over into the next repeat.
            EndBoardBatch(true);
            DiscardPaste();
            repeatPastePlaced_ = 0;
            DeselectAll(false, true, nullptr);
            state = kIdle;
            break;
        case kTextDialogOutside:
        case kTextDialogInside:
            DeselectAll(false, true, nullptr);
            Exit();
            state = kIdle;
            break;
        default:
            ZASSERT_FAILED();
            DeselectAll(false, true, nullptr);
            break;
    }
    // The capture is released after the state has been unwound, and either flag alone is enough to
    // ask for it, so a press that never became a drag gives the mouse back too.
    if (capturing_ != 0 || buttonDown_ != 0) {
        ReleaseCapture(cursor);
    }
    idleFlag_ = 1;
}

// The floating objects belong to the selection and not to the board, so they are deleted here
// directly. Each one is popped before it is deleted, which keeps the list free of dangling
// pointers, and an entry with an owner would be an internal error. The batch is closed last, after
// the state and the prompt are back at idle.
void SelectTool::DiscardFloatingPaste() {
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (selection_.PopFirst(object, owner)) {
        ZASSERT(object != nullptr && owner == nullptr);
        delete object;
    }
    frame_.reset();
    referencePoint_.reset();
    state = kIdle;
    ResetPrompt();
    EndBoardBatch(true);
}

void SelectTool::ResetPrompt() {
    SetPromptId(kPromptIdle);
    idleFlag_ = 1;
}

void SelectTool::CancelAndResetPrompt() {
    // The flag has to be read before Cancel, which sets it to 1 on its way out. Read afterwards it
    // would be set each time and the prompt would always be reset. With the flag at 0 the prompt
    // changes only if the cancelled state resets it itself, as kRefPointWaiting does.
    const bool wasIdle = idleFlag_ != 0;
    Cancel();
    if (wasIdle) {
        ResetPrompt();
    }
}

// Replaces each selected object with its parts inside one board batch. The parts are not selected,
// so afterwards the selection holds the objects that were skipped or have no parts, and the fixed
// ones that were set aside. The result is true on every path, including the beep for an empty or
// mixed selection.
bool SelectTool::ExplodeSelection() {
    ZASSERT(CurrentPort != nullptr);
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    if (selection_.IsEmpty() || mixedKinds_ != 0) {
        plat::Beep();
        return true;
    }
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    // Has to come before the selection is copied into pending, since only the objects in the
    // selection at that moment are exploded. RestoreSetAsideObjects is the counterpart and runs
    // once the batch is closed.
    SetAsideFixedObjects();
    ResetPickCycle();
    const bool wasDrawn = SetAppCursorShown(false);
    DropFrame();
    referencePoint_.reset();
    BeginBoardBatch();
    bool skipped = false;
    // The loop works on a copy of the list because it removes entries from the selection as it
    // goes.
    std::vector<DrawObj*> pending = selection_.ToVector();
    for (DrawObj* object : pending) {
        std::vector<std::unique_ptr<DrawObj>> parts = PartsOf(object);
        // An object is exploded whole or not at all. If one of four parts lies outside the
        // workspace, the object stays on the board and selected, and all four parts are freed with
        // the vector when the loop moves on.
        bool fits = true;
        for (const auto& part : parts) {
            if (!InsideWorkspace(part->GetBounds())) {
                fits = false;
            }
        }
        if (!fits) {
            skipped = true;
            continue;
        }
        if (parts.empty()) {
            continue;
        }
        // The object is erased, taken out of the selection and announced to the observers while it
        // is still on the board. Only then is it removed, so the selection does not refer to an
        // object the board has already given up.
        object->Erase();
        selection_.Remove(object);
        object->CanEditHandles(false);
        object->SetSelected(false);
        PostSelectionChanged(object);
        if (!RemoveFromBoard(object)) {
            ZASSERT_FAILED();
            break;
        }
        for (auto& part : parts) {
            ZASSERT(part->GetNetIndex() == 0);
            // The vector gives up the part before the board is asked. If the board takes it, the
            // board keeps it; if it refuses, the part has no owner left and is deleted here.
            DrawObj* placed = part.release();
            if (PutIntoBoard(placed)) {
                placed->Invalidate(false);
            } else {
                delete placed;
            }
        }
    }
    RefreshBoard();
    EndBoardBatch(false);
    SetAppCursorShown(wasDrawn);
    if (drawing) {
        port->EndDraw();
    }
    RecordExplode();
    RestoreSetAsideObjects();
    UpdateSelectionFrame();
    if (skipped) {
        WarningBox(kButtonsOk, kPartsOutsideMessage);
    }
    SetStatusText("");
    return true;
}

// The kind is not changed in place: each info point is replaced by a clone that carries the new
// kind, so the batch sees a removal and an insertion. The old object is not deleted here once the
// board has let go of it.
void SelectTool::SetInfoPointKind(int32_t kindValue) {
    ZASSERT(CurrentPort != nullptr);
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    ResetPickCycle();
    BeginBoardBatch();
    std::vector<DrawObj*> clones;
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (selection_.PopFirst(object, owner)) {
        ZASSERT(object != nullptr && object->IsSelected() && owner == nullptr);
        object->SetSelected(false);
        auto* clone = dynamic_cast<InfoPoint*>(object->Clone());
        if (clone == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        object->Erase();
        if (!RemoveFromBoard(object)) {
            ZASSERT_FAILED();
            delete clone;
            continue;
        }
        clone->SetKind(kindValue);
        if (!PutIntoBoard(clone)) {
            ZASSERT_FAILED();
            delete clone;
            continue;
        }
        // The clones wait in a vector because the loop runs until the selection is empty. Added to
        // the selection at once, a clone would be popped and replaced again, and the loop would
        // not end. They are selected and drawn after it.
        clones.push_back(clone);
    }
    for (DrawObj* clone : clones) {
        clone->SetSelected(true);
        DrawObjectNow(clone);
        selection_.Add(clone, nullptr);
    }
    UpdateSelectionFrame();
    EndBoardBatch(false);
    if (drawing) {
        port->EndDraw();
    }
}

// Replaces a single selected line or wire, which must not be part of an owner, with two clones
// that meet in the middle. Only the second clone ends up selected. A false result does not always
// mean that the line is whole: if the selection refuses the second half, both halves are still on
// the board.
bool SelectTool::SplitLine() {
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    auto* line = dynamic_cast<Line*>(selection_.First());
    if (selection_.GetCount() != 1 || line == nullptr || selection_.HasOwner(line) ||
        (line->GetKind() != ObjKind::kLine && line->GetKind() != ObjKind::kWire)) {
        ZASSERT_FAILED();
        return false;
    }
    bool result = true;
    BeginBoardBatch();
    // The ends are added in 64 bits because the sum can leave the 32-bit range even though the
    // middle cannot: 2,000,000,000 plus 2,000,000,000 overflows, while half of the sum fits again.
    // A line from (0, 0) to (10, 4) breaks at (5, 2).
    const AppPoint s = line->StartPoint();
    const AppPoint e = line->EndPoint();
    // Halving truncates towards zero: (-3, 0) to (0, 0) breaks at (-1, 0).
    const AppPoint middle(static_cast<int32_t>((static_cast<int64_t>(s.x) + e.x) / 2),
                          static_cast<int32_t>((static_cast<int64_t>(s.y) + e.y) / 2));
    auto* first = static_cast<Line*>(line->Clone());
    first->SetFirstEnd(middle);
    first->UpdateBounds();
    auto* second = static_cast<Line*>(line->Clone());
    second->SetSecondEnd(middle);
    second->UpdateBounds();
    line->Erase();
    DrawObj* popped = nullptr;
    DrawObj* owner = nullptr;
    selection_.PopFirst(popped, owner);
    line->SetSelected(false);
    PostSelectionChanged(line);
    // The first half is offered only if the line could be removed, so in this branch neither clone
    // is on the board and both can be deleted. Closing the batch with true gives up the removal as
    // well.
    if (!RemoveFromBoard(line) || !PutIntoBoard(first)) {
        ZASSERT_FAILED();
        delete first;
        delete second;
        EndBoardBatch(true);
        UpdateSelectionFrame();
        return false;
    }
    second->SetSelected(true);
    if (selection_.Add(second, nullptr)) {
        PostSelectionChanged(second);
    } else {
        second->SetSelected(false);
        result = false;
    }
    if (!PutIntoBoard(second)) {
        ZASSERT_FAILED();
        selection_.Remove(second);
        delete second;
        second = nullptr;
        result = false;
    }
    first->Invalidate(false);
    if (second != nullptr) {
        second->Invalidate(true);
    }
    RefreshBoard();
    EndBoardBatch(false);
    UpdateSelectionFrame();
    return result;
}

// Joins the selected line with a neighbour that ends exactly at the end nearest the press. A line
// from (0, 0) to (10, 0), pressed near (10, 0), and another from (10, 0) to (25, 0) become one
// from (0, 0) to (25, 0). Unlike SplitLine it does not accept wires.
bool SelectTool::JoinLines() {
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    auto* line = dynamic_cast<Line*>(selection_.First());
    if (selection_.GetCount() != 1 || line == nullptr || selection_.HasOwner(line) ||
        line->GetKind() != ObjKind::kLine) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint joint;
    if (!line->EndNearPoint(pickPoint_, joint)) {
        // The press lies near neither end: nothing to join.
        plat::Beep();
        return false;
    }
    const AppPoint farEnd = joint == line->StartPoint() ? line->EndPoint() : line->StartPoint();
    Layer* layer = design != nullptr && design->layerMgr != nullptr
                       ? design->layerMgr->GetLayer(line->GetLayer())
                       : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    static constexpr int32_t kLinesOnly[] = {ObjKind::kLine, 0};
    Line* other = nullptr;
    AppPoint otherFar;
    {
        // The iterator lives in a block of its own so that it is gone before the board, and with
        // it the locator it walks, is changed below.
        LocIter iter(layer->GetLocator());
        for (DrawObj* found = iter.StartAtPoint(joint, kLinesOnly); found != nullptr;
             found = iter.Next()) {
            auto* candidate = dynamic_cast<Line*>(found);
            // The locator also finds the selected line itself, so that has to be ruled out. A line
            // with the same two ends is passed over because joining it would lead back to the
            // starting point and leave a line of no length. Layer and net must match, since the
            // joined line can have only one of each.
            if (candidate == nullptr || candidate == line ||
                candidate->GetLayer() != line->GetLayer() || candidate->SameEnds(*line) ||
                candidate->GetNetIndex() != line->GetNetIndex()) {
                continue;
            }
            // Being found at the joint is not enough, as a line may merely pass through it. One of
            // its ends must equal the joint exactly, and the first line that fits is taken.
            if (candidate->StartPoint() == joint) {
                other = candidate;
                otherFar = candidate->EndPoint();
                break;
            }
            if (candidate->EndPoint() == joint) {
                other = candidate;
                otherFar = candidate->StartPoint();
                break;
            }
        }
    }
    if (other == nullptr) {
        plat::Beep();
        return false;
    }
    BeginBoardBatch();
    // The result starts as a clone of the selected line and has both ends replaced, so its other
    // properties come from that line and not from the neighbour.
    auto* joined = static_cast<Line*>(line->Clone());
    joined->SetFirstEnd(farEnd);
    joined->UpdateBounds();
    joined->SetSecondEnd(otherFar);
    joined->UpdateBounds();
    line->Invalidate(false);
    other->Invalidate(false);
    DrawObj* popped = nullptr;
    DrawObj* owner = nullptr;
    selection_.PopFirst(popped, owner);
    line->SetSelected(false);
    PostSelectionChanged(line);
    if (!RemoveFromBoard(line) || !RemoveFromBoard(other) || !PutIntoBoard(joined)) {
        ZASSERT_FAILED();
        delete joined;
        EndBoardBatch(true);
        UpdateSelectionFrame();
        return false;
    }
    selection_.Add(joined, nullptr);
    joined->SetSelected(true);
    PostSelectionChanged(joined);
    joined->Invalidate(true);
    UpdateSelectionFrame();
    RefreshBoard();
    EndBoardBatch(false);
    return true;
}

bool SelectTool::HighlightSelection() {
    ZASSERT(CurrentPort != nullptr);
    ZASSERT(!selection_.IsEmpty());
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    const int32_t colour = TheDisplayMgr != nullptr ? TheDisplayMgr->HighlightColor() : 0;
    ZASSERT(TheDisplayMgr != nullptr);
    const bool result = SetSelectionHighlight(static_cast<uint8_t>(colour));
    if (drawing) {
        port->EndDraw();
    }
    return result;
}

bool SelectTool::UnhighlightSelection() {
    ZASSERT(CurrentPort != nullptr);
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    const bool result = SetSelectionHighlight(0);
    if (drawing) {
        port->EndDraw();
    }
    return result;
}

bool SelectTool::SetSelectionHighlight(uint8_t) {
    ZASSERT_FAILED();
    return false;
}

bool SelectTool::HighlightRoomComponents() {
    Design* design = CurrentDesignOf();
    if (design == nullptr || design->roomMgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const std::vector<Room*> rooms = design->roomMgr->GetSelectedRooms();
    // Without a selected room nothing happens and the result is still true. If there is no display
    // manager the colour falls back to 0, the same value UnhighlightRoomComponents passes to take
    // the highlight away.
    if (!rooms.empty()) {
        const int32_t colour = TheDisplayMgr != nullptr ? TheDisplayMgr->HighlightColor() : 0;
        HighlightNamedComponents(RoomMgr::AllComponentsOf(rooms), static_cast<uint8_t>(colour));
    }
    return true;
}

bool SelectTool::UnhighlightRoomComponents() {
    Design* design = CurrentDesignOf();
    if (design == nullptr || design->roomMgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const std::vector<Room*> rooms = design->roomMgr->GetSelectedRooms();
    if (!rooms.empty()) {
        HighlightNamedComponents(RoomMgr::AllComponentsOf(rooms), 0);
    }
    return true;
}

int32_t SelectTool::EditVariantComponents() {
    Design* design = CurrentDesignOf();
    VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    if (variants == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    if (variants->GetVariantCount() < 1) {
        return variants->GetVariantCount();
    }
    // The dialog works on this list through a pointer, so the list is declared first and outlives
    // it. When none of the selected objects yields a component name, no dialog opens.
    std::vector<AString> names;
    variants->GetComponentNamesOf(selection_.ToVector(), names);
    if (!names.empty()) {
        VariantComponentDialog dialog(variants, &names);
        dialog.RunModal();
    }
    return 0;
}

bool SelectTool::Fix() {
    ZASSERT_FAILED();
    return false;
}

bool SelectTool::Unfix() {
    ZASSERT_FAILED();
    return false;
}

bool SelectTool::CanAddToNet() {
    return false;
}

bool SelectTool::CanRemoveFromNet() {
    return false;
}

void SelectTool::OnViewDeactivate() {
    // The tool's dialog is hidden, not closed, so ShowPrompt can bring it back. The cast also
    // covers a tool without a dialog, as it gives null for a null pointer.
    if (auto* window = dynamic_cast<plat::Window*>(dialog)) {
        window->Show(plat::kShowHide);
    }
}

void SelectTool::ShowPrompt() {
    Tool::ShowPrompt();
    if (auto* window = dynamic_cast<plat::Window*>(dialog)) {
        // Shown without being activated, so the dialog does not take the keyboard focus from the
        // view.
        window->Show(plat::kShowNoActivate);
    }
}

void SelectTool::MarkSelectedTexts() {
    auto* texts = dynamic_cast<ModifyTextDlg*>(dialog);
    if (texts == nullptr) {
        return;
    }
    for (DrawObj* object : selection_) {
        if (object->GetKind() == ObjKind::kText) {
            texts->DrawSelected(static_cast<MorvelText*>(object));
        }
    }
}

void SelectTool::UnmarkSelectedTexts() {
    auto* texts = dynamic_cast<ModifyTextDlg*>(dialog);
    if (texts == nullptr) {
        return;
    }
    for (DrawObj* object : selection_) {
        if (object->GetKind() == ObjKind::kText) {
            texts->EraseText(static_cast<MorvelText*>(object));
        }
    }
    // The copies are drawn once, after every selected text has been erased. Drawn inside the loop,
    // a copy could be wiped out again by the erasing of a text that overlaps it.
    texts->DrawCopies();
}
