// Makes the English resource module that the build made for a program current for the lifetime
// of the object, and puts back the module that was current before. A module that is missing or
// does not parse fails the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace test {

// <build>/res, where the build puts the resource modules.
inline std::filesystem::path BuiltResourceFolder() {
#ifdef ZENTOR_BUILT_RESOURCES
    return std::filesystem::path(ZENTOR_BUILT_RESOURCES);
#else
    return std::filesystem::path(plat::ProgramFolder()) / ".." / ".." / "res";
#endif
}

class ScopedBuiltResourceModule {
public:
    explicit ScopedBuiltResourceModule(const std::string& program)
        : previous_(plat::CurrentResourceModule()) {
        std::string error;
        const std::string path = (BuiltResourceFolder() / (program + "ENU.res")).string();
        module_ = plat::LoadResourceModuleFile(path, &error);
        EXPECT_NE(module_, nullptr) << error;
        if (module_ == nullptr) {
            module_ = std::make_unique<plat::ResourceModule>();
        }
        plat::SetCurrentResourceModule(module_.get());
    }
    ~ScopedBuiltResourceModule() { plat::SetCurrentResourceModule(previous_); }
    ScopedBuiltResourceModule(const ScopedBuiltResourceModule&) = delete;
    ScopedBuiltResourceModule& operator=(const ScopedBuiltResourceModule&) = delete;

    plat::ResourceModule& Module() { return *module_; }

private:
    std::unique_ptr<plat::ResourceModule> module_;
    plat::ResourceModule* previous_;
};

}  // namespace test
