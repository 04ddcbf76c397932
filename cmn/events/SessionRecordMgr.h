// A viewer's session recorder: it records to and plays from the session file named by a
// resource string in the recorder's folder, and writes the recording under the viewer's own
// header keyword.
#pragma once

#include "cmn/events/EventRecordMgr.h"

class SessionRecordMgr : public EventRecordMgr {
public:
    SessionRecordMgr(plat::Window* mainWindow, uint32_t headerKeyword, uint32_t defaultFileName)
        : EventRecordMgr(mainWindow),
          headerKeyword_(headerKeyword),
          defaultFileName_(defaultFileName) {}

    bool StartRecording() override;
    bool StopRecording() override;
    bool StartPlayback() override;

private:
    uint32_t headerKeyword_;
    uint32_t defaultFileName_;
};
