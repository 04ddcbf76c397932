#include "cmn/database/LocIter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "cmn/database/Locator.h"
#include "tests/cmn/fixtures/IndexedBox.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::IndexedBox;

constexpr int32_t kCell = Locator::kCellSize;
constexpr int32_t kTenInches = 25400000;

AppRect Rect(int32_t l, int32_t b, int32_t r, int32_t t) {
    return AppRect(AppRect::kCorners, l, b, r, t);
}

using Found = std::set<const DrawObj*>;

// Numbers below n from a fixed seed, so that every run files and asks the same.
struct Draws {
    uint32_t seed;
    int32_t operator()(uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % n);
    }
};

// What a walk yields, in its order.
std::vector<const DrawObj*> InOrder(LocIter& it, DrawObj* first) {
    std::vector<const DrawObj*> got;
    for (DrawObj* o = first; o != nullptr; o = it.Next()) {
        got.push_back(o);
    }
    return got;
}

Found Collect(LocIter& it, DrawObj* first) {
    Found found;
    for (DrawObj* o = first; o != nullptr; o = it.Next()) {
        EXPECT_TRUE(found.insert(o).second) << "returned twice";
    }
    return found;
}

// A ten-inch layer with objects on several grid levels around the query rectangle Q.
class LocIterLayer : public ::testing::Test {
protected:
    static constexpr int32_t kL = 5000000, kB = 5000000, kR = 6000000, kT = 6000000;

    void SetUp() override {
        loc =
            std::make_unique<Locator>(Rect(0, 0, kTenInches, kTenInches), true, kCell, kCell, 4, 4);
        inside = Add(3, kL + 10, kB + 10, kL + 100, kB + 100);
        edge = Add(5, kR, kB + 10, kR + 500, kB + 100);  // shares Q's right edge
        straddle = Add(5, kL - 100, kB - 100, kL + 100, kB + 100);
        big = Add(8, 100, 100, kTenInches - 100, kTenInches - 100);  // coarsest grid
        far = Add(3, 20000000, 20000000, 20000100, 20000100);
        line = Add(6, kL + 1, kB + 1, kL + 2, kB + 2);  // side list
        farLine = Add(6, 100, 100, 200, 200);           // side list, away from Q
    }

    IndexedBox* Add(int32_t kind, int32_t l, int32_t b, int32_t r, int32_t t) {
        auto* o = new IndexedBox(kind, l, b, r, t);
        EXPECT_TRUE(loc->Insert(o));
        return o;
    }

    const AppRect q = Rect(kL, kB, kR, kT);
    std::unique_ptr<Locator> loc;
    IndexedBox *inside, *edge, *straddle, *big, *far, *line, *farLine;
};

TEST_F(LocIterLayer, EachModeFindsWhatItsTestAccepts) {
    struct Case {
        const char* what;
        int32_t mode;
        Found expected;
    };
    const Case cases[] = {
        {"hit test", LocIter::kHitTest, {inside, edge, straddle, big, line}},
        {"strictly inside", LocIter::kInside, {inside, line}},
        {"outside", LocIter::kOutside, {far, farLine}},
        {"all", LocIter::kAll, {inside, edge, straddle, big, far, line, farLine}},
        {"touching", LocIter::kTouching, {inside, edge, straddle, big, line}},
    };
    for (const Case& c : cases) {
        LocIter it(loc.get());
        EXPECT_EQ(Collect(it, it.Start(q, nullptr, c.mode)), c.expected) << c.what;
        EXPECT_EQ(loc->GetActiveIterations(), 0u) << c.what;
    }
}

