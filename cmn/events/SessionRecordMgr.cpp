// A viewer's session recorder.
#include "cmn/events/SessionRecordMgr.h"

#include "cmn/events/EventRecordWriter.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

bool SessionRecordMgr::StartRecording() {
    const std::string name = LoadResString(defaultFileName_);
    ZASSERT(!name.empty());
    path_ = folder_ + name;
    SetSkipOverwriteQuestion(true);
    return RecordToFile(path_);
}

bool SessionRecordMgr::StopRecording() {
    if (!CanStopRecording()) {
        ZASSERT_FAILED();
        return false;
    }
    if (!EndRecording()) {
        return false;
    }
    bool result = true;
    if (IsWriteRecordedEvents() && !queue_.empty()) {
        EventRecordWriter writer(path_, headerKeyword_);
        if (writer.IsOpen()) {
            std::deque<Event*> copy;
            for (const auto& event : queue_) {
                copy.push_back(event.get());
            }
            result = writer.Write(std::move(copy));
        } else {
            result = false;
        }
    }
    ClearQueue();
    SetSkipOverwriteQuestion(false);
    return result;
}

bool SessionRecordMgr::StartPlayback() {
    path_ = folder_ + LoadResString(defaultFileName_);
    return PlayFile(path_);
}
