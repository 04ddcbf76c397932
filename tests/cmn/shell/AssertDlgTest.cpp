// The assertion dialog on the shipped template, as the product's callback shows it: the
// report it names, the ways to go on (an unattended run among them), a second report while
// one is open, and ending the program with exit code 7.
#include "cmn/shell/AssertDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cmn/shell/AssertionCallback.h"
#include "gen/GenStr.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

// Runs on the shipped resources, so the ids and the default answer tested here are those of the
// real template.
class AssertDlgTest : public dlgtest::DialogTest {
protected:
    AssertDlgTest() : DialogTest(dlgtest::ShippedResources()) {}
};

using AssertDlgDeathTest = AssertDlgTest;

TEST_F(AssertDlgTest, NamesTheReportAndEachWayOfGoingOnReturns) {
    struct Case {
        const char* name;
        std::function<void(plat::Dialog&)> answer;  // null: the dialog is left to its default
    };
    const Case cases[] = {
        {"Continue", [](plat::Dialog& d) { d.Click(plat::kIdCancel); }},
        {"Esc", [this](plat::Dialog&) { backend.KeyDown(plat::kKeyEscape); }},
        {"unattended", nullptr},
    };
    // A case passes when AssertionCallback returns at all, since ending the program would end the
    // test run with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        // Registered anew in each round, because the script refers to the current case and to that
        // round's `shown`.
        scripts.On(AssertDlg::kTemplateId, [&](plat::Dialog& d) {
            shown = d.ItemText(AssertDlg::kReportTextId);
            // Without an answer the script just reads the text, and the dialog has to close by its
            // default for the callback to return.
            if (c.answer) {
                c.answer(d);
            }
        });
        const size_t before = scripts.Count();
        testing::internal::CaptureStderr();
        AssertionCallback("cmn/shell/ContextMgr.cpp", 42);
        // As long as the dialog can be shown, the report does not also go to standard error.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(scripts.Count(), before + 1);
        // The folder part of the path is dropped: `cmn/shell/ContextMgr.cpp` and 42 become
        // `ContextMgr.cpp (42).`
        EXPECT_EQ(shown, "ContextMgr.cpp (42).");
    }
}

TEST_F(AssertDlgTest, AReportWhileTheDialogIsOpenOpensASecondOne) {
    const AssertionCallbackFn previous = GetAssertionCallback();
    // ReportAssertion goes through the installed callback, so the product's own is put in for this
    // test and the earlier one is put back afterwards.
    SetAssertionCallback(&AssertionCallback);
    std::string second;
    int32_t depth = 0;
    scripts.On(AssertDlg::kTemplateId, [&](plat::Dialog& d) {
        // The same script serves both dialogs. At depth 1 it reports again before answering, which
        // runs the script a second time at depth 2; that inner dialog is read and closed first,
        // then the outer one.
        if (++depth == 1) {
            ReportAssertion("gen/GenStr.cpp", 7);
        } else {
            second = d.ItemText(AssertDlg::kReportTextId);
        }
        d.Click(plat::kIdCancel);
    });
    ReportAssertion("cmn/view/ViewMgr.cpp", 3);
    SetAssertionCallback(previous);
    EXPECT_EQ(scripts.Count(), 2u);
    EXPECT_EQ(second, "GenStr.cpp (7).");
}

TEST_F(AssertDlgDeathTest, EndProgramExitsAtOnceWithCodeSeven) {
    scripts.On(AssertDlg::kTemplateId, [](plat::Dialog& d) { d.Click(plat::kIdOk); });
    // The statement runs in a child process, so its exit leaves the test run alone. The empty
    // pattern accepts any output on standard error.
    EXPECT_EXIT(AssertionCallback("cmn/shell/ContextMgr.cpp", 42), testing::ExitedWithCode(7), "");
}

TEST(AssertDlgWithoutTemplateTest, ReportGoesToStandardErrorInstead) {
    // An empty module has no dialog template, which forces the callback onto its fallback. The
    // file name is shortened there too, from `a/b.cpp` to `b.cpp`.
    test::ScopedResourceModule empty("");
    testing::internal::CaptureStderr();
    AssertionCallback("a/b.cpp", 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Assertion failed: b.cpp (5).\n");
}

}  // namespace
