// Board redraw benchmark: the generated (finished) board of 100,000 objects, written and opened as the
// viewer opens it, drawn by the board view manager onto a 1920 x 1080 raster port, once fitted
// and once over a window of 1% of the board's area (with the port's aspect), which the layers'
// spatial indexes serve. One line per figure (the best of several runs, wall and processor
// time) against its goal, the objects the layers' indexes hold against what the generator
// made, and a digest of each raster.
// view_bench [OBJECTS [RUNS [fit|window]]]: another board size, more runs and one of the two
// redraws only, for profiles. The window is drawn first, so that its first run is the first
// redraw after the open.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/view/BrascaMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/BoardViewGlobals.h"
#include "bench/benches/RasterBench.h"
#include "bench/benches/ViewWindows.h"
#include "cmn/database/Layer.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr double kFitGoalMs = 150.0;
constexpr double kWindowGoalMs = 10.0;

struct Figure {
    // The first run, which builds what the redraw builds on demand.
    double firstWallMs = 0;
    double wallMs = 1e30;
    double cpuMs = 1e30;
    uint64_t digest = 0;
};

// The best times of a redraw of the window, and the digest of the picture.
Figure Redraw(BrascaMgr& mgr, APort& port, plat::RasterDc& dc, const GenRect& window,
              int32_t runs) {
    port.SetWorldWindow(window.left, window.bottom, window.right, window.top, true);
    Figure figure;
    for (int32_t run = 0; run < runs; ++run) {
        dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, 0x000000});
        dc.SetPen(plat::kNullPen);
        dc.Rectangle(0, 0, kWidth, kHeight);
        double wall = 0;
        const double cpu = bench::CpuMillis([&] {
            wall = bench::Millis([&] {
                port.BeginDraw();
                mgr.DrawDesign(nullptr, port.worldWindow);
                port.EndDraw();
            });
        });
        if (run == 0) {
            figure.firstWallMs = wall;
        }
        figure.wallMs = std::min(figure.wallMs, wall);
        figure.cpuMs = std::min(figure.cpuMs, cpu);
    }
    figure.digest = bench::RasterDigest(dc);
    return figure;
}

// The objects the layers' indexes hold, patterns counted once.
int64_t FiledObjects(PcbDesign& design) {
    int64_t count = 0;
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr) {
            count += index->GetObjectCount() + static_cast<int64_t>(index->GetSideList().size());
        }
    }
    return count;
}

// The connections (from-to lines) the layers' indexes hold: an opened board's net rebuild
// makes them, the generator writes none.
int64_t Connections(PcbDesign& design) {
    int64_t count = 0;
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr) {
            index->GetTree().ForEachObject(
                [&](DrawObj* obj) { count += obj->GetKind() == ObjKind::kFromTo ? 1 : 0; });
            for (const DrawObj* obj : index->GetSideList()) {
                count += obj->GetKind() == ObjKind::kFromTo ? 1 : 0;
            }
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("view_bench");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::Options options;
    options.finished = true;
    options.objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const std::string path = bench::ScratchPath("view_bench.pcb").string();
    // The generator's board stays while the opened one is drawn: its managers, fonts and
    // library components serve the opened board as they serve the generator's tests.
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr || !board->Write(path)) {
        std::fprintf(stderr, "view_bench: %s\n", board == nullptr ? error.c_str() : "not written");
        return 1;
    }
    const int64_t generated = FiledObjects(board->Design());
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    const bool opened = design->OnOpenDocument(path);
    std::remove(path.c_str());
    if (!opened) {
        bench::Fail(std::string("the generated board did not open") +
                    (HasBoardFileReaders() ? "" : " (no board file reader installed)"));
        return bench::Finish(0);
    }
    const int64_t filed = FiledObjects(*design);
    const int64_t connections = Connections(*design);
    auto globals = std::make_unique<bench::BoardViewGlobals>();
    BrascaMgr& mgr = globals->View();

    std::unique_ptr<plat::RasterDc> dc = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    bench::DcWindow window(dc.get());
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, kWidth, kHeight);
    port.isMapped = true;
    CurrentPort = &port;

    const GenRect extents = bench::LayerExtents(*design);
    const GenRect part = bench::CentreWindow(extents, kWidth, kHeight);
    const std::string only = argc > 3 ? argv[3] : "";
    // The window first: its first run is the first redraw after the open.
    const Figure detail = only != "fit" ? Redraw(mgr, port, *dc, part, runs) : Figure{};
    const Figure fit = only != "window" ? Redraw(mgr, port, *dc, extents, runs) : Figure{};

    std::printf("objects: %d generated, %" PRId64 " in the generator's indexes, %" PRId64
                " in the opened board's (patterns counted once; %" PRId64
                " of them connections its net rebuild made)\n",
                options.objects, generated, filed, connections);
    std::printf("(times: best of %d, wall ms / processor ms)\n", runs);
    auto line = [](const char* what, const Figure& f, double goal) {
        if (f.wallMs > 1e29) {
            return;
        }
        std::printf("%s: %.1f / %.1f ms (goal < %.0f ms) %s\n", what, f.wallMs, f.cpuMs, goal,
                    bench::Met(std::min(f.wallMs, f.cpuMs) < goal));
    };
    line("fit redraw 1920x1080", fit, kFitGoalMs);
    line("1% window redraw", detail, kWindowGoalMs);
    if (detail.wallMs < 1e29) {
        std::printf("first 1%% window redraw after open: %.1f ms (goal < %.0f ms) %s\n",
                    detail.firstWallMs, kWindowGoalMs,
                    bench::Met(detail.firstWallMs < kWindowGoalMs));
    }
    std::printf("digest fit %016" PRIx64 " window %016" PRIx64 "\n", fit.digest, detail.digest);
    CurrentPort = nullptr;
    globals.reset();
    design.reset();
    CurrentDesign = nullptr;
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(fit.digest));
    digest.Add(static_cast<int64_t>(detail.digest));
    return bench::Finish(digest.Value());
}
