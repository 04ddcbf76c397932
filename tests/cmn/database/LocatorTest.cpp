#include "cmn/database/Locator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LocIter.h"
#include "tests/cmn/fixtures/IndexedBox.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::IndexedBox;

constexpr int32_t kCell = Locator::kCellSize;
constexpr int32_t kTenInches = 25400000;

std::unique_ptr<Locator> MakeLocator(const AppRect& ws) {
    return std::make_unique<Locator>(ws, true, kCell, kCell, 4, 4);
}

AppRect Rect(int32_t l, int32_t b, int32_t r, int32_t t) {
    return AppRect(AppRect::kCorners, l, b, r, t);
}

// Every object a touching query over the whole workspace finds.
std::vector<DrawObj*> FindAll(Locator& loc) {
    std::vector<DrawObj*> found;
    LocIter it(&loc);
    for (DrawObj* o = it.StartTouching(loc.GetWorkspace()); o != nullptr; o = it.Next()) {
        found.push_back(o);
    }
    return found;
}

TEST(SpatialIndexLevels, TenInchWorkspaceHasFourShiftedLevels) {
    const std::vector<FTreeLevel> levels = FTree::BuildLevels(0, kTenInches, kCell, 4);
    ASSERT_EQ(levels.size(), 4u);
    const int64_t size[] = {762000, 3048000, 12192000, 48768000};
    const int64_t offset[] = {0, 381000, 1905000, 0};
    const int32_t count[] = {34, 10, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(levels[i].size, size[i]) << i;
        EXPECT_EQ(levels[i].offset, offset[i]) << i;
        EXPECT_EQ(levels[i].count, count[i]) << i;
        EXPECT_EQ(levels[i].origin, 0);
    }
    // The offset level's first cell is the short one before the shifted grid line.
    EXPECT_EQ(levels[1].CellIndex(380999), 0);
    EXPECT_EQ(levels[1].CellIndex(381000), 1);
    EXPECT_EQ(levels[0].CellIndex(-1), -1);
    EXPECT_EQ(levels[0].CellIndex(34 * kCell), -1);
}

TEST(SpatialIndexLevels, NarrowWorkspaceHasOneLevelOfOneCell) {
    for (const int32_t width : {0, 1, kCell}) {
        const std::vector<FTreeLevel> levels = FTree::BuildLevels(100, 100 + width, kCell, 4);
        ASSERT_EQ(levels.size(), 1u) << width;
        EXPECT_EQ(levels[0].count, 1);
        EXPECT_EQ(levels[0].offset, 0);
    }
}

// The level sizes were 32-bit: for a workspace of the full coordinate range the coarse
// sizes wrapped negative and the level count ran away.
TEST(SpatialIndexLevels, LevelCountDoesNotOverflowForTheWidestWorkspace) {
    const std::vector<FTreeLevel> levels = FTree::BuildLevels(INT32_MIN, INT32_MAX, kCell, 4);
    ASSERT_LE(levels.size(), static_cast<size_t>(FTree::kMaxLevels));
    EXPECT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels.back().count, 1);
    EXPECT_GE(levels.back().size, int64_t{UINT32_MAX});
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].size, levels[i - 1].size);
    }
    // Parameters that would need more levels than the iterator tracks end in one cell.
    const std::vector<FTreeLevel> fine = FTree::BuildLevels(INT32_MIN, INT32_MAX, 1, 2);
    EXPECT_EQ(fine.size(), static_cast<size_t>(FTree::kMaxLevels));
    EXPECT_EQ(fine.back().CellIndex(INT32_MAX), 0);

    auto loc = MakeLocator(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    auto* farCorner =
        new IndexedBox(5, INT32_MAX - 10, INT32_MAX - 10, INT32_MAX - 1, INT32_MAX - 1);
    auto* huge = new IndexedBox(5, INT32_MIN, INT32_MIN, INT32_MAX - 1, INT32_MAX - 1);
    auto* small = new IndexedBox(5, -5, -5, 5, 5);
    ASSERT_TRUE(loc->Insert(farCorner));
    ASSERT_TRUE(loc->Insert(huge));
    ASSERT_TRUE(loc->Insert(small));
    LocIter it(loc.get());
    std::vector<DrawObj*> found;
    for (DrawObj* o = it.StartAtPoint(AppPoint(INT32_MAX - 5, INT32_MAX - 5)); o; o = it.Next()) {
        found.push_back(o);
    }
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(loc->GetExtent(), Rect(INT32_MIN, INT32_MIN, INT32_MAX - 1, INT32_MAX - 1));
}

