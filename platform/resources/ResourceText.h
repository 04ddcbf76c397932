// Our text format of resource modules (described in res/README.md): string tables, menus,
// shortcut tables, dialog templates, toolbars, cursors and icons.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceModule.h"

namespace plat {

// The module that the text describes; null with a message "line N: ..." in error when the
// text is not well formed. Never reads past the text, whatever it holds. Image files (cursors,
// icons, toolbar strips) are read from imageFolder and checked; without a folder only their
// paths are checked.
std::unique_ptr<ResourceModule> ParseResourceModule(std::string_view text, std::string* error,
                                                    const std::string& imageFolder = {});

// Reads and parses a module file, its images relative to the file's folder; null with a
// message naming the file when it cannot be read or parsed.
std::unique_ptr<ResourceModule> LoadResourceModuleFile(const std::string& path, std::string* error);

// Folders that relative module names are looked up in, in order. By default the program's
// folder, its "res" subfolder and the "res" folder beside it (the build tree's layout).
std::vector<std::string> ResourceSearchFolders();
void SetResourceSearchFolders(std::vector<std::string> folders);
void ResetResourceSearchFolders();

// Loads a module by name: an absolute path as it stands, a relative one from the first search
// folder that holds it. Null when no folder holds a module that loads; error then tells why
// the first file found did not load, and stays empty when none was found.
std::unique_ptr<ResourceModule> LoadResourceModuleByName(const std::string& name,
                                                         std::string* error);

}  // namespace plat
