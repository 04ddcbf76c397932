#include "cmn/geometry/PolyEdgeIndex.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/geometry/AppPoly.h"
#include "tests/cmn/fixtures/RandomOctilinearPolygons.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Points = std::vector<AppPoint>;

// The index answers what the polygon answers, assertion reports included, for points on and
// beside vertices and edges, on the lines through them and anywhere in the box, and for
// segments between vertices, from vertices along the eight directions and between such points.
void ExpectSameAnswers(const Points& ring, RandomOctilinearPolygons& random, int32_t quantum) {
    const AppPoly polygon(ring);
    PolyEdgeIndex index(polygon);
    const int32_t n = polygon.GetCount();
    Points probes;
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& v = polygon[i];
        const AppPoint& w = polygon[(i + 1) % n];
        probes.push_back(v);
        probes.emplace_back(v.x / 2 + w.x / 2, v.y / 2 + w.y / 2);
        probes.emplace_back(v.x + 1, v.y);
        probes.emplace_back(v.x, v.y - 1);
        probes.emplace_back(v.x - quantum, v.y + quantum);
    }
    const AppRect& box = polygon.GetBounds();
    for (int32_t i = 0; i < 2 * n; ++i) {
        probes.emplace_back(random.Between(box.left - quantum, box.right + quantum) / quantum *
                                quantum,
                            random.Between(box.bottom - quantum, box.top + quantum) / quantum *
                                quantum);
    }
    test::AssertRecorder recorder;
    for (const AppPoint& p : probes) {
        ASSERT_EQ(index.IsInside(p), polygon.IsInside(p)) << p.x << "," << p.y;
    }
    static constexpr int32_t kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int32_t kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    for (size_t i = 0; i < probes.size(); ++i) {
        const AppPoint& a = probes[i];
        const int32_t d = random.Between(0, 7);
        const int32_t length = quantum * random.Between(0, 6);
        const AppPoint along(a.x + kDx[d] * length, a.y + kDy[d] * length);
        for (const AppPoint& b : {along, probes[(i + 1) % probes.size()],
                                  probes[static_cast<size_t>(random.Between(
                                      0, static_cast<int32_t>(probes.size()) - 1))]}) {
            recorder.Clear();
            const bool expected = polygon.SegmentEntersInterior(a, b, false);
            const size_t reports = recorder.Count();
            recorder.Clear();
            ASSERT_EQ(index.SegmentEntersInterior(a, b), expected)
                << a.x << "," << a.y << " " << b.x << "," << b.y;
            ASSERT_EQ(recorder.Count(), reports);
        }
    }
}

TEST(PolyEdgeIndexTest, AnswersAsThePolygonDoes) {
    RandomOctilinearPolygons random(20261228);
    for (int32_t round = 0; round < 24; ++round) {
        const int32_t quantum = round % 3 == 0 ? 1000 : 50;
        const bool clockwise = round % 2 == 0;
        SCOPED_TRACE(round);
        ExpectSameAnswers(random.Star(random.Between(20, 160), 30000, quantum, clockwise), random,
                          quantum);
        ExpectSameAnswers(random.Walk(random.Between(40, 160), 8 * quantum, quantum), random,
                          quantum);
    }
    // Too few edges to index: the polygon is asked itself.
    ExpectSameAnswers(Points{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, random, 500);
    // A ring going round twice (strictly on one side of every edge, but crossed twice), lying
    // on its own lines and touching itself at vertices.
    Points twice;
    for (int32_t turn = 0; turn < 2; ++turn) {
        for (int32_t i = 0; i < 20; ++i) {
            twice.emplace_back(i * 100, 0);
        }
        twice.emplace_back(2000, 2000);
        for (int32_t i = 0; i < 20; ++i) {
            twice.emplace_back(2000 - i * 100, 2000 - turn * 10);
        }
    }
    ExpectSameAnswers(twice, random, 100);
}

}  // namespace
