// The product's handler of assertion reports: one line in the user crash log, a beep, and the
// assertion dialog, from which the user goes on or ends the program at once (exit code 7).
// Where no dialog can be shown the report goes to standard error and the caller goes on.
#pragma once

#include <cstdint>
#include <string>

class Design;

// What the crash log needs of the environment; the environment fills it when it is created.
struct CrashLogEnvironment {
    std::string folder;       // the environment's folder
    std::string productName;  // the product name it holds
};

// The environment's record (not owned); null while there is no environment.
void SetCrashLogEnvironment(const CrashLogEnvironment* environment);

// How to ask a design for its path name; installed by the design code.
using DesignPathNameFn = std::string (*)(const Design* design);
void SetDesignPathNameQuery(DesignPathNameFn query);

inline constexpr const char* kCrashLogName = "ombrix_uc.log";

// The callback the application installs at the assertion hub.
void AssertionCallback(const char* path, int32_t line);

// Appends the crash-log line for a report, while an environment and a current design exist.
void AppendCrashLog(const char* fileName, int32_t line);
