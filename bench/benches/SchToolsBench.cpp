// The schematic tools on generated schematics of about 10^3 and 10^4 components: select all on
// the first sheet, then the selection extended to its whole nets, per selected object; the fit
// redraw with every object of the sheet selected beside the same redraw with none; and the
// rubber bands of a move of 1000 symbols with their wires, per wire end and step. Each line
// gives the best of the runs, the goal, and a digest of what was selected or drawn.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/select/SchSelectTool.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/Selvane.h"
#include "Sch/view/SelvaneMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/DesignWindow.h"
#include "bench/benches/SchDrawScene.h"
#include "bench/generators/SchToolsRubber.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/graphics/RasterDc.h"

namespace {

using schgen::DrawScene;

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr double kSelectGoalUs = 1.0;
// Linear enough: the per-object cost at ten times the components at most this many times the
// smaller schematic's.
constexpr double kSelectGrowthGoal = 1.25;
constexpr double kRedrawGoalRatio = 1.2;
constexpr int32_t kRedrawSelected = 10000;
// The generator's objects per component: the symbol, its pins and body, and its share of the
// wiring and sheet graphics.
constexpr int32_t kObjectsPerComponent = 42;
constexpr int32_t kMovedSymbols = 1000;
constexpr int32_t kSteps = 20;

// The digests of what each schematic selected and drew.
bench::Digest run;

std::unique_ptr<SchDesign> OpenGenerated(int32_t components) {
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.objects = components * kObjectsPerComponent;
    options.sheets = std::max(2, options.objects / 10000);
    options.seed = 1;
    std::string error;
    auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    const std::string path = bench::ScratchPath("sch_tools_bench").string() + ".sch";
    if (schematic == nullptr || !schematic->Write(path)) {
        std::fprintf(stderr, "sch_tools_bench: %s\n",
                     schematic == nullptr ? error.c_str() : "the schematic was not written");
        return nullptr;
    }
    schematic.reset();
    auto design = std::make_unique<SchDesign>();
    CurrentDesign = design.get();
    const bool opened = design->OnOpenDocument(path);
    std::remove(path.c_str());
    if (!opened || design->GetSheetMgr() == nullptr ||
        !design->GetSheetMgr()->SetCurrentSheet(1, false)) {
        std::fprintf(stderr, "sch_tools_bench: the generated schematic did not open\n");
        return nullptr;
    }
    return design;
}

uint64_t SelectionDigest(const SelectTool& tool) {
    bench::Digest d;
    for (const DrawObj* object : tool.GetSelection()) {
        d.Add(object->GetKind());
        d.Add(object->GetBounds().left);
        d.Add(object->GetBounds().bottom);
    }
    return d.Value();
}

// The per-object cost of select all with whole nets goes to selectPerObject.
bool Measure(int32_t components, bool redraw, int32_t runs, double* selectPerObject) {
    std::unique_ptr<SchDesign> design = OpenGenerated(components);
    if (design == nullptr) {
        return false;
    }
    // The schematic in its window, as the viewer shows it: the selection frame is drawn in a
    // view. The figures' drawing goes through the scene's own port.
    auto shown = std::make_unique<bench::DesignWindow<Selvane, SelvaneMgr>>(*design);
    auto* tool = dynamic_cast<SchSelectTool*>(design->selectTool);
    Sheet* sheet = design->GetSheetMgr()->GetSheet(1);
    SchNetMgr* nets = design->GetSchNetMgr();
    if (tool == nullptr || sheet == nullptr || sheet->GetLocator() == nullptr || nets == nullptr) {
        std::fprintf(stderr, "sch_tools_bench: no selection tool or sheet\n");
        return false;
    }
    const int32_t placed = nets->CountComponents();
    auto raster = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    bool ok = true;
    {
        DrawScene scene(*design, *raster);
        sheet->GetLocator()->RecomputeExtent();
        scene.Show(schgen::FitWindow(sheet->GetLocator()->GetExtent(), kWidth, kHeight));
        int32_t selected = 0;
        double selectAllMs = 1e18;
        const double ms = schgen::BestMillis([&] {
            tool->DeselectAll(false, true, nullptr);
            selectAllMs = std::min(selectAllMs, bench::Millis([&] { tool->SelectAll(); }));
            ok = tool->SelectNetObjects() && ok;
            selected = tool->GetSelectedCount();
        });
        const double perObject = selected > 0 ? ms * 1000.0 / selected : 0;
        *selectPerObject = perObject;
        std::printf("select all, then SelectNets, %d components: %.2f ms (select all %.2f ms) for "
                    "%d selected objects, %.3f us per object (goal under %.1f us: %s), "
                    "selection %016" PRIx64 "\n",
                    placed, ms, selectAllMs, selected, perObject, kSelectGoalUs,
                    bench::Met(perObject < kSelectGoalUs), SelectionDigest(*tool));
        run.Add(static_cast<int64_t>(SelectionDigest(*tool)));
        if (redraw) {
            // The first objects of the sheet's index selected.
            tool->DeselectAll(false, true, nullptr);
            LocIter iter(sheet->GetLocator());
            for (DrawObj* found = iter.StartAll(); found != nullptr && selected > 0 &&
                                                   tool->GetSelectedCount() < kRedrawSelected;
                 found = iter.Next()) {
                tool->AddToSelection(found, false, nullptr);
            }
            selected = tool->GetSelectedCount();
            const double withSelection = schgen::BestMillis([&] { scene.Redraw(); });
            const uint64_t selectedPixels = bench::RasterDigest(*raster);
            tool->DeselectAll(false, true, nullptr);
            const double without = schgen::BestMillis([&] { scene.Redraw(); });
            const uint64_t plainPixels = bench::RasterDigest(*raster);
            const double ratio = without > 0 ? withSelection / without : 0;
            std::printf("fit redraw, %d components: %.2f ms with %d selected beside %.2f ms with "
                        "none, %.2f times (goal at most %.1f: %s), pixels %016" PRIx64
                        " and %016" PRIx64 "\n",
                        placed, withSelection, selected, without, ratio, kRedrawGoalRatio,
                        bench::Met(ratio <= kRedrawGoalRatio), selectedPixels, plainPixels);
            run.Add(static_cast<int64_t>(selectedPixels));
            run.Add(static_cast<int64_t>(plainPixels));
        }
        tool->DeselectAll(false, true, nullptr);
    }
    const std::string label = std::to_string(components * kObjectsPerComponent) + " objects";
    const schbench::RubberFigures rubber =
        schbench::MeasureRubberBands(*design, kMovedSymbols, kSteps, runs);
    schbench::PrintRubberBands(label.c_str(), rubber);
    ok = bench::Check(rubber.ok, "the rubber bands of " + label + " follow every move") && ok;
    run.Add(static_cast<int64_t>(rubber.digest));
    shown.reset();
    design.reset();
    CurrentDesign = nullptr;
    return ok;
}

}  // namespace

// The runs of the rubber bands may be given (default 3).
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_tools_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const schgen::SchematicEnvironment environment;
    plat::HeadlessBackend backend;
    double smallPerObject = 0;
    double largePerObject = 0;
    bench::Check(Measure(1000, false, runs, &smallPerObject), "the schematic of 10^3 components");
    bench::Check(Measure(10000, true, runs, &largePerObject), "the schematic of 10^4 components");
    const double growth = smallPerObject > 0 ? largePerObject / smallPerObject : 0;
    std::printf(
        "select all, then SelectNets, growth per object from 10^3 to 10^4 components: "
        "%.3f us to %.3f us, %.2f times (goal at most %.2f: %s)\n",
        smallPerObject, largePerObject, growth, kSelectGrowthGoal,
        bench::Met(growth > 0 && growth <= kSelectGrowthGoal));
    return bench::Finish(run.Value());
}
