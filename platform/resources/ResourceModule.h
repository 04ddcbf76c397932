// A program's user-interface resource module: string tables, menus, shortcut tables, dialog
// templates, toolbars, cursors, icons and bitmaps, each kind with its own ids. Loaded from our own
// text format.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/resources/AcceleratorTemplate.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ImageResource.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ToolbarTemplate.h"

namespace plat {

class ResourceModule {
public:
    // The string with the id, or null when the module has none.
    const std::string* FindString(uint32_t id) const;
    void SetString(uint32_t id, std::string text);
    size_t StringCount() const { return strings_.size(); }

    // Each finder answers null when the module has no resource of that kind and id. The
    // setters replace what the id held.
    const MenuTemplate* FindMenu(uint32_t id) const;
    void SetMenu(uint32_t id, MenuTemplate menu);
    // The ids of every menu, in order.
    std::vector<uint32_t> MenuIds() const;
    const AcceleratorTemplate* FindAccelerators(uint32_t id) const;
    void SetAccelerators(uint32_t id, AcceleratorTemplate table);
    const DialogTemplate* FindDialog(uint32_t id) const;
    void SetDialog(uint32_t id, DialogTemplate dialog);
    // The ids of every dialog template, in order.
    std::vector<uint32_t> DialogIds() const;
    const ToolbarTemplate* FindToolbar(uint32_t id) const;
    void SetToolbar(uint32_t id, ToolbarTemplate toolbar);
    const ImageResource* FindCursor(uint32_t id) const;
    const ImageResource* FindCursorByName(const std::string& name) const;
    // The id of the cursor with the name; 0 when none has it.
    uint32_t CursorIdOfName(const std::string& name) const;
    void SetCursor(uint32_t id, ImageResource cursor);
    const ImageResource* FindIcon(uint32_t id) const;
    void SetIcon(uint32_t id, ImageResource icon);
    // Pictures drawn by the program (the about box's).
    const ImageResource* FindBitmap(uint32_t id) const;
    void SetBitmap(uint32_t id, ImageResource bitmap);

private:
    // Looked up for every message and keyword: hashed, never walked in order.
    std::unordered_map<uint32_t, std::string> strings_;
    std::map<uint32_t, MenuTemplate> menus_;
    std::map<uint32_t, AcceleratorTemplate> accelerators_;
    std::map<uint32_t, DialogTemplate> dialogs_;
    std::map<uint32_t, ToolbarTemplate> toolbars_;
    std::map<uint32_t, ImageResource> cursors_;
    std::unordered_map<std::string, uint32_t> cursorNames_;
    std::map<uint32_t, ImageResource> icons_;
    std::map<uint32_t, ImageResource> bitmaps_;
};

// The module every resource lookup goes to; null until one is loaded. Not owned.
ResourceModule* CurrentResourceModule();
void SetCurrentResourceModule(ResourceModule* module);

}  // namespace plat
