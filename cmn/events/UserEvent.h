// The events a session's recorder carries out itself: a command line, an origin pick, a
// suspend point, a wait with a countdown and a delay.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/events/Event.h"

class UserEvent : public Event {
public:
    enum UserKind : int32_t { kCommand = 0, kOrigin = 1, kSuspend = 2, kWait = 3, kDelay = 4 };

    UserEvent(int32_t userKind, bool isWait)
        : Event(kUser), waitFlag(isWait ? 1 : 0), userKind_(userKind) {}
    int32_t GetUserKind() const { return userKind_; }
    // User events never reach the playback; the recorder carries them out.
    void Play(PlaybackMessage& message) override;
    bool Parse(const std::string& text) override;

    uint8_t waitFlag;

private:
    int32_t userKind_;
};

class CommandUserEvent : public UserEvent {
public:
    explicit CommandUserEvent(std::string line) : UserEvent(kCommand, false), command(std::move(line)) {}
    std::string GetText() override;
    std::string command;
};

class OriginUserEvent : public UserEvent {
public:
    OriginUserEvent() : UserEvent(kOrigin, false) {}
    std::string GetText() override;
};

class SuspendUserEvent : public UserEvent {
public:
    SuspendUserEvent() : UserEvent(kSuspend, false) {}
    std::string GetText() override;
};

class WaitUserEvent : public UserEvent {
public:
    explicit WaitUserEvent(int32_t s) : UserEvent(kWait, true), seconds(s) {}
    std::string GetText() override;
    int32_t seconds;
};

class DelayUserEvent : public UserEvent {
public:
    explicit DelayUserEvent(float s) : UserEvent(kDelay, false), seconds(s) {}
    std::string GetText() override;
    float seconds;
};
