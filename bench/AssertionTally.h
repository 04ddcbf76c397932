// For benches whose code reports to the assertion hub: counts the assertions a run hits and
// keeps where the first was; bench::Finish reports them and fails the run on any.
#pragma once

#include <cstdint>
#include <string>

#include "bench/BenchSupport.h"
#include "gen/GenStr.h"

namespace bench {

// Installed with SetAssertionCallback.
inline void CountAssertion(const char* where, int32_t line) {
    if (verdict::assertions++ == 0) {
        verdict::firstAssertion =
            std::string(where != nullptr ? where : "?") + ":" + std::to_string(line);
    }
}

// Every assertion the run hits is counted from here on.
inline void CountAssertions() {
    SetAssertionCallback(CountAssertion);
    verdict::countingAssertions = true;
}

}  // namespace bench
