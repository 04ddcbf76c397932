// Assertion hub.
#include "gen/GenStr.h"

#include <cstdio>

namespace {
AssertionCallbackFn installedCallback = nullptr;
}

void ReportAssertion(const char* path, int32_t line) {
    if (installedCallback != nullptr) {
        installedCallback(path, line);
        return;
    }
    // The runtime's own report, without ending the process: callers go on after a report.
    std::fprintf(stderr, "Assertion failed: Ombrix Assertion Failed, file %s, line %d\n",
                 path != nullptr ? path : "", static_cast<int>(line));
}

void SetAssertionCallback(AssertionCallbackFn callback) {
    installedCallback = callback;
}

AssertionCallbackFn GetAssertionCallback() {
    return installedCallback;
}
