// The dialog base: runs, message routing to the hooks, and the dialog's own control objects.
#include "cmn/dialogs/ADialog.h"

#include <algorithm>

#include "cmn/dialogs/DialogHold.h"
#include "cmn/dialogs/DialogLabel.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"
#include "platform/framework/Paint.h"
#include "platform/framework/UpDown.h"

namespace {

// Runs a dialog modally or modelessly and turns framework messages into overridable hooks. The
// constructor maps the messages; a hook that returns true generally ends the handling, and
// otherwise the default follows. Commands pass through OnCommand, which first lets
// RouteNotification interpret what list views, trees and spins report. runState_ tells which way
// the dialog is running and so how it must be closed, while controlObjects_ records the spins
// added at run time. This count is shared by all dialogs and covers the modal runs now open.
int32_t openModalCount = 0;

// The longest control text a clipped-text tip shows.
constexpr size_t kTipTextLimit = 255;

bool IsControlId(uint32_t id) {
    return id >= 1 && id <= 65534;
}

}  // namespace

ADialog::ADialog(uint32_t templateId, plat::Window* parent)
    : plat::Dialog(templateId & 0xFFFF),
      parentId_(parent != nullptr ? parent->Id() : 0),
      templateId_(templateId) {
    MapMessages();
}

ADialog::~ADialog() {
    // In the idle state OnWindowDestroyed returns before it could queue a delete for an object
    // that is already being destroyed.
    runState_ = kIdle;
    templateId_ = 0;
    // The controls it made go with the window.
    DestroyUnmapped();
}

int32_t ADialog::OpenModalCount() {
    return openModalCount;
}

int32_t ADialog::RunModal() {
    // One object serves one run at a time; a second call during a run answers -1 and leaves the
    // first alone.
    if (runState_ != kIdle) {
        ZASSERT_FAILED();
        return -1;
    }
    runState_ = kRunningModal;
    TakeDialogHold();
    plat::Window* capture = plat::CaptureWindow();
    // The id is kept, not the pointer, because the window may be gone when the run ends; looking
    // it up again then finds nothing and the capture is not restored.
    savedCapture_ = capture != nullptr ? capture->Id() : 0;
    plat::ReleaseCapture();
    ++openModalCount;
    // Marks that this run still has its share of openModalCount to give back.
    counted_ = true;
    const int32_t result = plat::Dialog::RunModal(plat::Window::FromId(parentId_));
    ReleaseDialogHold();
    // A run the framework ended by itself, or one whose window could not be made.
    FinishModalRun();
    ZASSERT(result != -1);
    return result;
}

void ADialog::EndModal(int32_t result) {
    // The count and the capture are put right before the dialog is told to end. RunModal calls
    // FinishModalRun again when the framework returns, and counted_ makes that second call
    // harmless.
    FinishModalRun();
    EndDialog(result);
}

void ADialog::FinishModalRun() {
    runState_ = kIdle;
    if (!counted_) {
        return;
    }
    counted_ = false;
    --openModalCount;
    if (plat::Window* capture = plat::Window::FromId(savedCapture_)) {
        plat::SetCapture(capture);
    }
    savedCapture_ = 0;
}

bool ADialog::CreateModeless(bool autoDelete) {
    ZASSERT(runState_ == kIdle);
    autoDelete_ = autoDelete;
    // Set ahead of the creation, so that hooks called while the window is being made already see a
    // modeless run. A failed creation sets it back to idle, and the object can be tried again.
    runState_ = kRunningModeless;
    if (!plat::Dialog::CreateModeless(nullptr)) {
        ZASSERT_FAILED();
        runState_ = kIdle;
        return false;
    }
    plat::UpdateWindow(*this);
    return true;
}

// Closes only a modeless run and answers false for any other state. The state is not reset here
// but in OnWindowDestroyed, when the destroy message arrives.
bool ADialog::DestroyModeless() {
    if (runState_ != kRunningModeless) {
        return false;
    }
    Destroy();
    return true;
}

