// Asynchronous key and mouse state, and the pending-message queue that long operations poll.
// Headless there is no user: no key is down and nothing is pending, unless a test injects it.
#pragma once

#include <cstdint>

namespace plat {

// Virtual key codes the polls ask about.
inline constexpr int32_t kKeyEscape = 0x1B;
inline constexpr int32_t kKeyAdd = 0x6B;       // keypad plus
inline constexpr int32_t kKeySubtract = 0x6D;  // keypad minus
inline constexpr int32_t kKeyLeftButton = 0x01;
inline constexpr int32_t kKeyRightButton = 0x02;

bool IsAsyncKeyDown(int32_t virtualKey);
// Whether the system swaps the primary and secondary mouse buttons.
bool AreMouseButtonsSwapped();

// Injected state of the headless backend.
void SetHeadlessKeyDown(int32_t virtualKey, bool down);
void SetHeadlessButtonsSwapped(bool swapped);
void ResetHeadlessInput();

// Height of a window caption in pixels.
int32_t GetCaptionHeight();

}  // namespace plat