// The cell of a whole interval, worked out from its low end alone, against both ends' own
// cells: on shifted levels, at cell edges, at the grid's ends and on levels wider than 32 bits.
TEST(SpatialIndexLevels, AnIntervalLiesInOneCellExactlyWhenBothEndsDo) {
    const std::vector<std::vector<FTreeLevel>> sets = {
        FTree::BuildLevels(0, kTenInches, kCell, 4),
        FTree::BuildLevels(INT32_MIN, INT32_MAX, kCell, 4),
        FTree::BuildLevels(-7, 1000, 10, 3),
    };
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(seed >> 32);
    };
    for (const std::vector<FTreeLevel>& levels : sets) {
        for (const FTreeLevel& level : levels) {
            const int64_t start = level.origin;
            std::vector<int64_t> points;
            // Around the first few cell edges, the last cell's end and a spread of others.
            for (int64_t k = 0; k < 4; ++k) {
                const int64_t edge = level.offset > 0 ? start + level.offset + (k - 1) * level.size
                                                      : start + k * level.size;
                for (int64_t d : {-1, 0, 1}) {
                    points.push_back(edge + d);
                }
            }
            const int64_t shift = level.offset > 0 ? level.size - level.offset : 0;
            const int64_t end = start + level.count * level.size - shift;
            for (int64_t d : {-2, -1, 0, 1}) {
                points.push_back(end + d);
            }
            for (int i = 0; i < 40; ++i) {
                points.push_back(start + static_cast<int64_t>(next()) % (level.count * level.size));
            }
            for (int64_t& p : points) {
                p = std::clamp<int64_t>(p, INT32_MIN, INT32_MAX);
            }
            for (const int64_t lo : points) {
                for (const int64_t hi : points) {
                    if (hi < lo) {
                        continue;
                    }
                    const auto l = static_cast<int32_t>(lo);
                    const auto h = static_cast<int32_t>(hi);
                    const int32_t both = level.CellIndex(l);
                    const int32_t expected = both >= 0 && both == level.CellIndex(h) ? both : -1;
                    ASSERT_EQ(level.SingleCell(l, h), expected)
                        << "size " << level.size << " offset " << level.offset << " [" << lo << ", "
                        << hi << "]";
                }
            }
        }
    }
}

TEST(SpatialIndex, ObjectsAreFiledInTheFinestGridThatHoldsThem) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    const FTree& tree = loc->GetTree();
    struct Case {
        const char* what;
        AppRect box;
        FTreeCellRef where;
    };
    const Case cases[] = {
        {"inside one finest cell", Rect(10, 10, 20, 20), {0, 0, 0, 0}},
        {"one cell wide across a grid line",
         Rect(kCell / 2, 10, kCell / 2 + kCell, 20),
         {1, 0, 1, 0}},
        {"zero size on a grid line", Rect(kCell, 2 * kCell, kCell, 2 * kCell), {0, 0, 1, 2}},
        {"whole workspace", Rect(0, 0, kTenInches, kTenInches), {3, 3, 0, 0}},
        {"left of the workspace", Rect(-1, 0, 5, 5), {}},
    };
    for (const Case& c : cases) {
        const FTreeCellRef got = tree.FindCell(c.box);
        EXPECT_EQ(got.xLevel, c.where.xLevel) << c.what;
        EXPECT_EQ(got.yLevel, c.where.yLevel) << c.what;
        EXPECT_EQ(got.xCell, c.where.xCell) << c.what;
        EXPECT_EQ(got.yCell, c.where.yCell) << c.what;
    }
    auto outside = std::make_unique<IndexedBox>(5, Rect(-1, 0, 5, 5));
    EXPECT_FALSE(loc->Insert(outside.get()));
    EXPECT_FALSE(loc->Insert(nullptr));
}

