// The clipboard, block files, deleting and editing the selection through an object's
// properties, and the two popup operations on the nets of the selection. Deleting and applying
// properties run in one batch of the board's object manager, which its undo records as one
// group; a failure inside the batch rolls it back.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <memory>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelSList.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr uint32_t kTransferFailedMessage = 5146;
constexpr uint32_t kNothingToPasteMessage = 5147;
constexpr uint32_t kNothingFitsMessage = 5148;
constexpr uint32_t kNotEditableMessage = 5143;
constexpr uint32_t kOutsideWorkspaceMessage = 5142;

// What EditProperties answers for an object that cannot be edited.
DrawObj* const kCannotEdit = reinterpret_cast<DrawObj*>(~static_cast<uintptr_t>(0));

// Kinds a pasted block keeps whatever layer they name.
bool IgnoresLayer(int32_t kindCode) {
    return kindCode == 59 || kindCode == 66 || kindCode == 67;
}

}  // namespace

// A part that belongs to an owner can be copied only alone and with the owner's consent. A
// selection without owners passes at once, and so does an empty one, which is why the callers test
// for emptiness first.
bool SelectTool::CanCopyItems() const {
    if (selection_.GetPairCount() == 0) {
        return true;
    }
    DrawObj* first = selection_.First();
    DrawObj* owner = selection_.OwnerOf(first);
    return selection_.GetCount() == 1 && owner != nullptr && owner->CanCopyPart(first);
}

bool SelectTool::Copy() {
    // During a paste the selection holds the objects still to be put down, so it is no source for
    // a copy.
    if (selection_.IsEmpty() || state == kPasteWaiting || state == kPastePlacing) {
        return false;
    }
    if (!CanCopyItems()) {
        plat::Beep();
        return false;
    }
    if (frame_ == nullptr || referencePoint_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!TransferSelection(0, 0)) {
        ErrorBox(kButtonsOk, kTransferFailedMessage);
        return false;
    }
    return true;
}

bool SelectTool::WriteSelectionBlock(int32_t kindCode) {
    if (selection_.IsEmpty()) {
        return false;
    }
    if (!CanCopyItems()) {
        plat::Beep();
        return false;
    }
    if (!TransferSelection(1, kindCode)) {
        ErrorBox(kButtonsOk, kTransferFailedMessage);
        return false;
    }
    return true;
}

bool SelectTool::ExportSelectionBlock(int32_t kindCode) {
    if (selection_.IsEmpty()) {
        return false;
    }
    if (!TransferSelection(2, kindCode)) {
        ErrorBox(kButtonsOk, kTransferFailedMessage);
        return false;
    }
    return true;
}

// Fixed objects are set aside during the copy, so the clipboard gets just what will be removed.
// They return before DeleteSelection, which sets them aside again for itself. A failed copy
// deletes nothing.
bool SelectTool::Cut() {
    SetAsideFixedObjects();
    const bool copied = Copy();
    RestoreSetAsideObjects();
    return copied && DeleteSelection();
}

// The flag is 0 while the objects are read and turns 1 only once a clipboard paste has begun;
// PasteFromFile leaves it at 0.
bool SelectTool::Paste() {
    pasteToCurrentLayer_ = 0;
    if (!PasteObjects(true, nullptr)) {
        return false;
    }
    pasteToCurrentLayer_ = 1;
    return true;
}

bool SelectTool::PasteFromFile(const std::string& fileName) {
    pasteToCurrentLayer_ = 0;
    return PasteObjects(false, &fileName);
}

