// The input tap and the playback driver on the queue's clock.
#include "platform/framework/InputTap.h"

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/Backend.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"
#include "platform/resources/VirtualKeys.h"

namespace plat {
namespace {
constexpr int32_t kKeyPause = 0x13;
constexpr uint32_t kStepMessage = kMsgFirstPrivate;
constexpr uint32_t kWaitTimer = 1;

bool IsMouseMessage(uint32_t id) {
    return id >= kMsgMouseMove && id <= kMsgMouseWheel;
}

// The modifiers that a played message holds down; released when the playback stops, since no
// played key up follows them.
bool modifiersHeld = false;

bool IsKeyMessage(uint32_t id) {
    return id == kMsgKeyDown || id == kMsgKeyUp || id == kMsgSysKeyDown || id == kMsgSysKeyUp;
}

// Delivers one played message to the window it reaches, as the backends deliver the user's.
void Deliver(const InputRecord& record) {
    if (record.applyKeyState) {
        modifiersHeld = false;
        for (int32_t key : {kKeyShift, kKeyControl, kKeyAlt}) {
            const bool down = (record.keyState[static_cast<size_t>(key)] & 0x80) != 0;
            SetHeadlessKeyDown(key, down);
            modifiersHeld = modifiersHeld || down;
        }
    }
    if (IsMouseMessage(record.message)) {
        const Point screen{record.paramL, record.paramH};
        SetPointerPosition(screen);
        Window* target = CaptureWindow();
        if (target == nullptr && CurrentBackend() != nullptr) {
            target = CurrentBackend()->WindowAt(screen);
        }
        if (target == nullptr || !target->IsEnabled()) {
            return;
        }
        if (record.message == kMsgLeftDown) {
            SetHeadlessKeyDown(kKeyLeftButton, true);
        } else if (record.message == kMsgLeftUp) {
            SetHeadlessKeyDown(kKeyLeftButton, false);
        } else if (record.message == kMsgRightDown) {
            SetHeadlessKeyDown(kKeyRightButton, true);
        } else if (record.message == kMsgRightUp) {
            SetHeadlessKeyDown(kKeyRightButton, false);
        }
        const Point client = target->ScreenToClient(screen);
        target->Post(record.message, HeldMouseFlags(), PackPoint(client.x, client.y));
        return;
    }
    if (IsKeyMessage(record.message)) {
        const int32_t key = record.paramL & 0xFF;
        const bool up = record.message == kMsgKeyUp || record.message == kMsgSysKeyUp;
        if (key == kKeyShift || key == kKeyControl || key == kKeyAlt) {
            SetHeadlessKeyDown(key, !up);
        }
        if (Window* focus = FocusWindow()) {
            focus->Post(up ? kMsgKeyUp : record.message, static_cast<uint32_t>(key),
                        HeldModifiers());
        }
    }
}

class PlaybackDriver : public MessageHandler {
public:
    void Start(InputPlaybackSource* source) {
        MessageQueue& queue = TheMessageQueue();
        if (id_ == 0 || queue.Find(id_) != this) {
            id_ = queue.Register(this);
        }
        queue.KillTimer(id_, kWaitTimer);
        queue.RemovePosted(id_, kStepMessage);
        source_ = source;
        queue.Post(id_, kStepMessage);
    }
    void Stop() {
        if (source_ != nullptr && modifiersHeld) {
            for (int32_t key : {kKeyShift, kKeyControl, kKeyAlt}) {
                SetHeadlessKeyDown(key, false);
            }
        }
        modifiersHeld = false;
        source_ = nullptr;
        if (id_ != 0) {
            TheMessageQueue().KillTimer(id_, kWaitTimer);
            TheMessageQueue().RemovePosted(id_, kStepMessage);
        }
    }
    bool IsRunning() const { return source_ != nullptr; }

    int64_t HandleMessage(const Message& message) override {
        if (message.id == kMsgTimer) {
            TheMessageQueue().KillTimer(id_, kWaitTimer);
            Step();
        } else if (message.id == kStepMessage) {
            Step();
        }
        return 0;
    }

private:
    // Asks for the next message: waits on the clock while it is not due, else delivers it
    // and lets the queue handle it before the next step.
    void Step() {
        InputPlaybackSource* source = source_;
        if (source == nullptr) {
            return;
        }
        InputRecord record;
        int32_t wait = 0;
        if (!source->NextInput(record, wait) || source_ != source) {
            return;
        }
        MessageQueue& queue = TheMessageQueue();
        if (wait > 0) {
            queue.SetTimer(id_, kWaitTimer, static_cast<uint32_t>(wait));
            return;
        }
        Deliver(record);
        source->SkipInput();
        if (source_ == source) {
            queue.Post(id_, kStepMessage);
        }
    }

    WindowId id_ = 0;
    InputPlaybackSource* source_ = nullptr;
};

InputRecordSink* recordSink = nullptr;
bool pausePressed = false;

PlaybackDriver& Driver() {
    static PlaybackDriver driver;
    return driver;
}
}  // namespace

bool StartInputRecording(InputRecordSink* sink) {
    recordSink = sink;
    return sink != nullptr;
}

bool StopInputRecording() {
    recordSink = nullptr;
    return true;
}

bool IsInputRecording() {
    return recordSink != nullptr;
}

bool StartInputPlayback(InputPlaybackSource* source) {
    if (source == nullptr) {
        return false;
    }
    pausePressed = false;
    Driver().Start(source);
    return true;
}

bool StopInputPlayback() {
    Driver().Stop();
    return true;
}

bool IsInputPlaying() {
    return Driver().IsRunning();
}

bool TakePausePressed() {
    const bool pressed = pausePressed || IsAsyncKeyDown(kKeyPause);
    pausePressed = false;
    return pressed;
}

bool DeliverUserInput(Window& target, uint32_t id, uint64_t first, int64_t second) {
    if (Driver().IsRunning()) {
        if ((id == kMsgKeyDown || id == kMsgSysKeyDown) && (first & 0xFF) == kKeyPause) {
            pausePressed = true;
        }
        return false;
    }
    if (recordSink != nullptr && (IsMouseMessage(id) || IsKeyMessage(id))) {
        InputRecord record;
        record.message = id;
        record.window = target.Id();
        record.time = TheMessageQueue().Now();
        if (IsMouseMessage(id)) {
            const Point screen = target.ClientToScreen(Point{PointX(second), PointY(second)});
            record.paramL = screen.x;
            record.paramH = screen.y;
        } else {
            record.paramL = static_cast<int32_t>(first & 0xFF);
        }
        recordSink->RecordInput(record);
    }
    return target.Post(id, first, second);
}

void ResetInputTap() {
    recordSink = nullptr;
    pausePressed = false;
    Driver().Stop();
}

}  // namespace plat
