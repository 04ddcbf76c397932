// The edge side of the router's sweep: which edges take part, the event heights, the
// crossing lists of each band and the end of a sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/Point2PointRouter.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/GenMath.h"
#include "tests/support/AssertRecorder.h"

namespace edgesweeptest {

using EdgeSweep = Point2PointRouter::EdgeSweep;

struct Band {
    int32_t bottom;
    int32_t top;
    std::vector<AppPoint> below;
    std::vector<AppPoint> above;
};

std::vector<Band> Sweep(EdgeSweep& sweep) {
    std::vector<Band> bands;
    do {
        CrossingList current;
        CrossingList next;
        Band band;
        EXPECT_TRUE(sweep.CrossingsAtCurrent(current));
        band.bottom = sweep.CurrentY();
        EXPECT_TRUE(sweep.CrossingsAtNext(next));
        band.top = sweep.NextY();
        band.below = current;
        band.above = next;
        bands.push_back(band);
    } while (sweep.EndStep());
    return bands;
}

std::vector<AppPoint> PlainCrossings(const std::vector<SweepEdge>& active, int32_t y) {
    std::vector<AppPoint> out;
    for (const SweepEdge& e : active) {
        out.emplace_back(SweepCrossingX(e, y), e.direction);
    }
    std::sort(out.begin(), out.end(), CrossingOrder());
    return out;
}

// A band's top: an edge left of another at the bottom is taken no further left than the other
// at the top, as two edges that passed each other inside the band meet there.
std::vector<AppPoint> PlainTopCrossings(const std::vector<SweepEdge>& active, int32_t bottom,
                                        int32_t top) {
    std::vector<AppPoint> out;
    for (const SweepEdge& e : active) {
        int32_t x = SweepCrossingX(e, top);
        for (const SweepEdge& o : active) {
            if (SweepCrossingX(o, bottom) < SweepCrossingX(e, bottom)) {
                x = std::max(x, SweepCrossingX(o, top));
            }
        }
        out.emplace_back(x, e.direction);
    }
    std::sort(out.begin(), out.end(), CrossingOrder());
    return out;
}

// The edges to sweep, and every edge added since the last reset (a finished sweep keeps them
// for the crossing search of the next).
std::vector<Band> PlainSweep(const std::vector<SweepEdge>& edges,
                             const std::vector<SweepEdge>& added) {
    std::vector<SweepEdge> pending = edges;
    std::vector<SweepEdge> active;
    std::vector<Band> bands;
    int32_t currentY = INT32_MAX;
    for (const SweepEdge& e : pending) {
        currentY = std::min(currentY, e.Low().y);
    }
    bool first = true;
    while (true) {
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->Low().y != currentY) {
                ++it;
            } else if (first || it->held == 0) {
                active.push_back(*it);
                it = pending.erase(it);
            } else {
                it->held = 0;
                ++it;
            }
        }
        first = false;
        int32_t nextY = INT32_MAX;
        for (const SweepEdge& e : pending) {
            nextY = std::min(nextY, e.Low().y);
        }
        for (const SweepEdge& a : active) {
            nextY = std::min(nextY, a.High().y);
            if (a.Low().x == a.High().x) {
                continue;
            }
            for (const SweepEdge& o : added) {
                const AppPoint& s = o.p0;
                const AppPoint& e = o.p1;
                if (s == a.Low() || e == a.High() || s == a.High() || e == a.Low()) {
                    continue;
                }
                const int32_t code = SegmentsIntersectExact(a.Low(), a.High(), s, e);
                if (code == 0 || code == 3) {
                    continue;
                }
                AppPoint at;
                LineIntersection(a.Low(), a.High(), s, e, at);
                if (at.y > currentY) {
                    nextY = std::min(nextY, at.y);
                }
            }
        }
        bands.push_back(Band{currentY, nextY, PlainCrossings(active, currentY),
                             PlainTopCrossings(active, currentY, nextY)});
        std::erase_if(active, [&](const SweepEdge& a) { return a.High().y <= nextY; });
        if (pending.empty() && active.empty()) {
            return bands;
        }
        currentY = nextY;
    }
}

