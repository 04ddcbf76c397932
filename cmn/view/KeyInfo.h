// The key record built for every key press of a view and passed to tools and the shortcut
// table: the message's flags, the modifier keys and buttons held, the key and its repeat count.
#pragma once

#include <cstdint>

struct KeyInfo {
    static constexpr uint32_t kShift = 0x0001;
    static constexpr uint32_t kLeftShift = 0x0002;
    static constexpr uint32_t kRightShift = 0x0004;
    static constexpr uint32_t kCtrl = 0x0008;
    static constexpr uint32_t kLeftCtrl = 0x0010;
    static constexpr uint32_t kRightCtrl = 0x0020;
    static constexpr uint32_t kAlt = 0x0040;
    static constexpr uint32_t kLeftAlt = 0x0080;
    static constexpr uint32_t kRightAlt = 0x0100;
    static constexpr uint32_t kNumLock = 0x0200;
    static constexpr uint32_t kScrollLock = 0x0400;
    static constexpr uint32_t kCapsLock = 0x0800;
    static constexpr uint32_t kPause = 0x1000;
    static constexpr uint32_t kLeftButton = 0x2000;
    static constexpr uint32_t kMiddleButton = 0x4000;
    static constexpr uint32_t kRightButton = 0x8000;

    uint32_t keyFlags = 0;
    uint32_t modifiers = 0;
    uint32_t key = 0;
    uint32_t repeatCount = 0;

    bool Test(uint32_t mask) const { return (modifiers & mask) != 0; }
    // The modifier bits from the key state of this moment.
    static uint32_t ReadModifiers();
};
