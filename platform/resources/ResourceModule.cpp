// Resource module tables and the current module handle.
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {
// Keeps a program's interface resources in one table per kind, keyed by id, and remembers which
// module is current. The finders share one lookup helper and return pointers into the tables,
// while the setters move a resource in and replace what the id held. Cursors have a second index
// from name to id, which SetCursor keeps in step with the cursor table. The current module is a
// plain pointer that this code neither creates nor frees.
ResourceModule* currentModule = nullptr;

// Hands out the stored element, not a copy. Both map types keep elements in place when others are
// added, so the pointer outlives later insertions; setting the same id again changes the object it
// points to.
template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, uint32_t id) {
    auto found = map.find(id);
    return found != map.end() ? &found->second : nullptr;
}
}  // namespace

const std::string* ResourceModule::FindString(uint32_t id) const {
    return FindIn(strings_, id);
}

void ResourceModule::SetString(uint32_t id, std::string text) {
    strings_[id] = std::move(text);
}

const MenuTemplate* ResourceModule::FindMenu(uint32_t id) const {
    return FindIn(menus_, id);
}

void ResourceModule::SetMenu(uint32_t id, MenuTemplate menu) {
    menus_[id] = std::move(menu);
}

const AcceleratorTemplate* ResourceModule::FindAccelerators(uint32_t id) const {
    return FindIn(accelerators_, id);
}

void ResourceModule::SetAccelerators(uint32_t id, AcceleratorTemplate table) {
    accelerators_[id] = std::move(table);
}

const DialogTemplate* ResourceModule::FindDialog(uint32_t id) const {
    return FindIn(dialogs_, id);
}

std::vector<uint32_t> ResourceModule::MenuIds() const {
    std::vector<uint32_t> ids;
    ids.reserve(menus_.size());
    // The table is a std::map, so ids come out ascending: menus set as 30, 10, 20 give 10, 20, 30.
    for (const auto& entry : menus_) {
        ids.push_back(entry.first);
    }
    return ids;
}

std::vector<uint32_t> ResourceModule::DialogIds() const {
    std::vector<uint32_t> ids;
    ids.reserve(dialogs_.size());
    for (const auto& entry : dialogs_) {
        ids.push_back(entry.first);
    }
    return ids;
}

void ResourceModule::SetDialog(uint32_t id, DialogTemplate dialog) {
    dialogs_[id] = std::move(dialog);
}

const ToolbarTemplate* ResourceModule::FindToolbar(uint32_t id) const {
    return FindIn(toolbars_, id);
}

void ResourceModule::SetToolbar(uint32_t id, ToolbarTemplate toolbar) {
    toolbars_[id] = std::move(toolbar);
}

const ImageResource* ResourceModule::FindCursor(uint32_t id) const {
    return FindIn(cursors_, id);
}

const ImageResource* ResourceModule::FindCursorByName(const std::string& name) const {
    auto found = cursorNames_.find(name);
    return found != cursorNames_.end() ? FindCursor(found->second) : nullptr;
}

uint32_t ResourceModule::CursorIdOfName(const std::string& name) const {
    auto found = cursorNames_.find(name);
    return found != cursorNames_.end() ? found->second : 0;
}

void ResourceModule::SetCursor(uint32_t id, ImageResource cursor) {
    // Drops the replaced cursor's name first, or the old name would still lead to this id.
    if (auto old = cursors_.find(id); old != cursors_.end() && !old->second.name.empty()) {
        cursorNames_.erase(old->second.name);
    }
    // A nameless cursor stays out of the index. This must run before the move below, which may
    // empty cursor.name.
    if (!cursor.name.empty()) {
        cursorNames_[cursor.name] = id;
    }
    cursors_[id] = std::move(cursor);
}

const ImageResource* ResourceModule::FindIcon(uint32_t id) const {
    return FindIn(icons_, id);
}

void ResourceModule::SetIcon(uint32_t id, ImageResource icon) {
    icons_[id] = std::move(icon);
}

const ImageResource* ResourceModule::FindBitmap(uint32_t id) const {
    return FindIn(bitmaps_, id);
}

void ResourceModule::SetBitmap(uint32_t id, ImageResource bitmap) {
    bitmaps_[id] = std::move(bitmap);
}

ResourceModule* CurrentResourceModule() {
    return currentModule;
}

// Null leaves no current module. Ownership stays with the caller, who must point this elsewhere
// before destroying the module.
void SetCurrentResourceModule(ResourceModule* module) {
    currentModule = module;
}

}  // namespace plat
