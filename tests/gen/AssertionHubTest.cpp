#include <gtest/gtest.h>

#include <string>

#include "gen/Assert.h"
#include "tests/support/AssertRecorder.h"

namespace {

int ClampedIndex(int index) {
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

TEST(AssertionHub, PassingCheckReportsNothing) {
    test::AssertRecorder recorder;
    EXPECT_EQ(ClampedIndex(4), 4);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(AssertionHub, NestedRecordersKeepTheirOwnReports) {
    test::AssertRecorder outer;
    {
        test::AssertRecorder inner;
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
    SetAssertionCallback(saved);
    EXPECT_NE(text.find("Ombrix Assertion Failed"), std::string::npos);
    EXPECT_NE(text.find("cmn/MorvelLib.cpp"), std::string::npos);
    EXPECT_NE(text.find("42"), std::string::npos);
}

// A compiler handed a path relative to the build folder names the same source.
TEST(AssertionHub, ASourceIsNamedTheSameWhateverFolderItWasCompiledFrom) {
    test::AssertRecorder asserts;
    ReportAssertion("../../Pcb/objects/PadVia.cpp", 7);
    ReportAssertion("./cmn/util/MorvelLib.cpp", 8);
    ReportAssertion("platform/system/Clock.cpp", 9);
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
    EXPECT_TRUE(asserts.Raised("cmn/MorvelLib"));
    EXPECT_TRUE(asserts.Raised("platform/system/Clock"));
}

}  // namespace