// Reads the objects, drops those on layers the design lacks and leaves the rest selected in
// kPasteWaiting. A file paste dereferences fileName, so it may be null only when fromClipboard is
// true.
bool SelectTool::PasteObjects(bool fromClipboard, const std::string* fileName) {
    // A second call during a paste changes nothing and reports success, so the waiting objects are
    // not read twice.
    if (state == kPasteWaiting || state == kPastePlacing) {
        return true;
    }
    ResetPickCycle();
    DeselectAll(false, true, nullptr);
    BeginWaitCursor();
    // Opened before the reading, so that each failure below can roll it back. On success it stays
    // open past the return, because the objects are yet to be placed.
    BeginBoardBatch();
    AppPoint origin;
    AppRect frame;
    std::vector<DrawObj*> objects;
    const bool read = fromClipboard ? ReadClipboardObjects(origin, frame, objects)
                                    : ReadBlockObjects(*fileName, origin, frame, objects);
    bool result = false;
    if (!read) {
        ErrorBox(kButtonsOk, kTransferFailedMessage);
    } else if (objects.empty()) {
        ErrorBox(kButtonsOk, kNothingToPasteMessage);
    } else {
        dragOrigin_ = origin;
        movingFrame_ = frame;
        Design* design = CurrentDesignOf();
        LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
        for (DrawObj* object : objects) {
            const bool layerKnown =
                layers != nullptr && layers->GetLayer(object->GetLayer()) != nullptr;
            // The exemption by kind holds for the clipboard only. Kind 66 on an unknown layer
            // survives a clipboard paste but is deleted when it comes from a block file.
            if (!layerKnown && (!fromClipboard || !IgnoresLayer(object->GetKind()))) {
                delete object;
                continue;
            }
            // Clears any fixed state brought along from the original, so the pasted object can be
            // moved into place.
            object->SetFixed(DrawObj::kNotFixed);
            selection_.Add(object, nullptr);
            object->SetSelected(true);
        }
        // Objects were read, but the layer test left none of them; this differs from an empty
        // source, which has its own message above.
        if (selection_.IsEmpty()) {
            ErrorBox(kButtonsOk, kNothingFitsMessage);
        } else {
            state = kPasteWaiting;
            SetPromptId(kPromptPasteWaiting);
            result = true;
        }
    }
    EndWait();
    if (result) {
        SelectCursorVariant(true);
    } else {
        EndBoardBatch(true);
    }
    return result;
}

bool SelectTool::StartPaste(const AppPoint&) {
    state = kPasteWaiting;
    SetPromptId(kPromptPasteWaiting);
    return true;
}

// A viewer without its own paste reader has nothing to put down or forget.
bool SelectTool::PasteObjects() {
    ZASSERT_FAILED();
    return false;
}

void SelectTool::EndPaste() { ZASSERT_FAILED(); }

void SelectTool::GetPlacePoint(AppPoint&, DrawObj*) { ZASSERT_FAILED(); }

// Fixed objects are set aside first and given back at the end, so n counts only what may be
// deleted. When n is zero, just the giving back and the frame update take place.
bool SelectTool::DeleteSelection() {
    SetAsideFixedObjects();
    const int32_t n = selection_.GetCount();
    if (n > 0) {
        APort* port = CurrentPort;
        const bool drawing = port != nullptr && port->BeginDraw();
        BeginWaitCursor();
        ResetPickCycle();
        RestoreBandCursor();
        if (frame_ != nullptr && port != nullptr) {
            frame_->Hide();
        }
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            referenceMarker_.SetShown(false);
        }
        // Copied before the frame is destroyed, since the single invalidation for many objects
        // needs the rectangle afterwards.
        const AppRect oldFrame = frame_ != nullptr ? frame_->GetBounds() : AppRect();
        const bool hadFrame = frame_ != nullptr;
        frame_.reset();
        referencePoint_.reset();
        BeginBoardBatch();
        if (n == 1) {
            DrawObj* object = nullptr;
            DrawObj* owner = nullptr;
            selection_.PopFirst(object, owner);
            object->CanEditHandles(false);
            object->SetSelected(false);
            InvalidateObject(object);
            if (owner == nullptr) {
                object->Erase();
                RemoveFromBoard(object);
            } else if (owner->CanDeletePart(object)) {
                // A part is not removed by itself. Its owner builds a replacement without it, the
                // old owner leaves the board and the replacement goes in.
                DrawObj* replacement = owner->ReplacePart(object, nullptr);
                if (replacement != nullptr && RemoveFromBoard(owner)) {
                    // The bounds may change with the part gone, so they are worked out before the
                    // board takes the replacement.
                    replacement->UpdateBounds();
                    if (!PutIntoBoard(replacement)) {
                        ZASSERT_FAILED();
                        // The board did not accept the replacement, so it still belongs to this
                        // method.
                        delete replacement;
                    }
                } else {
                    ZASSERT_FAILED();
                    delete replacement;
                }
            } else {
                plat::Beep();
            }
        } else {
            // From kManyObjects on, one invalidation of the old frame stands in for one per
            // object. Without a frame there is no rectangle that covers them, so each object is
            // invalidated whatever the count.
            const bool frameOnly = n >= kManyObjects && hadFrame;
            DrawObj* object = nullptr;
            DrawObj* owner = nullptr;
            while (selection_.PopFirst(object, owner)) {
                ZASSERT(owner == nullptr);
                // The flag and the invalidation come before the removal; the object is not touched
                // once it has left the board.
                object->SetSelected(false);
                if (!frameOnly) {
                    InvalidateObject(object);
                }
                RemoveFromBoard(object);
            }
            if (frameOnly) {
                InvalidateRect(oldFrame);
            }
        }
        RefreshBoard();
        // False keeps the changes of the batch. True, which PasteObjects and ApplyProperties pass
        // on failure, rolls them back.
        EndBoardBatch(false);
        EndWait();
        if (drawing) {
            port->EndDraw();
        }
        RecordDelete();
        SetStatusText("");
    }
    RestoreSetAsideObjects();
    UpdateSelectionFrame();
    return false;
}