void ADialog::GetDialogRect(plat::Rect& rect) const {
    rect = ScreenRect();
}

void ADialog::MoveToRect(const plat::Rect& rect) {
    SetRect(rect);
    plat::InvalidateRect(*this, nullptr, true);
}

plat::Dialog* ADialog::ItemHost() const {
    if (!Exists()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return const_cast<ADialog*>(this);
}

void ADialog::MapMouse(uint32_t message, bool (ADialog::*hook)(uint32_t, int32_t, int32_t)) {
    MapMessage(message, [this, hook](const plat::Message& m) -> int64_t {
        if ((this->*hook)(static_cast<uint32_t>(m.first), plat::PointX(m.second),
                          plat::PointY(m.second))) {
            return 0;
        }
        return DefaultMessage(m);
    });
}

void ADialog::MapScroll(uint32_t message, bool (ADialog::*hook)(int32_t, int32_t, plat::Window*)) {
    MapMessage(message, [this, hook](const plat::Message& m) -> int64_t {
        const int32_t code = static_cast<int32_t>(static_cast<uint32_t>(m.first));
        // The message packs the scroll code into the low 32 bits and the position into the high
        // 32: code 5 at position 50 arrives as (50 << 32) | 5.
        const int32_t position = static_cast<int32_t>(static_cast<uint32_t>(m.first >> 32));
        plat::Window* bar = plat::Window::FromId(static_cast<plat::WindowId>(m.second));
        return (this->*hook)(code, position, bar) ? 0 : DefaultMessage(m);
    });
}

void ADialog::MapMessages() {
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) -> int64_t {
        // A hook that answers true must have done the painting itself; otherwise an empty begin
        // and end pair stands in for it.
        if (!OnDialogPaint()) {
            plat::EndPaint(*this, plat::BeginPaint(*this));
        }
        return 0;
    });
    MapScroll(plat::kMsgVScroll, &ADialog::OnDialogVScroll);
    MapScroll(plat::kMsgHScroll, &ADialog::OnDialogHScroll);
    MapMessage(plat::kMsgClose, [this](const plat::Message& m) -> int64_t {
        return OnDialogClose() ? 0 : DefaultMessage(m);
    });
    MapMouse(plat::kMsgLeftDoubleClick, &ADialog::OnDialogLButtonDblClk);
    MapMouse(plat::kMsgLeftDown, &ADialog::OnDialogLButtonDown);
    MapMouse(plat::kMsgLeftUp, &ADialog::OnDialogLButtonUp);
    MapMouse(plat::kMsgMouseMove, &ADialog::OnDialogMouseMove);
    MapMouse(plat::kMsgRightDoubleClick, &ADialog::OnDialogRButtonDblClk);
    MapMouse(plat::kMsgRightDown, &ADialog::OnDialogRButtonDown);
    MapMouse(plat::kMsgRightUp, &ADialog::OnDialogRButtonUp);
    MapMessage(plat::kMsgSize, [this](const plat::Message& m) -> int64_t {
        const bool handled = OnDialogSize(static_cast<int32_t>(m.first), plat::PointX(m.second),
                                          plat::PointY(m.second));
        return handled ? 0 : DefaultMessage(m);
    });
    // The answer tells the framework to go on activating when the hook did not take it.
    MapMessage(plat::kMsgActivate, [this](const plat::Message& m) -> int64_t {
        return OnDialogNcActivate(m.first != 0) ? 0 : 1;
    });
    MapMessage(plat::kMsgDestroy, [this](const plat::Message& m) -> int64_t {
        OnWindowDestroyed();
        return DefaultMessage(m);
    });
    // A child dialog or menu of this dialog waits for the user: the playback may go on.
    MapMessage(plat::kMsgEnterIdle, [this](const plat::Message& m) -> int64_t {
        ReleaseDialogHold();
        return DefaultMessage(m);
    });
}

