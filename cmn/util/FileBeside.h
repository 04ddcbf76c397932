// A file written beside its target under a name of its own, which takes the target's place
// only once it is complete: an output that fails half-way leaves the earlier file as it was.
#pragma once

#include <string>

class FileBeside {
public:
    explicit FileBeside(std::string target) : target_(std::move(target)) {}
    // An unfinished file goes.
    ~FileBeside() { Discard(); }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Makes the new file beside the target (closed again); false when the folder refuses it.
    bool Create();
    const std::string& Target() const { return target_; }
    const std::string& TempPath() const { return temp_; }
    // The new file takes the target's place.
    bool Commit();
    void Discard();

private:
    std::string target_;
    std::string temp_;
};
