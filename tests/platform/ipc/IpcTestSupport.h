// Helpers of the socket tests: a private temporary folder, environment variables set for one
// test, and a thread that serves a watcher until it is stopped.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/ipc/DescriptorWatcher.h"

namespace test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentor-ipc-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            saved_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Runs the set-up and then serves the poll set on a thread of its own until destroyed; what
// the thread made it also takes down, so that each object is used from one thread only.
class ServingThread {
public:
    ServingThread(std::function<void(plat::PollSet&)> setUp, std::function<void()> takeDown)
        : thread_([this, setUp = std::move(setUp), takeDown = std::move(takeDown)] {
              setUp(polls_);
              ready_ = true;
              while (!stop_) {
                  polls_.PollOnce(10);
              }
              takeDown();
          }) {
        while (!ready_) {
            std::this_thread::yield();
        }
    }
    ~ServingThread() {
        stop_ = true;
        thread_.join();
    }

private:
    plat::PollSet polls_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace test
