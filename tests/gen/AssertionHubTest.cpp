/*
 * Checks how a failed assertion travels from the ZASSERT in a small helper, or from a direct
 * report, to whoever is listening. A recorder on the stack receives the reports while it lives,
 * and the innermost one takes them alone. Reports name a shortened source in place of the full
 * path. With no callback set, the report is printed to stderr. The callback is shared by the
 * process, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "gen/Assert.h"
#include "tests/support/AssertRecorder.h"

namespace {

int ClampedIndex(int index) {
    // The assertion only reports and execution goes on, so the next line still has to deal with a
    // negative index. For -3 there is one report and the result is 0.
    ZASSERT(index >= 0);
    return index < 0 ? 0 : index;
}

TEST(AssertionHub, RecorderCatchesReportWithRepositorySource) {
    test::AssertRecorder recorder;
    EXPECT_EQ(ClampedIndex(-3), 0);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Reports()[0].source, "tests/gen/AssertionHubTest");
    EXPECT_TRUE(recorder.Raised("tests/gen/AssertionHubTest"));
}

// A path relative to the build folder, as a compiler cache with a base folder makes it, names
// the same source as the path from the repository root.
TEST(AssertionHub, APathFromTheBuildFolderNamesTheSameSource) {
    test::AssertRecorder recorder;
    ReportAssertion("../../cmn/util/MorvelLib.cpp", 7);
    ReportAssertion("./Pcb/objects/PadVia.cpp", 8);
    ASSERT_EQ(recorder.Count(), 2u);
    // Leading "./" and "../" steps, the inner folder and the extension all drop out, so
    // "../../cmn/util/MorvelLib.cpp" becomes "cmn/MorvelLib".
    EXPECT_EQ(recorder.Reports()[0].source, "cmn/MorvelLib");
    EXPECT_EQ(recorder.Reports()[1].source, "Pcb/PadVia");
}

TEST(AssertionHub, PassingCheckReportsNothing) {
    test::AssertRecorder recorder;
    EXPECT_EQ(ClampedIndex(4), 4);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(AssertionHub, NestedRecordersKeepTheirOwnReports) {
    test::AssertRecorder outer;
    {
        test::AssertRecorder inner;
        // The outer recorder is still alive but must see nothing until the inner one is gone; the
        // same call after the scope then reaches it.
        ClampedIndex(-1);
        EXPECT_EQ(inner.Count(), 1u);
    }
    EXPECT_EQ(outer.Count(), 0u);
    ClampedIndex(-1);
    EXPECT_EQ(outer.Count(), 1u);
}

TEST(AssertionHub, WithoutCallbackTheRuntimeReportGoesToStderr) {
    AssertionCallbackFn saved = GetAssertionCallback();
    SetAssertionCallback(nullptr);
    testing::internal::CaptureStderr();
    ReportAssertion("cmn/MorvelLib.cpp", 42);
    const std::string text = testing::internal::GetCapturedStderr();
    // Put back before the checks, so that later tests find the callback they expect.
    SetAssertionCallback(saved);
    EXPECT_NE(text.find("Ombrix Assertion Failed"), std::string::npos);
    EXPECT_NE(text.find("cmn/MorvelLib.cpp"), std::string::npos);
    EXPECT_NE(text.find("42"), std::string::npos);
}

}  // namespace