// The hook runs first, while the record of added controls is still filled. A modal run leaves its
// state to FinishModalRun; only a modeless one ends here.
void ADialog::OnWindowDestroyed() {
    OnDialogNcDestroy();
    controlObjects_.clear();
    toolTipsReady_ = false;
    if (runState_ != kRunningModeless) {
        return;
    }
    runState_ = kIdle;
    if (autoDelete_) {
        // The delete has to wait, because the destroy handler that called this still uses the
        // object for DefaultMessage.
        plat::TheMessageQueue().DeleteLater([this] { delete this; });
    }
}

bool ADialog::OnInitDialog() {
    plat::ToolTipControl& tips = ToolTips();
    tips.SetDelays(200, 2000);
    // Every control is a tool whose text is asked for, so that a clipped text shows whole.
    for (const auto& control : Controls()) {
        tips.AddTool(*control);
    }
    // Must precede OnInitControls, since AddToolTip refuses to work until this is set.
    toolTipsReady_ = true;
    if (centred_) {
        CenterOnOwner();
    }
    return OnInitControls();
}

// Returns true when the notification is dealt with, and answer is then the result of the command.
// False sends it on through the ordinary steps of OnCommand.
bool ADialog::RouteNotification(uint32_t id, int32_t code, int64_t extra, int64_t& answer) {
    const plat::Control* control = IsControlId(id) ? GetControl(id) : nullptr;
    if (control == nullptr) {
        return false;
    }
    switch (control->Kind()) {
        case plat::ControlKind::UpDown:
            if (code != plat::kNotifyUpDownDeltaPos) {
                return false;
            }
            answer = 0;
            // Only spins added by AttachSpin reach the hook, with the direction as the code: an
            // extra of 3 gives 1, and -1 gives 0. For other spins the notification stops here with
            // answer 0.
            if (controlObjects_.count(id) != 0) {
                OnControlCommand(id, extra >= 0 ? 1 : 0, 0);
                answer = 1;
            }
            return true;
        case plat::ControlKind::ListView:
            if (code == plat::kNotifyListViewItemActivate) {
                OnControlCommand(id, code, 0);
                answer = 1;
                return true;
            }
            if (code == plat::kNotifyListViewItemChanged) {
                answer = 0;
                // A change while no item has the focus is swallowed with answer 0, so the hook can
                // count on a focused item.
                if (static_cast<const plat::ListView*>(control)->FocusedItem() >= 0) {
                    OnControlCommand(id, code, 0);
                    answer = 1;
                }
                return true;
            }
            if (code == plat::kNotifyListViewEndLabelEdit) {
                const auto* view = static_cast<const plat::ListView*>(control);
                answer = 0;
                // Here the hook decides whether the notification counts as handled. If it
                // declines, OnCommand offers the same id and code to OnControlCommand.
                return OnListViewEndEdit(id, static_cast<int32_t>(extra), view->EditedSubItem(),
                                         view->EditedLabel());
            }
            return false;
        case plat::ControlKind::TreeView:
            if (code != plat::kNotifyTreeSelChanged) {
                return false;
            }
            OnTreeSelChanged(id, static_cast<plat::TreeItem>(extra));
            answer = 0;
            return true;
        default:
            return false;
    }
}

int64_t ADialog::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    int64_t answer = 0;
    if (RouteNotification(id, code, extra, answer)) {
        return answer;
    }
    // OK reaches the hook through OnOK, so that a dialog sees it once.
    if (id != plat::kIdOk && OnControlCommand(id, code, extra)) {
        return 1;
    }
    // Reached only when OnControlCommand did not take the command, so a dialog that handles it
    // there gets no OnCheckChange.
    if (code == plat::kNotifyCheckChange && IsControlId(id)) {
        if (const plat::Control* control = GetControl(id);
            control != nullptr && control->Kind() == plat::ControlKind::CheckList) {
            OnCheckChange(id);
            return 1;
        }
    }
    return plat::Dialog::OnCommand(id, code, extra);
}

