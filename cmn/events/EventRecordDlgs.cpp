// The recording tool window and the resume window.
#include "cmn/events/EventRecordDlgs.h"

#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/Dialog.h"

namespace {
constexpr uint32_t kStopTip = 7483;
constexpr uint32_t kPauseTip = 7484;
constexpr uint32_t kContinueTip = 7486;
constexpr uint32_t kSuspendTip = 7487;
constexpr uint32_t kOriginTip = 7488;
constexpr uint32_t kDiscardTip = 7489;
constexpr uint32_t kResumeTip = 7490;
}  // namespace

EventRecordRecordingToolDlg::EventRecordRecordingToolDlg(plat::Window* parent,
                                                         EventRecordMgr& recorder)
    : ADialog(kTemplateId, parent), recorder_(recorder) {}

bool EventRecordRecordingToolDlg::OnInitControls() {
    AddToolTip(plat::kIdOk, kStopTip);
    AddToolTip(plat::kIdCancel, kDiscardTip);
    AddToolTip(kSuspendId, kSuspendTip);
    AddToolTip(kPauseId, kPauseTip);
    AddToolTip(kOriginId, kOriginTip);
    return true;
}

void EventRecordRecordingToolDlg::EnableActions(bool enable) {
    for (uint32_t id : {plat::kIdOk, plat::kIdCancel, kSuspendId, kOriginId}) {
        EnableItem(id, enable);
    }
}

void EventRecordRecordingToolDlg::OnPause() {
    if (recorder_.IsRecording()) {
        recorder_.PauseRecording();
        AddToolTip(kPauseId, kContinueTip);
        SetItemText(kPauseId, LoadResString(kContinueTip));
        EnableActions(false);
    } else if (recorder_.IsRecordingPaused()) {
        AddToolTip(kPauseId, kPauseTip);
        SetItemText(kPauseId, LoadResString(kPauseTip));
        recorder_.ContinueRecording();
        EnableActions(true);
    } else {
        ZASSERT_FAILED();
        EnableActions(false);
    }
}

bool EventRecordRecordingToolDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kPauseId) {
        OnPause();
        return true;
    }
    if (id != plat::kIdOk && id != plat::kIdCancel && id != kSuspendId && id != kOriginId) {
        return false;
    }
    ZASSERT(recorder_.IsRecording());
    if (id == plat::kIdOk) {
        recorder_.StopRecording();
    } else if (id == plat::kIdCancel) {
        recorder_.CancelRecording();
    } else if (id == kSuspendId) {
        recorder_.AddSuspendPoint();
    } else {
        recorder_.AddOriginPoint();
    }
    return true;
}

EventRecordResumeDlg::EventRecordResumeDlg(plat::Window* parent, EventRecordMgr& recorder)
    : ADialog(kTemplateId, parent), recorder_(recorder) {}

bool EventRecordResumeDlg::OnInitControls() {
    AddToolTip(plat::kIdOk, kResumeTip);
    return true;
}

bool EventRecordResumeDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != plat::kIdOk && id != plat::kIdCancel) {
        return false;
    }
    ZASSERT(recorder_.IsSuspended());
    if (id == plat::kIdOk) {
        recorder_.ResumePlayback();
    } else {
        recorder_.AbortPlayback();
    }
    return true;
}
