// What the design manager benches share: the best of several runs of a step in wall and
// processor time, its line against the goal, and the digest of a list's rows in their order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "bench/benches/BenchSupport.h"
#include "cmn/designmgr/DMVListControl.h"

namespace bench {

struct Figure {
    double wallMs = 1e30;
    double cpuMs = 1e30;
};

// The step is called with the run's number when it takes one.
template <typename F>
Figure Best(int32_t runs, F&& work) {
    Figure figure;
    for (int32_t run = 0; run < runs; ++run) {
        double wall = 0;
        const double cpu = CpuMillis([&] {
            wall = Millis([&] {
                if constexpr (std::is_invocable_v<F&, int32_t>) {
                    work(run);
                } else {
                    work();
                }
            });
        });
        figure.wallMs = std::min(figure.wallMs, wall);
        figure.cpuMs = std::min(figure.cpuMs, cpu);
    }
    return figure;
}

inline void ReportFigure(const char* what, const Figure& f, double goal) {
    std::printf("%s: %.1f / %.1f ms (goal < %.0f ms) %s\n", what, f.wallMs, f.cpuMs, goal,
                Met(std::min(f.wallMs, f.cpuMs) < goal));
}

// The rows' cells in the list's order.
inline void AddRows(Digest& digest, const DMVListControl& list) {
    for (const DMVRow& row : list.GetRows()) {
        for (const std::string& cell : row) {
            for (const char c : cell) {
                digest.Add(c);
            }
            digest.Add(-1);
        }
    }
}

}  // namespace bench
