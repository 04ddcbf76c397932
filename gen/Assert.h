// The one assertion macro: reports a broken internal rule to the assertion hub with the
// source's repository path and line, then lets the caller go on with its own fallback.
#pragma once

#include "gen/GenStr.h"

#define ZASSERT(condition)                         \
    do {                                           \
        if (!(condition)) {                        \
            ::ReportAssertion(__FILE__, __LINE__); \
        }                                          \
    } while (0)

// For a check whose failure is already known (an unreachable branch, a refused argument).
#define ZASSERT_FAILED() ::ReportAssertion(__FILE__, __LINE__)
