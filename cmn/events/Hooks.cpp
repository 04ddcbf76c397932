// Recording from the input tap and playback into it.
#include "cmn/events/Hooks.h"

#include "cmn/events/EventRecordMgr.h"
#include "cmn/events/EventScreen.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"
#include "platform/resources/VirtualKeys.h"

namespace {
constexpr int32_t kHookKeyCapsLock = 0x14;
constexpr int32_t kDoubleClickTime = 500;
constexpr uint32_t kOutsideWindow = 30903;
constexpr uint8_t kDown = 0xFF;

void Release(int32_t& x, int32_t& y) {
    x = -1;
    y = -1;
}
}  // namespace

Hooks::Hooks(EventRecordMgr& recorder, plat::Window* mainWindow)
    : recorder_(recorder), mainWindow_(mainWindow) {}

Hooks::~Hooks() {
    StopRecordHook();
    StopPlaybackHook();
    mainWindow_ = nullptr;
}

int64_t Hooks::Now() const {
    return plat::TheMessageQueue().Now();
}

void Hooks::SetFiller(PlaybackMessage& message) {
    message = PlaybackMessage();
    message.message = plat::kMsgMouseHover;
}

bool Hooks::StartRecordHook() {
    lastLeftTime_ = 0;
    recordHook_ = plat::StartInputRecording(this);
    return recordHook_;
}

bool Hooks::StopRecordHook() {
    if (recordHook_) {
        plat::StopInputRecording();
        recordHook_ = false;
    }
    return true;
}

bool Hooks::StartPlaybackHook() {
    PrepareNextMessage();
    plat::TakePausePressed();  // earlier presses no longer count
    advance_ = false;
    playbackHook_ = plat::StartInputPlayback(this);
    return playbackHook_;
}

bool Hooks::StopPlaybackHook() {
    if (playbackHook_) {
        plat::StopInputPlayback();
        playbackHook_ = false;
    }
    return true;
}

bool Hooks::IsOwnWindow(uint32_t windowId) const {
    const plat::Window* window = plat::Window::FromId(windowId);
    if (window == nullptr || mainWindow_ == nullptr) {
        return false;
    }
    while (window->Parent() != nullptr) {
        window = window->Parent();
    }
    return window == mainWindow_;
}

bool Hooks::IsViewWindow(uint32_t windowId) const {
    return dynamic_cast<AView*>(plat::Window::FromId(windowId)) != nullptr;
}

// --- recording ---

void Hooks::RecordInput(const plat::InputRecord& record) {
    RecordMessage(record);
}

void Hooks::RecordMessage(plat::InputRecord record) {
    switch (record.message) {
        case plat::kMsgKeyDown:
        case plat::kMsgSysKeyDown: {
            const int32_t key = record.paramL & 0xFF;
            if (key == plat::kKeyShift || key == plat::kKeyControl || key == plat::kKeyAlt ||
                key == kHookKeyCapsLock) {
                return;
            }
            if (key == kKeyPause) {
                recorder_.AddSuspendPoint();
                return;
            }
            if (IsOwnWindow(record.window)) {
                RecordKey(record);
            }
            return;
        }
        case plat::kMsgLeftDown:
            if (lastLeftTime_ != 0 && record.time - lastLeftTime_ <= kDoubleClickTime) {
                record.message = plat::kMsgLeftDoubleClick;
                lastLeftTime_ = 0;
            } else {
                // A press at clock 0 must still count as a first press.
                lastLeftTime_ = record.time != 0 ? record.time : 1;
            }
            break;
        case plat::kMsgLeftUp:
        case plat::kMsgLeftDoubleClick:
        case plat::kMsgRightDown:
        case plat::kMsgRightUp:
            break;
        default:
            return;
    }
    if (IsOwnWindow(record.window) && !recorder_.IsInRecordingToolDlg(record.window)) {
        RecordMouse(record);
    }
}

