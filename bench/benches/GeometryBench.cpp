// Geometry benchmark: point-in-polygon, offset and union on star-shaped rings of 1,000 and
// 100,000 vertices, the grown octilinear shapes of lines at any angle, and the grid snap
// of octilinear rings of 1,000 to 100,000 vertices. One line per figure (milliseconds) and a
// digest of all results, so two runs can be compared for speed and for identical output.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractPolygonUtils.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/GenPoly.h"

namespace {

using bench::Digest;
using bench::Millis;

void AddPolygon(Digest& digest, const AppPoly& poly) {
    digest.Add(poly.GetCount());
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        digest.Add(poly[i].x);
        digest.Add(poly[i].y);
    }
}

// A ring of n vertices around (cx, cy), radii alternating between r and r * inner / 1000:
// concave, so the interior test takes its crossing pass; inner 1000 gives a regular n-gon.
std::vector<AppPoint> Star(int32_t n, double cx, double cy, double r, int32_t inner) {
    std::vector<AppPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / n;
        const double radius = (i % 2 == 0) ? r : r * inner / 1000;
        points.emplace_back(static_cast<int32_t>(std::lround(cx + radius * std::cos(a))),
                            static_cast<int32_t>(std::lround(cy + radius * std::sin(a))));
    }
    return points;
}

// An octilinear ring of n vertices off a grid of `period`: a box whose top is a zigzag of
// diagonal teeth, whose snapped tips fall between grid points.
std::vector<AppPoint> ZigzagRing(int32_t n, int32_t period) {
    const int32_t teeth = n - 3;
    const int32_t half = 3 * period / 2;
    const int32_t width = teeth * half;
    const int32_t offset = period / 3;
    std::vector<AppPoint> points{{offset, offset}, {width + offset, offset},
                                 {width + offset, 4 * period + offset}};
    for (int32_t i = 1; i <= teeth; ++i) {
        const int32_t y = (i % 2 == 1 ? 5 * period + period / 2 : 4 * period) + offset;
        points.emplace_back(width - i * half + offset, y);
    }
    return points;
}

// A grid of lines every `period` units through the origin.
class UniformGrid : public Ortho45Grid {
public:
    explicit UniformGrid(int32_t period) : period_(period) {}
    void SnapPointDirectional(AppPoint& p, int32_t xMode, int32_t yMode,
                              int32_t /*grid*/) const override {
        p.x = Snap(p.x, xMode);
        p.y = Snap(p.y, yMode);
    }
    bool IsOnGrid(const AppPoint& p) const override {
        return p.x % period_ == 0 && p.y % period_ == 0;
    }
    int32_t GridPeriod(int32_t /*grid*/) const override { return period_; }
    bool IsAbsolute() const override { return true; }
    AppPoint GetOrigin() const override { return AppPoint(0, 0); }

private:
    // Mode 1 at or below, 2 at or above, else the nearest (half-way goes down).
    int32_t Snap(int32_t v, int32_t mode) const {
        const int64_t below = int64_t{v} - ((int64_t{v} % period_) + period_) % period_;
        const int64_t above = below == v ? below : below + period_;
        const int64_t nearest = v - below <= above - v ? below : above;
        const int64_t r = mode == 1 ? below : (mode == 2 ? above : nearest);
        return static_cast<int32_t>(r);
    }
    int32_t period_;
};

