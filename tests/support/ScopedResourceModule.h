// Makes the module that a resource text describes current for the lifetime of the object, and
// puts back the module that was current before. A text that does not parse fails the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/ResourceText.h"

namespace test {

class ScopedResourceModule {
public:
    explicit ScopedResourceModule(std::string_view text, const std::string& imageFolder = {})
        : previous_(plat::CurrentResourceModule()) {
        std::string error;
        module_ = plat::ParseResourceModule(text, &error, imageFolder);
        EXPECT_NE(module_, nullptr) << error;
        if (module_ == nullptr) {
            module_ = std::make_unique<plat::ResourceModule>();
        }
        plat::SetCurrentResourceModule(module_.get());
    }
    ~ScopedResourceModule() { plat::SetCurrentResourceModule(previous_); }
    ScopedResourceModule(const ScopedResourceModule&) = delete;
    ScopedResourceModule& operator=(const ScopedResourceModule&) = delete;

    plat::ResourceModule& Module() { return *module_; }

private:
    std::unique_ptr<plat::ResourceModule> module_;
    plat::ResourceModule* previous_;
};

}  // namespace test
