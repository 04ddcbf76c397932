// Headless key and mouse state.
#include "platform/framework/Input.h"

#include <bitset>

#include "platform/framework/Message.h"

namespace plat {
namespace {
std::bitset<256> keysDown;
bool buttonsSwapped = false;
}  // namespace

bool IsAsyncKeyDown(int32_t virtualKey) {
    return virtualKey >= 0 && virtualKey < 256 && keysDown.test(static_cast<size_t>(virtualKey));
}

uint64_t HeldMouseFlags() {
    uint64_t flags = 0;
    flags |= IsAsyncKeyDown(kKeyLeftButton) ? kMouseFlagLeft : 0;
    flags |= IsAsyncKeyDown(kKeyRightButton) ? kMouseFlagRight : 0;
    flags |= IsAsyncKeyDown(kKeyMiddleButton) ? kMouseFlagMiddle : 0;
    flags |= IsAsyncKeyDown(kKeyShift) ? kMouseFlagShift : 0;
    flags |= IsAsyncKeyDown(kKeyControl) ? kMouseFlagControl : 0;
    return flags;
}

bool AreMouseButtonsSwapped() {
    return buttonsSwapped;
}

void SetHeadlessKeyDown(int32_t virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) {
        keysDown.set(static_cast<size_t>(virtualKey), down);
    }
}

void SetHeadlessButtonsSwapped(bool swapped) {
    buttonsSwapped = swapped;
}

void ResetHeadlessInput() {
    keysDown.reset();
    buttonsSwapped = false;
}

int32_t GetCaptionHeight() {
    // The common caption height of a desktop at 96 dpi.
    return 19;
}

}  // namespace plat
