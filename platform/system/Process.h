// Starting another program: always with an argument vector and never through a shell, so a
// path with blanks, quotes or shell characters stays one argument.
#pragma once

#include <cstdint>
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
// The same, started in the working folder (the program's own when it is empty).
StartResult StartProgram(const std::vector<std::string>& arguments,
                         const std::string& workingFolder);

// Starts a program that nobody waits for (a document opened by the desktop's program, a tool):
// as StartProgram, and it is reaped as soon as it ends, so that no finished child is ever left
// behind as a zombie. Its id is for watching it, never for a wait.
StartResult StartDetachedProgram(const std::vector<std::string>& arguments,
                                 const std::string& workingFolder = std::string());

// Splits a command-line text into arguments the way the Windows programs that wrote it meant:
// blanks and tabs separate, double quotes group (and are dropped), a backslash before a quote
// keeps the quote. Nothing is expanded.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Runs the program, waits for it and keeps its standard output (the first maxBytes; the rest
// is read and dropped), with its standard error too when withErrors is set, else discarded.
// The exit status, or -1 when it could not be started or did not exit normally.
int RunProgramForOutput(const std::vector<std::string>& arguments, size_t maxBytes,
                        std::string& output, bool withErrors = false);

// Waits for a child started by StartProgram; its exit status, or -1 when it did not exit
// normally or cannot be waited for.
int WaitForProgram(int pid);

// Waits at most timeoutMs for a child started by StartProgram. A child still running then is
// killed and reaped, and timedOut is set: -1 is answered. Otherwise as WaitForProgram.
int WaitForProgramFor(int pid, int64_t timeoutMs, bool* timedOut);

}  // namespace plat