TEST(SpatialIndex, ACellKeepsFilingOrderAsItGrowsAndShrinks) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    // Nine objects in one finest cell: the cell moves to larger blocks four times.
    std::vector<DrawObj*> expected;
    for (int32_t i = 0; i < 9; ++i) {
        auto* box = new IndexedBox(5, 10 + i, 10, 20 + i, 20);
        ASSERT_TRUE(loc->Insert(box));
        expected.push_back(box);
    }
    EXPECT_EQ(FindAll(*loc), expected);
    // Out of the middle, the front and the back, then one more at the end.
    for (size_t at : {size_t{4}, size_t{0}, size_t{6}}) {
        std::unique_ptr<DrawObj> taken(expected[at]);
        ASSERT_TRUE(loc->Remove(taken.get()));
        EXPECT_FALSE(loc->Remove(taken.get()));
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // A load's end fits the cell to its six objects; the next one grows it again.
    loc->TrimSpareCapacity();
    EXPECT_EQ(FindAll(*loc), expected);
    auto* last = new IndexedBox(5, 15, 15, 16, 16);
    ASSERT_TRUE(loc->Insert(last));
    expected.push_back(last);
    EXPECT_EQ(FindAll(*loc), expected);
    std::vector<DrawObj*> walked;
    loc->GetTree().ForEachObject([&walked](DrawObj* o) { walked.push_back(o); });
    EXPECT_EQ(walked, expected);
    // Emptied, the cell goes; filed again, it starts anew.
    for (DrawObj* o : expected) {
        ASSERT_TRUE(loc->Remove(o));
        delete o;
    }
    EXPECT_TRUE(FindAll(*loc).empty());
    auto* again = new IndexedBox(5, 10, 10, 20, 20);
    ASSERT_TRUE(loc->Insert(again));
    EXPECT_EQ(FindAll(*loc), std::vector<DrawObj*>{again});
}

// A cell that holds one object keeps it with its kind code in the cell itself: from the first
// filing, and again once a load's trim finds a cell come down to one. Such a cell grows in
// filing order, answers kind-filtered walks by the kept code, and refuses to give up an object
// it does not hold.
TEST(SpatialIndex, ACellOfOneKeepsItsObjectAndKindThroughTrimsAndGrowth) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    const int32_t lines[] = {5, 0};
    const int32_t arcs[] = {7, 0};
    auto walk = [&loc](const int32_t* kinds) {
        std::vector<DrawObj*> found;
        LocIter it(loc.get());
        for (DrawObj* o = it.StartTouching(loc->GetWorkspace(), kinds); o != nullptr;
             o = it.Next()) {
            found.push_back(o);
        }
        return found;
    };
    using Objects = std::vector<DrawObj*>;
    IndexedBox first(5, 10, 10, 20, 20);
    IndexedBox second(7, 11, 11, 21, 21);
    IndexedBox third(5, 12, 12, 22, 22);
    IndexedBox lookalike(5, 10, 10, 20, 20);

    ASSERT_TRUE(loc->Insert(&first));
    EXPECT_FALSE(loc->Remove(&lookalike));
    EXPECT_EQ(walk(lines), Objects{&first});
    EXPECT_TRUE(walk(arcs).empty());

    ASSERT_TRUE(loc->Insert(&second));
    EXPECT_EQ(walk(nullptr), (Objects{&first, &second}));
    ASSERT_TRUE(loc->Remove(&first));
    loc->TrimSpareCapacity();
    EXPECT_EQ(walk(arcs), Objects{&second});
    EXPECT_TRUE(walk(lines).empty());
    const FTreeCellRef ref = loc->GetTree().FindCell(second.GetBounds());
    const FTreeCell* cell =
        loc->GetTree().GetPair(ref.xLevel, ref.yLevel).CellAt(ref.xCell, ref.yCell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->size(), 1u);
    EXPECT_EQ(cell->KindAt(0), 7);

    ASSERT_TRUE(loc->Insert(&third));
    EXPECT_EQ(walk(nullptr), (Objects{&second, &third}));
    EXPECT_EQ(walk(lines), Objects{&third});
    ASSERT_TRUE(loc->Remove(&second));
    loc->TrimSpareCapacity();
    EXPECT_FALSE(loc->Remove(&lookalike));
    ASSERT_TRUE(loc->Remove(&third));
    EXPECT_TRUE(walk(nullptr).empty());
    EXPECT_TRUE(loc->GetTree().GetHeldPairs().empty());

    // Cells of one and of several are both let go when the index is cleared.
    ASSERT_TRUE(loc->Insert(&first));
    ASSERT_TRUE(loc->Insert(&second));
    ASSERT_TRUE(loc->Insert(&third));
    loc->TrimSpareCapacity();
    auto* apart = new IndexedBox(5, 3 * kCell + 10, 10, 3 * kCell + 20, 20);
    ASSERT_TRUE(loc->Insert(apart));
    EXPECT_EQ(walk(nullptr), (Objects{&first, &second, &third, apart}));
    ASSERT_TRUE(loc->Remove(apart));
    delete apart;
    ASSERT_TRUE(loc->Clear(false));
    EXPECT_TRUE(walk(nullptr).empty());
}

