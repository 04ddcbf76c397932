// For benches whose code reports to the assertion hub: counts the assertions a run hits and
// keeps where the first was; bench::Finish reports them and fails the run on any but those of
// the open faults below.
#pragma once

#include <cstdint>
#include <string>

#include "bench/benches/BenchSupport.h"
#include "gen/GenStr.h"

namespace bench {

// The sites of faults that are being mended elsewhere, and by whom: while one is open its hits
// are counted apart, printed, and do not fail the run. An entry goes when its mend lands.
struct OpenFault {
    const char* site;
    const char* owner;
};
inline constexpr OpenFault kOpenFaults[] = {
    // An older database's pad stack entry of a shape the pad style refuses, on a layer and on
    // a class of layers.
    {"Pcb/PadStyle:83", "the whole-product check's branch"},
    {"Pcb/PadStyle:107", "the whole-product check's branch"},
};

// Installed with SetAssertionCallback.
inline void CountAssertion(const char* where, int32_t line) {
    const std::string site =
        std::string(where != nullptr ? where : "?") + ":" + std::to_string(line);
    for (const OpenFault& open : kOpenFaults) {
        if (site == open.site) {
            ++verdict::openFaultHits[site + ", an open fault that " + open.owner + " mends"];
            return;
        }
    }
    if (verdict::assertions++ == 0) {
        verdict::firstAssertion = site;
    }
}

// Every assertion the run hits is counted from here on.
inline void CountAssertions() {
    SetAssertionCallback(CountAssertion);
    verdict::countingAssertions = true;
}

}  // namespace bench
