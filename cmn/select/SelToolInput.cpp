// The input state machine of the selection tool: a press and a release in place is a click
// that picks, a press that moves far enough drags the selection or draws a rubber band, the
// right button opens the popup menu on press and cancels the gesture on release. Every gesture
// that captures the mouse releases it in the same tool.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <cstdlib>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/dialogs/APopupMenu.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectMenu.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Window.h"

namespace {

bool IsInvalidState(int32_t state) {
    return state == 1 || state == 2 || state == 9 || state < 0 || state > Tool::kMaxState;
}

bool IsMotionState(int32_t state) {
    return state == SelectTool::kDragging || state == SelectTool::kHandleDragging ||
           state == SelectTool::kCopyDragging || state == SelectTool::kPastePlacing ||
           state == SelectTool::kRepeatPlacing || state == SelectTool::kLocatePlacing;
}

AppPoint SnappedCopy(const AppPoint& point) {
    AppPoint snapped = point;
    Design* design = CurrentDesign;
    if (design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(snapped, GridMngr::kActiveGrid);
    }
    return snapped;
}

}  // namespace

void SelectTool::BeginCapture(const AppPoint& point) {
    if (AView* view = CurrentView) {
        plat::SetCapture(view);
        view->ConfineCursor();
    }
    buttonDown_ = 1;
    capturing_ = 1;
    if (Design* design = CurrentDesignOf()) {
        design->RecordRelativePoint(point);
    }
}

void SelectTool::ReleaseCapture(const AppPoint& point) {
    plat::ReleaseCapture();
    if (AView* view = CurrentView) {
        view->ReleaseCursor();
    }
    buttonDown_ = 0;
    capturing_ = 0;
    if (Design* design = CurrentDesignOf()) {
        design->SetRelativeOrigin(point);
    }
}

bool SelectTool::OnLButtonDown(const AppPoint& point, bool inside) {
    if (!inside) {
        return false;
    }
    switch (state) {
        case kIdle:
            BeginCapture(point);
            state = kPressed;
            dragOrigin_ = pickPoint_;
            pickPoint_ = point;
            SetPromptId(transformable_ != 0 ? kPromptPressed : kPromptPressedFixed);
            return true;
        case kPasteWaiting:
            BeginCapture(point);
            state = kPastePlacing;
            pickPoint_ = point;
            if (BeginFloatingMove(pickPoint_)) {
                SelectCursorVariant(false);
            }
            return true;
        case kRefPointWaiting:
            BeginCapture(point);
            state = kRefPointDragging;
            pickPoint_ = point;
            if (BeginRefPointDrag(pickPoint_)) {
                SelectCursorVariant(false);
            }
            return true;
        case kRepeatWaiting:
            if (!RepeatPaste()) {
                state = kIdle;
                SelectCursorVariant(false);
                SetPromptId(kPromptIdle);
                return true;
            }
            BeginCapture(point);
            state = kRepeatPlacing;
            pickPoint_ = point;
            if (BeginFloatingMove(pickPoint_)) {
                SelectCursorVariant(false);
                AdvanceRefDesAffix();
                AdvanceNetAffix();
            } else {
                EndBoardBatch(true);
                ReleaseCapture(point);
                state = kRepeatWaiting;
                SelectCursorVariant(true);
                SetPromptId(kPromptPasteWaiting);
            }
            return true;
        case kTextDialogOutside:
        case kTextDialogInside:
            // Which of the two the press leaves belongs to the attached dialog's window.
            return true;
        case kLocateWaiting: {
            if (AView* view = CurrentView) {
                plat::SetCapture(view);
                view->ConfineCursor();
            }
            state = kLocatePlacing;
            BeginDrag(point, true);
            TrackPlacement(point, true);
            SelectCursorVariant(false);
            capturing_ = 1;
            if (Design* design = CurrentDesignOf()) {
                design->RecordRelativePoint(point);
            }
            return true;
        }
        default:
            if (IsInvalidState(state) || state == kRightReleaseOnly) {
                ZASSERT_FAILED();
                return false;
            }
            return true;
    }
}

bool SelectTool::OnMouseMove(const AppPoint& point, bool, int32_t inside) {
    if (inside == 0) {
        return false;
    }
    switch (state) {
        case kBand:
            TrackBlockSelect(point);
            return true;
        case kRefPointDragging:
            TrackRefPointDrag(point);
            return true;
        case kPressed:
            if (!plat::IsAsyncKeyDown(plat::kKeyShift)) {
                DecideDrag(point);
            }
            return true;
        case kPastePlacing:
        case kRepeatPlacing:
            TrackFloatingMove(point);
            return true;
        default:
            if (IsInvalidState(state)) {
                ZASSERT_FAILED();
                return false;
            }
            return true;
    }
}

