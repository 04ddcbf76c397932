// Spatial index benchmark: 1,000,000 objects of mixed sizes filed into one layer's index,
// then 10,000 window queries of 1% of the extent and 10,000 point queries. One line per
// figure (time per operation, bytes per object) and a digest of everything found, so two
// runs can be compared for speed and for identical output.
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeapCounter.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "tests/cmn/fixtures/IndexedBox.h"

namespace {

using bench::Digest;

// A box with an id; its hit test is its bounding box.
class BenchBox : public test::BoundsBox {
public:
    BenchBox() = default;
    // Fills a box after construction, because the vector creates its elements by default and their
    // addresses are fixed before they are filed.
    void Set(int32_t kindCode, int32_t objectId, const AppRect& box) {
        SetKind(kindCode);
        id = objectId;
        bounds = box;
    }
    // The box's position in its vector. It goes into the digest in place of the address, which
    // would differ from run to run.
    int32_t id = 0;

    // The bounds given to Set are final; there is no other geometry to derive them from.
    void UpdateBounds() override {}
    DrawObj* Clone() const override { return nullptr; }
};

// A small generator with its arithmetic written out, so a given seed yields the same numbers with
// any standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        // The product wraps modulo 2^64, which unsigned arithmetic defines.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 31 bits, since the low bits of a generator of this kind repeat after short
        // periods. The result also fits a non-negative int32_t.
        return static_cast<uint32_t>(state_ >> 33);
    }
    // From 0 to n - 1. n must be above zero, as it is the divisor.
    int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

constexpr int32_t kWorkspace = 152400000;  // 60 inches
// Database units in a thousandth of an inch: 152400000 / 2540 is 60,000 mils, the 60 inches above.
constexpr int32_t kMil = 2540;

// Pads and vias (most), trace segments, and a few large polygons and texts.
AppRect MixedBox(Random& rnd) {
    int32_t w = 0;
    int32_t h = 0;
    // From 0 to 99, so the branches below take about 60, 35 and 5 percent of the boxes.
    const int32_t pick = rnd.Below(100);
    if (pick < 60) {
        // Squares of 20 to 99 mils.
        w = h = (20 + rnd.Below(80)) * kMil;
    } else if (pick < 95) {
        // Segments 10 to 1,009 mils long and 5 to 24 wide, laid along x or y with equal chance.
        const int32_t length = (10 + rnd.Below(1000)) * kMil;
        const int32_t width = (5 + rnd.Below(20)) * kMil;
        if (rnd.Below(2) == 0) {
            w = length;
            h = width;
        } else {
            w = width;
            h = length;
        }
    } else {
        // The two sides are drawn separately, from 500 to 5,499 mils.
        w = (500 + rnd.Below(5000)) * kMil;
        h = (500 + rnd.Below(5000)) * kMil;
    }
    // The corner is drawn from the room left beside the box, so the box lies wholly inside the
    // workspace. The largest side, 5,499 of 60,000 mils, keeps the argument of Below positive.
    const int32_t l = rnd.Below(kWorkspace - w);
    const int32_t b = rnd.Below(kWorkspace - h);
    return AppRect(AppRect::kCorners, l, b, l + w, b + h);
}

// The steady clock does not jump when the system time is set.
double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct QueryFigures {
    double nsPerQuery = 0;
    double foundPerQuery = 0;
    double nsPerFound = 0;
};

// The start object supplies both halves of a query kind: Make draws a query from the generator,
// and Start begins the iteration and gives the first object found, or null. Next then yields the
// rest.
template <class StartFn>
QueryFigures RunQueries(Locator& index, int32_t count, Random& rnd, Digest& digest,
                        StartFn&& start) {
    std::vector<AppRect> queries;
    queries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // All queries are drawn before the clock starts, so random numbers are not part of the
        // time.
        queries.push_back(start.Make(rnd));
    }
    int64_t found = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (const AppRect& q : queries) {
        LocIter it(&index);
        int64_t n = 0;
        for (DrawObj* o = start.Start(it, q); o != nullptr; o = it.Next()) {
            // The cast relies on the index holding nothing but BenchBox objects. Ids are added in
            // the order found, so a change in the iteration order may change the digest even if
            // the same objects are found.
            digest.Add(static_cast<BenchBox*>(o)->id);
            ++n;
        }
        // The count closes each query's list of ids, and a query that finds nothing still leaves
        // its mark.
        digest.Add(n);
        found += n;
    }
    const double s = Seconds(t0);
    QueryFigures f;
    // For example, 0.1 s for 10,000 queries is 10,000 ns each. Adding to the digest is part of
    // that time.
    f.nsPerQuery = s * 1e9 / count;
    f.foundPerQuery = static_cast<double>(found) / count;
    f.nsPerFound = found > 0 ? s * 1e9 / static_cast<double>(found) : 0;
    return f;
}

struct WindowQuery {
    AppRect extent;
    AppRect Make(Random& rnd) const {
        // A tenth of the extent on each side: 1% of its area.
        const int32_t w = (extent.right - extent.left) / 10;
        const int32_t h = (extent.top - extent.bottom) / 10;
        // The window's width is taken off the range, so the window stays inside the extent.
        const int32_t l = extent.left + rnd.Below(extent.right - extent.left - w);
        const int32_t b = extent.bottom + rnd.Below(extent.top - extent.bottom - h);
        return AppRect(AppRect::kCorners, l, b, l + w, b + h);
    }
    DrawObj* Start(LocIter& it, const AppRect& q) const { return it.StartTouching(q); }
};

