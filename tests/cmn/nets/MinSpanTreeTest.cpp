// The spanning tree of connection lines: shortest joins, ties in point order, the greedy
// fallback and the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "cmn/nets/MinSpanTree.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

std::vector<std::array<int32_t, 4>> gLines;

void Collect(Net*, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    gLines.push_back({x1, y1, x2, y2});
}

// The joins of the exact method as a plain two-cursor quicksort finds them, ranges of up to 17
// edges finished by insertion sort and consumed in ascending order, the left part first: what
// the tree must give, ties included, however it sorts.
std::vector<std::array<int32_t, 4>> ReferenceJoins(const std::vector<AppPoint>& points,
                                                   const std::vector<int32_t>& groups,
                                                   int32_t groupCount) {
    struct Edge {
        int32_t i;
        int32_t j;
        int64_t length;
    };
    const auto n = static_cast<int32_t>(points.size());
    std::vector<Edge> edges;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (groups[i] != groups[j]) {
                edges.push_back({i, j,
                                 std::llabs(int64_t{points[i].x} - points[j].x) +
                                     std::llabs(int64_t{points[i].y} - points[j].y)});
            }
        }
    }
    std::vector<int32_t> parent(points.size());
    for (int32_t p = 0; p < n; ++p) {
        parent[p] = static_cast<int32_t>(std::find(groups.begin(), groups.end(), groups[p]) - groups.begin());
    }
    auto find = [&](int32_t p) {
        while (parent[p] != p) {
            p = parent[p];
        }
        return p;
    };
    std::vector<std::array<int32_t, 4>> lines;
    int32_t merges = 0;
    bool done = false;
    auto consume = [&](int64_t lo, int64_t hi) {
        for (int64_t k = lo; k <= hi && !done; ++k) {
            if (merges + 1 == groupCount) {
                done = true;
                return;
            }
            const Edge& e = edges[k];
            if (find(e.i) == find(e.j)) {
                continue;
            }
            ++merges;
            parent[find(e.j)] = find(e.i);
            lines.push_back({points[e.i].x, points[e.i].y, points[e.j].x, points[e.j].y});
        }
    };
    auto len = [&](int64_t k) { return edges[k].length; };
    auto swap = [&](int64_t a, int64_t b) { std::swap(edges[a], edges[b]); };
    auto partition = [&](int64_t lo, int64_t hi) {
        const int64_t m = (lo + hi) / 2;
        if (len(m) < len(lo)) swap(lo, m);
        if (len(hi) < len(lo)) swap(lo, hi);
        if (len(hi) < len(m)) swap(m, hi);
        const int64_t v = len(m);
        swap(m, hi - 1);
        int64_t i = lo;
        int64_t j = hi - 1;
        for (;;) {
            do {
                ++i;
            } while (len(i) < v);
            do {
                --j;
            } while (len(j) > v);
            if (i >= j) {
                break;
            }
            swap(i, j);
        }
        swap(i, hi - 1);
        return i;
    };
    std::vector<std::pair<int64_t, int64_t>> pending;
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(edges.size()) - 1;
    for (;;) {
        while (hi - lo > MinSpanTree::kSmallRange - 1) {
            const int64_t p = partition(lo, hi);
            pending.emplace_back(p, hi);
            hi = p - 1;
        }
        for (int64_t k = lo + 1; k <= hi; ++k) {
            const Edge e = edges[k];
            int64_t m = k - 1;
            while (m >= lo && edges[m].length > e.length) {
                edges[m + 1] = edges[m];
                --m;
            }
            edges[m + 1] = e;
        }
        consume(lo, hi);
        if (done || pending.empty()) {
            break;
        }
        std::tie(lo, hi) = pending.back();
        pending.pop_back();
    }
    return lines;
}

class MinSpanTreeTest : public ::testing::Test {
protected:
    void SetUp() override { gLines.clear(); }
    void TearDown() override { MinSpanTree::SetMemoryLimitForTests(-1); }
};

