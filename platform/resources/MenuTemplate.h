// Menus as a resource module holds them: items with command ids, separators and submenus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct MenuTemplateItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    uint32_t commandId = 0;  // commands only
    std::string text;        // "&" marks the mnemonic, a tab the shortcut text
    bool checked = false;
    bool grayed = false;
    std::vector<MenuTemplateItem> children;  // popups only
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

// Deepest nesting of submenus the parser takes.
inline constexpr int32_t kMaxMenuDepth = 16;

}  // namespace plat
