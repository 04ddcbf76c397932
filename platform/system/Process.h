// Starting another program: always with an argument vector and never through a shell, so a
// path with blanks, quotes or shell characters stays one argument.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct StartResult {
    bool started = false;
    int error = 0;  // errno of the failed start (ENOENT, ENOMEM, EACCES, ...)
    int pid = -1;   // the child's process id when started
};

// Starts arguments[0] (searched on PATH when it holds no slash) with the whole vector as its
// arguments and returns without waiting. An empty vector or program fails with EINVAL.
StartResult StartProgram(const std::vector<std::string>& arguments);

// Waits for a child started by StartProgram; its exit status, or -1 when it did not exit
// normally or cannot be waited for.
int WaitForProgram(int pid);

}  // namespace plat