TEST_F(LocIterLayer, KindListsFilterGridAndSideList) {
    struct Case {
        const char* what;
        std::vector<int32_t> kinds;  // 0-terminated
        Found expected;
    };
    const Case cases[] = {
        {"only pads", {3, 0}, {inside}},
        {"lines and polygons", {5, 8, 0}, {edge, straddle, big}},
        {"connection lines", {6, 0}, {line}},
        // Kinds the grids hold none of, or codes beyond the kind table, leave only the side list.
        {"connection lines and absent kinds", {6, 4, 200, -1, 0}, {line}},
        {"absent kinds only", {4, 7, 0}, {}},
        {"connection lines and pads", {6, 3, 0}, {inside, line}},
        {"empty list", {0}, {inside, edge, straddle, big, line}},
    };
    for (const Case& c : cases) {
        LocIter it(loc.get());
        EXPECT_EQ(Collect(it, it.StartTouching(q, c.kinds.data())), c.expected) << c.what;
    }
}

TEST_F(LocIterLayer, SideListLeftOutIsLeftOutOfEveryLaterWalk) {
    LocIter it(loc.get());
    it.LeaveOutSideList();
    EXPECT_EQ(Collect(it, it.StartTouching(q)), (Found{inside, edge, straddle, big}));
    EXPECT_EQ(Collect(it, it.StartHitTest(q)), (Found{inside, edge, straddle, big}));
    // Even where the kind list asks for connection lines.
    const int32_t lines[] = {6, 0};
    EXPECT_TRUE(Collect(it, it.StartTouching(q, lines)).empty());
    EXPECT_EQ(Collect(it, it.StartAll()), (Found{inside, edge, straddle, big, far}));
    EXPECT_EQ(loc->GetActiveIterations(), 0u);
}

TEST_F(LocIterLayer, QueryOutsideTheWorkspaceOnlyReachesTheSideList) {
    LocIter it(loc.get());
    const AppRect off = Rect(-1000, -1000, -10, -10);
    EXPECT_TRUE(Collect(it, it.StartTouching(off)).empty());
    // The outside test over the whole workspace does not care where the query lies.
    EXPECT_EQ(Collect(it, it.StartOutside(off)).size(), 7u);
    // The test runs on the query clipped to the workspace: only a side-list object over the
    // workspace's corner touches it.
    auto* cornerLine = Add(6, -500, -500, 100, 100);
    Add(6, -500, -500, -100, -100);
    EXPECT_EQ(Collect(it, it.StartTouching(off)), Found{cornerLine});
}

TEST_F(LocIterLayer, StartAtPointUsesTheObjectsHitTest) {
    LocIter it(loc.get());
    EXPECT_EQ(Collect(it, it.StartAtPoint(AppPoint(kL + 50, kB + 50))),
              (Found{inside, straddle, big}));
    EXPECT_EQ(Collect(it, it.StartAtPoint(AppPoint(kR, kB + 50))), (Found{edge, big}));
}

TEST_F(LocIterLayer, TheActiveCountStaysBalanced) {
    LocIter it(loc.get());
    ASSERT_NE(it.StartAll(), nullptr);
    ASSERT_NE(it.StartAll(), nullptr);
    EXPECT_EQ(loc->GetActiveIterations(), 1u);
    {
        LocIter second(loc.get());
        ASSERT_NE(second.StartTouching(q), nullptr);
        EXPECT_EQ(loc->GetActiveIterations(), 2u);
    }
    EXPECT_EQ(loc->GetActiveIterations(), 1u);
    while (it.Next() != nullptr) {
    }
    EXPECT_EQ(loc->GetActiveIterations(), 0u);
    EXPECT_EQ(it.Next(), nullptr);
    auto* late = new IndexedBox(3, 1, 1, 2, 2);
    EXPECT_TRUE(loc->Insert(late));
    it.Reset();
    EXPECT_EQ(loc->GetActiveIterations(), 0u);
}

