// The spanning tree of connection lines: shortest joins, ties in point order, the greedy
// fallback and the chain.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "cmn/nets/MinSpanTree.h"

namespace {

std::vector<std::array<int32_t, 4>> gLines;

void Collect(Net*, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    gLines.push_back({x1, y1, x2, y2});
}

class MinSpanTreeTest : public ::testing::Test {
protected:
    void SetUp() override { gLines.clear(); }
    void TearDown() override { MinSpanTree::SetMemoryLimitForTests(-1); }
};

TEST_F(MinSpanTreeTest, CollinearIslandsJoinTheirNeighbours) {
    for (int64_t limit : {int64_t{-1}, int64_t{0}}) {
        gLines.clear();
        MinSpanTree::SetMemoryLimitForTests(limit);  // 0: the greedy search
        MinSpanTree tree(nullptr, Collect);
        tree.Reserve(3);
        tree.AddPoint({0, 0}, 1);
        tree.AddPoint({10, 0}, 2);
        tree.AddPoint({30, 0}, 3);
        double total = 0;
        ASSERT_TRUE(tree.Compute(0, 3, true, &total));
        EXPECT_EQ(gLines, (std::vector<std::array<int32_t, 4>>{{0, 0, 10, 0}, {10, 0, 30, 0}}));
        EXPECT_EQ(total, 30.0);
    }
}

TEST_F(MinSpanTreeTest, EqualLengthsAreTakenInPointOrder) {
    // Islands on the corners of a square and one far off: ten edges, four of length 100.
    MinSpanTree tree(nullptr, Collect);
    const AppPoint points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {1000, 0}};
    int32_t group = 1;
    for (const AppPoint& p : points) {
        tree.AddPoint(p, group++);
    }
    ASSERT_TRUE(tree.Compute(0, 5, true, nullptr));
    EXPECT_EQ(gLines, (std::vector<std::array<int32_t, 4>>{
                          {0, 0, 100, 0}, {0, 0, 0, 100}, {100, 0, 100, 100}, {100, 0, 1000, 0}}));
}

TEST_F(MinSpanTreeTest, FarApartPointsJoinAsTheirNearCopiesDo) {
    // Spans past 32 bits take the wide edge form; the joins and their tie order stay those of
    // the same figure at a small scale.
    const AppPoint points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {190, 0}};
    auto joins = [&](int32_t scale, int32_t offset) {
        gLines.clear();
        MinSpanTree tree(nullptr, Collect);
        int32_t group = 1;
        for (const AppPoint& p : points) {
            tree.AddPoint({static_cast<int32_t>(int64_t{p.x} * scale + offset),
                           static_cast<int32_t>(int64_t{p.y} * scale + offset)},
                          group++);
        }
        double total = 0;
        EXPECT_TRUE(tree.Compute(0, 5, true, &total));
        return std::make_pair(gLines, total);
    };
    const auto [nearLines, nearTotal] = joins(1, 0);
    constexpr int32_t kScale = 20000000;
    constexpr int32_t kOffset = -2000000000;
    const auto [farLines, farTotal] = joins(kScale, kOffset);
    ASSERT_EQ(farLines.size(), nearLines.size());
    for (size_t k = 0; k < nearLines.size(); ++k) {
        for (size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(farLines[k][c], int64_t{nearLines[k][c]} * kScale + kOffset) << "join " << k;
        }
    }
    EXPECT_EQ(farTotal, nearTotal * kScale);
}

TEST_F(MinSpanTreeTest, LargeEdgeListsGiveATreeOfMinimumLength) {
    // A row of 60 islands 7 units apart, fed out of order: 1,770 edges.
    MinSpanTree tree(nullptr, Collect);
    for (int32_t i = 0; i < 60; ++i) {
        tree.AddPoint({((i * 37) % 60) * 7, 0}, i + 1);
    }
    double total = 0;
    ASSERT_TRUE(tree.Compute(0, 60, true, &total));
    EXPECT_EQ(gLines.size(), 59u);
    EXPECT_EQ(total, 59.0 * 7);
}

TEST_F(MinSpanTreeTest, ChainJoinsInFeedOrder) {
    MinSpanTree tree(nullptr, Collect);
    tree.AddPoint({0, 0}, 1);
    tree.AddPoint({5, 0}, 1);
    tree.AddPoint({30, 0}, 2);
    tree.AddPoint({10, 0}, 3);
    tree.Chain();
    EXPECT_EQ(gLines, (std::vector<std::array<int32_t, 4>>{{30, 0, 0, 0}, {10, 0, 30, 0}}));
}

TEST_F(MinSpanTreeTest, CandidateEdgesAreCountedInSixtyFourBits) {
    MinSpanTree tree(nullptr, Collect);
    // Two runs of 40,000 points: 1.6e9 pairs, past what 32 bits of bytes can hold.
    for (int32_t i = 0; i < 80000; ++i) {
        tree.AddPoint({i, 0}, i < 40000 ? 1 : 2);
    }
    EXPECT_EQ(tree.CandidateEdgeCount(), 1 + int64_t{40000} * 40000);
}

}  // namespace
