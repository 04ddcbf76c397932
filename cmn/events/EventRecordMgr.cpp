// The session recorder.
#include "cmn/events/EventRecordMgr.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cmn/database/Design.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/events/EventRecordDlgs.h"
#include "cmn/events/EventRecordReader.h"
#include "cmn/events/EventScreen.h"
#include "cmn/events/UserEvent.h"
#include "cmn/macros/Macro.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"
#include "platform/system/ConfigPaths.h"
#include "platform/system/Process.h"

EventRecordMgr* TheEventRecorder = nullptr;

namespace {
constexpr uint32_t kExtensionId = 7442;
constexpr uint32_t kOverwriteQuestion = 7445;
constexpr uint32_t kOriginPrompt = 7478;
constexpr uint32_t kSuspendPrompt = 7479;
constexpr uint32_t kPausedPrompt = 7480;
constexpr uint32_t kCancelledPrompt = 7481;
constexpr uint32_t kWaitPrompt = 7482;
constexpr uint32_t kWaitTitle = 55756;
constexpr uint32_t kWaitFormat = 55757;
constexpr uint32_t kWaitButton = 55758;
constexpr int32_t kCrossCursor = 9;
constexpr int32_t kCancelButton = 2;

// A dialog closed from its own button goes once that handler has returned; outside a handler
// at once.
template <typename T>
void DisposeLater(std::unique_ptr<T>& dialog) {
    plat::MessageQueue& queue = plat::TheMessageQueue();
    queue.DeleteLater([d = dialog.release()] { delete d; });
    queue.FlushDeferred();
}

int64_t Now() {
    return plat::TheMessageQueue().Now();
}

void ShowPromptId(uint32_t id) {
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->ShowPrompt(id, 0);
    }
}

// The application cursor comes back over a view; without one there is nothing to show.
void ShowCursorAgain() {
    if (CurrentView != nullptr) {
        ShowAppCursor();
    }
}

std::string WaitText(int32_t seconds) {
    const std::string format = LoadResString(kWaitFormat);
    const MessageArg args[] = {MessageArg(seconds)};
    return format.empty() ? format : FormatMessage(format.c_str(), args);
}
}  // namespace

EventRecordMgr::EventRecordMgr(plat::Window* mainWindow)
    : mainWindow_(mainWindow), hooks_(*this, mainWindow) {
    ZASSERT(mainWindow != nullptr);
    SetEventMainWindow(mainWindow);
}

EventRecordMgr::~EventRecordMgr() {
    ClearQueue();
    CloseToolWindow();
    if (resumeDlg_ != nullptr) {
        resumeDlg_->Close();
        DisposeLater(resumeDlg_);
    }
    waitDialog_.reset();
    hooks_.StopRecordHook();
    hooks_.StopPlaybackHook();
    if (GetEventMainWindow() == mainWindow_) {
        SetEventMainWindow(nullptr);
    }
    if (GetDialogHoldRecorder() == this) {
        SetDialogHoldRecorder(nullptr);
    }
}

void EventRecordMgr::ShowState(int32_t state) {
    if (CurrentStatusLine != nullptr) {
        CurrentStatusLine->SetRecorderState(state);
    }
}

bool EventRecordMgr::FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// --- recording ---

void EventRecordMgr::PlaceWindow(plat::Window* window) {
    if (window == nullptr || mainWindow_ == nullptr) {
        return;
    }
    const plat::Rect own = window->ScreenRect();
    const plat::Rect client = mainWindow_->ClientRect();
    const int32_t width = own.Width();
    const int32_t height = own.Height();
    const int32_t x = client.Width() - width * 3 / 2;
    const int32_t y = height / 2;
    window->SetRect(plat::Rect{x, y, x + width, y + height});
    plat::SetFocus(mainWindow_);
}

bool EventRecordMgr::OpenToolWindow() {
    toolDlg_ = std::make_unique<EventRecordRecordingToolDlg>(mainWindow_, *this);
    if (!toolDlg_->Open()) {
        toolDlg_.reset();
        return false;
    }
    PlaceWindow(toolDlg_.get());
    return true;
}

void EventRecordMgr::CloseToolWindow() {
    if (toolDlg_ != nullptr) {
        toolDlg_->Close();
        // Its own buttons close it: it goes once their handler has returned.
        DisposeLater(toolDlg_);
    }
}

bool EventRecordMgr::IsInRecordingToolDlg(uint32_t windowId) const {
    if (toolDlg_ == nullptr) {
        return false;
    }
    for (const plat::Window* w = plat::Window::FromId(windowId); w != nullptr; w = w->Parent()) {
        if (w == toolDlg_.get()) {
            return true;
        }
    }
    return false;
}

