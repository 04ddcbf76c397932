// Resource module string table and the current module handle.
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {
ResourceModule* currentModule = nullptr;
}

const std::string* ResourceModule::FindString(uint32_t id) const {
    auto found = strings_.find(id);
    return found != strings_.end() ? &found->second : nullptr;
}

void ResourceModule::SetString(uint32_t id, std::string text) {
    strings_[id] = std::move(text);
}

ResourceModule* CurrentResourceModule() {
    return currentModule;
}

void SetCurrentResourceModule(ResourceModule* module) {
    currentModule = module;
}

}  // namespace plat