// Shared end of OK and Cancel. The hook can keep the dialog open by returning true; otherwise a
// modeless dialog is destroyed, and a modal one ends with the button's id as its result.
void ADialog::EndByButton(uint32_t id) {
    if (OnControlCommand(id, 0, 0)) {
        return;
    }
    if (runState_ == kRunningModeless) {
        DestroyModeless();
        return;
    }
    EndModal(static_cast<int32_t>(id));
}

void ADialog::OnOK() {
    EndByButton(plat::kIdOk);
}

void ADialog::OnCancel() {
    EndByButton(plat::kIdCancel);
}

bool ADialog::OnToolTipText(const plat::Window& tool, std::string& text) {
    const auto* control = dynamic_cast<const plat::Control*>(&tool);
    if (control == nullptr || control->ControlId() == 0) {
        return false;
    }
    const std::string shown = control->Text().substr(0, kTipTextLimit);
    // A tip appears only for text wider than the control; an exact fit leaves the caller's text as
    // it was. The result is true either way, and the width is measured on the shortened text that
    // would be shown.
    if (MeasureControlText(*control, shown).width > control->ClientRect().Width()) {
        text = shown;
    }
    return true;
}

// Safe to repeat for the same control: one that is already a DialogLabel just changes its fit.
// Otherwise the control must be a static one, and its replacement takes over its id and style.
bool ADialog::MakeLabel(uint32_t id, bool path) {
    const DialogLabel::Fit fit = path ? DialogLabel::Fit::Path : DialogLabel::Fit::Ellipsis;
    plat::Control* control = Exists() ? GetControl(id) : nullptr;
    if (auto* label = dynamic_cast<DialogLabel*>(control)) {
        label->SetFit(fit);
        return true;
    }
    if (control == nullptr || control->Kind() != plat::ControlKind::Static) {
        ZASSERT_FAILED();
        return false;
    }
    return ReplaceControl(id, std::make_unique<DialogLabel>(control->Kind(), id, control->Style(),
                                                            fit)) != nullptr;
}

bool ADialog::MakePathLabel(uint32_t id) {
    return MakeLabel(id, true);
}

bool ADialog::MakeEllipsisLabel(uint32_t id) {
    return MakeLabel(id, false);
}

bool ADialog::AddToolTip(uint32_t id, uint32_t stringId) {
    plat::Control* control = Exists() ? GetControl(id) : nullptr;
    if (!toolTipsReady_ || control == nullptr) {
        return false;
    }
    ToolTips().AddTool(*control, LoadResString(stringId));
    return true;
}

bool ADialog::AttachSpin(uint32_t buddyId, uint32_t spinId, uint64_t style) {
    if (controlObjects_.count(spinId) != 0) {
        ZASSERT_FAILED();
        return false;
    }
    const plat::Control* buddy = Exists() ? GetControl(buddyId) : nullptr;
    if (buddy == nullptr) {
        return false;
    }
    const plat::Rect screen = buddy->ScreenRect();
    // The spin sits against the right edge of its buddy and is equally high. With a BaseX of 6 it
    // is 13 wide, so a buddy ending at 200 in client coordinates gets a spin from 200 to 213.
    const plat::Point topLeft = ScreenToClient({screen.right, screen.top});
    const int32_t width = 2 * Units().BaseX() + 1;
    const plat::Rect placed{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + screen.Height()};
    if (AddControl(std::make_unique<plat::UpDown>(spinId, style), placed) == nullptr) {
        return false;
    }
    // Recorded only once the control exists, because this entry lets its notifications through and
    // allows DetachControlObject to remove it.
    controlObjects_.insert(spinId);
    return true;
}

plat::Control* ADialog::GetControlObject(uint32_t id) const {
    ZASSERT(id != 0);
    // Controls from the dialog template are not in the record, so asking for one gives null even
    // though it exists.
    return controlObjects_.count(id) != 0 ? GetControl(id) : nullptr;
}

void ADialog::DetachControlObject(uint32_t id) {
    // The result of erase guards the removal: an unknown id, a template control or a second call
    // changes nothing.
    if (controlObjects_.erase(id) != 0) {
        RemoveControl(id);
    }
}
