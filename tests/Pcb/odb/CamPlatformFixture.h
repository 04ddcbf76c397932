// The outside CAM platform of the tests, set up in a configuration of its own: its program (the
// stand-in), its template beside it and its open command in the registry, and the user's
// runtime folder where its socket and busy lock lie.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/RuntimeFolder.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/OdbJobReader.h"
#include "tests/support/ScopedTempConfig.h"

namespace odbtest {

class CamPlatform {
public:
    CamPlatform() {
        const std::filesystem::path platform = config.Folder("platform");
        std::filesystem::create_directories(platform / "System");
        std::filesystem::create_symlink(ODB_CAM_STANDIN, platform / "designer");
        Template("Sub Main\n  OpenJob %d, \"%s\"\nEnd Sub\n");
        Register("'" + (platform / "designer").string() + "' '%1'");
        runtime = plat::UserRuntimeFolder().path;
    }

    std::filesystem::path Platform() const { return config.Root() / "platform"; }
    std::filesystem::path Macro() const { return Platform() / "System" / "GrindleMacro.bas"; }
    void Template(const std::string& text) const {
        std::ofstream(Platform() / "System" / "GrindleTemplate.bas", std::ios::binary) << text;
    }
    void Register(const std::string& command) const {
        std::filesystem::create_directories(config.ConfigHome() / "zentor");
        std::ofstream(config.ConfigHome() / "zentor" / "win.ini")
            << "[HKEY_CLASSES_ROOT\\VantrellPCBProject\\Shell\\Open\\Command]\n@=" << command
            << "\n";
        plat::ProfileDropCache();
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The stand-in's lines once it has written them.
    std::vector<std::string> StartedWith() const {
        const std::filesystem::path started = Platform() / "started.txt";
        for (int i = 0; i < 100 && !std::filesystem::exists(started); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ReadLines(started.string());
    }

    test::ScopedTempConfig config;
    std::string runtime;
};

}  // namespace odbtest
