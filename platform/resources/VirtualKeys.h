// Virtual key codes (0..254) of keyboard input, and the key names that resource text uses for
// them in shortcut tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

inline constexpr int32_t kKeyLeftButton = 0x01;
inline constexpr int32_t kKeyRightButton = 0x02;
inline constexpr int32_t kKeyMiddleButton = 0x04;
inline constexpr int32_t kKeyBackspace = 0x08;
inline constexpr int32_t kKeyTab = 0x09;
inline constexpr int32_t kKeyClear = 0x0C;
inline constexpr int32_t kKeyEnter = 0x0D;
inline constexpr int32_t kKeyShift = 0x10;
inline constexpr int32_t kKeyControl = 0x11;
inline constexpr int32_t kKeyAlt = 0x12;
inline constexpr int32_t kKeyEscape = 0x1B;
inline constexpr int32_t kKeySpace = 0x20;
inline constexpr int32_t kKeyPageUp = 0x21;
inline constexpr int32_t kKeyPageDown = 0x22;
inline constexpr int32_t kKeyEnd = 0x23;
inline constexpr int32_t kKeyHome = 0x24;
inline constexpr int32_t kKeyLeft = 0x25;
inline constexpr int32_t kKeyUp = 0x26;
inline constexpr int32_t kKeyRight = 0x27;
inline constexpr int32_t kKeyDown = 0x28;
inline constexpr int32_t kKeyInsert = 0x2D;
inline constexpr int32_t kKeyDelete = 0x2E;
inline constexpr int32_t kKeyNumpad0 = 0x60;  // to 0x69
inline constexpr int32_t kKeyMultiply = 0x6A;
inline constexpr int32_t kKeyAdd = 0x6B;       // keypad plus
inline constexpr int32_t kKeySubtract = 0x6D;  // keypad minus
inline constexpr int32_t kKeyDecimal = 0x6E;
inline constexpr int32_t kKeyDivide = 0x6F;
inline constexpr int32_t kKeyF1 = 0x70;  // to F24 at 0x87
inline constexpr int32_t kKeyLastCode = 254;

// The code of a key name of resource text: a capital letter or a digit stands for itself;
// otherwise one of the names of res/README.md (F1..F24, ENTER, DELETE, NUM0, ...) or a code
// 0x01..0xFE. Names are written in capitals.
std::optional<int32_t> VirtualKeyFromName(std::string_view name);

}  // namespace plat
