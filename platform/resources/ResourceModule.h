// A program's user-interface resource module: string tables now; menus, accelerators and
// dialog templates join it with the application shell. Loaded from our own text format.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace plat {

class ResourceModule {
public:
    // The string with the id, or null when the module has none.
    const std::string* FindString(uint32_t id) const;
    void SetString(uint32_t id, std::string text);
    size_t StringCount() const { return strings_.size(); }

private:
    std::map<uint32_t, std::string> strings_;
};

// The module every resource lookup goes to; null until one is loaded. Not owned.
ResourceModule* CurrentResourceModule();
void SetCurrentResourceModule(ResourceModule* module);

}  // namespace plat
