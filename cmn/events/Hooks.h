// The input hooks of the session recorder on the framework's input tap: while recording, the
// user's key presses and button actions in the program's windows become events; while playing,
// the recorded events are fed to the queue one message at a time on its clock, held back while
// the recorder waits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cmn/events/Event.h"
#include "platform/framework/InputTap.h"

class EventRecordMgr;

namespace plat {
class Window;
}

class Hooks : public plat::InputRecordSink, public plat::InputPlaybackSource {
public:
    static constexpr int32_t kBaseInterval = 10;
    static constexpr int32_t kFillerWait = 100;
    static constexpr int32_t kStackSize = 10;
    static constexpr int32_t kKeyPause = 0x13;

    Hooks(EventRecordMgr& recorder, plat::Window* mainWindow);
    ~Hooks() override;

    bool StartRecordHook();
    bool StopRecordHook();
    bool StartPlaybackHook();
    bool StopPlaybackHook();
    bool IsRecordHookInstalled() const { return recordHook_; }
    bool IsPlaybackHookInstalled() const { return playbackHook_; }

    bool IsOwnWindow(uint32_t windowId) const;
    bool IsViewWindow(uint32_t windowId) const;

    // The tap's calls.
    void RecordInput(const plat::InputRecord& record) override;
    bool NextInput(plat::InputRecord& record, int32_t& waitMs) override;
    void SkipInput() override;

    void RecordMessage(plat::InputRecord record);
    void PrepareNextMessage();

private:
    void RecordKey(const plat::InputRecord& record);
    void RecordMouse(const plat::InputRecord& record);
    void Push(const PlaybackMessage& message);
    void ClearStack();
    void InsertMoveBeforeRelease(int32_t& lastX, int32_t& lastY);
    static void SetFiller(PlaybackMessage& message);
    int64_t Now() const;

    EventRecordMgr& recorder_;
    plat::Window* mainWindow_;
    int64_t lastLeftTime_ = 0;
    int32_t lastLeftX_ = 0;
    int32_t lastLeftY_ = 0;
    int32_t lastRightX_ = 0;
    int32_t lastRightY_ = 0;

    bool recordHook_ = false;
    bool playbackHook_ = false;
    std::unique_ptr<PlaybackMessage> current_;
    std::array<std::unique_ptr<PlaybackMessage>, kStackSize> stack_;
    int32_t top_ = 0;
    bool advance_ = true;
    bool holding_ = false;
    bool fillerToggle_ = false;
    bool endFillerSent_ = false;
    int64_t lastSkip_ = 0;
};
