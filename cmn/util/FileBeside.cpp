// Files that replace their targets only when complete.
#include "cmn/util/FileBeside.h"

#include <unistd.h>

#include <cstdio>

#include "cmn/util/MorvelLibFiles.h"

// Drops any earlier temporary file first, so a repeated call leaves none behind.
bool FileBeside::Create() {
    Discard();
    const int fd = CreateFileBeside(target_, temp_);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool FileBeside::Commit() {
    const bool moved = !temp_.empty() && std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (moved) {
        // Forgetting the name keeps the destructor from unlinking it; after a failed rename it
        // stays set, so the file still goes.
        temp_.clear();
    }
    return moved;
}

void FileBeside::Discard() {
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}