TEST_F(LocIterLayer, InvalidModeIsReportedAndRunsNothing) {
    test::AssertRecorder rec;
    LocIter it(loc.get());
    EXPECT_EQ(it.Start(q, nullptr, 9), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/LocIter"));
    EXPECT_EQ(loc->GetActiveIterations(), 0u);
    EXPECT_EQ(it.Next(), nullptr);
}

TEST(LocIter, EmptyIndexYieldsNothing) {
    Locator loc(Rect(0, 0, kTenInches, kTenInches), true, kCell, kCell, 4, 4);
    LocIter it(&loc);
    EXPECT_EQ(it.StartAll(), nullptr);
    EXPECT_EQ(it.StartTouching(Rect(0, 0, 10, 10)), nullptr);
    EXPECT_EQ(loc.GetActiveIterations(), 0u);
}

// Every mode against a plain scan over a few thousand objects of mixed sizes, on a workspace
// that does not start at the origin.
TEST(LocIter, ModesAgreeWithAPlainScan) {
    const AppRect ws = Rect(-7000000, 3000000, 33000000, 41000000);
    Locator loc(ws, true, kCell, kCell, 4, 4);
    Draws next{12345u};
    std::vector<DrawObj*> all;
    for (int32_t i = 0; i < 3000; ++i) {
        const int32_t sizes[] = {0, 1000, kCell / 2, kCell, 3 * kCell, 20 * kCell};
        const int32_t w = next(static_cast<uint32_t>(sizes[next(6)] + 1));
        const int32_t h = next(static_cast<uint32_t>(sizes[next(6)] + 1));
        const int32_t l = ws.left + next(static_cast<uint32_t>(ws.right - ws.left - w));
        const int32_t b = ws.bottom + next(static_cast<uint32_t>(ws.top - ws.bottom - h));
        auto* o = new IndexedBox(1 + next(8), l, b, l + w, b + h);
        if (loc.Insert(o)) {
            all.push_back(o);
        } else {
            delete o;
        }
    }
    ASSERT_GT(all.size(), 2900u);
    const int32_t kinds[] = {2, 5, 0};
    for (int32_t round = 0; round < 40; ++round) {
        const int32_t w = next(8 * kCell), h = next(8 * kCell);
        const int32_t l = ws.left - kCell + next(static_cast<uint32_t>(ws.right - ws.left));
        const int32_t b = ws.bottom - kCell + next(static_cast<uint32_t>(ws.top - ws.bottom));
        const AppRect query = Rect(l, b, l + w, b + h);
        AppRect a = query;
        a.left = std::max(a.left, ws.left);
        a.bottom = std::max(a.bottom, ws.bottom);
        a.right = std::min(a.right, ws.right);
        a.top = std::min(a.top, ws.top);
        const bool filtered = round % 3 == 0;
        for (int32_t mode = LocIter::kHitTest; mode <= LocIter::kTouching; ++mode) {
            Found expected;
            for (DrawObj* o : all) {
                const AppRect& r = o->GetBounds();
                const bool touches = r.left <= a.right && r.right >= a.left && r.bottom <= a.top &&
                                     r.top >= a.bottom;
                bool pass = false;
                switch (mode) {
                    case LocIter::kHitTest:
                    case LocIter::kTouching:
                        pass = touches;
                        break;
                    case LocIter::kInside:
                        pass = r.left > a.left && r.right < a.right && r.bottom > a.bottom &&
                               r.top < a.top;
                        break;
                    case LocIter::kOutside:
                        pass = !touches;
                        break;
                    default:
                        pass = true;
                }
                if (pass && (!filtered || o->GetKind() == 2 || o->GetKind() == 5)) {
                    expected.insert(o);
                }
            }
            LocIter it(&loc);
            EXPECT_EQ(Collect(it, it.Start(query, filtered ? kinds : nullptr, mode)), expected)
                << "round " << round << " mode " << mode;
        }
    }
}

}  // namespace

