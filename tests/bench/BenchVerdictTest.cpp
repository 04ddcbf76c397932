// The verdict every bench ends with: a wrong result or an assertion fails the run (exit status
// 1) and is named as its first failure; a missed speed goal alone and the sites of open faults
// leave it ok.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "gen/GenStr.h"

namespace {

// The verdict's state as a bench starts with it.
void ResetVerdict() {
    namespace v = bench::verdict;
    v::faults = 0;
    v::firstFault.clear();
    v::goalsMet = 0;
    v::goalsMissed = 0;
    v::countingAssertions = false;
    v::assertions = 0;
    v::firstAssertion.clear();
    v::openFaultHits.clear();
    v::expectedDigest.reset();
}

struct VerdictCase {
    const char* what;
    // The run, given the digest it ends with.
    std::function<void(uint64_t digest)> run;
    int status;
    // The first failure the verdict names, when the run fails.
    std::string firstFault;
};

TEST(BenchVerdict, WrongResultsAndAssertionsFailTheRunAndMissedGoalsDoNot) {
    constexpr uint64_t kDigest = 0x1234abcd5678ef90ull;
    const VerdictCase cases[] = {
        {"a run that ends with its expected digest",
         [](uint64_t digest) {
             bench::verdict::expectedDigest = digest;
             bench::GoalAtMost("open", 10, 20, "ms");
         },
         0, ""},
        {"a missed speed goal alone",
         [](uint64_t) { bench::GoalAtLeast("speed-up", 0.4, 0.6, "x"); }, 0, ""},
        {"a digest other than the one expected",
         [](uint64_t) {
             int argc = 2;
             char name[] = "bench";
             char digest[] = "--digest=00000000000000ff";
             char* argv[] = {name, digest, nullptr};
             bench::Start(argc, argv);
             EXPECT_EQ(argc, 1);
         },
         1, "the run's digest DIFFERS from the expected 00000000000000ff"},
        {"a design that did not open",
         [](uint64_t digest) {
             EXPECT_STREQ(bench::CompareOpened(false, digest, digest, "board.pcb"),
                          "NOT OPENED");
         },
         1, "board.pcb did not open"},
        {"a digest that differs from its reference",
         [](uint64_t digest) {
             EXPECT_STREQ(bench::Compare(digest, digest + 1, "the saved board"), "DIFFERS");
         },
         1, "the saved board differs from its reference"},
        {"an internal assertion",
         [](uint64_t) {
             bench::CountAssertions();
             ReportAssertion("Pcb/view/ViewPort.cpp", 12);
             ReportAssertion("Pcb/view/ViewPort.cpp", 40);
         },
         1, "internal assertions, the first at Pcb/ViewPort.cpp:12"},
        {"an assertion at the site of a fault being mended elsewhere",
         [](uint64_t) {
             bench::CountAssertions();
             const std::string site = bench::kOpenFaults[0].site;
             const size_t colon = site.rfind(':');
             ReportAssertion(site.substr(0, colon).c_str(), std::stoi(site.substr(colon + 1)));
             EXPECT_EQ(bench::verdict::openFaultHits.size(), 1u);
         },
         0, ""},
    };
    const AssertionCallbackFn installed = GetAssertionCallback();
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetVerdict();
        c.run(kDigest);
        EXPECT_EQ(bench::Finish(kDigest), c.status);
        EXPECT_EQ(bench::verdict::firstFault, c.firstFault);
        SetAssertionCallback(installed);
    }
    ResetVerdict();
}

}  // namespace