// The grown shape of an inch-long, 10 mil line at each angle, as the rule check asks for it: by
// a keepout's clearance of one unit and by an 8 mil clearance plus half a 10 mil line. Each
// shape is built afresh (the check caches one per object), the slowest against its goal.
void LineShapes(Digest& digest) {
    constexpr double kInch = 2540000.0;
    constexpr int32_t kWidth = 25400;
    constexpr int32_t kRuns = 5;
    constexpr double kGoalMs = 1.0;
    double slowest = 0.0;
    for (const double degrees : {10.0, 22.5, 30.0, 60.0, 80.0}) {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        const AppPoint start(1000000, 1000000);
        const AppPoint end(start.x + static_cast<int32_t>(std::lround(kInch * std::cos(a))),
                           start.y + static_cast<int32_t>(std::lround(kInch * std::sin(a))));
        const std::unique_ptr<Line> line(Line::LineFromPoints(start, end, kWidth, 0));
        line->SetLayer(5);
        for (const int32_t inflation : {1, 20320 + kWidth / 2}) {
            std::unique_ptr<Shape> shape;
            const double ms = Millis([&] {
                                  for (int32_t run = 0; run < kRuns; ++run) {
                                      shape.reset(line->GetShape(5, inflation, false));
                                  }
                              }) /
                              kRuns;
            const auto* polygon = dynamic_cast<const AbstractPolygon*>(shape.get());
            bench::Check(polygon != nullptr, "the shape of a slanted line is a polygon");
            if (polygon != nullptr) {
                AddPolygon(digest, *polygon);
            }
            std::printf("line_shape degrees=%.1f inflation=%d vertices=%d ms=%.3f\n", degrees,
                        inflation, polygon != nullptr ? polygon->GetCount() : 0, ms);
            slowest = std::max(slowest, ms);
        }
    }
    bench::GoalAtMost("slowest line shape", slowest, kGoalMs, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    Digest digest;
    const double r = 50000000.0;  // 500 mm
    for (int32_t n : {1000, 100000}) {
        const AppPoly poly(Star(n, 0, 0, r, 990));

        const int32_t queries = n == 1000 ? 100000 : 1000;
        int64_t inside = 0;
        const double pipMs = Millis([&] {
            for (int32_t q = 0; q < queries; ++q) {
                const double a = q * 0.618033988749895 * 6.283185307179586;
                const double d = r * ((q % 97) / 96.0);
                const AppPoint p(static_cast<int32_t>(d * std::cos(a)),
                                 static_cast<int32_t>(d * std::sin(a)));
                inside += poly.IsInside(p) ? 1 : 0;
            }
        });
        digest.Add(inside);
        std::printf("point_in_polygon vertices=%d queries=%d inside=%" PRId64 " ms=%.3f\n", n,
                    queries, inside, pipMs);

        GenPoly gen;
        for (int32_t i = 0; i < poly.GetCount(); ++i) {
            gen.Append(poly[i]);
        }
        GenPoly grown;
        bool offsetOk = false;
        const double offsetMs = Millis([&] { offsetOk = gen.Offset(grown, 100000, 0); });
        digest.Add(offsetOk ? 1 : 0);
        digest.Add(grown.Count());
        for (const AppPoint& p : grown.Points()) {
            digest.Add(p.x);
            digest.Add(p.y);
        }
        std::printf("offset vertices=%d distance=100000 ok=%d result=%d ms=%.3f\n", n,
                    offsetOk ? 1 : 0, grown.Count(), offsetMs);
        bench::Check(offsetOk, "the offset of the ring of " + std::to_string(n) + " vertices");

        // A convex ring over part of the star closes no notch into a hole.
        const AppPoly other(Star(n, r * 0.5, r * 0.1, r * 0.8, 1000));
        AppPoly united;
        bool unionOk = false;
        const double unionMs = Millis([&] { unionOk = PolygonUnion(poly, other, united); });
        digest.Add(unionOk ? 1 : 0);
        AddPolygon(digest, united);
        std::printf("union vertices=%d ok=%d result=%d ms=%.3f\n", n, unionOk ? 1 : 0,
                    united.GetCount(), unionMs);
        bench::Check(unionOk, "the union of the rings of " + std::to_string(n) + " vertices");
    }

    // The grid snap of octilinear rings. Rings past the snap's visit bound are refused after
    // the edge pass; the time per vertex must stay flat and small from 1,000 vertices on.
    const UniformGrid grid(1000);
    double perVertexMin = 0;
    double perVertexMax = 0;
    for (int32_t n : {1000, 10000, 100000}) {
        const std::vector<AppPoint> ring = ZigzagRing(n, 1000);
        const int32_t repeats = 1000000 / n;
        bool snapped = false;
        AppPoly result;
        const double snapMs = Millis([&] {
            for (int32_t k = 0; k < repeats; ++k) {
                result = AppPoly(ring);
                snapped = SnapOctilinearPolygonToGrid(&grid, result, kOctilinearDogleg);
            }
        });
        digest.Add(snapped ? 1 : 0);
        AddPolygon(digest, result);
        const double perVertexUs = snapMs * 1000.0 / repeats / n;
        perVertexMin = n == 1000 ? perVertexUs : std::min(perVertexMin, perVertexUs);
        perVertexMax = n == 1000 ? perVertexUs : std::max(perVertexMax, perVertexUs);
        std::printf(
            "octilinear_snap vertices=%d repeats=%d ok=%d result=%d ms=%.3f us_per_vertex=%.4f\n",
            n, repeats, snapped ? 1 : 0, result.GetCount(), snapMs, perVertexUs);
    }
    bench::GoalAtMost("octilinear snap: slowest time per vertex over the fastest",
                      perVertexMin > 0 ? perVertexMax / perVertexMin : 0.0, 3.0, "times");
    bench::GoalAtMost("octilinear snap: slowest time per vertex", perVertexMax, 1.0, "us");
    LineShapes(digest);
    return bench::Finish(digest.Value());
}
