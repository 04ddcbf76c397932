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

}  // namespace

namespace {

std::string ReportedName(const char* path) {
    std::string name;
    static std::string* sink = nullptr;
    sink = &name;
    AssertionCallbackFn saved = GetAssertionCallback();
    SetAssertionCallback([](const char* source, int32_t) { *sink = source; });
    ReportAssertion(path, 1);
    SetAssertionCallback(saved);
    return name;
}

TEST(AssertionHub, SourceNamesDropTheAreaFolderAndAnyRelativeLead) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"cmn/util/MorvelLib.cpp", "cmn/MorvelLib.cpp"},
        {"../../Pcb/objects/PadVia.cpp", "Pcb/PadVia.cpp"},
        {"./gen/GenStr.cpp", "gen/GenStr.cpp"},
        {"platform/qt/QtBackend.cpp", "platform/qt/QtBackend.cpp"},
        {"Pcb/PcbDimen", "Pcb/PcbDimen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportedName(c.path), c.name) << c.path;
    }
}

}  // namespace