// Sweeps the segments (every seventh held), then the last six again after the others: the
// bands of both sweeps are those of the plain sweep.
void ExpectThePlainSweepsBands(const std::vector<std::pair<AppPoint, AppPoint>>& segments,
                               uint32_t seed) {
    EdgeSweep sweep;
    std::vector<SweepEdge> added;
    // A second sweep of the last few edges finds the first sweep's edges still there.
    const size_t secondFrom = segments.size() - 6;
    std::vector<SweepEdge> edges;
    const auto compare = [&] {
        const std::vector<Band> bands = Sweep(sweep);
        const std::vector<Band> plain = PlainSweep(edges, added);
        ASSERT_EQ(bands.size(), plain.size()) << "seed " << seed;
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].bottom, plain[i].bottom) << "seed " << seed << " band " << i;
            EXPECT_EQ(bands[i].top, plain[i].top) << "seed " << seed << " band " << i;
            EXPECT_EQ(bands[i].below, plain[i].below) << "seed " << seed << " band " << i;
            EXPECT_EQ(bands[i].above, plain[i].above) << "seed " << seed << " band " << i;
        }
    };
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i == secondFrom) {
            compare();
            edges.clear();
        }
        const auto& [a, b] = segments[i];
        const bool held = i % 7 == 3;
        ASSERT_TRUE(sweep.AddEdge(a, b, held));
        if (a.y != b.y) {
            SweepEdge edge;
            edge.p0 = a;
            edge.p1 = b;
            edge.direction = static_cast<int8_t>(b.y >= a.y ? 1 : -1);
            edge.held = held ? 1 : 0;
            added.push_back(edge);
            edges.push_back(edge);
        }
    }
    compare();
}

// Seeded fields of slanted, octilinear and vertical edges, loose and in closed rings that
// cross each other, some held: the sweep's bands are those of the plain sweep.
TEST(EdgeSweepTest, BandsOfCrossingFieldsAreThoseOfThePlainSweep) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32_t> coordinate(0, 2000);
        std::vector<std::pair<AppPoint, AppPoint>> segments;
        for (int ring = 0; ring < 6; ++ring) {
            AppPoint corners[4];
            for (AppPoint& c : corners) {
                c = AppPoint(coordinate(random), coordinate(random));
            }
            for (int i = 0; i < 4; ++i) {
                segments.emplace_back(corners[i], corners[(i + 1) % 4]);
            }
        }
        for (int k = 0; k < 12; ++k) {
            const AppPoint a(coordinate(random), coordinate(random));
            const int32_t run = coordinate(random) / 4;
            switch (k % 3) {
                case 0: segments.emplace_back(a, AppPoint(a.x + run, a.y + run)); break;
                case 1: segments.emplace_back(a, AppPoint(a.x, a.y + run + 1)); break;
                default: segments.emplace_back(a, AppPoint(coordinate(random), coordinate(random)));
            }
        }
        ExpectThePlainSweepsBands(segments, seed);
    }
}

// Edges between the points of a coarse lattice meet end on side, overlap along one line and
// cross at lattice points: the touches and overlaps the crossing search must tell apart.
TEST(EdgeSweepTest, BandsOfLatticeFieldsWithTouchesAndOverlapsAreThoseOfThePlainSweep) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32_t> step(0, 6);
        const auto point = [&] { return AppPoint(100 * step(random), 100 * step(random)); };
        std::vector<std::pair<AppPoint, AppPoint>> segments;
        for (int k = 0; k < 30; ++k) {
            segments.emplace_back(point(), point());
        }
        ExpectThePlainSweepsBands(segments, seed);
    }
}

