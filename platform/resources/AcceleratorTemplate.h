// Keyboard shortcut tables as a resource module holds them: a key with its modifiers gives a
// command id.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Modifier bits of a shortcut: bit 0 Ctrl and bit 1 Shift, as the key bindings number them.
inline constexpr uint32_t kModifierControl = 1;
inline constexpr uint32_t kModifierShift = 2;
inline constexpr uint32_t kModifierAlt = 4;

struct AcceleratorEntry {
    int32_t key = 0;  // virtual key code (VirtualKeys.h)
    uint32_t modifiers = 0;
    uint32_t commandId = 0;
};

struct AcceleratorTemplate {
    std::vector<AcceleratorEntry> entries;  // no key and modifier set twice
};

}  // namespace plat
