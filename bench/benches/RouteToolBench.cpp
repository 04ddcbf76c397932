// The manual route tool's step times, through the same tool calls the view makes.
#include "bench/benches/RouteToolBench.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/RouteDriver.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"

namespace routetoolbench {

namespace {

// The moves divide the straight line between the two ends into twelve equal parts; the twelfth
// lands exactly on the far end, where the committing press follows.
constexpr int32_t kMovesPerConnection = 12;

// Takes its values by copy, so sorting leaves the caller's samples in the order they were
// measured. The index is rounded down with no interpolation: of 10 values, 0.95 gives 0.95 * 9 =
// 8.55, index 8, the second largest, while 1.0 gives the largest. No values give 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

}  // namespace

uint64_t Run(const char* name, PcbDesign& design, int32_t samples) {
    CurrentDesign = &design;
    design.GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (config != nullptr) {
        // Neither mode is put back at the end, so whatever uses this configuration after the run
        // finds them at 1.
        config->routeMode = 1;
        config->obstacleMode = 1;
    }
    const std::vector<routedriver::Connection> all = routedriver::ConnectionLines(design);
    // Taken before the first press, as the reference for the check after the last route is taken
    // back.
    const uint64_t digestBefore = boardgen::DesignDigest(design);
    std::vector<double> tentative;
    std::vector<double> committed;
    bench::Digest heads;
    int64_t started = 0;
    {
        routedriver::RouteDriver driver(design);
        ManualRouteTool& tool = driver.GetTool();
        // Spreads the samples over the whole list: 1000 connections and 300 samples give a stride
        // of 3. Rounding down would allow 334 starts, so the loop also stops at the sample count.
        // The inner maximum prevents a division by zero, the outer one a stride of 0 when there
        // are fewer connections than samples.
        const size_t stride = std::max<size_t>(1, all.size() / std::max<size_t>(1, samples));
        for (size_t i = 0; i < all.size() && started < samples; i += stride) {
            const routedriver::Connection& c = all[i];
            // A connection where no route starts is passed over uncounted, so fewer routes than
            // asked for may be timed.
            if (!driver.Press(c.from) || tool.GetState() != ManualRouteTool::kRouting) {
                continue;
            }
            ++started;
            for (int32_t m = 1; m <= kMovesPerConnection; ++m) {
                // Widened to 64 bits because the difference of two coordinates, times m, can
                // exceed 32. Multiplying before dividing keeps the rounding from adding up: over a
                // distance of 100, step 1 is at 8 and step 12 at 100.
                const AppPoint p(
                    static_cast<int32_t>(c.from.x + (int64_t{c.to.x} - c.from.x) * m /
                                                        kMovesPerConnection),
                    static_cast<int32_t>(c.from.y + (int64_t{c.to.y} - c.from.y) * m /
                                                        kMovesPerConnection));
                tentative.push_back(bench::Millis([&] { driver.Move(p); }));
            }
            committed.push_back(bench::Millis([&] { driver.Press(c.to); }));
            // Read before the route is cancelled or undone. Only positions and record counts enter
            // the digest, no times.
            const AppPoint head = tool.GetHeadPoint();
            heads.Add(head.x);
            heads.Add(head.y);
            heads.Add(static_cast<int64_t>(tool.records.size()));
            if (tool.GetState() == ManualRouteTool::kRouting) {
                tool.CancelRoute();
            } else {
                // A step that reached its target finished the route: undo it as one step.
                design.GetPcbNetMgr()->GetUndoMgr().Undo();
            }
        }
    }
    std::printf("%s: route tool, %" PRId64 " routes started\n", name, started);
    std::printf("  tentative step: median %.2f ms (goal under 16 ms: %s), 95th percentile "
                "%.2f ms (goal under 33 ms: %s)\n",
                Percentile(tentative, 0.5), bench::Met(Percentile(tentative, 0.5) < 16),
                Percentile(tentative, 0.95), bench::Met(Percentile(tentative, 0.95) < 33));
    std::printf("  committed step with walk-around and gloss: median %.2f ms, 95th percentile "
                "%.2f ms, worst %.2f ms (goal under 50 ms: %s)\n",
                Percentile(committed, 0.5), Percentile(committed, 0.95),
                Percentile(committed, 1.0), bench::Met(Percentile(committed, 1.0) < 50));
    std::printf("  board unchanged after the cancels: %s\n",
                bench::Check(boardgen::DesignDigest(design) == digestBefore,
                             "the board after the route tool's cancels is the board before")
                    ? "yes"
                    : "NO");
    std::printf("  digest %016" PRIx64 "\n", heads.Value());
    // The design is no longer current on return; a caller that needs it so must set it again.
    CurrentDesign = nullptr;
    return heads.Value();
}

}  // namespace routetoolbench