// A diamond (45-degree sides) and a square beside it; the window's sides carry +2 and -2.
TEST(EdgeSweepTest, BandsOfAnOctilinearFieldWithExactCrossings) {
    EdgeSweep sweep;
    EXPECT_TRUE(sweep.AddEdgeWithDirection({0, 0}, {0, 100}, false, 2));
    EXPECT_TRUE(sweep.AddEdgeWithDirection({200, 100}, {200, 0}, false, -2));
    const AppPoint diamond[4] = {{50, 10}, {70, 30}, {50, 50}, {30, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(sweep.AddEdge(diamond[i], diamond[(i + 1) % 4], false));
    }
    const AppPoint square[4] = {{120, 20}, {160, 20}, {160, 60}, {120, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(sweep.AddEdge(square[i], square[(i + 1) % 4], false));  // two horizontal
    }
    EXPECT_EQ(sweep.PendingCount(), 8);

    const std::vector<Band> bands = Sweep(sweep);
    std::vector<std::pair<int32_t, int32_t>> heights;
    for (const Band& b : bands) {
        heights.emplace_back(b.bottom, b.top);
    }
    EXPECT_EQ(heights, (std::vector<std::pair<int32_t, int32_t>>{
                           {0, 10}, {10, 20}, {20, 30}, {30, 50}, {50, 60}, {60, 100}}));
    EXPECT_EQ(bands[0].below, (std::vector<AppPoint>{{0, 2}, {200, -2}}));
    // At y = 20 the diamond is 20 wide; the square's sides join the band that starts there.
    EXPECT_EQ(bands[1].above, (std::vector<AppPoint>{{0, 2}, {40, -1}, {60, 1}, {200, -2}}));
    EXPECT_EQ(bands[2].below,
              (std::vector<AppPoint>{{0, 2}, {40, -1}, {60, 1}, {120, -1}, {160, 1}, {200, -2}}));
    // Where the diamond's sides meet, the larger winding comes first.
    EXPECT_EQ(bands[3].above,
              (std::vector<AppPoint>{{0, 2}, {50, 1}, {50, -1}, {120, -1}, {160, 1}, {200, -2}}));
    EXPECT_FALSE(sweep.IsStarted());
    // A finished sweep takes edges again.
    EXPECT_TRUE(sweep.AddEdge({0, 0}, {0, 10}, false));
}

TEST(EdgeSweepTest, CrossingEdgesMakeAnEventWhereTheyMeet) {
    EdgeSweep sweep;
    sweep.AddEdge({0, 0}, {100, 100}, false);
    sweep.AddEdge({100, 0}, {0, 100}, false);
    sweep.AddEdge({-10, 0}, {-10, 100}, false);  // vertical: never probes, crosses at its x
    const std::vector<Band> bands = Sweep(sweep);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].top, 50);
    EXPECT_EQ(bands[0].above, (std::vector<AppPoint>{{-10, 1}, {50, 1}, {50, 1}}));
    EXPECT_EQ(bands[1].above, (std::vector<AppPoint>{{-10, 1}, {0, 1}, {100, 1}}));

    // A slope that is not 45 degrees is interpolated and truncated.
    EdgeSweep slanted;
    slanted.AddEdge({0, 0}, {10, 3}, false);
    slanted.AddEdge({20, 0}, {20, 2}, false);
    CrossingList current;
    CrossingList next;
    slanted.CrossingsAtCurrent(current);
    slanted.CrossingsAtNext(next);
    EXPECT_EQ(next, (std::vector<AppPoint>{{6, 1}, {20, 1}}));
}

// Sides of 45 degrees whose lines meet half way between two whole heights: the band ends at a
// whole height with the two passed, and its top takes them as met there, so that the interval
// between them ends in a point instead of leaving the sides paired with the wrong edges.
TEST(EdgeSweepTest, EdgesPassingBetweenWholeHeightsMeetAtTheBandsTop) {
    EdgeSweep sweep;
    sweep.AddEdge({0, 0}, {100, 100}, false);
    sweep.AddEdge({0, 101}, {101, 0}, false);
    const std::vector<Band> bands = Sweep(sweep);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].below, (std::vector<AppPoint>{{0, 1}, {101, -1}}));
    EXPECT_EQ(bands[0].top, 51);
    EXPECT_EQ(bands[0].above, (std::vector<AppPoint>{{51, 1}, {51, -1}}));
    // Above, the true crossings again.
    EXPECT_EQ(bands[1].below, (std::vector<AppPoint>{{50, -1}, {51, 1}}));
}

TEST(EdgeSweepTest, AHeldEdgeEntersOneZeroHeightStepLate) {
    EdgeSweep sweep;
    sweep.AddEdge({0, 0}, {0, 100}, false);
    sweep.AddEdge({50, 20}, {50, 100}, false);
    sweep.AddEdge({60, 20}, {60, 100}, true);
    const std::vector<Band> bands = Sweep(sweep);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].top, 20);
    EXPECT_EQ(bands[1].bottom, 20);
    EXPECT_EQ(bands[1].top, 20);  // the pushed-back edge holds the next event at 20
    EXPECT_EQ(bands[1].below.size(), 2u);
    EXPECT_EQ(bands[2].below.size(), 3u);
}

TEST(EdgeSweepTest, RefusesEdgesOnceStartedAndStepsBeforeTheStart) {
    EdgeSweep sweep;
    test::AssertRecorder rec;
    CrossingList heap;
    EXPECT_FALSE(sweep.CrossingsAtNext(heap));
    EXPECT_FALSE(sweep.CrossingsAtCurrent(heap));  // nothing to sweep
    EXPECT_FALSE(sweep.AddEdgeWithDirection({0, 0}, {0, 5}, false, 0));
    EXPECT_EQ(sweep.PendingCount(), 0);
    sweep.AddEdge({0, 0}, {0, 5}, false);
    sweep.CrossingsAtCurrent(heap);
    rec.Clear();
    EXPECT_FALSE(sweep.AddEdge({1, 0}, {1, 5}, false));
    EXPECT_TRUE(rec.Raised("Pcb/Point2PointRouter"));
    sweep.Reset();
    EXPECT_FALSE(sweep.IsStarted());
    EXPECT_EQ(sweep.ActiveCount(), 0);
    EXPECT_TRUE(sweep.AddEdge({1, 0}, {1, 5}, false));
}

}  // namespace edgesweeptest
