// Locks that programs of the user hold on files of the per-user runtime folder, so that others
// can tell that they are busy: a lock is held while its owner runs and goes with it, so a file
// left behind by a program that ended tells nothing.
#pragma once

#include <string>

#include "platform/ipc/UniqueFd.h"

namespace plat {

// Whether some process holds a lock on the file; false when there is no such file (a link is
// not followed).
bool IsLockFileHeld(const std::string& path);

// Creates the file (mode 0600) and holds a write lock on it until the descriptor closes;
// nothing when it cannot be made or another process holds it.
UniqueFd HoldLockFile(const std::string& path);

}  // namespace plat
