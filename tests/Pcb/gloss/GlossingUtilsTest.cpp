// The glossing chains on small boards: where a chain stops, how far it reaches between the
// collected lines, its orientation, rings, fixed seeds, and splicing a replacement.
#include "Pcb/gloss/GlossingUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/Pcb/gloss/GlossBoard.h"

namespace {

using glossboard::Mil;
using glossboard::P;

class GlossingUtilsTest : public glossboard::GlossBoard {
protected:
    // Every consecutive pair runs end to start.
    static void ExpectOriented(const GlossingChain& chain) {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            EXPECT_EQ(chain[i]->EndPoint(), chain[i + 1]->StartPoint()) << "at " << i;
        }
    }
};

TEST_F(GlossingUtilsTest, AChainStopsAtAJunctionAPadViaOrArcAndAtALineThatMayNotMove) {
    struct Case {
        const char* what;
        // Puts the stopper where the third line begins, at (200, y).
        std::function<void(GlossingUtilsTest&, double y, Line* third)> stop;
    };
    const Case cases[] = {
        {"a T-junction", [](GlossingUtilsTest& t, double y, Line*) { t.Trace(200, y, 200, y + 100); }},
        {"a via", [](GlossingUtilsTest& t, double y, Line*) { t.Via(200, y); }},
        {"an arc",
         [](GlossingUtilsTest& t, double y, Line*) {
             t.Arc(200, y + 100, 100, 2700);
         }},
        {"a fixed line",
         [](GlossingUtilsTest&, double, Line* third) { third->SetFixed(DrawObj::kFixed); }},
        {"a protected line",
         [](GlossingUtilsTest&, double, Line* third) { third->SetProtectionMark(true); }},
    };
    double y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        y += 1000;
        Line* first = Trace(0, y, 100, y);
        Line* second = Trace(100, y, 200, y);
        Line* third = Trace(200, y, 300, y);
        c.stop(*this, y, third);
        GlossingChain chain;
        GlossingUtils::BuildChain({}, first, chain);
        EXPECT_EQ(chain, (GlossingChain{first, second}));
    }
}

// The branch is collected first: the trace's chains must still stop where it joins them, or a
// gloss of the trace runs past the junction and cuts the branch off.
TEST_F(GlossingUtilsTest, AJunctionWhoseBranchAnotherChainHoldsStillStopsTheChain) {
    Line* branch = Trace(200, 0, 200, 100);
    Line* first = Trace(0, 0, 100, 0);
    Line* second = Trace(100, 0, 200, 0);
    Trace(200, 0, 300, 0);
    GlossingChainList chains;
    GlossingUtils::BuildChains({branch}, chains);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(*chains[0], (GlossingChain{branch}));
    GlossingChain chain;
    GlossingUtils::BuildChain(chains, first, chain);
    EXPECT_EQ(chain, (GlossingChain{first, second}));
}

// Two chains that meet once a gloss took away the junction between them: during the run
// neither is the other's neighbour, or a gloss of one would delete a line the other lists.
TEST_F(GlossingUtilsTest, ALineAnotherChainOfTheRunHoldsIsNoNeighbourOfAChain) {
    Line* a = Trace(0, 0, 100, 0);
    Line* b = Trace(100, 0, 200, 0);
    GlossingChainList chains;
    chains.push_back(std::make_unique<GlossingChain>(GlossingChain{a}));
    chains.push_back(std::make_unique<GlossingChain>(GlossingChain{b}));
    EXPECT_EQ(GlossingUtils::NextOfChain(*chains[0]), b);
    {
        const GlossingUtils::ScopedGlossedChains glossed(chains);
        EXPECT_EQ(GlossingUtils::NextOfChain(*chains[0]), nullptr);
        EXPECT_EQ(GlossingUtils::PrevOfChain(*chains[1]), nullptr);
    }
    EXPECT_EQ(GlossingUtils::PrevOfChain(*chains[1]), a);
}

TEST_F(GlossingUtilsTest, TwoRouteLinesAroundAnOlderOneMakeOneOrientedChainOfThree) {
    Line* first = Trace(0, 0, 100, 0);
    Line* older = Trace(200, 100, 100, 0);  // drawn against the trace
    Line* last = Trace(200, 100, 300, 100);
    Line* beyond = Trace(300, 100, 400, 100);
    GlossingChainList chains;
    GlossingUtils::BuildChains({last, first}, chains);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(*chains[0], (GlossingChain{first, older, last}));
    ExpectOriented(*chains[0]);
    // The trace goes on past the last collected line: the phases reach it as the next line.
    EXPECT_EQ(GlossingUtils::NextOfChain(*chains[0]), beyond);
    EXPECT_EQ(GlossingUtils::PrevOfChain(*chains[0]), nullptr);
    for (const Line* line : {first, older, last, beyond}) {
        EXPECT_FALSE(line->GetChainMark());
    }
}

