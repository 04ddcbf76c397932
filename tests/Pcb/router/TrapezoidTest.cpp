// The router's cell (containment, hits, adjacency, shared spans), its graph links, the
// boundary iterator and the router's priority queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Pcb/router/BoundaryIter.h"
#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterCells.h"
#include "Pcb/router/SweepCellFront.h"
#include "Pcb/router/TPriorityQueue.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/Pcb/router/RouterCellFixture.h"
#include "tests/support/AssertRecorder.h"

namespace trapezoidtest {

using routercelltest::MakeCell;
using routercelltest::Trapezoid;

TEST(RouterTrapezoidTest, ContainmentIsClosedAndFollowsTheSides) {
    const auto flat = MakeCell(10, 5, 20, 0, 0, 20);
    const auto apexBelow = MakeCell(0, 0, 0, -10, 10, 10);  // apex (0, 0), top [-10, 10]
    const auto leaning = MakeCell(0, 0, 10, 10, 10, 20);    // right side (10,0)-(20,10)
    struct Case {
        const Trapezoid* cell;
        AppPoint p;
        bool inside;
    } cases[] = {
        {flat.get(), {10, 5}, true},      {flat.get(), {30, 5}, true},
        {flat.get(), {31, 5}, false},     {flat.get(), {9, 5}, false},
        {flat.get(), {20, 6}, false},     {apexBelow.get(), {0, 0}, true},
        {apexBelow.get(), {1, 0}, false}, {apexBelow.get(), {-5, 5}, true},
        {apexBelow.get(), {6, 5}, false}, {leaning.get(), {15, 5}, true},
        {leaning.get(), {16, 5}, false},  {leaning.get(), {4, 5}, false},
        {leaning.get(), {5, 5}, true},    {leaning.get(), {15, 11}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell->ContainsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(RouterTrapezoidTest, BoundsCoverBothSlantedSides) {
    const auto t = MakeCell(0, 10, 10, -5, 20, 30);
    const AppRect& box = t->GetBounds();
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_EQ(box.top, 30);
}

TEST(RouterTrapezoidTest, HitTestFindsRectanglesInsideAcrossAndOnFlatCells) {
    const auto tall = MakeCell(0, 0, 100, 0, 1000, 100);
    EXPECT_TRUE(tall->HitTestRect(AppRect(AppRect::kCorners, 40, 400, 60, 600)));
    EXPECT_TRUE(tall->HitTestRect(AppRect(AppRect::kCorners, -50, 500, 150, 510)));
    EXPECT_FALSE(tall->HitTestRect(AppRect(AppRect::kCorners, 101, 0, 200, 100)));
    // Inside the bounds but beside the slanted side of a triangle.
    const auto triangle = MakeCell(0, 0, 100, 0, 100, 0);
    EXPECT_FALSE(triangle->HitTestRect(AppRect(AppRect::kCorners, 60, 60, 90, 90)));
    EXPECT_TRUE(triangle->HitTestRect(AppRect(AppRect::kCorners, 40, 40, 90, 90)));
    const auto flat = MakeCell(0, 0, 50, 0, 0, 50);
    EXPECT_TRUE(flat->HitTestRect(AppRect(AppRect::kCorners, 50, 0, 60, 10)));
    EXPECT_FALSE(flat->HitTestRect(AppRect(AppRect::kCorners, 51, 0, 60, 10)));
}

TEST(RouterTrapezoidTest, StackedCellsShareTheOverlapOfTopAndBottom) {
    struct Case {
        int32_t topFrom, topTo, bottomFrom, bottomTo;
        bool adjacent;
        int32_t low, high;
    } cases[] = {
        {0, 10, 10, 20, true, 10, 10},
        {0, 10, 4, 30, true, 4, 10},
        {0, 10, 11, 30, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto below = MakeCell(c.topFrom, 0, c.topTo - c.topFrom, 0, 10, c.topTo - c.topFrom);
        const auto above =
            MakeCell(c.bottomFrom, 10, c.bottomTo - c.bottomFrom, 0, 10, c.bottomTo - c.bottomFrom);
        EXPECT_EQ(below->IsAdjacent(*above), c.adjacent);
        EXPECT_EQ(above->IsAdjacent(*below), c.adjacent);
        AppPoint low;
        AppPoint high;
        for (const auto& [a, b] :
             {std::pair(below.get(), above.get()), std::pair(above.get(), below.get())}) {
            ASSERT_EQ(Point2PointRouter::SharedEdgeSpan(*a, *b, low, high), c.adjacent);
            if (c.adjacent) {
                EXPECT_EQ(low, AppPoint(c.low, 10));
                EXPECT_EQ(high, AppPoint(c.high, 10));
            }
        }
    }
}

TEST(RouterTrapezoidTest, CellsOfOneBandTouchAtTheirSides) {
    // Two rectangles side by side, and two cells of a band that meet along a slanted side.
    const auto left = MakeCell(0, 0, 10, 0, 10, 10);
    const auto right = MakeCell(10, 0, 10, 0, 10, 10);
    EXPECT_TRUE(left->IsAdjacent(*right));
    AppPoint low;
    AppPoint high;
    ASSERT_TRUE(Point2PointRouter::SharedEdgeSpan(*left, *right, low, high));
    EXPECT_EQ(low, AppPoint(10, 0));
    EXPECT_EQ(high, AppPoint(10, 0));

    const auto lower = MakeCell(0, 0, 20, 0, 20, 0);    // triangle under the diagonal
    const auto upper = MakeCell(20, 0, 0, -20, 20, 0);  // triangle over it
    EXPECT_TRUE(lower->IsAdjacent(*upper));
    ASSERT_TRUE(Point2PointRouter::SharedEdgeSpan(*lower, *upper, low, high));
    EXPECT_EQ(low.y, high.y);
    EXPECT_TRUE(lower->ContainsPoint(low) && upper->ContainsPoint(high));

    // Along a stretch of the slanted side, with no corner in common: the point half-way up.
    const auto beside = MakeCell(15, 5, 0, -10, 10, 0);  // left side (15, 5)-(5, 15)
    EXPECT_TRUE(lower->IsAdjacent(*beside));
    ASSERT_TRUE(Point2PointRouter::SharedEdgeSpan(*lower, *beside, low, high));
    EXPECT_EQ(low, AppPoint(10, 10));
    EXPECT_EQ(high, AppPoint(10, 10));

    const auto apart = MakeCell(21, 0, 10, 0, 10, 10);
    EXPECT_FALSE(left->IsAdjacent(*apart));
    EXPECT_FALSE(Point2PointRouter::SharedEdgeSpan(*left, *apart, low, high));
}

// Adjacency is the overlap of the two outlines as polygons (a corner strictly inside the other
// or two sides that meet), whatever the shapes the sweep makes: flats, needles, triangles, and
// cells out by the crossing test's ray end. Small coordinates make most pairs touch somewhere.
TEST(RouterTrapezoidTest, AdjacencyIsTheOverlapOfTheOutlines) {
    const auto outline = [](const Trapezoid& t) {
        return AppPoly({t.Origin(), t.LowerRight(), t.UpperRight(), t.UpperLeft()});
    };
    uint32_t state = 12345;
    const auto next = [&state](int32_t low, int32_t high) {
        state = state * 1103515245u + 12345u;
        return low + static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(high - low + 1));
    };
    // Origin, bottom width, top-left offset, height, top right beyond the top left; every fifth
    // cell a triangle, every seventh flat.
    const auto randomCell = [&next](int32_t k, int32_t offset) {
        const AppPoint origin(offset + next(-6, 6), next(-6, 6));
        const int32_t width = next(0, 6);
        const int32_t topLeft = next(-6, 6);
        const int32_t height = k % 7 == 0 ? 0 : next(0, 6);
        const int32_t topWidth = k % 5 == 0 ? 0 : next(0, 6);
        return MakeCell(origin.x, origin.y, width, topLeft, height, topLeft + topWidth);
    };
    for (const int32_t offset : {0, 152400000 - 6}) {
        int32_t adjacent = 0;
        for (int32_t k = 0; k < 4000; ++k) {
            const auto a = randomCell(k, offset);
            const auto b = randomCell(k / 2, offset);
            const bool overlap = outline(*a).Overlaps(outline(*b));
            AppPoint low;
            AppPoint high;
            ASSERT_EQ(a->IsAdjacent(*b), overlap) << k;
            ASSERT_EQ(b->IsAdjacent(*a), overlap) << k;
            ASSERT_EQ(Point2PointRouter::SharedEdgeSpan(*a, *b, low, high), overlap) << k;
            adjacent += overlap ? 1 : 0;
        }
        EXPECT_GT(adjacent, 400);
        EXPECT_LT(adjacent, 3600);
    }
}

// Long slanted sides that pass each other less than a unit apart, or cross between two grid
// heights: only an exact comparison of the sides tells these apart, and it must agree with the
// outlines' overlap. Crossed cells (a top running right to left) are outlines too.
TEST(RouterTrapezoidTest, AdjacencyOfLongSidesIsExact) {
    constexpr int32_t kTall = 1000000;
    struct Case {
        const char* what;
        int32_t a[6];
        int32_t b[6];
        bool adjacent;
    } cases[] = {
        // The needle (0, 0)-(1, kTall) and a cell left of a side parallel to it, one unit up.
        {"parallel a unit up", {0, 0, 0, 1, kTall, 1}, {-5, 1, 5, 5, kTall, 6}, false},
        {"parallel on the needle", {0, 0, 0, 1, kTall, 1}, {-5, 0, 5, 5, kTall, 6}, true},
        // A cell of another band whose lower right corner lies on the needle (0, 0)-(2, 2 kTall),
        // and one whose corner is a millionth of a unit short of it.
        {"corner on the side", {0, 0, 0, 2, 2 * kTall, 2}, {-3, kTall, 4, 0, 1, 3}, true},
        {"corner short of the side",
         {0, 0, 0, 2, 2 * kTall, 2},
         {-3, kTall + 1, 4, 0, 1, 3},
         false},
        // Two needles that swap sides between two heights cross; a short one beside stays apart.
        {"needles cross", {0, 0, 0, 3, 7, 3}, {2, 1, 0, -2, 5, -2}, true},
        {"needles apart", {0, 0, 0, 3, 7, 3}, {2, 1, 0, 0, 3, 0}, false},
        // A cell whose top runs right to left: its sides cross at (5, 6.25).
        {"crossed cell", {0, 0, 10, 8, 10, 2}, {4, 5, 2, 0, 2, 2}, true},
        {"beside a crossed cell", {0, 0, 10, 8, 10, 2}, {0, 5, 1, 0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        const auto a = MakeCell(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]);
        const auto b = MakeCell(c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], c.b[5]);
        const AppPoly first({a->Origin(), a->LowerRight(), a->UpperRight(), a->UpperLeft()});
        const AppPoly second({b->Origin(), b->LowerRight(), b->UpperRight(), b->UpperLeft()});
        EXPECT_EQ(first.Overlaps(second), c.adjacent) << c.what;
        EXPECT_EQ(a->IsAdjacent(*b), c.adjacent) << c.what;
        EXPECT_EQ(b->IsAdjacent(*a), c.adjacent) << c.what;
    }
}

TEST(RouterTrapezoidTest, CopyCarriesGeometryAndPinButNoLinks) {
    auto a = MakeCell(0, 0, 10, 2, 10, 8);
    auto b = MakeCell(0, 10, 10, 0, 10, 10);
    a->SetPinned(true);
    a->neighbours.push_back(b.get());
    const Trapezoid copy(*a);
    EXPECT_EQ(copy.UpperRight(), a->UpperRight());
    EXPECT_EQ(copy.Anchor(), a->Anchor());
    EXPECT_TRUE(copy.IsPinned());
    EXPECT_TRUE(copy.neighbours.empty());
    EXPECT_NE(copy.GetSerial(), a->GetSerial());
}

// The sweep's front holds its cells and answers a touching query as an index with every filing
// done at once would: the same cells in that index's order (grid level, column, cell, then
// filing order, so a cell filed again comes last in its cell), and after the sweep rises it
// still finds every cell that reaches the new height. Filed at the end, its index walks as that
// one does.
TEST(SweepCellFrontTest, HeldCellsAnswerAndFileAsTheIndexWould) {
    constexpr int32_t kGrid = Locator::kCellSize;
    TrapezoidLocator index;
    TrapezoidLocator direct;
    SweepCellFront front;
    front.Reset(&index);
    std::vector<std::unique_ptr<Trapezoid>> cells;
    const auto file = [&](std::unique_ptr<Trapezoid> t) {
        ASSERT_TRUE(direct.Insert(t.get()));
        EXPECT_TRUE(front.File(t.get()));
        cells.push_back(std::move(t));
    };
    // Rows of cells, some inside one grid cell, some across grid lines (a coarser level).
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t x = k * kGrid / 3 + (row % 2) * kGrid / 7;
            file(MakeCell(x, row * 100000, kGrid / 4 + k * 40000, 5000, 100000, kGrid / 4));
        }
    }
    // One cell grows upward: out of its grid cell and in again at the end.
    Trapezoid* grown = cells[3].get();
    ASSERT_TRUE(direct.Remove(grown));
    grown->SetTrapezoidShape(grown->origin, grown->bottomWidth, 0, 300000, grown->bottomWidth);
    ASSERT_TRUE(direct.Insert(grown));
    EXPECT_TRUE(front.File(grown));
    // One leaves, once.
    ASSERT_TRUE(direct.Remove(cells[8].get()));
    EXPECT_TRUE(front.Unfile(cells[8].get()));
    EXPECT_FALSE(front.Unfile(cells[8].get()));

    std::vector<Trapezoid*> found;
    for (const int32_t bottom : {0, 100000, 200000, 300000}) {
        front.DropBelow(bottom);
        for (int32_t x = -kGrid / 2; x < 3 * kGrid; x += kGrid / 5) {
            const AppRect rect(AppRect::kCorners, x, bottom, x + kGrid / 3, bottom + 50000);
            front.Touching(rect, found);
            EXPECT_EQ(found, routercells::Touching(&direct, rect)) << x << ", " << bottom;
        }
    }
    EXPECT_LT(front.Size(), cells.size());
    EXPECT_EQ(index.GetObjectCount(), 0);

    EXPECT_TRUE(front.FileAll());
    EXPECT_EQ(front.Size(), 0u);
    const AppRect everywhere = Point2PointRouter::Workspace();
    EXPECT_EQ(index.GetObjectCount(), direct.GetObjectCount());
    EXPECT_EQ(routercells::Touching(&index, everywhere),
              routercells::Touching(&direct, everywhere));
}

TEST(TrapezoidGraphTest, GraphModeKeepsEachLinkOnBothSides) {
    auto a = MakeCell(0, 0, 10, 0, 10, 10);
    auto b = MakeCell(10, 0, 10, 0, 10, 10);
    auto c = MakeCell(0, 10, 10, 0, 10, 10);
    Point2PointRouter::TrapezoidGraph graph(false);
    graph.Add(a.get());
    graph.Add(b.get());
    graph.Add(c.get());
    graph.Link(a.get(), b.get());
    graph.Link(a.get(), b.get());
    graph.Link(a.get(), c.get());
    graph.Unlink(a.get(), b.get());
    std::vector<Trapezoid*> out;
    graph.Neighbours(a.get(), out);
    EXPECT_EQ(out, (std::vector<Trapezoid*>{b.get(), c.get()}));
    graph.Relink(a.get(), b.get());
    graph.Neighbours(a.get(), out);
    EXPECT_EQ(out, (std::vector<Trapezoid*>{c.get(), b.get()}));

    graph.Remove(a.get());
    EXPECT_TRUE(a->neighbours.empty());
    EXPECT_TRUE(b->neighbours.empty());
    EXPECT_TRUE(c->neighbours.empty());
    EXPECT_EQ(graph.Members(), (std::vector<Trapezoid*>{b.get(), c.get()}));

    test::AssertRecorder rec;
    graph.Remove(a.get());
    EXPECT_TRUE(rec.Raised("Pcb/Point2PointRouter"));
    EXPECT_EQ(graph.Members().size(), 2u);
}

TEST(TrapezoidGraphTest, TreeModeLinksParentsAndChildrenOnly) {
    auto root = MakeCell(0, 0, 10, 0, 10, 10);
    auto child = MakeCell(0, 10, 10, 0, 10, 10);
    auto grandchild = MakeCell(0, 20, 10, 0, 10, 10);
    Point2PointRouter::TrapezoidGraph adjacency(false);
    adjacency.Link(root.get(), child.get());
    Point2PointRouter::TrapezoidGraph tree(true);
    for (Trapezoid* t : {root.get(), child.get(), grandchild.get()}) {
        tree.Add(t);
    }
    tree.Link(child.get(), root.get());
    tree.Link(grandchild.get(), child.get());
    std::vector<Trapezoid*> out;
    tree.Neighbours(grandchild.get(), out);
    EXPECT_EQ(out, std::vector<Trapezoid*>{child.get()});
    tree.Children(root.get(), out);
    EXPECT_EQ(out, std::vector<Trapezoid*>{child.get()});

    tree.Remove(child.get());
    tree.Children(root.get(), out);
    EXPECT_TRUE(out.empty());
    tree.Neighbours(grandchild.get(), out);
    EXPECT_TRUE(out.empty());
    tree.Clear();
    EXPECT_TRUE(tree.Members().empty());
    EXPECT_EQ(root->neighbours, std::vector<Trapezoid*>{child.get()});
}

TEST(TrapezoidGraphTest, TreeListsKeepTheirOrderThroughUnlinksRelinksAndReusedLinks) {
    std::vector<std::unique_ptr<Trapezoid>> cells;
    for (int32_t i = 0; i < 5; ++i) {
        cells.push_back(MakeCell(0, 10 * i, 10, 0, 10, 10));
    }
    Trapezoid* root = cells[0].get();
    Trapezoid* a = cells[1].get();
    Trapezoid* b = cells[2].get();
    Trapezoid* c = cells[3].get();
    Trapezoid* d = cells[4].get();
    Point2PointRouter::TrapezoidGraph tree(true);
    std::vector<Trapezoid*> out;
    const auto children = [&](Trapezoid* t) {
        tree.Children(t, out);
        return out;
    };
    const auto parents = [&](Trapezoid* t) {
        tree.Neighbours(t, out);
        return out;
    };
    using List = std::vector<Trapezoid*>;
    for (Trapezoid* t : {a, b, c}) {
        tree.Link(t, root);
    }
    tree.Unlink(b, root);  // from the middle
    tree.Link(d, root);    // takes b's old link
    EXPECT_EQ(children(root), (List{a, c, d}));
    tree.Relink(a, root);  // the head moves to the end
    tree.Unlink(a, root);  // the tail goes
    tree.Link(b, root);
    EXPECT_EQ(children(root), (List{c, d, b}));
    EXPECT_TRUE(parents(a).empty());

    // Two links of one pair: an unlink takes the earlier from both lists.
    tree.Link(c, a);
    tree.Link(c, root);
    EXPECT_EQ(parents(c), (List{root, a, root}));
    tree.Unlink(c, root);
    tree.Unlink(c, d);  // not linked: nothing changes
    EXPECT_EQ(parents(c), (List{a, root}));
    EXPECT_EQ(children(root), (List{d, b, c}));
    EXPECT_EQ(children(a), (List{c}));

    // A cleared tree leaves every linked cell empty, members or not, and new links start over.
    tree.Clear();
    for (Trapezoid* t : {root, a, b, c, d}) {
        EXPECT_TRUE(parents(t).empty());
        EXPECT_TRUE(children(t).empty());
    }
    tree.Link(d, c);
    EXPECT_EQ(parents(d), (List{c}));
    EXPECT_EQ(children(c), (List{d}));
    tree.Clear();
}

TEST(BoundaryIterTest, ListsObjectsOnTheEdgesLastAndEachOnce) {
    Point2PointRouter::TrapezoidLocator index;
    auto inner = MakeCell(40, 40, 20, 0, 20, 20);
    auto corner = MakeCell(90, 90, 20, 0, 20, 20);   // over the top-right corner
    auto onLeft = MakeCell(-10, 40, 20, 0, 20, 20);  // across the left edge
    auto outside = MakeCell(300, 300, 10, 0, 10, 10);
    for (Trapezoid* t : {corner.get(), onLeft.get(), inner.get(), outside.get()}) {
        ASSERT_TRUE(index.Insert(t));
    }
    BoundaryIter iter(&index);
    std::vector<DrawObj*> walked;
    for (DrawObj* obj = iter.Start(AppRect(AppRect::kCorners, 0, 0, 100, 100), nullptr);
         obj != nullptr; obj = iter.Next()) {
        walked.push_back(obj);
        // The walk has collected everything: the index takes changes again.
        ASSERT_TRUE(index.Remove(obj));
        ASSERT_TRUE(index.Insert(obj));
    }
    // The corner cell is hit by the top and then the right edge pass: it comes last.
    EXPECT_EQ(walked, (std::vector<DrawObj*>{inner.get(), onLeft.get(), corner.get()}));

    BoundaryIter empty(&index);
    EXPECT_EQ(empty.Start(AppRect(AppRect::kCorners, 1000, 1000, 2000, 2000), nullptr), nullptr);
    EXPECT_EQ(empty.Next(), nullptr);
}

// A queue entry with a key and a tag that tells equal keys apart.
struct Keyed {
    int32_t cost = 0;
    int32_t tag = 0;
    friend bool operator==(const Keyed& a, const Keyed& b) { return a.tag == b.tag; }
};
struct ByCost {
    bool operator()(const Keyed& a, const Keyed& b) const { return a.cost < b.cost; }
};

TEST(TPriorityQueueTest, EqualKeysPopLastPushedFirstAndUpdatesKeepOrder) {
    TPriorityQueue<Keyed, ByCost> queue(10);
    queue.Push({5, 1});
    queue.Push({5, 2});
    queue.Push({5, 3});
    Keyed out;
    queue.Pop(out);
    EXPECT_EQ(out.tag, 3);

    TPriorityQueue<Keyed, ByCost> q(2);
    for (int32_t i = 0; i < 20; ++i) {
        q.Push({(i * 7) % 20, i});
    }
    // An equal key changes nothing, the tag included; a lower one rises, a higher one sinks.
    q.Update(3, {q.At(3).cost, 99});
    EXPECT_NE(q.At(3).tag, 99);
    q.Update(q.Count() - 1, {-1, 100});
    EXPECT_EQ(q.Top().tag, 100);
    q.Update(0, {50, 101});
    q.Remove({0, 12345});  // absent: ignored
    EXPECT_EQ(q.Count(), 20);
    q.Remove({0, 7});
    std::vector<int32_t> costs;
    while (!q.IsEmpty()) {
        q.Pop(out);
        costs.push_back(out.cost);
    }
    EXPECT_TRUE(std::is_sorted(costs.begin(), costs.end()));
    EXPECT_EQ(costs.size(), 19u);
    EXPECT_EQ(costs.back(), 50);

    test::AssertRecorder rec;
    q.Pop(out);
    EXPECT_TRUE(rec.Raised("Pcb/TPriorityQueue"));
}

// Removing from a deep branch moves the last element of another branch into the hole, where
// it may be smaller than the hole's parent: it has to rise for the pops to stay in order.
TEST(TPriorityQueueTest, RemovalKeepsTheHeapInOrder) {
    TPriorityQueue<Keyed, ByCost> q(8);
    for (const int32_t cost : {94, 51, 22, 75, 72, 25, 48}) {
        q.Push({cost, cost});
    }
    q.Remove({0, 94});  // under 51; the last (48) takes its slot
    Keyed out;
    std::vector<int32_t> costs;
    while (!q.IsEmpty()) {
        q.Pop(out);
        costs.push_back(out.cost);
    }
    EXPECT_EQ(costs, (std::vector<int32_t>{22, 25, 48, 51, 72, 75}));
}

// Slots reported to the elements' owner, as the search keeps them.
struct SlotBook {
    std::vector<int32_t>* slots;
    void operator()(const Keyed& e, int32_t slot) const { (*slots)[e.tag] = slot; }
};

TEST(TPriorityQueueTest, ReportsEverySlotChangeToTheOwner) {
    std::vector<int32_t> slots(30, -2);
    TPriorityQueue<Keyed, ByCost, SlotBook> q(4, ByCost(), SlotBook{&slots});
    for (int32_t i = 0; i < 30; ++i) {
        q.Push({(i * 11) % 30, i});
    }
    Keyed out;
    q.Pop(out);
    EXPECT_EQ(slots[out.tag], -1);
    q.Remove({0, 5});
    EXPECT_EQ(slots[5], -1);
    q.Update(slots[20], {-3, 20});
    for (int32_t i = 0; i < q.Count(); ++i) {
        EXPECT_EQ(slots[q.At(i).tag], i);
    }
    int32_t walk = 0;
    Keyed e;
    int32_t walked = 0;
    while (q.GetNext(walk, e)) {
        ++walked;
    }
    EXPECT_EQ(walked, q.Count());
}

TEST(TPriorityQueueTest, CrossingsComeByXThenLargerWindingFirst) {
    TPriorityQueue<AppPoint, CrossingOrder> q(4);
    for (const AppPoint& p : {AppPoint(5, -1), AppPoint(2, -1), AppPoint(5, 1), AppPoint(2, 2)}) {
        q.Push(p);
    }
    std::vector<AppPoint> order;
    AppPoint p;
    while (!q.IsEmpty()) {
        q.Pop(p);
        order.push_back(p);
    }
    EXPECT_EQ(order, (std::vector<AppPoint>{{2, 2}, {2, -1}, {5, 1}, {5, -1}}));
}

}  // namespace trapezoidtest
