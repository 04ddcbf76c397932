// The assertion hub that every module reports broken internal rules to, and the small text
// helpers shared by all subsystems.
#pragma once

#include <cstdint>

using AssertionCallbackFn = void (*)(const char* path, int32_t line);

// Passes (path, line) to the installed callback; without one, writes the runtime's report
// ("Ombrix Assertion Failed", path, line) to standard error. Always returns to the caller.
void ReportAssertion(const char* path, int32_t line);

// Installs the callback that receives every report; null removes it.
void SetAssertionCallback(AssertionCallbackFn callback);
AssertionCallbackFn GetAssertionCallback();