TEST(SpatialIndex, RemovingTheEdgeObjectMakesTheExtentStaleUntilRecomputed) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* a = new IndexedBox(5, 100, 100, 200, 200);
    auto* b = new IndexedBox(5, 1000, 50, 9000, 150);
    ASSERT_TRUE(loc->Insert(a));
    ASSERT_TRUE(loc->Insert(b));
    EXPECT_EQ(loc->GetExtent(), Rect(100, 50, 9000, 200));
    ASSERT_TRUE(loc->Remove(b));
    delete b;
    EXPECT_TRUE(loc->IsExtentStale());
    loc->RecomputeExtent();
    EXPECT_FALSE(loc->IsExtentStale());
    EXPECT_EQ(loc->GetExtent(), Rect(100, 100, 200, 200));
    EXPECT_TRUE(loc->Remove(a));
    delete a;
    loc->RecomputeExtent();
    EXPECT_EQ(loc->GetExtent(), AppRect());
}

TEST(SpatialIndex, ConnectionLinesStayInTheSideList) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* line = new IndexedBox(6, 10, 10, 5000, 5000);
    ASSERT_TRUE(loc->Insert(line));
    ASSERT_TRUE(loc->Insert(line));
    EXPECT_EQ(loc->GetSideList().size(), 2u);
    EXPECT_EQ(loc->GetObjectCount(), 0);
    EXPECT_EQ(loc->GetExtent(), AppRect());
    EXPECT_TRUE(loc->Remove(line));
    EXPECT_EQ(loc->GetSideList().size(), 1u);
    // Even off the workspace: the side list is no grid.
    auto* off = new IndexedBox(6, -50, -50, -10, -10);
    EXPECT_TRUE(loc->Insert(off));
}

TEST(SpatialIndex, ChangesAreRefusedWhileAnIterationRuns) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* a = new IndexedBox(5, 100, 100, 200, 200);
    ASSERT_TRUE(loc->Insert(a));
    auto b = std::make_unique<IndexedBox>(5, 300, 300, 400, 400);
    {
        LocIter it(loc.get());
        ASSERT_EQ(it.StartAll(), a);
        EXPECT_EQ(loc->GetActiveIterations(), 1u);
        EXPECT_FALSE(loc->Insert(b.get()));
        EXPECT_FALSE(loc->Remove(a));
        EXPECT_FALSE(loc->RefileAll());
        EXPECT_FALSE(loc->SetWorkspace(Rect(0, 0, 2 * kTenInches, 2 * kTenInches)));
        EXPECT_FALSE(loc->Clear(true));
    }
    EXPECT_EQ(loc->GetActiveIterations(), 0u);
    EXPECT_EQ(FindAll(*loc), std::vector<DrawObj*>{a});
    EXPECT_EQ(loc->GetWorkspace(), Rect(0, 0, kTenInches, kTenInches));
}