// A long side list is served by its grid: rectangle queries give exactly the connections a
// full walk gives, in list order, also after connections move, come and go.
TEST(LocIter, LongSideListKeepsListOrderThroughItsGrid) {
    const AppRect ws = Rect(0, 0, kTenInches, kTenInches);
    Locator loc(ws, true, kCell, kCell, 4, 4);
    Draws next{777u};
    auto randomBox = [&]() {
        // Mostly short connections, some across the board.
        const int32_t reach = next(10) == 0 ? kTenInches / 2 : kCell;
        const int32_t l = next(kTenInches - reach), b = next(kTenInches - reach);
        return Rect(l, b, l + next(reach), b + next(reach));
    };
    std::vector<IndexedBox*> lines;
    for (int32_t i = 0; i < 2000; ++i) {
        lines.push_back(new IndexedBox(6, randomBox()));
        ASSERT_TRUE(loc.Insert(lines.back()));
    }
    auto check = [&](const char* when) {
        for (int32_t round = 0; round < 30; ++round) {
            // Points, edges shared with a connection's bounds, and larger windows.
            AppRect query = round % 3 == 0 ? lines[next(2000) % lines.size()]->GetBounds()
                                           : randomBox();
            if (round % 5 == 0) {
                query = Rect(query.right, query.top, query.right, query.top);
            }
            for (int32_t mode : {LocIter::kHitTest, LocIter::kTouching}) {
                std::vector<const DrawObj*> expected;
                for (const DrawObj* o : loc.GetSideList()) {
                    if (o->HitTestRect(query)) {
                        expected.push_back(o);
                    }
                }
                LocIter it(&loc);
                const std::vector<const DrawObj*> got = InOrder(it, it.Start(query, nullptr, mode));
                ASSERT_EQ(got, expected) << when << " round " << round << " mode " << mode;
            }
        }
    };
    check("filed");
    // Moved in place, as connections follow what they join.
    for (size_t i = 0; i < lines.size(); i += 7) {
        lines[i]->SetBounds(randomBox());
    }
    NoteConnectionMoved();
    check("moved");
    for (size_t i = 0; i < lines.size(); i += 3) {
        ASSERT_TRUE(loc.Remove(lines[i]));
        delete lines[i];
        lines[i] = nullptr;
    }
    lines.erase(std::remove(lines.begin(), lines.end(), nullptr), lines.end());
    for (int32_t i = 0; i < 100; ++i) {
        lines.push_back(new IndexedBox(6, randomBox()));
        ASSERT_TRUE(loc.Insert(lines.back()));
    }
    check("removed and added");
}

namespace {

// Every filed object in grid order: x level, y level, x cell, y cell, then filing order. Asked
// of every cell of every pair of levels, whether it holds objects or not.
std::vector<const DrawObj*> GridOrder(const FTree& tree) {
    std::vector<const DrawObj*> order;
    for (int32_t x = 0; x < tree.GetXLevelCount(); ++x) {
        for (int32_t y = 0; y < tree.GetYLevelCount(); ++y) {
            const FTreeLevelPair& pair = tree.GetPair(x, y);
            for (int32_t column = 0; column < pair.x.count; ++column) {
                for (int32_t row = 0; row < pair.y.count; ++row) {
                    if (const FTreeCell* cell = pair.CellAt(column, row)) {
                        order.insert(order.end(), cell->begin(), cell->end());
                    }
                }
            }
        }
    }
    return order;
}

}  // namespace