TEST_F(GlossingUtilsTest, ARingStopsWhereItBegan) {
    Line* a = Trace(0, 0, 100, 0);
    Line* b = Trace(100, 0, 100, 100);
    Line* c = Trace(0, 100, 100, 100);
    Line* d = Trace(0, 100, 0, 0);
    GlossingChainList chains;
    GlossingUtils::BuildChains({a, b, c, d}, chains);
    ASSERT_EQ(chains.size(), 1u);
    GlossingChain& chain = *chains[0];
    EXPECT_EQ(chain.size(), 4u);
    for (const Line* line : {a, b, c, d}) {
        EXPECT_EQ(std::count(chain.begin(), chain.end(), line), 1);
    }
    ExpectOriented(chain);
    EXPECT_EQ(chain.front()->StartPoint(), chain.back()->EndPoint());
}

TEST_F(GlossingUtilsTest, AFixedCollectedLineSeedsNoChainAndLosesItsMark) {
    Line* fixed = Trace(0, 0, 100, 0);
    fixed->SetFixed(DrawObj::kFixed);
    Line* free = Trace(100, 0, 200, 0);
    GlossingChainList chains;
    GlossingUtils::BuildChains({fixed}, chains);
    EXPECT_TRUE(chains.empty());
    EXPECT_FALSE(fixed->GetChainMark());
    // The free line beside it builds a chain that stops before the fixed one.
    GlossingUtils::BuildChains({free}, chains);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(*chains[0], (GlossingChain{free}));
    EXPECT_EQ(GlossingUtils::PrevOfChain(*chains[0]), nullptr);
}

TEST_F(GlossingUtilsTest, ReplacingTheLineBeforeAndSegmentZeroSplicesOnlyTheSegmentIntoTheChain) {
    Line* before = Trace(0, 0, 100, 0);
    Line* first = Trace(100, 0, 200, 0);
    Line* second = Trace(200, 0, 200, 100);
    GlossingChain chain{first, second};
    ASSERT_EQ(GlossingUtils::PrevOfChain(chain), before);
    Line* merged = static_cast<Line*>(before->Clone());
    merged->SetPoints(P(0, 0), P(200, 0), -1);
    GlossingUtils::ReplaceInChain(chain, {before, first}, {merged});
    EXPECT_EQ(chain, (GlossingChain{merged, second}));
    EXPECT_FALSE(OnBoard(before));
    EXPECT_FALSE(OnBoard(first));
    EXPECT_TRUE(OnBoard(merged));
    EXPECT_EQ(merged->GetNetIndex(), net);
    // The new line joined the net's connectivity: the chain runs on from it.
    EXPECT_EQ(GlossingUtils::NeighbourAtEnd(merged, true), second);
}

TEST_F(GlossingUtilsTest, InARingTheLineBeforeIsTheLastSegmentAndReplacingItWithSegmentZeroTakesBothOut) {
    Line* a = Trace(0, 0, 100, 0);
    Line* b = Trace(100, 0, 100, 100);
    Line* c = Trace(100, 100, 0, 100);
    Line* d = Trace(0, 100, 0, 0);
    GlossingChain chain{b, c, d, a};
    Line* before = GlossingUtils::PrevOfChain(chain);
    ASSERT_EQ(before, a);
    Line* corner = static_cast<Line*>(a->Clone());
    corner->SetPoints(P(0, 0), P(100, 100), -1);
    GlossingUtils::ReplaceInChain(chain, {before, b}, {corner});
    // Neither replaced line stays in the chain, where a later phase would replace it again.
    EXPECT_EQ(chain, (GlossingChain{corner, c, d}));
    EXPECT_FALSE(OnBoard(a));
    EXPECT_FALSE(OnBoard(b));
    EXPECT_TRUE(OnBoard(corner));
}

TEST_F(GlossingUtilsTest, ReplacingARunByNothingTakesItOutOfTheChainAndTheDesign) {
    Line* a = Trace(0, 0, 100, 0);
    Line* b = Trace(100, 0, 200, 0);
    Line* c = Trace(200, 0, 300, 0);
    GlossingChain chain{a, b, c};
    GlossingUtils::ReplaceInChain(chain, {b, c}, {});
    EXPECT_EQ(chain, (GlossingChain{a}));
    EXPECT_TRUE(OnBoard(a));
    EXPECT_FALSE(OnBoard(b));
    EXPECT_FALSE(OnBoard(c));
}

TEST_F(GlossingUtilsTest, LinesAtAnEndLeaveOutEveryLineOfAnEndThatMeetsAPadOrVia) {
    Line* line = Trace(100, 0, 200, 0);
    Line* atFirst = Trace(0, 0, 100, 0);
    Line* atSecond = Trace(200, 0, 200, 100);
    Trace(100, 0, 100, 100, -1, PcbLayerMgr::kBottom);  // another layer
    std::vector<Line*> out;
    GlossingUtils::LinesAtEnd(line, 0, out);
    EXPECT_EQ(out, (std::vector<Line*>{atSecond, atFirst}));
    out.clear();
    GlossingUtils::LinesAtEnd(line, -1, out);
    EXPECT_EQ(out, (std::vector<Line*>{atFirst}));
    Via(200, 0);
    out.clear();
    GlossingUtils::LinesAtEnd(line, 0, out);
    EXPECT_EQ(out, (std::vector<Line*>{atFirst}));
}

}  // namespace
