// The schematic viewer's session recorder: its default session file and its header keyword.
#pragma once

#include "cmn/events/SessionRecordMgr.h"

class SchEventRecordMgr : public SessionRecordMgr {
public:
    static constexpr uint32_t kHeaderKeyword = 7451;
    static constexpr uint32_t kDefaultFileName = 7473;

    explicit SchEventRecordMgr(plat::Window* mainWindow)
        : SessionRecordMgr(mainWindow, kHeaderKeyword, kDefaultFileName) {}

    // A recording is suspended while a design opens, so that the open's own events stay out.
    void SuspendRecording() {
        if (IsRecording()) {
            SetState(kSuspended);
        }
    }
    void ResumeRecording() {
        if (IsSuspended()) {
            SetState(kRecording);
        }
    }
};
