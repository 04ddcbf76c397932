// Asynchronous key and mouse state, and the pending-message queue that long operations poll.
// Headless there is no user: no key is down and nothing is pending, unless a test injects it.
#pragma once

#include <cstdint>

#include "platform/resources/VirtualKeys.h"

namespace plat {

bool IsAsyncKeyDown(int32_t virtualKey);
// The key flags of mouse messages (kMouseFlag*) for the buttons and keys held now.
uint64_t HeldMouseFlags();
// Whether the system swaps the primary and secondary mouse buttons.
bool AreMouseButtonsSwapped();

// Injected state of the headless backend.
void SetHeadlessKeyDown(int32_t virtualKey, bool down);
void SetHeadlessButtonsSwapped(bool swapped);
void ResetHeadlessInput();

// Height of a window caption in pixels.
int32_t GetCaptionHeight();

}  // namespace plat
