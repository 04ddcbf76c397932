// Watching another process by id: a handle that stays bound to that process even after its
// id is reused, and tests of whether it still runs. Children are never reaped here.
#pragma once

#include <cstdint>

namespace plat {

// 0 when the process is gone or cannot be opened.
int32_t OpenProcessHandle(int32_t pid);
// True when the handle was closed.
bool CloseProcessHandle(int32_t handle);
// False once the process has exited (an exited child counts as exited before it is reaped).
bool IsProcessHandleRunning(int32_t handle, int32_t pid);
// True while a process with the id exists, ours to signal or not.
bool ProcessExists(int32_t pid);

}  // namespace plat
