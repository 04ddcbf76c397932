// Design manager benchmark: the generated board of 100,000 objects listed in its design
// manager, headless. The first fill of both pages (rooms, components, pads, net classes, nets
// and nodes), a refill of the components and of the nets list, and a re-sort of each by a
// column other than the key, there and back. One line per figure (the best of several runs,
// wall and processor time) against its goal, the rows listed, and a digest of the rows in
// their sorted order.
// design_manager_bench [OBJECTS [RUNS]]: another board size or more runs, for profiles.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/GenStr.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kFillGoalMs = 200.0;
constexpr double kSortGoalMs = 50.0;

struct Figure {
    double wallMs = 1e30;
    double cpuMs = 1e30;
};

template <typename F>
Figure Best(int32_t runs, F&& work) {
    Figure figure;
    for (int32_t run = 0; run < runs; ++run) {
        double wall = 0;
        const double cpu = bench::CpuMillis([&] { wall = bench::Millis(work); });
        figure.wallMs = std::min(figure.wallMs, wall);
        figure.cpuMs = std::min(figure.cpuMs, cpu);
    }
    return figure;
}

void Line(const char* what, const Figure& f, double goal) {
    std::printf("%s: %.1f / %.1f ms (goal < %.0f ms) %s\n", what, f.wallMs, f.cpuMs, goal,
                std::min(f.wallMs, f.cpuMs) < goal ? "met" : "MISSED");
}

// The rows' cells in the list's order.
void AddRows(bench::Digest& digest, const DMVListControl& list) {
    for (const DMVRow& row : list.GetRows()) {
        for (const std::string& cell : row) {
            for (const char c : cell) {
                digest.Add(c);
            }
            digest.Add(-1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    SetAssertionCallback(bench::CountAssertion);
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("design_manager_bench");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::Options options;
    options.objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "design_manager_bench: %s\n", error.c_str());
        return 1;
    }
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    plat::HeadlessBackend backend;
    PcbDisplayMgr display;
    TheDisplayMgr = &display;

    DesignManagerView* view = nullptr;
    double firstWall = 0;
    const double firstCpu = bench::CpuMillis([&] {
        firstWall = bench::Millis([&] { view = DesignPanels::Refresh(&design, nullptr); });
    });
    if (view == nullptr) {
        std::fprintf(stderr, "design_manager_bench: no design manager view\n");
        return 1;
    }
    DMVComponentsList& components = *view->GetComponentsList();
    DMVNetsList& nets = *view->GetNetsList();
    const Figure componentsFill = Best(runs, [&] { components.Refresh(); });
    const Figure netsFill = Best(runs, [&] { nets.Refresh(); });
    // By value (a column most components share with others) and back by the key.
    const Figure componentsSort = Best(runs, [&] {
        components.ClickColumn(2);
        components.ClickColumn(0);
    });
    const Figure netsSort = Best(runs, [&] {
        nets.ClickColumn(1);
        nets.ClickColumn(0);
    });
    bench::Digest digest;
    components.ClickColumn(2);
    AddRows(digest, components);
    nets.ClickColumn(1);
    AddRows(digest, nets);

    std::printf("objects: %d generated; %d components and %d nets listed\n", options.objects,
                components.GetRowCount(), nets.GetRowCount());
    std::printf("(times: best of %d, wall ms / processor ms; a sort is there and back)\n", runs);
    Line("first fill of both pages", Figure{firstWall, firstCpu}, kFillGoalMs);
    Line("components refill", componentsFill, kFillGoalMs);
    Line("nets refill", netsFill, kFillGoalMs);
    Line("components re-sort twice", componentsSort, 2 * kSortGoalMs);
    Line("nets re-sort twice", netsSort, 2 * kSortGoalMs);
    std::printf("digest %016" PRIx64 "\n", digest.Value());
    bench::PrintAssertions();
    DesignPanels::Drop(&design);
    TheDisplayMgr = nullptr;
    CurrentDesign = nullptr;
    return 0;
}