TEST(SpatialIndex, WorkspaceChangesKeepTheObjects) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* a = new IndexedBox(5, 1000, 1000, 2000, 2000);
    auto* b = new IndexedBox(5, 20000000, 20000000, 21000000, 21000000);
    ASSERT_TRUE(loc->Insert(a));
    ASSERT_TRUE(loc->Insert(b));
    EXPECT_FALSE(loc->SetWorkspace(Rect(0, 0, 10000000, 10000000)));
    EXPECT_EQ(loc->GetWorkspace(), Rect(0, 0, kTenInches, kTenInches));
    EXPECT_EQ(FindAll(*loc).size(), 2u);

    ASSERT_TRUE(loc->SetWorkspace(Rect(-kTenInches, -kTenInches, 3 * kTenInches, 3 * kTenInches)));
    EXPECT_EQ(loc->GetTree().GetXLevelCount(), 5);
    EXPECT_EQ(FindAll(*loc).size(), 2u);
    EXPECT_EQ(loc->GetExtent(), Rect(1000, 1000, 21000000, 21000000));
}

// Indexes over one workspace share their levels: each index still has the levels of its own
// workspace, also after another index moved to a different one.
TEST(SpatialIndex, EachIndexKeepsTheLevelsOfItsOwnWorkspace) {
    const AppRect small = Rect(0, 0, kTenInches, kTenInches);
    const AppRect large = Rect(-kTenInches, 0, 3 * kTenInches, kTenInches / 2);
    const auto expectLevels = [](const Locator& loc, const AppRect& ws) {
        const std::vector<FTreeLevel> xs = FTree::BuildLevels(ws.left, ws.right, kCell, 4);
        const std::vector<FTreeLevel> ys = FTree::BuildLevels(ws.bottom, ws.top, kCell, 4);
        const FTree& tree = loc.GetTree();
        ASSERT_EQ(tree.GetXLevelCount(), static_cast<int32_t>(xs.size()));
        ASSERT_EQ(tree.GetYLevelCount(), static_cast<int32_t>(ys.size()));
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_EQ(tree.GetXLevel(static_cast<int32_t>(i)).size, xs[i].size);
            EXPECT_EQ(tree.GetXLevel(static_cast<int32_t>(i)).origin, xs[i].origin);
        }
        for (size_t i = 0; i < ys.size(); ++i) {
            EXPECT_EQ(tree.GetYLevel(static_cast<int32_t>(i)).count, ys[i].count);
        }
    };
    auto a = MakeLocator(small);
    auto b = MakeLocator(large);
    auto c = MakeLocator(small);
    ASSERT_TRUE(a->SetWorkspace(large));
    expectLevels(*a, large);
    expectLevels(*b, large);
    expectLevels(*c, small);
    auto* box = new IndexedBox(5, 1000, 1000, 2000, 2000);
    ASSERT_TRUE(c->Insert(box));
    EXPECT_EQ(FindAll(*c), std::vector<DrawObj*>{box});
    EXPECT_TRUE(FindAll(*a).empty());
}

TEST(SpatialIndex, RefileAllFilesObjectsByTheirNewBounds) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* moved = new IndexedBox(5, 100, 100, 200, 200);
    auto* lost = new IndexedBox(5, 300, 300, 400, 400);
    ASSERT_TRUE(loc->Insert(moved));
    ASSERT_TRUE(loc->Insert(lost));
    moved->SetGeometry(Rect(9000000, 9000000, 9000100, 9000100));
    lost->SetGeometry(Rect(-400, -400, -300, -300));
    ASSERT_TRUE(loc->RefileAll());
    EXPECT_EQ(FindAll(*loc), std::vector<DrawObj*>{moved});
    EXPECT_EQ(loc->GetExtent(), Rect(9000000, 9000000, 9000100, 9000100));
    // An object no grid can hold is dropped from the index, not deleted.
    delete lost;
}

