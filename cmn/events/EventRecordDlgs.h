// The recorder's two small windows: the recording tool window (stop, discard, suspend point,
// pause or continue, origin point) and the resume window of a suspended playback.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class EventRecordMgr;

class EventRecordRecordingToolDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 331;
    static constexpr uint32_t kSuspendId = 1932;
    static constexpr uint32_t kPauseId = 1931;
    static constexpr uint32_t kOriginId = 1930;

    EventRecordRecordingToolDlg(plat::Window* parent, EventRecordMgr& recorder);
    bool Open() { return CreateModeless(false); }
    void Close() { DestroyModeless(); }
    void OnPause();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void EnableActions(bool enable);
    EventRecordMgr& recorder_;
};

class EventRecordResumeDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 345;

    EventRecordResumeDlg(plat::Window* parent, EventRecordMgr& recorder);
    bool Open() { return CreateModeless(false); }
    void Close() { DestroyModeless(); }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    EventRecordMgr& recorder_;
};