TEST_F(MinSpanTreeTest, CollinearIslandsJoinTheirNeighbours) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::ScriptedMessageBoxes boxes;  // Yes to the low-memory question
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

// Without room for the exact method the user is asked: Yes takes the shortest joins by the
// greedy search, No a chain in feed order.
TEST_F(MinSpanTreeTest, WithoutRoomForTheExactMethodTheUserChoosesGreedyOrChain) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const struct {
        plat::MessageAnswer answer;
        std::vector<std::array<int32_t, 4>> lines;
    } cases[] = {
        {plat::MessageAnswer::Yes, {{0, 0, 0, 5}, {0, 0, 10, 0}}},
        {plat::MessageAnswer::No, {{30, 0, 0, 0}, {20, 0, 30, 0}, {10, 0, 20, 0}, {0, 5, 10, 0}}},
    };
    for (const auto& c : cases) {
        gLines.clear();
        test::ScriptedMessageBoxes boxes{c.answer};
        MinSpanTree::SetMemoryLimitForTests(0);
        MinSpanTree tree(nullptr, Collect);
        tree.AddPoint({0, 0}, 1);
        tree.AddPoint({30, 0}, 2);
        tree.AddPoint({20, 0}, 1);  // the same island as the first point
        tree.AddPoint({10, 0}, 2);
        tree.AddPoint({0, 5}, 3);
        ASSERT_TRUE(tree.Compute(0, 3, true, nullptr));
        EXPECT_EQ(gLines, c.lines);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Information");
        EXPECT_EQ(boxes.Last().buttons, plat::MessageButtons::YesNo);
        EXPECT_EQ(boxes.Last().icon, plat::MessageIcon::Information);
        EXPECT_EQ(boxes.Last().text.rfind("Joining the islands of a net needs ", 0), 0u)
            << boxes.Last().text;
        EXPECT_NE(boxes.Last().text.find("(Yes)?"), std::string::npos) << boxes.Last().text;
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

TEST_F(MinSpanTreeTest, JoinsAndTheirOrderAreThoseOfThePlainSort) {
    // Points on a few grid steps give many equal lengths; the last scale reaches the wide form.
    std::mt19937 random(24);
    for (int32_t round = 0; round < 600; ++round) {
        const int32_t n = 2 + static_cast<int32_t>(random() % (round < 500 ? 90 : 400));
        const int32_t spread = round % 3 == 0 ? 3 : round % 3 == 1 ? 40 : 100000;
        const int64_t scale = round % 50 == 49 ? 40000 : 1;
        // Islands are fed in turn; every seventh round has groups in no order at all.
        const bool scattered = round % 7 == 6;
        std::vector<AppPoint> points;
        std::vector<int32_t> groups;
        int32_t group = 1;
        for (int32_t p = 0; p < n; ++p) {
            if (p > 0 && random() % 3 != 0) {
                ++group;
            }
            points.push_back({static_cast<int32_t>((static_cast<int64_t>(random() % spread) - spread / 2) * scale),
                              static_cast<int32_t>((static_cast<int64_t>(random() % spread) - spread / 2) * scale)});
            groups.push_back(scattered ? 1 + static_cast<int32_t>(random() % (n / 2 + 1)) : group);
        }
        if (scattered) {
            std::vector<int32_t> distinct = groups;
            std::sort(distinct.begin(), distinct.end());
            group = static_cast<int32_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
        }
        gLines.clear();
        MinSpanTree tree(nullptr, Collect);
        for (int32_t p = 0; p < n; ++p) {
            tree.AddPoint(points[p], groups[p]);
        }
        if (group < 2) {
            continue;
        }
        ASSERT_TRUE(tree.Compute(0, group, true, nullptr));
        ASSERT_EQ(gLines, ReferenceJoins(points, groups, group)) << "round " << round;
    }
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
