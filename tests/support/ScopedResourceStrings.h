// Makes a resource module with the given strings current for the lifetime of the object, and
// puts back the module that was current before.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/resources/ResourceModule.h"

namespace test {

class ScopedResourceStrings {
public:
    ScopedResourceStrings(std::initializer_list<std::pair<uint32_t, std::string>> strings)
        : previous_(plat::CurrentResourceModule()) {
        for (const auto& [id, text] : strings) {
            module_.SetString(id, text);
        }
        plat::SetCurrentResourceModule(&module_);
    }
    ~ScopedResourceStrings() { plat::SetCurrentResourceModule(previous_); }
    ScopedResourceStrings(const ScopedResourceStrings&) = delete;
    ScopedResourceStrings& operator=(const ScopedResourceStrings&) = delete;

    plat::ResourceModule& Module() { return module_; }

private:
    plat::ResourceModule module_;
    plat::ResourceModule* previous_;
};

}  // namespace test