// An object whose bounds changed while filed, without being taken out first, still leaves the
// index when removed: no cell keeps it.
TEST(SpatialIndex, AnObjectWhoseBoundsChangedWhileFiledIsStillRemoved) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* stays = new IndexedBox(5, 100, 100, 200, 200);
    IndexedBox moved(5, 300, 300, 400, 400);
    ASSERT_TRUE(loc->Insert(stays));
    ASSERT_TRUE(loc->Insert(&moved));
    moved.SetGeometry(Rect(9000000, 9000000, 9000100, 9000100));
    moved.UpdateBounds();
    EXPECT_TRUE(loc->Remove(&moved));
    EXPECT_EQ(FindAll(*loc), std::vector<DrawObj*>{stays});
    EXPECT_FALSE(loc->Remove(&moved));
}

// The kinds a walk may skip follow every way objects come and go: inserted, removed, refiled
// (a lost one with them), moved to another workspace and cleared; connection lines in the side
// list are not the grids'.
TEST(SpatialIndex, TheGridsKnowWhichKindsTheyHold) {
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    const FTree& tree = loc->GetTree();
    EXPECT_FALSE(tree.MayHoldKind(5));
    EXPECT_TRUE(tree.MayHoldKind(500));
    IndexedBox a(5, 100, 100, 200, 200);
    IndexedBox b(5, 300, 300, 400, 400);
    IndexedBox room(9, 500, 500, 600, 600);
    IndexedBox line(6, 700, 700, 800, 800);
    for (IndexedBox* box : {&a, &b, &room, &line}) {
        ASSERT_TRUE(loc->Insert(box));
    }
    EXPECT_TRUE(tree.MayHoldKind(5));
    EXPECT_TRUE(tree.MayHoldKind(9));
    EXPECT_FALSE(tree.MayHoldKind(6));
    EXPECT_FALSE(tree.MayHoldKind(7));
    ASSERT_TRUE(loc->Remove(&a));
    EXPECT_TRUE(tree.MayHoldKind(5));
    ASSERT_TRUE(loc->Remove(&b));
    EXPECT_FALSE(tree.MayHoldKind(5));

    room.SetGeometry(Rect(-600, -600, -500, -500));
    ASSERT_TRUE(loc->RefileAll());
    EXPECT_FALSE(tree.MayHoldKind(9));
    room.SetGeometry(Rect(500, 500, 600, 600));
    room.UpdateBounds();
    ASSERT_TRUE(loc->Insert(&room));
    ASSERT_TRUE(loc->SetWorkspace(Rect(-kTenInches, -kTenInches, 2 * kTenInches, 2 * kTenInches)));
    EXPECT_TRUE(tree.MayHoldKind(9));
    ASSERT_TRUE(loc->Clear(false));
    EXPECT_FALSE(tree.MayHoldKind(9));
}

TEST(SpatialIndex, TheIndexOwnsItsObjects) {
    const int32_t before = IndexedBox::Alive();
    {
        auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
        ASSERT_TRUE(loc->Insert(new IndexedBox(5, 1, 1, 2, 2)));
        ASSERT_TRUE(loc->Insert(new IndexedBox(6, 1, 1, 2, 2)));
        auto* kept = new IndexedBox(5, 3, 3, 4, 4);
        ASSERT_TRUE(loc->Insert(kept));
        ASSERT_TRUE(loc->Remove(kept));
        delete kept;
        EXPECT_EQ(IndexedBox::Alive(), before + 2);
    }
    EXPECT_EQ(IndexedBox::Alive(), before);

    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    IndexedBox own(5, 1, 1, 2, 2);
    ASSERT_TRUE(loc->Insert(&own));
    ASSERT_TRUE(loc->Clear(false));
    EXPECT_EQ(loc->GetObjectCount(), 0);
    EXPECT_TRUE(FindAll(*loc).empty());
}

