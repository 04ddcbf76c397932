// The recorded events of a session: keystrokes, mouse button actions and the user events the
// recorder carries out itself. Each plays itself into a playback message, writes its record
// text and reads its arguments back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/InputTap.h"

// The message through which one input message is played.
using PlaybackMessage = plat::InputRecord;

// Ids of the session file's words and formats.
namespace EventText {
inline constexpr uint32_t kAltName = 7461;
inline constexpr uint32_t kCtrlName = 7462;
inline constexpr uint32_t kShiftName = 7463;
inline constexpr uint32_t kDesignSpace = 7465;
inline constexpr uint32_t kFrameSpace = 7466;
inline constexpr uint32_t kWindowSpace = 7467;
inline constexpr uint32_t kMouseFormat = 7468;
inline constexpr uint32_t kMouseModifierFormat = 20000;
inline constexpr uint32_t kKeyGroupFormat = 7470;
inline constexpr uint32_t kNoKeyName = 30912;
inline constexpr uint32_t kBadModifiers = 30908;
inline constexpr uint32_t kUnknownKey = 30911;
inline constexpr uint32_t kEmptyKeyGroup = 30921;
}  // namespace EventText

class Event {
public:
    enum Kind : int32_t { kKeyStroke = 0, kMouse = 1, kUser = 2 };

    explicit Event(int32_t kind) : kind_(kind) {}
    virtual ~Event() = default;
    int32_t GetKind() const { return kind_; }
    virtual void Play(PlaybackMessage& message) {}
    virtual bool Parse(const std::string& text) { return false; }
    virtual std::string GetText() { return std::string(); }

private:
    int32_t kind_;
};

class KeyStrokeEvent : public Event {
public:
    KeyStrokeEvent() : Event(kKeyStroke) {}
    // From a key message of the user; the modifiers come from the key state now.
    KeyStrokeEvent(uint32_t message, int32_t paramL);

    void Play(PlaybackMessage& message) override;
    // One key group: "{Alt+Ctrl+F}". Throws 30911 or 30921.
    bool Parse(const std::string& text) override;
    std::string GetText() override;

    int32_t keyCode = 0;
    uint8_t shift = 0;
    uint8_t ctrl = 0;
    uint8_t alt = 0;
    uint8_t capsLock = 0;
};

class MouseEvent : public Event {
public:
    enum Space : int32_t { kDesign = 0, kFrame = 1, kWindow = 2 };
    enum Action : int32_t {
        kLeftDown = 0,
        kLeftUp = 1,
        kRightDown = 2,
        kRightUp = 3,
        kLeftDouble = 4,
        kLeftDownWith = 5,
    };

    MouseEvent(int32_t px, int32_t py, int32_t act) : Event(kMouse), x(px), y(py), action(act) {}
    // From a mouse message of the user at (paramL, paramH).
    MouseEvent(uint32_t message, int32_t paramL, int32_t paramH);

    // The system message of an action; the keyword id of an action.
    static uint32_t MessageOf(int32_t action);
    static uint32_t KeywordOf(int32_t action);

    void Play(PlaybackMessage& message) override;
    // The space name.
    bool Parse(const std::string& text) override;
    // "Alt+Shift"; throws 30908.
    void ParseModifiers(const std::string& text);
    std::string GetText() override;

    // The screen point of the event's own coordinates in its space; false when it cannot be
    // mapped (no view or port for design coordinates).
    bool ScreenPoint(int32_t& sx, int32_t& sy) const;
    static bool IsInView(int32_t sx, int32_t sy);
    static bool IsInFrame(int32_t sx, int32_t sy);

    int32_t x;
    int32_t y;
    int32_t space = kDesign;
    int32_t action;
    uint8_t shift = 0;
    uint8_t ctrl = 0;
    uint8_t alt = 0;
};
