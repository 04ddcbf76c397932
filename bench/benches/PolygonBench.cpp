// Polygon object benchmark: the self-intersection test that every polygon read runs, by the
// edge-box walk and by the pairwise walk, on rings of 1,000 and 20,000 vertices (a clean
// wobbly star, the worst case, and the same star folded over at its far end; the pairwise
// walk of the folded 20,000 is left out, it takes as long as the clean one). One line per
// figure (milliseconds) and a digest of all answers.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/geometry/AppPoly.h"

namespace {

// A ring of n vertices around the origin whose radius wobbles between 0.9 r and r.
std::vector<AppPoint> Star(int32_t n, double r) {
    std::vector<AppPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / n;
        const double radius = r * (0.95 + 0.05 * std::sin(37.0 * a));
        points.emplace_back(static_cast<int32_t>(std::lround(radius * std::cos(a))),
                            static_cast<int32_t>(std::lround(radius * std::sin(a))));
    }
    return points;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    bench::Digest digest;
    for (int32_t n : {1000, 20000}) {
        for (bool folded : {false, true}) {
            std::vector<AppPoint> points = Star(n, 50000000.0);  // 500 mm
            if (folded) {
                std::swap(points[static_cast<size_t>(n - 3)], points[static_cast<size_t>(n - 2)]);
            }
            MorvelPoly poly;
            poly.SetPolygon(AppPoly(points), false);
            bool fast = false;
            const double fastMs = bench::Millis([&] { fast = poly.HasSelfIntersection(); });
            digest.Add(fast ? 1 : 0);
            std::printf("self_intersection vertices=%d folded=%d answer=%d ms=%.3f\n", n,
                        folded ? 1 : 0, fast ? 1 : 0, fastMs);
            const std::string ring = (folded ? "the folded ring of " : "the clean ring of ") +
                                     std::to_string(n) + " vertices";
            bench::Check(fast == folded, ring + (folded ? " crosses itself" : " does not cross itself"));
            if (n > 1000 && folded) {
                continue;
            }
            bool pairwise = false;
            const double pairwiseMs =
                bench::Millis([&] { pairwise = poly.HasSelfIntersectionPairwise(); });
            digest.Add(pairwise ? 1 : 0);
            std::printf("self_intersection_pairwise vertices=%d folded=%d answer=%d ms=%.3f\n", n,
                        folded ? 1 : 0, pairwise ? 1 : 0, pairwiseMs);
            bench::Check(fast == pairwise, "both walks answer alike on " + ring);
        }
    }
    return bench::Finish(digest.Value());
}
