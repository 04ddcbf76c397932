// Makes the English resource module that the build made for a program current for the lifetime
// of the object, and puts back the module that was current before. A module that is missing or
// does not parse fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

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
        const std::shared_ptr<const plat::ResourceModule> parsed = Parsed(path, &error);
        EXPECT_NE(parsed, nullptr) << error;
        module_ = parsed != nullptr ? std::make_unique<plat::ResourceModule>(*parsed)
                                    : std::make_unique<plat::ResourceModule>();
        plat::SetCurrentResourceModule(module_.get());
    }
    ~ScopedBuiltResourceModule() { plat::SetCurrentResourceModule(previous_); }
    ScopedBuiltResourceModule(const ScopedBuiltResourceModule&) = delete;
    ScopedBuiltResourceModule& operator=(const ScopedBuiltResourceModule&) = delete;

    plat::ResourceModule& Module() { return *module_; }

private:
    // The module file as parsed, kept for the process while the file stays as it was: most
    // fixtures of a test executable load the same module, and parsing it is most of a short
    // test's time. Each object gets a copy of its own, so what a test changes in its module
    // stays in that test. Null when the file is missing or does not parse.
    static std::shared_ptr<const plat::ResourceModule> Parsed(const std::string& path,
                                                              std::string* error) {
        struct Entry {
            std::filesystem::file_time_type written;
            uintmax_t size = 0;
            std::shared_ptr<const plat::ResourceModule> module;
        };
        static std::map<std::string, Entry> parsed;
        std::error_code failed;
        const auto written = std::filesystem::last_write_time(path, failed);
        const uintmax_t size = failed ? 0 : std::filesystem::file_size(path, failed);
        const auto found = parsed.find(path);
        if (!failed && found != parsed.end() && found->second.written == written &&
            found->second.size == size) {
            return found->second.module;
        }
        parsed.erase(path);
        std::shared_ptr<const plat::ResourceModule> module =
            plat::LoadResourceModuleFile(path, error);
        if (module != nullptr && !failed) {
            parsed[path] = Entry{written, size, module};
        }
        return module;
    }

    std::unique_ptr<plat::ResourceModule> module_;
    plat::ResourceModule* previous_;
};

}  // namespace test
