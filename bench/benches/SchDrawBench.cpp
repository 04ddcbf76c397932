// The schematic view manager's redraw of a generated sheet of 10^5 objects, read through the
// schematic document, on a 1920 x 1080 raster: at fit and over a window of 1% of the fit's
// area, each beside the walk that draws every object the sheet's index gives with no manager
// (the peer), the best of a second of runs, with a digest of the pixels. Goals: 150 ms at fit,
// 10 ms for the 1% window.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchDisplayMgrHooks.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/SelvaneMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/RasterBench.h"
#include "bench/benches/SchDrawScene.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "platform/graphics/RasterDc.h"

namespace {

using schgen::DrawScene;

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    auto resources = schgen::LoadSchematicResourcesFor("sch_draw_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.objects = 100000;
    options.sheets = 1;
    options.seed = 1;
    std::string error;
    auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    const std::string path = bench::ScratchPath("sch_draw_bench").string() + ".sch";
    if (schematic == nullptr || !schematic->Write(path)) {
        std::fprintf(stderr, "sch_draw_bench: %s\n",
                     schematic == nullptr ? error.c_str() : "the schematic was not written");
        return 1;
    }
    schematic.reset();

    auto design = std::make_unique<SchDesign>();
    CurrentDesign = design.get();
    const bool opened = design->OnOpenDocument(path);
    std::remove(path.c_str());
    Sheet* sheet = design->GetSheetMgr() != nullptr ? design->GetSheetMgr()->GetSheet(1) : nullptr;
    if (!opened || sheet == nullptr || sheet->GetLocator() == nullptr ||
        !design->GetSheetMgr()->SetCurrentSheet(1, false)) {
        std::fprintf(stderr, "sch_draw_bench: the generated schematic did not open\n");
        return 1;
    }
    Locator& index = *sheet->GetLocator();
    index.RecomputeExtent();
    const AppRect extent = index.GetExtent();
    // Pins and attribute texts count in the generator's objects; the index files their symbols.
    const int64_t filed = index.GetObjectCount() + static_cast<int64_t>(index.GetSideList().size());

    auto raster = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    bench::Digest digest;
    {
        DrawScene scene(*design, *raster);
        const GenRect fit = schgen::FitWindow(extent, kWidth, kHeight);
        const auto fitW = static_cast<int32_t>(static_cast<int64_t>(fit.right) - fit.left);
        const auto fitH = static_cast<int32_t>(static_cast<int64_t>(fit.top) - fit.bottom);
        const int32_t cx = fit.left + fitW / 2;
        const int32_t cy = fit.bottom + fitH / 2;
        // A tenth of each side: 1% of the area, at the middle of the sheet.
        const GenRect small(cx - fitW / 20, cy - fitH / 20, cx + fitW / 20, cy + fitH / 20);

        struct Figure {
            const char* name;
            GenRect window;
            double goal;
        };
        for (const Figure& f : {Figure{"fit", fit, 150.0}, Figure{"1% window", small, 10.0}}) {
            scene.Show(f.window);
            int64_t walked = 0;
            const double peerMs = schgen::BestMillis([&] { walked = scene.Walk(*sheet); });
            const double ms = schgen::BestMillis([&] { scene.Redraw(); });
            const uint64_t pixels = bench::RasterDigest(*raster);
            digest.Add(static_cast<int64_t>(pixels));
            bench::Check(scene.mgr.GetSelectedList().GetCount() == 0,
                         std::string("the ") + f.name + " redraw leaves nothing selected");
            std::printf("redraw of a sheet of %d generated objects (%" PRId64
                        " filed), %s, on "
                        "%d x %d: %.2f ms (goal at most %.0f: %s) beside the plain walk of its %" PRId64
                        " objects there %.2f ms, pixels %016" PRIx64 "\n",
                        options.objects, filed, f.name, kWidth, kHeight, ms, f.goal,
                        bench::Met(ms <= f.goal), walked, peerMs, pixels);
        }
    }
    design.reset();
    CurrentDesign = nullptr;
    return bench::Finish(digest.Value());
}
