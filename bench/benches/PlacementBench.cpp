// Placement benchmark on the generated board of 100,000 objects with its outline, opened as the
// viewer opens it, every net given a maximum length: the rebuild of all three placement areas
// for one and for twenty selected components, the redraw fitted onto a 1920 x 1080 raster
// with the areas shown beside the same redraw without them, and the cluster tool picking up
// and arranging 200 components and carrying them a step. One line per figure against its goal
// and a digest of the areas and of the laid-out copies.
// placement_bench [OBJECTS [RUNS]]: another board size, more runs.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/ClusterTool.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/view/Brasca.h"
#include "cmn/select/SelectionSeams.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/BoardViewGlobals.h"
#include "bench/benches/DesignWindow.h"
#include "bench/benches/GeneratedBoardOpen.h"
#include "bench/benches/NullDc.h"
#include "bench/benches/RasterBench.h"
#include "bench/benches/ViewWindows.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kOneGoalMs = 30.0;
constexpr double kTwentyGoalMs = 100.0;
constexpr double kRedrawGoalPercent = 10.0;
constexpr double kPickUpGoalMs = 20.0;
constexpr double kDragGoalMs = 5.0;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr int32_t kMil = 2540;
constexpr int32_t kClusterSize = 200;
constexpr int32_t kDragSteps = 20;

// The frame the cluster tool is installed through; it makes no window.
class ToolFrame : public AMainFrame {
public:
    ToolFrame() : AMainFrame('b') {}
};

void Figure(const char* what, double value, const char* unit, double goal) {
    std::printf("%s: %.2f %s (goal <= %.0f) %s\n", what, value, unit, goal,
                bench::Met(value <= goal));
}

// The unfixed components on the board, up to the count.
std::vector<Pattern*> OnBoard(PcbDesign& design, size_t count) {
    std::vector<Pattern*> found;
    for (DrawObj* c = design.netMgr->FirstComponent(); c != nullptr && found.size() < count;
         c = design.netMgr->NextComponent()) {
        auto* pattern = static_cast<Pattern*>(c);
        if (pattern->IsOnBoard() && !pattern->IsFixed()) {
            found.push_back(pattern);
        }
    }
    return found;
}

void SelectOnly(SelectTool& tool, const std::vector<Pattern*>& components) {
    tool.DeselectAll(false, true, nullptr);
    for (Pattern* component : components) {
        tool.AddToSelection(component, false, nullptr);
    }
    tool.UpdateSelectionFrame();
}

// The best time of the rebuild of the areas over runs.
double Rebuild(VisualPlacementAreaManager& areas, int32_t runs) {
    double best = 1e30;
    for (int32_t run = 0; run < runs; ++run) {
        best = std::min(best, bench::CpuMillis([&] { areas.Refresh(); }));
    }
    return best;
}

void AddAreas(bench::Digest& digest, const VisualPlacementAreaManager& areas) {
    for (const std::vector<GenRect>* list :
         {&areas.GetAreaRects(), &areas.GetNetLengthRects(), &areas.GetRoomRects(),
          &areas.GetKeepOuts()}) {
        digest.Add(static_cast<int64_t>(list->size()));
        for (const GenRect& r : *list) {
            digest.Add(r.left);
            digest.Add(r.bottom);
            digest.Add(r.right);
            digest.Add(r.top);
        }
    }
}

