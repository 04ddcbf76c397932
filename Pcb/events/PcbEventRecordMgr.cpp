// The board viewer's session recorder.
#include "Pcb/events/PcbEventRecordMgr.h"

#include "cmn/events/EventRecordWriter.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

// Records a session to the default file in the recorder's folder and plays that file back.
// StartRecording() sets the path and turns the overwrite question off; StopRecording() writes the
// queued events to that path and turns the question on again.
bool PcbEventRecordMgr::StartRecording() {
    const std::string name = LoadResString(kDefaultFileName);
    ZASSERT(!name.empty());
    path_ = folder_ + name;
    SetSkipOverwriteQuestion(true);
    return RecordToFile(path_);
}

bool PcbEventRecordMgr::StopRecording() {
    if (!CanStopRecording()) {
        ZASSERT_FAILED();
        return false;
    }
    if (!EndRecording()) {
        return false;
    }
    bool result = true;
    if (!queue_.empty()) {
        EventRecordWriter writer(path_, kHeaderKeyword);
        if (writer.IsOpen()) {
            // The writer gets bare pointers while the queue keeps ownership, so ClearQueue() must
            // come after Write().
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

bool PcbEventRecordMgr::StartPlayback() {
    path_ = folder_ + LoadResString(kDefaultFileName);
    return PlayFile(path_);
}
