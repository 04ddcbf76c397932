// Menus and their items.
#include "platform/framework/Menu.h"

#include <algorithm>

#include "platform/framework/CommandTarget.h"
#include "platform/framework/CommandUi.h"
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {

// Builds menu trees from templates, edits them by position or command id, and refreshes their
// items from a command route. A popup item owns its submenu, and the submenu points back to the
// menu holding it through parent_. Edits by id first find the holding menu with FindMenuOf and
// then work on that menu, not on the one asked. Changes end in Touch, which stamps the changed
// menu and those above it, so the links must be in place before a submenu is filled.
void FillFrom(Menu& menu, const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& source : items) {
        switch (source.kind) {
            case MenuTemplateItem::Kind::Command:
                menu.AppendCommand(source.commandId, source.text);
                menu.CheckCommand(source.commandId, source.checked ? 1 : 0);
                if (source.grayed) {
                    menu.EnableCommand(source.commandId, false);
                }
                break;
            case MenuTemplateItem::Kind::Separator:
                menu.AppendSeparator();
                break;
            case MenuTemplateItem::Kind::Popup:
                FillFrom(*menu.AppendPopup(source.text), source.children);
                break;
        }
    }
}

MenuItem MakeItem(MenuItem::Kind kind, uint32_t commandId, std::string text) {
    MenuItem item;
    item.kind = kind;
    item.commandId = commandId;
    item.text = std::move(text);
    // Only a popup gets a submenu, made here so that InsertPopup can use it without a null check.
    if (kind == MenuItem::Kind::Popup) {
        item.submenu = std::make_unique<Menu>();
    }
    return item;
}

}  // namespace

std::unique_ptr<Menu> Menu::FromTemplate(const MenuTemplate& menuTemplate) {
    auto menu = std::make_unique<Menu>();
    FillFrom(*menu, menuTemplate.items);
    return menu;
}

Menu* Menu::Submenu(size_t position) const {
    return position < items_.size() ? items_[position].submenu.get() : nullptr;
}

void Menu::AppendCommand(uint32_t commandId, std::string text) {
    InsertCommand(items_.size(), commandId, std::move(text));
}

void Menu::AppendSeparator() {
    InsertSeparator(items_.size());
}

Menu* Menu::AppendPopup(std::string text) {
    return InsertPopup(items_.size(), std::move(text));
}

size_t Menu::InsertCommand(size_t position, uint32_t commandId, std::string text) {
    // Clamping keeps the iterator within the vector: position 9 in a menu of 3 items becomes 3,
    // which appends, and 3 is what the caller gets back.
    position = std::min(position, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position),
                  MakeItem(MenuItem::Kind::Command, commandId, std::move(text)));
    Touch();
    return position;
}

size_t Menu::InsertSeparator(size_t position) {
    position = std::min(position, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position),
                  MakeItem(MenuItem::Kind::Separator, 0, {}));
    Touch();
    return position;
}

Menu* Menu::InsertPopup(size_t position, std::string text) {
    position = std::min(position, items_.size());
    // The insertion may move the items in memory, but each submenu lives in its own allocation, so
    // Menu pointers handed out earlier and the parent_ links stay valid.
    auto at = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position),
                            MakeItem(MenuItem::Kind::Popup, 0, std::move(text)));
    // Set before the submenu is handed out, so that whatever the caller adds to it also marks this
    // menu and the menus above.
    at->submenu->parent_ = this;
    Touch();
    return at->submenu.get();
}

bool Menu::RemoveAt(size_t position) {
    if (position >= items_.size()) {
        return false;
    }
    // Erasing a popup item destroys its submenu and everything below it, so pointers into that
    // branch must not be used afterwards.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    Touch();
    return true;
}

bool Menu::RemoveCommand(uint32_t commandId) {
    size_t position = 0;
    Menu* holder = FindMenuOf(commandId, &position);
    // The position counts within the holder, which may be a nested submenu, so the removal has to
    // run there.
    return holder != nullptr && holder->RemoveAt(position);
}

void Menu::Clear() {
    items_.clear();
    Touch();
}

// Items are searched in order, each submenu before the item after it: a command inside the popup
// at position 0 is found before one with the same id at position 1. The position is written only
// on success.
Menu* Menu::FindMenuOf(uint32_t commandId, size_t* position) {
    for (size_t i = 0; i < items_.size(); ++i) {
        MenuItem& item = items_[i];
        // The kind is tested too because separators and popups carry command id 0 and would
        // otherwise match a search for 0.
        if (item.kind == MenuItem::Kind::Command && item.commandId == commandId) {
            if (position != nullptr) {
                *position = i;
            }
            return this;
        }
        if (item.submenu != nullptr) {
            if (Menu* found = item.submenu->FindMenuOf(commandId, position)) {
                return found;
            }
        }
    }
    return nullptr;
}