// Carries a point as a rectangle of no size, so RunQueries can hold both query kinds in one
// vector; Start turns the corner back into a point.
struct PointQuery {
    AppRect extent;
    AppRect Make(Random& rnd) const {
        const int32_t x = extent.left + rnd.Below(extent.right - extent.left);
        const int32_t y = extent.bottom + rnd.Below(extent.top - extent.bottom);
        return AppRect(AppRect::kCorners, x, y, x, y);
    }
    DrawObj* Start(LocIter& it, const AppRect& q) const {
        return it.StartAtPoint(AppPoint(q.left, q.bottom));
    }
};

// Fills an index with n objects; answers the index bytes per object and the insert time.
void Fill(Locator& index, std::vector<BenchBox>& boxes, int32_t n, Random& rnd, double* nsPerInsert,
          double* bytesPerObject) {
    // Sized once, before any address is handed to the index. Growing the vector later would move
    // the boxes and leave the index with stale pointers.
    boxes.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // About one box in twenty gets kind 8 and the others kind 5.
        boxes[static_cast<size_t>(i)].Set(rnd.Below(20) == 0 ? 8 : 5, i, MixedBox(rnd));
    }
    // Measured after the boxes are allocated, so the difference below holds what the inserts added
    // to the heap.
    const int64_t before = bench::LiveHeapBytes();
    const auto t0 = std::chrono::steady_clock::now();
    for (BenchBox& box : boxes) {
        if (!index.Insert(&box)) {
            std::fprintf(stderr, "insert refused\n");
            std::exit(1);
        }
    }
    *nsPerInsert = Seconds(t0) * 1e9 / n;
    *bytesPerObject = static_cast<double>(bench::LiveHeapBytes() - before) / n;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    constexpr int32_t kObjects = 1000000;
    constexpr int32_t kSmall = 100000;
    constexpr int32_t kQueries = 10000;
    const AppRect workspace(AppRect::kCorners, 0, 0, kWorkspace, kWorkspace);
    Digest digest;

    // One generator runs through the fill and both query sets. Changing the number of objects, or
    // drawing one more value anywhere, shifts all the queries that follow and so the digest.
    Random rnd(20261216);
    std::vector<BenchBox> boxes;
    Locator index(workspace, true, Locator::kCellSize, Locator::kCellSize, Locator::kFactor,
                  Locator::kFactor);
    double nsPerInsert = 0;
    double bytesPerObject = 0;
    Fill(index, boxes, kObjects, rnd, &nsPerInsert, &bytesPerObject);
    // The extent the index reports after the fill bounds the queries.
    const AppRect extent = index.GetExtent();
    digest.Add(extent.left);
    digest.Add(extent.bottom);
    digest.Add(extent.right);
    digest.Add(extent.top);

    const QueryFigures window = RunQueries(index, kQueries, rnd, digest, WindowQuery{extent});
    const QueryFigures point = RunQueries(index, kQueries, rnd, digest, PointQuery{extent});

    // The same point queries on a layer a tenth the size: a query's cost follows what it
    // finds, not how much the layer holds.
    Random smallRnd(7);
    std::vector<BenchBox> smallBoxes;
    Locator smallIndex(workspace, true, Locator::kCellSize, Locator::kCellSize, Locator::kFactor,
                       Locator::kFactor);
    double smallInsert = 0;
    double smallBytes = 0;
    Fill(smallIndex, smallBoxes, kSmall, smallRnd, &smallInsert, &smallBytes);
    // The queries are scaled to the small index's own extent, so here too a window covers 1% of
    // it.
    const QueryFigures smallWindow =
        RunQueries(smallIndex, kQueries, smallRnd, digest, WindowQuery{smallIndex.GetExtent()});
    const QueryFigures smallPoint =
        RunQueries(smallIndex, kQueries, smallRnd, digest, PointQuery{smallIndex.GetExtent()});

    const auto t0 = std::chrono::steady_clock::now();
    // Every second box in insertion order, ids 0, 2, 4 and so on, which makes 500,000 removals;
    // the time is divided by that number.
    for (int32_t i = 0; i < kObjects; i += 2) {
        index.Remove(&boxes[static_cast<size_t>(i)]);
    }
    const double nsPerRemove = Seconds(t0) * 1e9 / (kObjects / 2);
    // The count left after the removals goes into the digest, so a removal that took no effect
    // would show.
    digest.Add(index.GetObjectCount());

    std::printf("insert 1,000,000 mixed objects: %.1f ns per object\n", nsPerInsert);
    std::printf("index memory: %.1f bytes per object\n", bytesPerObject);
    std::printf(
        "window query (1%% of extent): %.1f us per query, %.0f found per query, "
        "%.1f ns per found object\n",
        window.nsPerQuery / 1000, window.foundPerQuery, window.nsPerFound);
    std::printf("point query: %.2f us per query, %.2f found per query\n", point.nsPerQuery / 1000,
                point.foundPerQuery);
    std::printf(
        "window query, 100,000-object layer: %.1f us per query, %.0f found per query, "
        "%.1f ns per found object\n",
        smallWindow.nsPerQuery / 1000, smallWindow.foundPerQuery, smallWindow.nsPerFound);
    std::printf("point query, 100,000-object layer: %.2f us per query, %.2f found per query\n",
                smallPoint.nsPerQuery / 1000, smallPoint.foundPerQuery);
    std::printf("remove 500,000 objects: %.1f ns per object\n", nsPerRemove);

    // The objects live in the vectors, not on the heap the index would free.
    index.Clear(false);
    smallIndex.Clear(false);
    return bench::Finish(digest.Value());
}
