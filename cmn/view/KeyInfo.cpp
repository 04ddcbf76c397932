// Modifier bits from the key state.
#include "cmn/view/KeyInfo.h"

#include "platform/framework/Input.h"

namespace {

// Builds a modifier mask by asking the platform about each key and button in a fixed table and
// joining the bits of those held down.
struct ModifierKey {
    int32_t virtualKey;
    uint32_t bit;
};

// Virtual key codes of the modifier keys and buttons.
constexpr ModifierKey kModifierKeys[] = {
    {0x10, KeyInfo::kShift},       {0xA0, KeyInfo::kLeftShift},  {0xA1, KeyInfo::kRightShift},
    {0x11, KeyInfo::kCtrl},        {0xA2, KeyInfo::kLeftCtrl},   {0xA3, KeyInfo::kRightCtrl},
    {0x12, KeyInfo::kAlt},         {0xA4, KeyInfo::kLeftAlt},    {0xA5, KeyInfo::kRightAlt},
    {0x90, KeyInfo::kNumLock},     {0x91, KeyInfo::kScrollLock}, {0x14, KeyInfo::kCapsLock},
    {0x13, KeyInfo::kPause},       {0x01, KeyInfo::kLeftButton}, {0x04, KeyInfo::kMiddleButton},
    {0x02, KeyInfo::kRightButton},
};

}  // namespace

// General and sided keys have separate entries, so bits can add up: with 0x10 and 0xA0 both down
// the result is 0x0001 | 0x0002 = 0x0003.
uint32_t KeyInfo::ReadModifiers() {
    uint32_t bits = 0;
    for (const ModifierKey& entry : kModifierKeys) {
        if (plat::IsAsyncKeyDown(entry.virtualKey)) {
            bits |= entry.bit;
        }
    }
    return bits;
}
