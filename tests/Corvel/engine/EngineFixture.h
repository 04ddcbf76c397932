// What the engine's own tests share: the board viewer's resource module and the stroke fonts
// from the build tree, the assertion handler put back after each test, and libraries made by
// the library generator program in a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Corvel.h"
#include "cmn/text/FontFndr.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"

extern char** environ;

namespace corveltest {

inline std::filesystem::path BuiltResources() { return ZENTOR_BUILT_RESOURCES; }

// Runs the generator program (no shell): PATH COUNT.
inline bool MakeLibrary(const std::filesystem::path& path, int32_t count) {
    std::vector<std::string> words = {MAKE_LIBRARY, path.string(), std::to_string(count)};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, MAKE_LIBRARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Every test starts and ends without the engine's objects, in a scratch folder of its own.
class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        module_ = plat::LoadResourceModuleFile((BuiltResources() / "BrascaENU.res").string(),
                                               &error);
        ASSERT_NE(module_, nullptr) << error;
        plat::SetCurrentResourceModule(module_.get());
        FontFinder::SetProgramFolderForTest((BuiltResources() / "fonts").c_str());
        callback_ = GetAssertionCallback();
        folder_ = std::filesystem::temp_directory_path() /
                  ("corvel_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previousFolder_ = std::filesystem::current_path();
        // The engine's environment takes the current folder, where its crash log goes.
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        CorvelExit();
        SetAssertionCallback(callback_);
        std::filesystem::current_path(previousFolder_);
        std::filesystem::remove_all(folder_);
        FontFinder::SetProgramFolderForTest(nullptr);
        plat::SetCurrentResourceModule(nullptr);
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The reports of a source in a crash log.
    static int32_t CountReports(const std::string& text, const std::string& source) {
        int32_t count = 0;
        const std::string mark = source;
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            ++count;
        }
        return count;
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::unique_ptr<plat::ResourceModule> module_;
    std::filesystem::path folder_;

private:
    AssertionCallbackFn callback_ = nullptr;
    std::filesystem::path previousFolder_;
};

}  // namespace corveltest
