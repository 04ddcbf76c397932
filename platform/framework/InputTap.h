// The tap on the user's input that recording and playback of sessions stand on. Both backends
// hand every key and mouse event of the user to DeliverUserInput, which shows it to an
// installed recorder before posting it; while a playback runs the user's input is held off
// (a Pause press is only noted) and the playback source feeds the queue on its clock instead.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framework/Message.h"

namespace plat {

class Window;

// One input message as the session recorder sees it: mouse points in screen pixels (x in
// paramL, y in paramH), keys as virtual key in paramL; time on the queue's clock.
struct InputRecord {
    uint32_t message = 0;
    int32_t paramL = 0;
    int32_t paramH = 0;
    int64_t time = 0;
    WindowId window = 0;
    // One byte per virtual key (0x80 set: down), installed before the message when asked.
    std::array<uint8_t, 256> keyState{};
    bool applyKeyState = false;
};

// The message of a playback that only marks time; nothing is delivered for it.
inline constexpr uint32_t kMsgMouseHover = 0x2A1;
// A key released that was pressed with Alt.
inline constexpr uint32_t kMsgSysKeyUp = 0x105;

class InputRecordSink {
public:
    virtual ~InputRecordSink() = default;
    virtual void RecordInput(const InputRecord& record) = 0;
};

class InputPlaybackSource {
public:
    virtual ~InputPlaybackSource() = default;
    // The message to deliver next, and how many milliseconds to wait before it is due (0: now).
    // False when nothing more is to be played; the source then stops the playback.
    virtual bool NextInput(InputRecord& record, int32_t& waitMs) = 0;
    // The message was delivered: move on.
    virtual void SkipInput() = 0;
};

// Installing replaces what was installed; both answer true (a window system that cannot tap
// would answer false).
bool StartInputRecording(InputRecordSink* sink);
bool StopInputRecording();
bool IsInputRecording();
// The first message is asked for once the queue runs.
bool StartInputPlayback(InputPlaybackSource* source);
bool StopInputPlayback();
bool IsInputPlaying();
// Whether Pause was pressed during the playback since the last call.
bool TakePausePressed();

// What a backend does with the user's input for the target: records it, or holds it off while
// a playback runs (false), else posts it.
bool DeliverUserInput(Window& target, uint32_t id, uint64_t first, int64_t second);

// Back to no recording, no playback (tests).
void ResetInputTap();

}  // namespace plat