MenuItem* Menu::FindItem(uint32_t commandId) {
    size_t position = 0;
    Menu* holder = FindMenuOf(commandId, &position);
    // Points into the holder's vector, so it is good only until that menu's items are inserted or
    // removed.
    return holder != nullptr ? &holder->items_[position] : nullptr;
}

const MenuItem* Menu::FindCommand(uint32_t commandId) const {
    return const_cast<Menu*>(this)->FindItem(commandId);
}

bool Menu::SetCommandText(uint32_t commandId, std::string text) {
    size_t position = 0;
    Menu* holder = FindMenuOf(commandId, &position);
    return holder != nullptr && holder->SetItemText(position, std::move(text));
}

bool Menu::SetItemText(size_t position, std::string text) {
    if (position >= items_.size()) {
        return false;
    }
    // An equal text leaves the revision alone, which spares a backend a needless rebuild. The
    // result tells that the item exists, not that it changed.
    if (items_[position].text != text) {
        items_[position].text = std::move(text);
        Touch();
    }
    return true;
}

// Shared by CheckCommand and EnableCommand: the member pointer picks the field, and the holder is
// touched only when the value differs. Setting a value the item already has still answers true.
template <class Field>
bool Menu::ChangeCommand(uint32_t commandId, Field MenuItem::*field, Field value) {
    size_t position = 0;
    Menu* holder = FindMenuOf(commandId, &position);
    if (holder == nullptr) {
        return false;
    }
    MenuItem& item = holder->items_[position];
    if (item.*field != value) {
        item.*field = value;
        holder->Touch();
    }
    return true;
}

bool Menu::CheckCommand(uint32_t commandId, int32_t check) {
    return ChangeCommand(commandId, &MenuItem::check, check);
}

bool Menu::EnableCommand(uint32_t commandId, bool enabled) {
    return ChangeCommand(commandId, &MenuItem::enabled, enabled);
}

void Menu::UpdateState(CommandTarget& route, bool disableUnhandled) {
    for (size_t i = 0; i < items_.size(); ++i) {
        MenuItem& item = items_[i];
        if (item.submenu != nullptr) {
            item.submenu->UpdateState(route, disableUnhandled);
            continue;
        }
        if (item.kind != MenuItem::Kind::Command) {
            continue;
        }
        CommandUi ui(item.commandId);
        if (disableUnhandled) {
            ui = route.ResolveCommand(item.commandId);
        } else {
            route.UpdateCommand(item.commandId, ui);
            if (!ui.EnableWasSet()) {
                ui.Enable(item.enabled);
            }
        }
        // The handler may have changed this menu (a recent-file list rebuilding itself).
        if (i >= items_.size() || items_[i].commandId != ui.CommandId()) {
            // The index no longer names the item that was asked about, so the rest of this menu is
            // left as it is. With i at 4 and only 3 items left, the size test stops it. In a
            // submenu this ends only that submenu's pass.
            return;
        }
        if (ApplyCommandState(ui, items_[i].enabled, items_[i].check)) {
            Touch();
        }
        if (ui.Text()) {
            // Goes through SetItemText so that a handler giving the same text on every update does
            // not raise the revision.
            SetItemText(i, *ui.Text());
        }
    }
}

void Menu::Touch() {
    // One counter for all menus, and each change marks the menus that hold this one, so that
    // a tree's revision is its newest change however deep.
    static uint64_t lastChange = 0;
    // One mark serves the whole chain: with the counter at 7, a change in a submenu stamps it and
    // its ancestors with 8, while a sibling submenu keeps its older number.
    const uint64_t mark = ++lastChange;
    for (Menu* menu = this; menu != nullptr; menu = menu->parent_) {
        menu->revision_ = mark;
    }
}

// Each call builds a separate tree owned by the caller, so changing one loaded menu does not
// affect another loaded with the same id.
std::unique_ptr<Menu> LoadMenu(uint32_t menuId) {
    const ResourceModule* module = CurrentResourceModule();
    const MenuTemplate* found = module != nullptr ? module->FindMenu(menuId) : nullptr;
    return found != nullptr ? Menu::FromTemplate(*found) : nullptr;
}

}  // namespace plat
