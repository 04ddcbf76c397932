// The product's assertion callback: the crash-log line, and going on afterwards.
#include "cmn/shell/AssertionCallback.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// Just the address matters: it makes a design that is not null, and the path query set by the
// fixture ignores its argument.
char designStorage[1];
Design* const design = reinterpret_cast<Design*>(designStorage);
// The query reads this at the time of the call, so a test can change the path between two reports.
std::string designPath;

class AssertionCallbackTest : public testing::Test {
protected:
    AssertionCallbackTest() {
        environment_.folder = tmp_.Folder("env").string();
        environment_.productName = "Brasca";
        // The callback is given the address of a member, so the destructor has to take it back
        // before the fixture goes.
        SetCrashLogEnvironment(&environment_);
        SetDesignPathNameQuery([](const Design*) { return designPath; });
        designPath = "/boards/main.pcb";
    }
    ~AssertionCallbackTest() override {
        SetCrashLogEnvironment(nullptr);
        SetDesignPathNameQuery(nullptr);
    }
    std::string Log() const { return test::ReadFileText(tmp_.Root() / "env" / kCrashLogName); }

    test::ScopedTempConfig tmp_;
    // String 2401 supplies the version that appears as `v1.0` in the log line.
    test::ScopedResourceStrings res_{{2401, "1.0"}};
    CrashLogEnvironment environment_;
};

// Matches a stamp such as `at Tue Mar 04 09:05:07 2025` with its line end. The actual time cannot
// be known, so just its form is checked.
const char* const kTime = R"(at \w{3} \w{3} \d\d \d\d:\d\d:\d\d \d{4}\n)";

TEST_F(AssertionCallbackTest, EachReportAppendsOneLineAndGoesOn) {
    test::ScopedCurrentContext context{nullptr, nullptr, design};
    testing::internal::CaptureStderr();
    AssertionCallback("cmn/shell/ContextMgr.cpp", 42);
    // With an empty path the line is still written, but without the quoted path after the version.
    // The next report also uses backslashes, to show that such a path is shortened as well.
    designPath.clear();
    AssertionCallback("C:\\src\\Pcb\\PcbDsgn.cpp", 7);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ContextMgr.cpp (42)"), std::string::npos);

    const std::regex expected(
        std::string(R"(Brasca\(v1\.0\) '/boards/main\.pcb': ContextMgr\.cpp \(42\) )")
            .append(kTime)
            .append(R"(Brasca\(v1\.0\): PcbDsgn\.cpp \(7\) )")
            .append(kTime));
    // regex_match has to cover the whole text, so the log must hold exactly these two lines in
    // this order.
    EXPECT_TRUE(std::regex_match(Log(), expected)) << Log();
}

TEST_F(AssertionCallbackTest, NoLineWithoutDesignEnvironmentOrFolder) {
    testing::internal::CaptureStderr();
    // No design is current yet, so this report gives no log line although the environment is
    // complete.
    AssertionCallback("a/b.cpp", 1);
    {
        test::ScopedCurrentContext context{nullptr, nullptr, design};
        // A null path drops the report altogether: it reaches neither the log nor standard error,
        // as the search for `(2)` below confirms.
        AssertionCallback(nullptr, 2);
        SetCrashLogEnvironment(nullptr);
        AssertionCallback("a/b.cpp", 3);
        CrashLogEnvironment noFolder{"", "Brasca"};
        SetCrashLogEnvironment(&noFolder);
        AssertionCallback("a/b.cpp", 4);
        // This folder was never created, so the log cannot be opened. The failure must not keep
        // the report from standard error.
        CrashLogEnvironment missingFolder{(tmp_.Root() / "gone").string(), "Brasca"};
        SetCrashLogEnvironment(&missingFolder);
        AssertionCallback("a/b.cpp", 5);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log(), "");
    // Every report with a path still reaches standard error.
    EXPECT_NE(err.find("b.cpp (5)"), std::string::npos);
    EXPECT_EQ(err.find("(2)"), std::string::npos);
}

}  // namespace