void Hooks::RecordKey(const plat::InputRecord& record) {
    recorder_.AddEvent(std::make_unique<KeyStrokeEvent>(record.message, record.paramL));
}

void Hooks::RecordMouse(const plat::InputRecord& record) {
    int32_t x = record.paramL;
    int32_t y = record.paramH;
    int32_t space = MouseEvent::kFrame;
    if (IsViewWindow(record.window) && ScreenToDesign(x, y)) {
        space = MouseEvent::kDesign;
    } else {
        x = record.paramL;
        y = record.paramH;
        ScreenToFrame(x, y);
    }
    auto event = std::make_unique<MouseEvent>(record.message, x, y);
    event->space = space;
    recorder_.AddEvent(std::move(event));
}

// --- playback ---

void Hooks::Push(const PlaybackMessage& message) {
    if (stack_[static_cast<size_t>(top_)] != nullptr) {
        if (top_ + 1 >= kStackSize) {
            ZASSERT_FAILED();
            return;
        }
        ++top_;
    }
    stack_[static_cast<size_t>(top_)] = std::make_unique<PlaybackMessage>(message);
}

void Hooks::ClearStack() {
    for (auto& entry : stack_) {
        entry.reset();
    }
    top_ = 0;
}

bool Hooks::NextInput(plat::InputRecord& record, int32_t& waitMs) {
    holding_ = recorder_.IsHolding();
    if (current_ == nullptr) {
        recorder_.StopPlayback();  // carries out a pending user event
        return false;
    }
    const int32_t interval =
        kBaseInterval + static_cast<int32_t>(recorder_.GetExtraInterval() * 1000);
    record = *current_;
    int64_t wait = interval + lastSkip_ - Now();
    const uint32_t message = current_->message;
    if (message == plat::kMsgLeftDoubleClick || message == plat::kMsgLeftUp ||
        message == plat::kMsgRightUp || message == plat::kMsgMouseMove) {
        if (message != plat::kMsgLeftDoubleClick) {
            record.time = 0;
        }
        wait = 0;
    }
    if (wait > 0 && !holding_) {
        waitMs = static_cast<int32_t>(wait);
        return true;
    }
    if (holding_) {
        SetFiller(record);
        fillerToggle_ = !fillerToggle_;
        waitMs = fillerToggle_ ? kFillerWait : 0;
        return true;
    }
    advance_ = true;
    waitMs = 0;
    return true;
}

void Hooks::SkipInput() {
    lastSkip_ = Now();
    if (!advance_) {
        return;
    }
    if (plat::TakePausePressed()) {
        ClearStack();
        recorder_.StopPlayback();
        recorder_.ClearQueue();
        current_.reset();
        return;
    }
    if (!holding_) {
        if (current_ != nullptr) {
            *current_ = PlaybackMessage();
        }
        PrepareNextMessage();
        advance_ = false;
    }
}

void Hooks::InsertMoveBeforeRelease(int32_t& lastX, int32_t& lastY) {
    PlaybackMessage release = *current_;
    release.time = 0;
    current_->message = plat::kMsgMouseMove;
    Push(release);
    Release(lastX, lastY);
}

