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
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/DesignManagerFigures.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/GenStr.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kFillGoalMs = 200.0;
constexpr double kSortGoalMs = 50.0;

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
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
        bench::Fail("no design manager view");
        return bench::Finish(0);
    }
    DMVComponentsList& components = *view->GetComponentsList();
    DMVNetsList& nets = *view->GetNetsList();
    const bench::Figure componentsFill = bench::Best(runs, [&] { components.Refresh(); });
    const bench::Figure netsFill = bench::Best(runs, [&] { nets.Refresh(); });
    // By value (a column most components share with others) and back by the key.
    const bench::Figure componentsSort = bench::Best(runs, [&] {
        components.ClickColumn(2);
        components.ClickColumn(0);
    });
    const bench::Figure netsSort = bench::Best(runs, [&] {
        nets.ClickColumn(1);
        nets.ClickColumn(0);
    });
    bench::Digest digest;
    components.ClickColumn(2);
    bench::AddRows(digest, components);
    nets.ClickColumn(1);
    bench::AddRows(digest, nets);

    std::printf("objects: %d generated; %d components and %d nets listed\n", options.objects,
                components.GetRowCount(), nets.GetRowCount());
    std::printf("(times: best of %d, wall ms / processor ms; a sort is there and back)\n", runs);
    ReportFigure("first fill of both pages", bench::Figure{firstWall, firstCpu}, kFillGoalMs);
    ReportFigure("components refill", componentsFill, kFillGoalMs);
    ReportFigure("nets refill", netsFill, kFillGoalMs);
    ReportFigure("components re-sort twice", componentsSort, 2 * kSortGoalMs);
    ReportFigure("nets re-sort twice", netsSort, 2 * kSortGoalMs);
    DesignPanels::Drop(&design);
    TheDisplayMgr = nullptr;
    CurrentDesign = nullptr;
    return bench::Finish(digest.Value());
}
