// Board net benchmark: boards of 250,000, 500,000 and 1,000,000 objects (pads, vias, traces
// and board polygons on 5,000 to 20,000 nets) built in memory through the board net manager,
// then every net's connectivity rebuilt as after a load. One line per figure (RebuildAll time
// per object, build time, bytes per object) and a digest of the connection lines laid.
#include <cinttypes>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbPoly.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeapCounter.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

constexpr int32_t kMil = 254;
constexpr int32_t kPitch = 10 * kMil;
// Per net: 20 pads, 10 vias, 18 traces, 2 polygons.
constexpr int32_t kObjectsPerNet = 50;

struct Figures {
    int64_t objects = 0;
    double buildMs = 0;
    double rebuildMs = 0;
    double rebuildCpuMs = 0;
    double bytesPerObject = 0;
    int64_t lines = 0;
    uint64_t digest = 0;
};

PcbPoly* Square(AppPoint centre, int32_t half, int32_t net) {
    auto* poly = new PcbPoly;
    AppPoly square;
    square.SetRectCorners({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half});
    poly->SetPolygon(square, false);
    poly->SetLayer(1);
    poly->SetNetIndex(net);
    poly->UpdateBounds();
    return poly;
}

// One net in the cell at the origin: nine islands of two pads and a via, two lone pads, a
// via in a polygon, and a polygon of its own.
void BuildNet(PcbNetMgr& mgr, PcbNet& net, AppPoint origin) {
    const int32_t n = net.GetIndex();
    std::vector<PadVia*> pads;
    for (int32_t i = 0; i < 20; ++i) {
        auto* pad = new PadVia(ObjKind::kPad, 0, {origin.x + i * kPitch, origin.y}, 1);
        mgr.AddObject(pad);
        net.AddNode(pad);
        pads.push_back(pad);
    }
    std::vector<PadVia*> vias;
    for (int32_t i = 0; i < 10; ++i) {
        auto* via = new PadVia(ObjKind::kVia, 0, {origin.x + 2 * i * kPitch, origin.y + 3 * kPitch}, 0);
        via->SetNetIndex(n);
        mgr.AddObject(via);
        vias.push_back(via);
    }
    auto trace = [&](AppPoint a, AppPoint b) {
        Line* line = Line::LineFromPoints(a, b, 8 * kMil, Line::kPenContinuous);
        line->SetLayer(1);
        line->SetNetIndex(n);
        line->UpdateBounds();
        mgr.AddObject(line);
    };
    for (int32_t i = 0; i < 9; ++i) {
        trace(pads[2 * i]->location, pads[2 * i + 1]->location);
        trace(pads[2 * i]->location, vias[i]->location);
    }
    mgr.AddObject(Square(vias[9]->location, 3 * kMil, n));
    mgr.AddObject(Square({origin.x + 22 * kPitch, origin.y + 6 * kPitch}, 2 * kMil, n));
}

Figures Run(int32_t netCount) {
    Figures f;
    const int64_t heapBefore = bench::LiveHeapBytes();
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    design->CreateManagers();
    design->CreateNetMgr();
    auto& mgr = *static_cast<PcbNetMgr*>(design->netMgr);
    const int32_t columns = 150;
    f.buildMs = bench::Millis([&] {
        for (int32_t k = 0; k < netCount; ++k) {
            auto* net = static_cast<PcbNet*>(mgr.NewNet(static_cast<int16_t>(k + 1)));
            char name[16];
            std::snprintf(name, sizeof name, "N%05d", k + 1);
            net->SetName(name);
            mgr.Add(net);
            const AppPoint origin{kMil * 1000 + (k % columns) * 26 * kPitch,
                                  kMil * 1000 + (k / columns) * 9 * kPitch};
            BuildNet(mgr, *net, origin);
        }
    });
    f.objects = static_cast<int64_t>(netCount) * kObjectsPerNet;
    f.rebuildMs = bench::Millis([&] {
        f.rebuildCpuMs = bench::CpuMillis([&] { mgr.RebuildAfterLoad(); });
    });
    f.bytesPerObject = static_cast<double>(bench::LiveHeapBytes() - heapBefore) / f.objects;
    bench::Digest digest;
    for (int32_t k = 1; k <= netCount; ++k) {
        PcbNet* net = mgr.GetPcbNet(k);
        for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() != ObjKind::kFromTo) {
                continue;
            }
            const auto* line = static_cast<const Line*>(m);
            digest.Add(k);
            digest.Add(line->StartPoint().x);
            digest.Add(line->StartPoint().y);
            digest.Add(line->EndPoint().x);
            digest.Add(line->EndPoint().y);
            ++f.lines;
        }
    }
    f.digest = digest.Value();
    design.reset();
    CurrentDesign = nullptr;
    return f;
}

}  // namespace

// The largest board's net count may be given (default 20,000: 1,000,000 objects); the two
// smaller boards have a quarter and half of it.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    // The board's default styles are named from the board viewer's resource module.
    std::string error;
    const std::unique_ptr<plat::ResourceModule> module = plat::LoadResourceModuleFile(
        plat::ProgramFolder() + "/../res/BrascaENU.res", &error);
    if (module == nullptr) {
        std::fprintf(stderr, "net_bench: %s\n", error.c_str());
        return 1;
    }
    plat::SetCurrentResourceModule(module.get());
    // What the viewer's start-up fills before any board exists: a board's default rules look
    // their names up in it.
    InitAttributeRegistry();
    bench::CountAssertions();
    const int32_t largest = argc > 1 ? std::max(4, std::atoi(argv[1])) : 20000;
    bench::Digest run;
    for (int32_t nets : {largest / 4, largest / 2, largest}) {
        const Figures f = Run(nets);
        run.Add(static_cast<int64_t>(f.digest));
        std::printf("objects %" PRId64 " nets %d: RebuildAll %.3f us/object (%.0f ms; processor "
                    "time %.3f us/object), build %.3f us/object, %.0f bytes/object, %" PRId64
                    " connection lines, digest %016" PRIx64 "\n",
                    f.objects, nets, f.rebuildMs * 1000.0 / static_cast<double>(f.objects),
                    f.rebuildMs, f.rebuildCpuMs * 1000.0 / static_cast<double>(f.objects),
                    f.buildMs * 1000.0 / static_cast<double>(f.objects),
                    f.bytesPerObject, f.lines, f.digest);
    }
    ClearAttributeRegistry();
    plat::SetCurrentResourceModule(nullptr);
    return bench::Finish(run.Value());
}
