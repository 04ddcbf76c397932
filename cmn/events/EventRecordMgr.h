// The session recorder: records the user's keys and clicks in the program's windows into a
// queue of events, writes it as a session file, and plays such files (or macro files) back.
// Keys and clicks go through the input hooks; the user events are carried out here through
// private messages to the main window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/DialogHold.h"
#include "cmn/events/EventQueue.h"
#include "cmn/events/Hooks.h"

class EventRecordReader;
class EventRecordRecordingToolDlg;
class EventRecordResumeDlg;
class PercentCancelDlg;
class UserEvent;

namespace plat {
class Window;
}

class EventRecordMgr : public DialogHoldRecorder {
public:
    enum RecorderState : int32_t {
        kIdle = 0,
        kRecording = 1,
        kPlaying = 2,
        kPaused = 3,
        kSuspended = 4,
        kPickingOrigin = 5,
    };
    // Private messages of the playback to the main window.
    static constexpr uint32_t kMsgWait = 2280;
    static constexpr uint32_t kMsgOrigin = 2281;
    static constexpr uint32_t kMsgCommand = 2282;
    static constexpr uint32_t kMsgSuspend = 2283;
    static constexpr uint32_t kMsgDelay = 2284;

    explicit EventRecordMgr(plat::Window* mainWindow);
    ~EventRecordMgr() override;
    EventRecordMgr(const EventRecordMgr&) = delete;
    EventRecordMgr& operator=(const EventRecordMgr&) = delete;

    virtual bool StartRecording() { return false; }
    virtual bool StopRecording() { return false; }
    virtual bool StartPlayback() { return false; }

    int32_t GetState() const { return state_; }
    bool IsIdle() const { return state_ == kIdle; }
    bool IsRecording() const { return state_ == kRecording; }
    bool IsPlayingBack() const override { return state_ == kPlaying; }
    bool IsRecordingPaused() const { return state_ == kPaused; }
    bool IsSuspended() const { return state_ == kSuspended; }
    bool CanStopRecording() const {
        return state_ == kRecording || state_ == kSuspended || state_ == kPickingOrigin;
    }
    static bool FileExists(const std::string& path);
    const std::string& GetPath() const { return path_; }
    plat::Window* GetMainWindow() const { return mainWindow_; }

    // --- recording ---
    bool RecordToFile(const std::string& path);
    bool EndRecording();
    bool PauseRecording();
    bool ContinueRecording();
    bool CancelRecording();
    size_t AddEvent(std::unique_ptr<Event> event);
    bool AddSuspendPoint();
    bool AddOriginPoint();
    void AddDelay();
    void ClearQueue();
    const EventQueue& GetQueue() const { return queue_; }
    bool IsInRecordingToolDlg(uint32_t windowId) const;
    // Whether stopping a recording writes its events to the event file (on by default); off,
    // stopping discards them.
    void SetWriteRecordedEvents(bool write) { writeRecorded_ = write ? 1 : 0; }
    bool IsWriteRecordedEvents() const { return writeRecorded_ != 0; }

    // --- playback ---
    std::string MakeEventFilePath(const std::string& name) const;
    // The names of the recorded macros in the macro folder (files with the macro extension,
    // the extension left off), in name order.
    std::vector<std::string> RecordedMacroNames() const;
    // False when the file did not open, or a session file gave nothing to play.
    bool PlayFile(const std::string& path);
    bool PlayFromReader();
    // The next keystroke or mouse event to play, the caller's to delete; a user event becomes
    // the pending one and nothing is answered.
    std::unique_ptr<Event> NextPlaybackEvent();
    std::unique_ptr<Event> TakeNextEvent();
    bool StopPlayback();
    void ExecutePendingUserEvent();
    void OnWaitMessage(int32_t seconds);
    void OnDelayMessage(int32_t milliseconds);
    void OnOriginMessage();
    void OnCommandMessage(const std::string& command);
    void OnSuspendMessage();
    // Routes the private messages 2280-2284; false for another message.
    bool HandlePlaybackMessage(uint32_t id, int64_t second, const std::string& text);
    bool PickLeftDown(int32_t x, int32_t y);
    bool ResumePlayback();
    void AbortPlayback();
    void ApplyOrigin(int32_t& x, int32_t& y);

    // --- pacing and holding ---
    bool IsHolding();
    void UpdateDelay();
    bool TickDelay() override;
    void UpdateWait();
    bool IsDialogHoldSet() const override { return dialogHold_ != 0; }
    void SetDialogHold(bool hold) override { dialogHold_ = hold ? 1 : 0; }
    float GetExtraInterval() const { return extraInterval_; }
    Hooks& GetHooks() { return hooks_; }
    bool IsWaitRunning() const { return waitRunning_ != 0; }
    bool IsDelayRunning() const { return delayRunning_ != 0; }
    PercentCancelDlg* GetCountdownDialog() const { return waitDialog_.get(); }
    EventRecordResumeDlg* GetResumeDialog() const { return resumeDlg_.get(); }
    EventRecordRecordingToolDlg* GetRecordingToolDialog() const { return toolDlg_.get(); }
    const UserEvent* GetPendingUserEvent() const { return pendingUserEvent_.get(); }

protected:
    void ShowState(int32_t state);
    void SetState(int32_t state) { state_ = state; }
    void SetSkipOverwriteQuestion(bool skip) { skipOverwrite_ = skip ? 1 : 0; }
    bool OpenToolWindow();
    void CloseToolWindow();

    // The folder of the macros that shortcuts name, with a closing slash: the one set, else the
    // user's own macro folder (made when missing), else none (the current folder). The
    // session's default file stays in the folder set, the current folder when none is.
    std::string MacroFolder() const;

    std::string path_;
    std::string folder_;
    EventQueue queue_;

private:
    void PlaceWindow(plat::Window* window);
    void EndWait();

    plat::Window* mainWindow_;
    std::unique_ptr<EventRecordReader> reader_;
    float extraInterval_ = 0;
    float insertedDelay_ = 0;
    uint8_t originSet_ = 0;
    uint8_t skipOverwrite_ = 0;
    uint8_t writeRecorded_ = 1;
    uint8_t userEventPending_ = 0;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int32_t state_ = kIdle;
    int32_t savedCursor_ = 0;
    std::unique_ptr<EventRecordRecordingToolDlg> toolDlg_;
    std::unique_ptr<EventRecordResumeDlg> resumeDlg_;
    std::unique_ptr<UserEvent> pendingUserEvent_;
    uint8_t dialogHold_ = 0;
    uint8_t delayRunning_ = 0;
    uint8_t waitRunning_ = 0;
    std::unique_ptr<PercentCancelDlg> waitDialog_;
    int32_t waitRemaining_ = 0;
    int64_t waitLastStep_ = 0;
    int32_t waitElapsed_ = 0;
    uint32_t focusBeforeWait_ = 0;
    int64_t delayLength_ = 0;
    int64_t delayStart_ = 0;
    Hooks hooks_;
};

// The program's recorder (not owned); null while there is none.
extern EventRecordMgr* TheEventRecorder;
