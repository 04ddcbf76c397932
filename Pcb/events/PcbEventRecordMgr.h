// The board viewer's session recorder: its default session file and its header keyword.
#pragma once

#include "cmn/events/SessionRecordMgr.h"

class PcbEventRecordMgr : public SessionRecordMgr {
public:
    static constexpr uint32_t kHeaderKeyword = 7450;
    static constexpr uint32_t kDefaultFileName = 7471;

    explicit PcbEventRecordMgr(plat::Window* mainWindow)
        : SessionRecordMgr(mainWindow, kHeaderKeyword, kDefaultFileName) {}
};
