// A fresh temporary folder for one test, with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_RUNTIME_DIR pointed into it so that nothing the test does reaches the real user's
// configuration or files or meets another run's sockets. They are put back, and the folder removed, when the object goes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace test {

class ScopedTempConfig {
public:
    ScopedTempConfig() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
        }
        Swap("HOME", home_, (root_ / "home").string());
        Swap("XDG_CONFIG_HOME", xdg_, (root_ / "config").string());
        Swap("XDG_DATA_HOME", data_, DataHome().string());
        Swap("XDG_RUNTIME_DIR", runtime_, RuntimeFolder().string());
        std::filesystem::create_directories(root_ / "home");
        ::mkdir(RuntimeFolder().c_str(), 0700);
    }
    ~ScopedTempConfig() {
        Restore("HOME", home_);
        Restore("XDG_CONFIG_HOME", xdg_);
        Restore("XDG_DATA_HOME", data_);
        Restore("XDG_RUNTIME_DIR", runtime_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScopedTempConfig(const ScopedTempConfig&) = delete;
    ScopedTempConfig& operator=(const ScopedTempConfig&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ConfigHome() const { return root_ / "config"; }
    // XDG_DATA_HOME; the suite's own files lie in its "zentor" folder.
    std::filesystem::path DataHome() const { return root_ / "data"; }
    // XDG_RUNTIME_DIR; the suite's sockets lie in its "zentor" folder.
    std::filesystem::path RuntimeFolder() const { return root_ / "runtime"; }

    // Creates the folder (and its parents) under the root and returns its path.
    std::filesystem::path Folder(const std::string& relative) const {
        std::filesystem::create_directories(root_ / relative);
        return root_ / relative;
    }
    // Writes a file under the root, creating its folder, and returns its path.
    std::filesystem::path WriteFile(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    static void Swap(const char* name, std::optional<std::string>& saved, const std::string& to) {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        ::setenv(name, to.c_str(), 1);
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::filesystem::path root_;
    std::optional<std::string> home_;
    std::optional<std::string> xdg_;
    std::optional<std::string> data_;
    std::optional<std::string> runtime_;
};

// Reads a whole file as bytes; empty when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test