bool EventRecordMgr::RecordToFile(const std::string& path) {
    ZASSERT(CurrentStatusLine != nullptr);
    ZASSERT(!path.empty());
    ZASSERT(mainWindow_ != nullptr);
    path_ = path;
    if (skipOverwrite_ == 0 && FileExists(path)) {
        const AFilenameString title = AFilenameString(path.c_str()).Title();
        if (ErrorBox(kButtonsYesNo, kOverwriteQuestion, mainWindow_, title.c_str()) !=
            kAnswerOkYes) {
            state_ = kIdle;
            ShowState(state_);
            return false;
        }
    }
    OpenToolWindow();
    state_ = kRecording;
    hooks_.StartRecordHook();
    ShowState(state_);
    return true;
}

bool EventRecordMgr::EndRecording() {
    CloseToolWindow();
    const bool gone = hooks_.StopRecordHook();
    if (gone) {
        state_ = kIdle;
        ShowState(state_);
    }
    ShowCursorAgain();
    return gone;
}

bool EventRecordMgr::PauseRecording() {
    if (!hooks_.StopRecordHook()) {
        return false;
    }
    state_ = kPaused;
    ShowState(state_);
    ShowPromptId(kPausedPrompt);
    return true;
}

bool EventRecordMgr::ContinueRecording() {
    ZASSERT(state_ == kPaused);
    if (!hooks_.StartRecordHook()) {
        return false;
    }
    state_ = kRecording;
    ShowState(state_);
    return true;
}

bool EventRecordMgr::CancelRecording() {
    CloseToolWindow();
    ShowPromptId(kCancelledPrompt);
    const bool gone = hooks_.StopRecordHook();
    if (gone) {
        state_ = kIdle;
        ShowState(state_);
    }
    ClearQueue();
    skipOverwrite_ = 0;
    ShowCursorAgain();
    return gone;
}

size_t EventRecordMgr::AddEvent(std::unique_ptr<Event> event) {
    if (event == nullptr) {
        ZASSERT_FAILED();
        return queue_.size();
    }
    queue_.push_back(std::move(event));
    return queue_.size();
}

bool EventRecordMgr::AddSuspendPoint() {
    AddEvent(std::make_unique<SuspendUserEvent>());
    return true;
}

bool EventRecordMgr::AddOriginPoint() {
    AddEvent(std::make_unique<OriginUserEvent>());
    return true;
}

void EventRecordMgr::AddDelay() {
    AddEvent(std::make_unique<DelayUserEvent>(insertedDelay_));
}

void EventRecordMgr::ClearQueue() {
    queue_.clear();
}

// --- playback ---

std::string EventRecordMgr::MacroFolder() const {
    if (!folder_.empty()) {
        return folder_;
    }
    const std::string own = plat::SuiteDataFolder("macros");
    return own.empty() ? own : own + "/";
}

std::string EventRecordMgr::MakeEventFilePath(const std::string& name) const {
    if (name.empty()) {
        return name;
    }
    return MacroFolder() + name + LoadResString(kExtensionId);
}