// Walks yield in grid order while grids fill, empty out and fill again: a grid emptied by
// removals is passed over, one filed again is walked in its place among the others. Points and
// windows of a few cells (what the net passes ask) and every mode keep that order, also after
// the cells are moved to blocks of their size.
TEST(LocIter, WalksKeepGridOrderAsGridsEmptyAndFill) {
    const AppRect ws = Rect(0, 0, kTenInches, kTenInches);
    Locator loc(ws, false, kCell, kCell, 4, 4);
    Draws next{4242u};
    // Widths and heights chosen apart, so that objects land on many pairs of levels.
    auto randomBox = [&]() {
        const int32_t sizes[] = {100, kCell / 2, 2 * kCell, 9 * kCell, 40 * kCell};
        const int32_t w = next(static_cast<uint32_t>(sizes[next(5)]));
        const int32_t h = next(static_cast<uint32_t>(sizes[next(5)]));
        const int32_t l = next(static_cast<uint32_t>(kTenInches - w));
        const int32_t b = next(static_cast<uint32_t>(kTenInches - h));
        return Rect(l, b, l + w, b + h);
    };
    std::vector<IndexedBox*> boxes;
    auto add = [&](int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            boxes.push_back(new IndexedBox(1 + next(4), randomBox()));
            ASSERT_TRUE(loc.Insert(boxes.back()));
        }
    };
    // Queries: the whole workspace, large boxes, the corner of a filed object (a point that
    // meets it and its neighbours) and windows up to two finest cells a side.
    auto randomQuery = [&](int32_t round) {
        const AppRect& near =
            boxes[static_cast<size_t>(next(static_cast<uint32_t>(boxes.size())))]->GetBounds();
        const int32_t w = next(2 * kCell);
        const int32_t h = next(2 * kCell);
        switch (round == 0 ? -1 : round % 4) {
            case -1:
                return ws;
            case 2:
                return Rect(near.left, near.bottom, near.left, near.bottom);
            case 3:
                return Rect(near.right - w / 2, near.top - h / 2, near.right + w / 2,
                            near.top + h / 2);
            default:
                return randomBox();
        }
    };
    // Every third round asks for two of the four kinds: the cells keep each object's kind
    // beside it through growing and removals.
    const int32_t someKinds[] = {1, 3, 0};
    auto check = [&](const char* when) {
        const std::vector<const DrawObj*> order = GridOrder(loc.GetTree());
        ASSERT_EQ(order.size(), boxes.size()) << when;
        for (int32_t round = 0; round < 16; ++round) {
            const AppRect query = randomQuery(round);
            const bool filtered = round % 3 == 1;
            for (int32_t mode : {LocIter::kAll, LocIter::kTouching, LocIter::kOutside,
                                 LocIter::kHitTest, LocIter::kInside}) {
                std::vector<const DrawObj*> expected;
                for (const DrawObj* o : order) {
                    const AppRect& r = o->GetBounds();
                    const bool touches = r.left <= query.right && r.right >= query.left &&
                                         r.bottom <= query.top && r.top >= query.bottom;
                    const bool inside = r.left > query.left && r.right < query.right &&
                                        r.bottom > query.bottom && r.top < query.top;
                    const bool kindAsked = !filtered || o->GetKind() == 1 || o->GetKind() == 3;
                    const bool passes = mode == LocIter::kAll       ? true
                                        : mode == LocIter::kOutside ? !touches
                                        : mode == LocIter::kInside  ? inside
                                                                    : touches;
                    if (kindAsked && passes) {
                        expected.push_back(o);
                    }
                }
                LocIter it(&loc);
                const std::vector<const DrawObj*> got =
                    InOrder(it, it.Start(query, filtered ? someKinds : nullptr, mode));
                ASSERT_EQ(got, expected) << when << " round " << round << " mode " << mode;
            }
        }
    };
    add(600);
    check("filed");
    // Every cell moves to a block of its size and grows out of it again below.
    loc.TrimSpareCapacity();
    check("trimmed");
    // Everything wider than a finest cell goes: the coarser grids empty out.
    for (IndexedBox*& box : boxes) {
        const AppRect& r = box->GetBounds();
        if (r.right - r.left > kCell / 2 || r.top - r.bottom > kCell / 2) {
            ASSERT_TRUE(loc.Remove(box));
            delete box;
            box = nullptr;
        }
    }
    boxes.erase(std::remove(boxes.begin(), boxes.end(), nullptr), boxes.end());
    check("coarse grids emptied");
    add(300);
    check("filled again");
}
