// The rules check manager: board kinds' severities, error numbers that no marker uses, the
// summary line and markers kept inside the workspace.
#include "Pcb/rules/RulesCheckMgr.h"

#include <gtest/gtest.h>

#include "cmn/drawobjects/Line.h"
#include "cmn/rules/RuleRegistry.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// The assert recorder is created only after the two registered kinds have been looked up, so the
// one assert it must hear belongs to kind 5. That kind is not registered here, yet the lookup
// still answers with the error severity, so a caller gets a usable value along with the complaint.
TEST(RulesCheckMgrTest, BoardKindsKeepTheirDefaultSeverities) {
    RulesCheckMgr::RegisterBoardRuleKinds();
    EXPECT_EQ(RulesCheckMgr::GetSeverity(57), RuleRegistry::kSeverityError);
    EXPECT_EQ(RulesCheckMgr::GetSeverity(62), RuleRegistry::kSeverityWarning);
    EXPECT_EQ(RulesCheckMgr::GetCategory(62), 11);
    test::AssertRecorder asserts;
    EXPECT_EQ(RulesCheckMgr::GetSeverity(5), RuleRegistry::kSeverityError);
    EXPECT_TRUE(asserts.Raised("Pcb/RulesCheckMgr"));
}

TEST(RulesCheckMgrTest, NewErrorsTakeTheNumbersNoMarkerUses) {
    RulesCheckMgr mgr;
    int32_t next = 5;
    mgr.NextFreeErrorNumber(next);  // sizes the set to five numbers
    for (const int32_t used : {1, 2, 5}) {
        mgr.MarkErrorNumberUsed(used);
    }
    std::vector<int32_t> given;
    next = 1;
    // The search starts at the number passed in and moves up to the first unused one. From 1 it
    // passes 1 and 2 and gives 3, from 4 it gives 4, and from 5, which is taken, it gives 6, one
    // past the five numbers the set was sized for. Each number must be marked before the next
    // search, or a search from the same start would give it again.
    for (int i = 0; i < 3; ++i) {
        mgr.NextFreeErrorNumber(next);
        mgr.MarkErrorNumberUsed(next);
        given.push_back(next);
        ++next;
    }
    EXPECT_EQ(given, (std::vector<int32_t>{3, 4, 6}));
    test::AssertRecorder asserts;
    mgr.MarkErrorNumberUsed(-3);  // never bit n - 1 of a negative number
    // Marking does not make room for a number far beyond the set; it asserts, as it does for the
    // negative one.
    mgr.MarkErrorNumberUsed(1000);
    EXPECT_EQ(asserts.Count(), 2U);
    EXPECT_FALSE(mgr.IsErrorNumberUsed(-3));
}

TEST(RulesCheckMgrTest, SummaryLinesAndMarkersInsideTheWorkspace) {
    test::ScopedResourceStrings strings{{55669, "%s: %d errors, %d warnings, %d ignored"},
                                        {55671, "Connectivity"}};
    RulesCheckMgr mgr;
    // Kind 10 takes its title from string 55671, which fills the %s of the format in string 55669.
    mgr.AddSummaryLine(10, 0, 0, 0);
    ASSERT_EQ(mgr.GetSummary().size(), 1U);
    EXPECT_EQ(mgr.GetSummary()[0], "Connectivity: 0 errors, 0 warnings, 0 ignored");

    boardtest::Board board;
    Line marker(0, Line::kPenContinuous);
    marker.SetCoords(-100, 500, 300, 500, 0, Line::kPenContinuous);
    marker.UpdateBounds();
    // The width is taken before the move, so the last check shows that the marker was shifted
    // whole and not clipped at the edge.
    const int32_t width = marker.GetBounds().right - marker.GetBounds().left;
    const AppRect workspace(AppRect::kCorners, 0, 0, 100000, 100000);
    RulesCheckMgr::KeepMarkerInWorkspace(marker, workspace);
    EXPECT_EQ(marker.GetBounds().left, 1);  // one unit inside the left edge
    EXPECT_EQ(marker.GetBounds().right - marker.GetBounds().left, width);
}

}  // namespace