// Objects filed in runs of one cell, runs of a cell apart, and more of them than are gathered
// at once: an index read only at the end must hold what one read after every filing holds, in
// the same order, also through a reference to its grids taken before, and a removal of an
// object just filed must find it.
TEST(SpatialIndex, FilingManyBeforeAReadKeepsTheOrderOfFilingOneAtATime) {
    const AppRect ws = Rect(0, 0, kTenInches, kTenInches);
    auto eager = MakeLocator(ws);
    auto gathered = MakeLocator(ws);
    const FTree& heldTree = gathered->GetTree();
    std::vector<DrawObj*> eagerBoxes;
    std::vector<DrawObj*> gatheredBoxes;
    auto fileBoth = [&](const AppRect& box) {
        static const int32_t kKinds[] = {5, 7, 9};
        auto* a = new IndexedBox(kKinds[eagerBoxes.size() % 3], box);
        auto* b = new IndexedBox(a->GetKind(), box);
        ASSERT_TRUE(eager->Insert(a));
        FindAll(*eager);
        ASSERT_TRUE(gathered->Insert(b));
        eagerBoxes.push_back(a);
        gatheredBoxes.push_back(b);
    };
    for (int32_t i = 0; i < 300; ++i) {
        // Runs of three in a cell, every fifth run back in the first cell, and one box wider
        // than a cell (a coarser grid) every seventh filing.
        const int32_t cell = (i / 3) % 5 == 4 ? 0 : (i / 3) % 11;
        const int32_t x = cell * kCell + 10 + i;
        fileBoth(i % 7 == 6 ? Rect(x, 10, x + kCell, 20) : Rect(x, 10, x + 5, 20));
    }
    auto positions = [](const std::vector<DrawObj*>& walk, const std::vector<DrawObj*>& boxes) {
        std::vector<size_t> at;
        for (const DrawObj* o : walk) {
            at.push_back(
                static_cast<size_t>(std::find(boxes.begin(), boxes.end(), o) - boxes.begin()));
        }
        return at;
    };
    std::vector<DrawObj*> heldWalk;
    heldTree.ForEachObject([&heldWalk](DrawObj* o) { heldWalk.push_back(o); });
    const std::vector<size_t> expected = positions(FindAll(*eager), eagerBoxes);
    ASSERT_EQ(expected.size(), eagerBoxes.size());
    EXPECT_EQ(positions(heldWalk, gatheredBoxes), expected);
    EXPECT_EQ(positions(FindAll(*gathered), gatheredBoxes), expected);
    EXPECT_EQ(heldTree.GetHeldPairs(), eager->GetTree().GetHeldPairs());
    EXPECT_EQ(gathered->GetExtent(), eager->GetExtent());

    auto* last = new IndexedBox(5, 100, 100, 200, 200);
    ASSERT_TRUE(gathered->Insert(last));
    EXPECT_EQ(gathered->GetObjectCount(), 301);
    EXPECT_TRUE(heldTree.MayHoldKind(7));
    ASSERT_TRUE(gathered->Remove(last));
    EXPECT_FALSE(gathered->Remove(last));
    delete last;
    EXPECT_EQ(positions(FindAll(*gathered), gatheredBoxes), expected);
}

TEST(SpatialIndex, ChangesMarkTheCurrentDesignModified) {
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    auto loc = MakeLocator(Rect(0, 0, kTenInches, kTenInches));
    auto* a = new IndexedBox(5, 1, 1, 2, 2);
    ASSERT_TRUE(loc->Insert(a));
    EXPECT_TRUE(design.IsModified());
    design.SetModifiedFlag(false);
    ASSERT_TRUE(loc->RefileAll());
    EXPECT_FALSE(design.IsModified());
    ASSERT_TRUE(loc->Remove(a));
    EXPECT_TRUE(design.IsModified());
    delete a;
}

}  // namespace
