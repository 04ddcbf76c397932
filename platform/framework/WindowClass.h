// Window classes by name: the style, icon and cursor that the windows created with the class
// show. A backend looks the class of a top-level window up to give it its icon.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Class styles.
inline constexpr uint32_t kClassVerticalRedraw = 0x1;
inline constexpr uint32_t kClassHorizontalRedraw = 0x2;
inline constexpr uint32_t kClassDoubleClicks = 0x8;

struct WindowClass {
    std::string name;
    uint32_t style = 0;
    // Resource ids in the resource module current when a window shows; 0 for none.
    uint32_t iconId = 0;
    uint32_t cursorId = 0;
};

// True when the class is registered, now or before (an earlier registration stays as it
// was); false for an empty name.
bool RegisterWindowClass(const WindowClass& windowClass);
// Null when no class has the name.
const WindowClass* FindWindowClass(std::string_view name);

}  // namespace plat