void SelectTool::DecideDrag(const AppPoint& point) {
    APort* port = CurrentPort;
    if (state != kPressed || port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint from = pickPoint_;
    AppPoint to = point;
    port->WorldToDevice(from);
    port->WorldToDevice(to);
    if (std::abs(to.x - from.x) < kDragThreshold && std::abs(to.y - from.y) < kDragThreshold) {
        return;
    }
    bool onHandle = false;
    if (selection_.GetCount() == 1) {
        onHandle = selection_.First()->HandleAt(pickPoint_);
    }
    const bool onFrame = frame_ != nullptr && frame_->GetBounds().ContainsPoint(pickPoint_);
    if (onFrame || onHandle) {
        if (plat::IsAsyncKeyDown(plat::kKeyControl)) {
            state = kCopyDragging;
        } else {
            state = onHandle ? kHandleDragging : kDragging;
        }
        BeginDrag(point, state == kDragging || state == kHandleDragging);
        return;
    }
    state = kBand;
    BeginBlockSelect(point);
}

bool SelectTool::BeginSelectionDrag(const AppPoint& origin) {
    if (state != kIdle) {
        return false;
    }
    BeginCapture(origin);
    dragOrigin_ = origin;
    pickPoint_ = origin;
    state = kDragging;
    BeginDrag(origin, true);
    return true;
}

bool SelectTool::OnLButtonUp(const AppPoint& point, bool inside) {
    switch (state) {
        case kIdle:
        case kPasteWaiting:
        case kRefPointWaiting:
        case kRightReleaseOnly:
        case kRepeatWaiting:
        case kTextDialogOutside:
        case kTextDialogInside:
            return true;
        case kDragging:
        case kHandleDragging:
        case kCopyDragging:
            state = kIdle;
            ReleaseCapture(point);
            return true;
        case kBand:
            if (AppPoint corner; !inside && frame_ != nullptr && frame_->GetMovingCorner(corner)) {
                EndBlockSelect(corner);
            } else {
                EndBlockSelect(point);
            }
            state = kIdle;
            ReleaseCapture(point);
            return true;
        case kRefPointDragging: {
            TrackRefPointDrag(point);
            const bool ended = EndRefPointDrag(point);
            state = kIdle;
            if (ended) {
                ReleaseCapture(point);
            }
            return ended;
        }
        case kPressed: {
            const bool addKey = IsAddKeyDown();
            const bool itemKey = IsItemKeyDown();
            Pick(point, addKey, itemKey, false);
            state = kIdle;
            ResetPrompt();
            ReleaseCapture(point);
            return true;
        }
        case kPastePlacing:
        case kRepeatPlacing: {
            const AppPoint snapped = SnappedCopy(point);
            TrackFloatingMove(point);
            const bool dropped = DropFloatingSelection(snapped, true);
            if (dropped) {
                ReleaseCapture(point);
            }
            return dropped;
        }
        case kLocatePlacing: {
            const AppPoint snapped = SnappedCopy(point);
            TrackPlacement(point, true);
            // Without moving copies the located object stays where it is: the walk goes on.
            if (moving_.IsEmpty() || DropDraggedSelection(snapped, true, true)) {
                ++locateIndex_;
                if (locateIndex_ < static_cast<int32_t>(locateNames_.size())) {
                    LocateNamedObject(locateNames_[static_cast<size_t>(locateIndex_)]);
                } else {
                    SelectCursorVariant(false);
                    plat::ReleaseCapture();
                    if (AView* view = CurrentView) {
                        view->ReleaseCursor();
                    }
                    ChooseLocateNames();
                }
            } else {
                state = kLocateWaiting;
                SetPromptId(kPromptLocate);
                ShowLocateStatus();
                SelectCursorVariant(true);
            }
            ReleaseCapture(point);
            return true;
        }
        case kLocateWaiting:
            SelectCursorVariant(true);
            SetPromptId(kPromptLocate);
            ShowLocateStatus();
            ReleaseCapture(point);
            return true;
        default:
            ZASSERT_FAILED();
            return false;
    }
}

bool SelectTool::OnLButtonDblClk(const AppPoint&, bool inside) {
    if (state != kIdle || !inside) {
        return false;
    }
    const ConfigMgr* config = GetConfigMgr();
    if (config != nullptr && config->GetFlag(2) != 0) {
        Properties();
    }
    return true;
}

bool SelectTool::OnRButtonDown(const AppPoint& point, bool inside) {
    if (!inside) {
        return false;
    }
    if (IsInvalidState(state)) {
        ZASSERT_FAILED();
        return false;
    }
    if (state != kIdle || plat::IsAsyncKeyDown(plat::kKeyShift) || selection_.IsEmpty()) {
        return false;
    }
    if (!BuildPopupMenu() || popupMenu_ == nullptr) {
        return false;
    }
    APort* port = CurrentPort;
    AppPoint device = point;
    if (port == nullptr || !port->WorldToDevice(device)) {
        ZASSERT_FAILED();
        return false;
    }
    popupMenu_->Track(device.x, device.y);
    return false;
}

bool SelectTool::OnRButtonUp(const AppPoint& point, bool inside) {
    if (!inside) {
        return false;
    }
    bool result = false;
    switch (state) {
        case kDragging:
        case kHandleDragging:
        case kCopyDragging:
        case kLocatePlacing:
            // The gesture is dropped, with any moving copies it took.
            DeleteMovingObjects();
            movingCount_ = 0;
            result = true;
            break;
        case kBand:
            result = CancelBlockSelect(point);
            break;
        case kRefPointDragging:
            result = CancelRefPointDrag(SnappedCopy(point));
            break;
        case kPasteWaiting:
        case kRepeatWaiting:
            SelectCursorVariant(false);
            if (state != kRepeatWaiting || repeatPastePlaced_ == 0) {
                DrawObj* object = nullptr;
                DrawObj* owner = nullptr;
                while (selection_.PopFirst(object, owner)) {
                    ZASSERT(owner == nullptr);
                    delete object;
                }
                frame_.reset();
                referencePoint_.reset();
            }
            repeatPastePlaced_ = 0;
            EndBoardBatch(true);
            DiscardPaste();
            state = kIdle;
            ResetPrompt();
            result = true;
            break;
        case kRefPointWaiting:
        case kRightReleaseOnly:
            SelectCursorVariant(false);
            ResetPrompt();
            result = true;
            break;
        case kPastePlacing:
        case kRepeatPlacing:
            result = AbortFloatingMove(SnappedCopy(point));
            break;
        case kLocateWaiting:
            result = !ChooseLocateNames();
            break;
        case kIdle:
        case kPressed:
        case kTextDialogOutside:
        case kTextDialogInside:
            return false;
        default:
            ZASSERT_FAILED();
            return false;
    }
    if (result) {
        ReleaseCapture(point);
        state = kIdle;
    }
    return result;
}

bool SelectTool::WantsSnap() {
    switch (state) {
        case kIdle:
        case kTextDialogOutside:
        case kTextDialogInside:
            return IsAppCursorVisible();
        case kBand:
        case kRefPointDragging:
        case kPressed:
            return false;
        default:
            if (IsInvalidState(state)) {
                ZASSERT_FAILED();
            }
            return true;
    }
}

bool SelectTool::BuildPopupMenu() {
    if (selection_.IsEmpty()) {
        plat::Beep();
        return false;
    }
    ZASSERT(moving_.IsEmpty());
    ResetPickCycle();
    popupMenu_.reset();
    if (mixedKinds_ != 0) {
        popupMenu_ = MakeDefaultSelectMenu();
    } else {
        popupMenu_.reset(selection_.First()->GetPopupMenu());
    }
    return popupMenu_ != nullptr;
}

void SelectTool::Suspend() {
    if (suspended == 0) {
        suspended = 1;
        if (IsMotionState(state)) {
            for (DrawObj* object : moving_) {
                object->Erase();
            }
        } else if (IsInvalidState(state)) {
            ZASSERT_FAILED();
        }
        if (frame_ != nullptr) {
            frame_->Hide();
        }
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
        }
    }
    if (frame_ != nullptr) {
        frame_->MarkNotDrawn();
    }
}

void SelectTool::Resume() {
    if (suspended == 0) {
        return;
    }
    suspended = 0;
    if (IsMotionState(state)) {
        for (DrawObj* object : moving_) {
            DrawObjectNow(object);
        }
    } else if (IsInvalidState(state)) {
        ZASSERT_FAILED();
    }
    if (frame_ != nullptr) {
        frame_->Show();
    }
    if (referenceMarker_.IsShown()) {
        DrawObjectNow(&referenceMarker_);
    }
}