double Redraw(BrascaMgr& mgr, APort& port, int32_t runs) {
    double best = 1e30;
    for (int32_t run = 0; run < runs; ++run) {
        best = std::min(best, bench::CpuMillis([&] {
                            port.BeginDraw();
                            mgr.DrawDesign(nullptr, port.worldWindow);
                            port.EndDraw();
                        }));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("placement_bench");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::Options options;
    options.objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    options.outline = true;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    bench::OpenedBoard opened = bench::OpenGeneratedBoard(options, "placement_bench");
    if (opened.design == nullptr) {
        return 1;
    }
    std::unique_ptr<PcbDesign>& design = opened.design;
    // Every net may run 200 inches: the net-length area has work on every selected pad.
    const std::string maxLength = LoadResString(VisualPlacementAreaManager::kMaxNetLength);
    for (int32_t index = 1; index < design->netMgr->GetCount(); ++index) {
        if (Net* net = design->netMgr->GetNet(index)) {
            auto* attr = new Attr(MorvelText::kNoStyle);
            attr->SetName(maxLength.c_str());
            attr->SetValue("200in");
            net->GetAttrs().Add(attr);
        }
    }
    auto globals = std::make_unique<bench::BoardViewGlobals>();
    // The board in its window, as the viewer shows it: the tools' selection frame is drawn in
    // a view. The figures' drawing goes through the bench's own port.
    plat::HeadlessBackend backend;
    auto shown = std::make_unique<bench::DesignWindow<Brasca, BrascaMgr>>(*design);
    BrascaMgr& mgr = globals->View();
    std::unique_ptr<plat::RasterDc> raster = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    bench::DcWindow window(raster.get());
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, kWidth, kHeight);
    port.isMapped = true;
    CurrentPort = &port;
    const GenRect extents = bench::LayerExtents(*design);
    port.SetWorldWindow(extents.left, extents.bottom, extents.right, extents.top, true);
    ToolFrame frame;
    bench::Digest digest;
    SelectTool* select = SelectToolOf(design.get());
    VisualPlacementAreaManager& areas = *design->GetPlacementAreaManager();
    std::printf("components on the board: %zu of %d\n", OnBoard(*design, 1000000).size(),
                design->netMgr->GetComponentCount());

    // The areas of one and of twenty selected components.
    const double without = Redraw(mgr, port, runs);
    areas.ToggleClearanceArea();
    areas.ToggleNetLengthArea();
    areas.ToggleRoomArea();
    // The first component whose nets leave it somewhere to go.
    for (Pattern* candidate : OnBoard(*design, 100)) {
        SelectOnly(*select, {candidate});
        areas.Refresh();
        if (!areas.GetAreaRects().empty()) {
            break;
        }
    }
    const double one = Rebuild(areas, runs);
    AddAreas(digest, areas);
    std::printf("one component: %zu area, %zu keep-out rectangles\n", areas.GetAreaRects().size(),
                areas.GetKeepOuts().size());
    const double with = Redraw(mgr, port, runs);
    SelectOnly(*select, OnBoard(*design, 20));
    const double twenty = Rebuild(areas, runs);
    AddAreas(digest, areas);
    std::printf("redraw fitted %dx%d: %.1f ms without the areas, %.1f ms with\n", kWidth, kHeight,
                without, with);
    areas.ToggleClearanceArea();
    areas.ToggleNetLengthArea();
    areas.ToggleRoomArea();

    // The cluster tool over 200 components, on a device that draws nothing.
    bench::NullDc nullDc(plat::DeviceKind::Raster, plat::DeviceCaps{kWidth, kHeight, 96, 96});
    window.dc = &nullDc;
    SelectOnly(*select, OnBoard(*design, kClusterSize));
    auto* tool = new ClusterTool();
    double pickUp = 0;
    double dragStep = 0;
    if (!tool->Start(0)) {
        delete tool;
        bench::Fail("the cluster tool did not start");
    } else {
        // The rows run right and down from near the workspace's top left corner.
        const AppRect& workspace = design->GetPcbLayerMgr()->GetWorkspace();
        const AppPoint at(workspace.left + 1000 * kMil, workspace.top - 1000 * kMil);
        pickUp = bench::CpuMillis([&] { tool->OnLButtonDown(at, true); });
        for (const DrawObj* copy : tool->GetMovingCopies()) {
            digest.Add(copy->GetBounds().left);
            digest.Add(copy->GetBounds().top);
        }
        const double steps = bench::CpuMillis([&] {
            for (int32_t step = 1; step <= kDragSteps; ++step) {
                tool->OnMouseMove(AppPoint(at.x + step * kMil, at.y - step * kMil), true, 1);
            }
        });
        dragStep = steps / kDragSteps;
        // The release drops the cluster and ends the tool.
        tool->OnLButtonUp(AppPoint(at.x + kDragSteps * kMil, at.y - kDragSteps * kMil), true);
        std::printf("cluster of %d: picked up and arranged in %.1f ms, %d steps in %.1f ms\n",
                    kClusterSize, pickUp, kDragSteps, steps);
    }

    Figure("areas rebuilt for one component", one, "ms", kOneGoalMs);
    Figure("areas rebuilt for twenty components", twenty, "ms", kTwentyGoalMs);
    Figure("redraw cost of the areas", without > 0 ? 100.0 * (with - without) / without : 0, "%",
           kRedrawGoalPercent);
    Figure("cluster of 200 picked up and arranged", pickUp, "ms", kPickUpGoalMs);
    Figure("cluster of 200 dragged a step", dragStep, "ms", kDragGoalMs);
    CurrentPort = nullptr;
    shown.reset();
    globals.reset();
    design.reset();
    CurrentDesign = nullptr;
    return bench::Finish(digest.Value());
}
