// The one assertion macro: reports a broken internal rule to the assertion hub with the
// source's repository path and line, then lets the caller go on with its own fallback.

// A file that is one piece of a larger module reports under the module's name by defining
// ZASSERT_SOURCE (e.g. "cmn/MorvelLib") before including this header. The default stands outside
// the include guard: in a unity build each source is read after the last one's name is undone,
// and takes its own default when it includes this header again.
#ifndef ZASSERT_SOURCE
#define ZASSERT_SOURCE __FILE__
#endif

#ifndef ZENTOR_GEN_ASSERT_H
#define ZENTOR_GEN_ASSERT_H

#include "gen/GenStr.h"

#define ZASSERT(condition)                               \
    do {                                                 \
        if (!(condition)) {                              \
            ::ReportAssertion(ZASSERT_SOURCE, __LINE__); \
        }                                                \
    } while (0)

// For a check whose failure is already known (an unreachable branch, a refused argument).
#define ZASSERT_FAILED() ::ReportAssertion(ZASSERT_SOURCE, __LINE__)

#endif  // ZENTOR_GEN_ASSERT_H
