// Menus: the menu bar of a frame and its submenus, and popup menus. Items are commands with
// ids, separators and submenus, with check, enabled and text state that update handlers set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/MenuTemplate.h"

namespace plat {

class CommandTarget;
class Menu;

struct MenuItem {
    using Kind = MenuTemplateItem::Kind;
    Kind kind = Kind::Command;
    uint32_t commandId = 0;
    std::string text;
    int32_t check = 0;  // 0 clear, 1 checked, 2 indeterminate
    bool enabled = true;
    std::unique_ptr<Menu> submenu;  // popups only
};

class Menu {
public:
    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    static std::unique_ptr<Menu> FromTemplate(const MenuTemplate& menuTemplate);

    size_t Count() const { return items_.size(); }
    const MenuItem& Item(size_t position) const { return items_[position]; }
    // The submenu at the position; null for a command, a separator or a position past the end.
    Menu* Submenu(size_t position) const;

    void AppendCommand(uint32_t commandId, std::string text);
    void AppendSeparator();
    Menu* AppendPopup(std::string text);
    // Before the item at the position; a position past the end appends. Answers the position.
    size_t InsertCommand(size_t position, uint32_t commandId, std::string text);
    size_t InsertSeparator(size_t position);
    Menu* InsertPopup(size_t position, std::string text);
    // False when there is no item at the position.
    bool RemoveAt(size_t position);
    // Removes the first item with the command id, searching submenus too.
    bool RemoveCommand(uint32_t commandId);
    void Clear();

    // The menu (this one or a submenu, depth first) that holds the command, and its position
    // there; null when none does.
    Menu* FindMenuOf(uint32_t commandId, size_t* position = nullptr);
    const MenuItem* FindCommand(uint32_t commandId) const;
    // Each changes the first item with the command id; false when there is none.
    bool SetCommandText(uint32_t commandId, std::string text);
    bool CheckCommand(uint32_t commandId, int32_t check);
    bool EnableCommand(uint32_t commandId, bool enabled);
    bool SetItemText(size_t position, std::string text);

    // Asks the route for the state of every command item, submenus included: enabled as the
    // route answers, and check and text where an update handler set them. Without
    // disableUnhandled an item keeps its enabled state unless an update handler sets it.
    void UpdateState(CommandTarget& route, bool disableUnhandled = true);
    // Grows with every change of this menu or its submenus, so that a backend showing it can
    // tell when to rebuild. Kept up to date as changes happen, so asking costs nothing.
    uint64_t Revision() const { return revision_; }

private:
    MenuItem* FindItem(uint32_t commandId);
    template <class Field>
    bool ChangeCommand(uint32_t commandId, Field MenuItem::*field, Field value);
    void Touch();

    std::vector<MenuItem> items_;
    Menu* parent_ = nullptr;  // the menu whose popup item holds this one
    uint64_t revision_ = 0;   // the newest change of this menu or any of its submenus
};

// The menu with the id of the current resource module; null when there is none.
std::unique_ptr<Menu> LoadMenu(uint32_t menuId);

}  // namespace plat
