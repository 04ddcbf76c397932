// For benches that must run without assertions: counts the assertions a run hits and keeps where
// the first was, so that the bench can report them beside its figures.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

inline int64_t assertions = 0;
inline std::string firstAssertion;

// Installed with SetAssertionCallback.
inline void CountAssertion(const char* where, int32_t line) {
    if (assertions++ == 0) {
        firstAssertion = std::string(where != nullptr ? where : "?") + ":" + std::to_string(line);
    }
}

// Installed with SetAssertionCallback by benches whose figures do not depend on them.
inline void IgnoreAssertion(const char*, int32_t) {}

inline void PrintAssertions() {
    std::printf("assertions %" PRId64 "%s%s\n", assertions, assertions > 0 ? ", the first at " : "",
                firstAssertion.c_str());
}

// Where the first assertion was, on standard error under the program's name; nothing without one.
inline void ReportFirstAssertion(const char* program) {
    if (assertions > 0) {
        std::fprintf(stderr, "%s: first assertion at %s\n", program, firstAssertion.c_str());
    }
}

}  // namespace bench