void Hooks::PrepareNextMessage() {
    const int64_t now = Now();
    const int32_t extra = static_cast<int32_t>(recorder_.GetExtraInterval() * 1000);
    if (recorder_.IsHolding()) {
        if (current_ == nullptr) {
            current_ = std::make_unique<PlaybackMessage>();
        }
        SetFiller(*current_);
        return;
    }
    if (auto& entry = stack_[static_cast<size_t>(top_)]; entry != nullptr) {
        if (current_ == nullptr) {
            current_ = std::make_unique<PlaybackMessage>();
        }
        *current_ = *entry;
        entry.reset();
        top_ = top_ > 0 ? top_ - 1 : 0;
        return;
    }
    std::unique_ptr<Event> event = endFillerSent_ ? nullptr : recorder_.NextPlaybackEvent();
    if (event == nullptr) {
        if (current_ != nullptr) {
            endFillerSent_ = false;
            if (CurrentView != nullptr) {
                ShowAppCursor();
            }
            current_.reset();  // the next ask ends the playback
        }
        return;
    }
    if (event->GetKind() == Event::kMouse) {
        auto* mouse = static_cast<MouseEvent*>(event.get());
        int32_t sx = mouse->x;
        int32_t sy = mouse->y;
        bool inside = false;
        if (mouse->space == MouseEvent::kDesign) {
            recorder_.ApplyOrigin(mouse->x, mouse->y);
            sx = mouse->x;
            sy = mouse->y;
            inside = DesignToScreen(sx, sy) && MouseEvent::IsInView(sx, sy);
        } else {
            FrameToScreen(sx, sy);
            inside = MouseEvent::IsInFrame(sx, sy);
        }
        if (!inside) {
            recorder_.StopPlayback();
            ErrorBoxText(kButtonsOk, static_cast<int32_t>(kOutsideWindow),
                         LoadResString(kOutsideWindow).c_str(), recorder_.GetMainWindow());
            current_.reset();
            recorder_.ClearQueue();
            return;
        }
    }
    if (current_ == nullptr) {
        current_ = std::make_unique<PlaybackMessage>();
    }
    *current_ = PlaybackMessage();
    event->Play(*current_);
    current_->time = now + extra;
    if (event->GetKind() == Event::kMouse) {
        const auto* mouse = static_cast<const MouseEvent*>(event.get());
        const int32_t px = current_->paramL;
        const int32_t py = current_->paramH;
        switch (mouse->action) {
            case MouseEvent::kLeftDownWith:
                current_->keyState[plat::kKeyAlt] = mouse->alt != 0 ? kDown : 0;
                current_->keyState[plat::kKeyControl] = mouse->ctrl != 0 ? kDown : 0;
                current_->keyState[plat::kKeyShift] = mouse->shift != 0 ? kDown : 0;
                [[fallthrough]];
            case MouseEvent::kLeftDown:
                lastLeftX_ = px;
                lastLeftY_ = py;
                current_->applyKeyState = true;
                break;
            case MouseEvent::kLeftUp:
                if (px != lastLeftX_ || py != lastLeftY_) {
                    InsertMoveBeforeRelease(lastLeftX_, lastLeftY_);
                }
                Release(lastLeftX_, lastLeftY_);
                break;
            case MouseEvent::kRightDown:
                lastRightX_ = px;
                lastRightY_ = py;
                break;
            case MouseEvent::kRightUp:
                if (px != lastRightX_ || py != lastRightY_) {
                    InsertMoveBeforeRelease(lastRightX_, lastRightY_);
                }
                Release(lastRightX_, lastRightY_);
                break;
            case MouseEvent::kLeftDouble:
                current_->time = 0;
                break;
            default:
                ZASSERT_FAILED();
                break;
        }
    } else if (event->GetKind() == Event::kKeyStroke) {
        const auto* key = static_cast<const KeyStrokeEvent*>(event.get());
        current_->applyKeyState = true;
        if (key->ctrl != 0) {
            current_->keyState[plat::kKeyControl] = kDown;
        }
        if (key->shift != 0) {
            current_->keyState[plat::kKeyShift] = kDown;
        }
        if (key->alt != 0) {
            PlaybackMessage altUp = *current_;
            altUp.message = plat::kMsgSysKeyUp;
            altUp.paramL = plat::kKeyAlt;
            altUp.time = 0;
            PlaybackMessage own = *current_;
            own.time = 0;
            own.keyState[plat::kKeyAlt] = kDown;
            Push(altUp);
            Push(own);
            current_->message = plat::kMsgSysKeyDown;
            current_->paramL = plat::kKeyAlt;
            current_->keyState[plat::kKeyAlt] = kDown;
        }
    }
}