std::vector<std::string> EventRecordMgr::RecordedMacroNames() const {
    const std::string extension = LoadResString(kExtensionId);
    std::vector<std::string> names;
    std::error_code error;
    const std::string macros = MacroFolder();
    const std::filesystem::path folder(macros.empty() ? std::string(".") : macros);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (!extension.empty() && file.size() > extension.size() &&
            file.compare(file.size() - extension.size(), extension.size(), extension) == 0 &&
            it->is_regular_file(error)) {
            names.push_back(file.substr(0, file.size() - extension.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool EventRecordMgr::PlayFile(const std::string& path) {
    ZASSERT(reader_ == nullptr);
    path_ = path;
    reader_ = std::make_unique<EventRecordReader>(path);
    // A file that does not open has been reported and plays nothing.
    bool played = false;
    if (reader_->IsGood()) {
        if (reader_->CheckHeader()) {
            played = PlayFromReader();
        } else {
            reader_.reset();
            RunMacroFile(path);
            played = true;
        }
    }
    reader_.reset();
    originSet_ = 0;
    offsetX_ = 0;
    offsetY_ = 0;
    return played;
}

bool EventRecordMgr::PlayFromReader() {
    if (reader_ != nullptr && reader_->IsGood()) {
        queue_ = reader_->ReadAll();
        if (!queue_.empty()) {
            state_ = kPlaying;
            ShowState(state_);
            hooks_.StartPlaybackHook();
            return true;
        }
    }
    state_ = kIdle;
    return false;
}

std::unique_ptr<Event> EventRecordMgr::NextPlaybackEvent() {
    return state_ == kPlaying ? TakeNextEvent() : nullptr;
}

std::unique_ptr<Event> EventRecordMgr::TakeNextEvent() {
    userEventPending_ = 0;
    pendingUserEvent_.reset();
    delayRunning_ = 0;
    if (queue_.empty()) {
        return nullptr;
    }
    std::unique_ptr<Event> event = std::move(queue_.front());
    queue_.pop_front();
    if (event->GetKind() == Event::kUser) {
        pendingUserEvent_.reset(static_cast<UserEvent*>(event.release()));
        userEventPending_ = 1;
        return nullptr;
    }
    return event;
}

bool EventRecordMgr::StopPlayback() {
    if (state_ != kSuspended && state_ != kPickingOrigin) {
        state_ = kIdle;
    }
    hooks_.StopPlaybackHook();
    ShowCursorAgain();
    ShowState(state_);
    if (userEventPending_ != 0) {
        ExecutePendingUserEvent();
    }
    return false;
}

void EventRecordMgr::ExecutePendingUserEvent() {
    const UserEvent* event = pendingUserEvent_.get();
    if (event == nullptr || event->GetKind() != Event::kUser || mainWindow_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    plat::MessageQueue& queue = plat::TheMessageQueue();
    const plat::WindowId target = mainWindow_->Id();
    switch (event->GetUserKind()) {
        case UserEvent::kCommand: {
            const std::string& command = static_cast<const CommandUserEvent*>(event)->command;
            if (!command.empty()) {
                // The text goes with the message as bytes, never as a pointer to the event.
                auto bytes = std::make_shared<std::vector<uint8_t>>(command.begin(), command.end());
                queue.Post(target, kMsgCommand, 0, 1, bytes);
            }
            break;
        }
        case UserEvent::kOrigin:
            queue.Post(target, kMsgOrigin, 0, 0);
            break;
        case UserEvent::kSuspend:
            queue.Post(target, kMsgSuspend, 0, 0);
            break;
        case UserEvent::kWait: {
            const int32_t seconds = static_cast<const WaitUserEvent*>(event)->seconds;
            if (seconds != 0) {
                queue.Post(target, kMsgWait, 0, seconds);
            }
            break;
        }
        case UserEvent::kDelay: {
            const double ms = static_cast<const DelayUserEvent*>(event)->seconds * 1000.0;
            const int32_t milliseconds = static_cast<int32_t>(std::fmin(ms, 86400000.0));
            if (milliseconds > 0) {
                queue.Post(target, kMsgDelay, 0, milliseconds);
            }
            break;
        }
        default:
            ZASSERT_FAILED();
            break;
    }
}

bool EventRecordMgr::HandlePlaybackMessage(uint32_t id, int64_t second, const std::string& text) {
    switch (id) {
        case kMsgWait:
            if (second > 0 && second <= 86400) {
                OnWaitMessage(static_cast<int32_t>(second));
            }
            return true;
        case kMsgDelay:
            if (second > 0 && second <= 86400000) {
                OnDelayMessage(static_cast<int32_t>(second));
            }
            return true;
        case kMsgOrigin:
            OnOriginMessage();
            return true;
        case kMsgSuspend:
            OnSuspendMessage();
            return true;
        case kMsgCommand:
            if (second != 0) {
                OnCommandMessage(text);
            }
            return true;
        default:
            return false;
    }
}

void EventRecordMgr::OnWaitMessage(int32_t seconds) {
    waitLastStep_ = Now();
    waitRemaining_ = seconds;
    waitElapsed_ = 0;
    ShowState(kSuspended);
    ShowPromptId(kWaitPrompt);
    const plat::Window* focus = plat::FocusWindow();
    focusBeforeWait_ = focus != nullptr ? focus->Id() : 0;
    const std::string title = LoadResString(kWaitTitle);
    const std::string text = WaitText(seconds);
    waitDialog_ = std::make_unique<PercentCancelDlg>(mainWindow_, title.c_str(), text.c_str(), 0,
                                                     100, true, true);
    waitDialog_->SetTotal(seconds);
    waitDialog_->SetPosition(0);
    waitDialog_->SetItemText(kCancelButton, LoadResString(kWaitButton));
    state_ = kPlaying;
    waitRunning_ = 1;
    hooks_.StartPlaybackHook();
}

void EventRecordMgr::OnDelayMessage(int32_t milliseconds) {
    delayStart_ = Now();
    delayLength_ = milliseconds;
    state_ = kPlaying;
    ShowState(kSuspended);
    delayRunning_ = 1;
    hooks_.StartPlaybackHook();
}

void EventRecordMgr::OnOriginMessage() {
    state_ = kPickingOrigin;
    ShowState(state_);
    ShowPromptId(kOriginPrompt);
    savedCursor_ = GetCursorShape();
    if (savedCursor_ != kCrossCursor) {
        SelectCursorVariant(true);
    }
}

void EventRecordMgr::OnCommandMessage(const std::string& command) {
    if (command.empty()) {
        ZASSERT_FAILED();
    } else {
        // The file's command line becomes an argument vector; no shell ever sees it.
        plat::StartDetachedProgram(plat::SplitCommandLine(command));
    }
    state_ = kPlaying;
    ShowState(state_);
    hooks_.StartPlaybackHook();
}

void EventRecordMgr::OnSuspendMessage() {
    state_ = kSuspended;
    ShowState(state_);
    ShowPromptId(kSuspendPrompt);
    if (resumeDlg_ != nullptr) {
        ZASSERT_FAILED();
        resumeDlg_->Close();
        DisposeLater(resumeDlg_);
    }
    resumeDlg_ = std::make_unique<EventRecordResumeDlg>(mainWindow_, *this);
    if (resumeDlg_->Open()) {
        PlaceWindow(resumeDlg_.get());
    }
}

bool EventRecordMgr::PickLeftDown(int32_t x, int32_t y) {
    if (state_ != kPickingOrigin) {
        return false;
    }
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->Clear();
    }
    if (savedCursor_ != kCrossCursor) {
        SelectCursorVariant(false);
    }
    originX_ = x;
    originY_ = y;
    originSet_ = 1;
    offsetX_ = 0;
    offsetY_ = 0;
    state_ = kPlaying;
    ShowState(state_);
    hooks_.StartPlaybackHook();
    return true;
}

bool EventRecordMgr::ResumePlayback() {
    if (dialogHold_ == 0 && resumeDlg_ != nullptr) {
        resumeDlg_->Close();
        // Deleted once its button handler has returned.
        DisposeLater(resumeDlg_);
    }
    state_ = kPlaying;
    ShowState(state_);
    hooks_.StartPlaybackHook();
    return true;
}

void EventRecordMgr::AbortPlayback() {
    if (resumeDlg_ != nullptr) {
        resumeDlg_->Close();
        DisposeLater(resumeDlg_);
    }
    state_ = kIdle;
    ClearQueue();
    ShowCursorAgain();
    ShowState(state_);
}

void EventRecordMgr::ApplyOrigin(int32_t& x, int32_t& y) {
    if (originSet_ == 0) {
        return;
    }
    if (offsetX_ == 0 && offsetY_ == 0) {
        offsetX_ = originX_ - x;
        offsetY_ = originY_ - y;
    }
    x += offsetX_;
    y += offsetY_;
}

// --- pacing and holding ---

bool EventRecordMgr::IsHolding() {
    if (dialogHold_ != 0) {
        return true;
    }
    UpdateDelay();
    return delayRunning_ != 0 || TickDelay();
}

void EventRecordMgr::UpdateDelay() {
    if (delayRunning_ != 0 && Now() - delayStart_ >= delayLength_) {
        delayRunning_ = 0;
    }
}

bool EventRecordMgr::TickDelay() {
    UpdateWait();
    return waitRunning_ != 0;
}

void EventRecordMgr::EndWait() {
    waitDialog_.reset();
    waitRunning_ = 0;
    // The keys that follow go where they went before the countdown came up.
    if (plat::Window* focus = plat::Window::FromId(focusBeforeWait_)) {
        plat::SetFocus(focus);
    }
}

void EventRecordMgr::UpdateWait() {
    if (waitRunning_ != 0) {
        const int64_t d = Now() - waitLastStep_;
        if (d > 1000 || d < 0) {
            waitLastStep_ = Now();
            --waitRemaining_;
            ++waitElapsed_;
            if (waitRemaining_ <= 0) {
                EndWait();
            }
        }
        if (waitRunning_ != 0 && waitDialog_ != nullptr) {
            waitDialog_->IsCancelled();  // lets the waiting messages through
            if (waitDialog_->Cancelled()) {
                EndWait();
            } else {
                waitDialog_->SetProgress(WaitText(waitRemaining_).c_str(), waitElapsed_);
            }
        }
    }
    if (waitRunning_ == 0) {
        ShowState(kPlaying);
    }
}