// The first selected object does the editing, with the whole selection handed over in a list, and
// its result becomes the prototype for ApplyProperties. Mixed kinds are turned away with a beep,
// since one prototype has to fit every object.
bool SelectTool::Properties() {
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    if (selection_.IsEmpty() || mixedKinds_ != 0) {
        plat::Beep();
        return true;
    }
    ZASSERT(moving_.IsEmpty());
    DrawObj* object = selection_.First();
    DrawObj* owner = selection_.OwnerOf(object);
    if (owner != nullptr && !owner->CanEditPart(object)) {
        plat::Beep();
        return false;
    }
    ResetPickCycle();
    MorvelSList list;
    for (DrawObj* selected : selection_) {
        list.Append(selected);
    }
    DrawObj* edited = object->EditProperties(true, &list, 0);
    while (list.PopFirst() != nullptr) {
    }
    // Tested before the result is used in any way: kCannotEdit is a marker with all bits set, not
    // an address to dereference. Null means there is nothing to apply.
    if (edited == kCannotEdit) {
        plat::Beep();
        ErrorBox(kButtonsOk, kNotEditableMessage);
        return false;
    }
    if (edited == nullptr) {
        return false;
    }
    return ApplyProperties(object, owner, edited, false);
}

// Takes ownership of edited, which is destroyed on every return. The originals leave the board,
// clones of them take on the edited values, and the clones then go in. It is all or nothing: if
// the third of five clones cannot go in, the two already on the board are rolled back as well.
bool SelectTool::ApplyProperties(DrawObj* object, DrawObj* owner, DrawObj* edited,
                                 bool freeDimension) {
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    std::unique_ptr<DrawObj> editedCopy(edited);
    const int32_t kindCode = object->GetKind();
    bool result = true;
    // Another component, and likewise wires and buses below, have their own path. Both branch off
    // before the frame, the cursor or the batch is touched here.
    if ((kindCode == ObjKind::kPattern || kindCode == ObjKind::kSymbol) &&
        IsOtherComponent(object, edited)) {
        result = ReplaceComponent(edited);
        UpdateSelectionFrame();
        return result;
    }
    if (kindCode == ObjKind::kWire || kindCode == ObjKind::kBus) {
        result = ApplyToWires(object, edited);
        UpdateSelectionFrame();
        return result;
    }
    RestoreBandCursor();
    const bool wasDrawn = SetAppCursorShown(false);
    DropFrame();
    referencePoint_.reset();
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    BeginBoardBatch();
    DrawObj* taken = nullptr;
    DrawObj* takenOwner = nullptr;
    while (result && selection_.PopFirst(taken, takenOwner)) {
        ZASSERT(taken->IsSelected());
        taken->SetSelected(false);
        DrawObj* copy = taken->Clone();
        if (copy == nullptr) {
            result = false;
            break;
        }
        copy->SetSelected(true);
        // For a part, the owner is rebuilt around the clone, and this new owner is what goes on
        // the board later. moving_ keeps the two together as a pair.
        DrawObj* copyOwner = takenOwner != nullptr ? takenOwner->ReplacePart(taken, copy) : nullptr;
        moving_.Add(copy, copyOwner);
        taken->Erase();
        // A part cannot leave alone, so its whole owner is taken off.
        if (!RemoveFromBoard(takenOwner != nullptr ? takenOwner : taken)) {
            ZASSERT_FAILED();
        }
        taken->CanEditHandles(false);
    }
    // The selection was emptied by the loop above and now gets the clones, so after success the
    // user still has the same things selected.
    for (DrawObj* copy : moving_) {
        selection_.Add(copy, moving_.OwnerOf(copy));
    }
    // Every clone takes the new values before the first one goes on the board, so a refusal is
    // found while none of them is there.
    for (DrawObj* copy : moving_) {
        if (!result) {
            break;
        }
        if (!copy->ApplyPrototype(edited)) {
            result = false;
            break;
        }
        if (DrawObj* copyOwner = moving_.OwnerOf(copy)) {
            copyOwner->OnPartModified(copy);
        }
    }
    for (DrawObj* copy : moving_) {
        if (!result) {
            break;
        }
        DrawObj* copyOwner = moving_.OwnerOf(copy);
        // The changed part may have altered the owner's extent, and the workspace test below reads
        // those bounds.
        if (copyOwner != nullptr) {
            copyOwner->UpdateBounds();
        }
        DrawObj* putBack = copyOwner != nullptr ? copyOwner : copy;
        if (!InsideWorkspace(putBack->GetBounds())) {
            ErrorBox(kButtonsOk, kOutsideWorkspaceMessage);
            result = false;
            break;
        }
        if (freeDimension) {
            putBack->ClearDimensionLinks();
        }
        if (!PutIntoBoard(putBack)) {
            ZASSERT_FAILED();
            result = false;
            break;
        }
        DrawObjectNow(copy);
    }
    // Ends the working list only; selection_ still refers to the clones.
    moving_.Clear();
    if (result) {
        RefreshBoard();
    }
    SetAppCursorShown(wasDrawn);
    EndBoardBatch(!result);
    if (drawing) {
        port->EndDraw();
    }
    if (!result) {
        // The roll-back put the originals back; the copies the board never took go.
        ResetPickCycle();
        DrawObj* copy = nullptr;
        DrawObj* copyOwner = nullptr;
        // The selection still lists the clones, not the originals the board has again, so it is
        // emptied and each removal is announced.
        while (selection_.PopFirst(copy, copyOwner)) {
            PostSelectionChanged(copy);
        }
        if (TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
        return false;
    }
    UpdateSelectionFrame();
    return true;
}

// SelectNetObjects widens the selection, starting from what is selected now. The frame and
// reference point of the old selection go first, and UpdateSelectionFrame builds a frame for the
// result.
bool SelectTool::SelectNetsOfSelection() {
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    ZASSERT(!selection_.IsEmpty());
    ResetPickCycle();
    DropFrame();
    referencePoint_.reset();
    Design* design = CurrentDesignOf();
    {
        DesignUpdateGuard guard(design);
        DrawObj* item = nullptr;
        if (selection_.GetCount() == 1) {
            DrawObj* only = selection_.First();
            only->Erase();
            only->CanEditHandles(false);
            DrawObjectNow(only);
            // Only a lone part with an owner is remembered. It cannot stay among several objects,
            // because larger selections are expected to have no owners, as DeleteSelection
            // asserts.
            if (selection_.HasOwner(only)) {
                item = only;
            }
        }
        SelectNetObjects();
        // If the nets brought nothing more, the count is still 1 and the part stays selected.
        // Otherwise it is expected at the front of the list and comes out, which leaves a
        // selection without owner pairs.
        if (item != nullptr && selection_.GetCount() > 1) {
            DrawObj* first = selection_.First();
            ZASSERT(selection_.HasOwner(first));
            selection_.Remove(first);
            PostSelectionChanged(first);
            ZASSERT(selection_.GetPairCount() == 0);
        }
        UpdateSelectionFrame();
        if (frame_ != nullptr) {
            frame_->Show();
        }
    }
    if (drawing) {
        port->EndDraw();
    }
    return true;
}

// Answers true in every case, including a refusal, which only beeps.
bool SelectTool::RunNetCommand() {
    if (selection_.IsEmpty()) {
        return true;
    }
    DrawObj* first = selection_.First();
    if (selection_.GetCount() > 1) {
        // Several objects must share one net, and index 0 does not count as one: nets 7, 7, 7 go
        // on, while 7, 7, 9 or 0, 0 end in a beep. A single object is not tested.
        bool sameNet = first->GetNetIndex() != 0;
        for (DrawObj* object : selection_) {
            sameNet = sameNet && object->GetNetIndex() == first->GetNetIndex();
        }
        if (!sameNet) {
            plat::Beep();
            return true;
        }
    }
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    ResetPickCycle();
    DropFrame();
    referencePoint_.reset();
    // The object is erased before its handles are switched off and drawn again after that, so the
    // screen shows it without them.
    first->Erase();
    first->CanEditHandles(false);
    DrawObjectNow(first);
    // The viewers' net manager has no net command to run on the object.
    plat::Beep();
    UpdateSelectionFrame();
    if (frame_ != nullptr) {
        frame_->Show();
    }
    if (drawing) {
        port->EndDraw();
    }
    return true;
}
