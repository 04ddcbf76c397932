// Schematic design manager benchmark: a generated schematic of 100,000 objects opened as the
// viewer opens it and listed in its design manager, headless. The first fill of each page (all
// sheets chosen, then every part: the parts and their pins; all nets, then every net: the nets
// and their nodes), a re-sort of the parts and of the nets by a column other than the key,
// there and back, and a batch of 1,000 component renames, which sorts once. One line per
// figure (the best of several runs, wall and processor time) against its goal, the rows listed,
// and a digest of the rows in their sorted order.
// sch_panel_bench [OBJECTS [RUNS]]: another schematic size or more runs, for profiles.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DMVPartsList.h"
#include "Sch/designmgr/DMVPartsListView.h"
#include "Sch/designmgr/DMVSchNetClassesList.h"
#include "Sch/designmgr/DMVSchNetNodesList.h"
#include "Sch/designmgr/DMVSchNetsList.h"
#include "Sch/designmgr/DMVSchNetsListView.h"
#include "Sch/designmgr/DMVSheetsList.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/options/SchDisplayMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/DesignManagerFigures.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kPageGoalMs = 200.0;
constexpr double kSortGoalMs = 50.0;
constexpr double kBatchGoalMs = 30.0;
constexpr int32_t kRenames = 1000;

// A page filled as the user fills it: the top list's first row (everything), then every row
// of the middle list.
void FillPage(DMVListControl& top, DMVListControl& middle) {
    top.ClickRow(0);
    middle.SelectAll();
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_panel_bench");
    if (resources == nullptr) {
        return 1;
    }
    schgen::Options options;
    options.objects = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    options.panelKinds = argc <= 3;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const schgen::SchematicEnvironment environment;
    std::string error;
    const std::string path = bench::ScratchPath("sch_panel_bench.sch").string();
    std::unique_ptr<schgen::GeneratedSchematic> generated;
    const double generateMs = bench::Millis([&] {
        generated = schgen::GeneratedSchematic::Make(options, &error);
    });
    {
        if (generated == nullptr || !generated->Write(path)) {
            std::fprintf(stderr, "sch_panel_bench: %s\n",
                         error.empty() ? "the schematic was not written" : error.c_str());
            return 1;
        }
    }
    generated.reset();
    plat::HeadlessBackend backend;
    SchDisplayMgr display;
    TheDisplayMgr = &display;
    std::unique_ptr<schgen::OpenedSchematic> opened;
    const double openMs =
        bench::Millis([&] { opened = std::make_unique<schgen::OpenedSchematic>(path); });
    std::filesystem::remove(path);
    if (!opened->Loaded()) {
        bench::Fail("the generated schematic did not open");
        return bench::Finish(0);
    }
    SchDesign& design = opened->GetDesign();
    SchDesignManagerView* panel = nullptr;
    const double panelMs =
        bench::Millis([&] { panel = SchDesignPanels::Refresh(&design, nullptr); });
    if (panel == nullptr || panel->GetPartsPage() == nullptr || panel->GetNetsPage() == nullptr) {
        bench::Fail("no design manager panel");
        return bench::Finish(0);
    }
    DMVPartsListView& partsPage = *panel->GetPartsPage();
    DMVSchNetsListView& netsPage = *panel->GetNetsPage();
    DMVSheetsList& sheets = *partsPage.GetSheetsList();
    DMVPartsList& parts = *partsPage.GetPartsList();
    DMVComponentPinsList& pins = *partsPage.GetPinsList();
    DMVSchNetClassesList& classes = *netsPage.GetNetClassesList();
    DMVSchNetsList& nets = *netsPage.GetNetsList();
    DMVSchNetNodesList& nodes = *netsPage.GetNetNodesList();

    const bench::Figure partsFill = bench::Best(runs, [&](int32_t) {
        sheets.ClickRow(1);
        FillPage(sheets, parts);
    });
    const bench::Figure netsFill = bench::Best(runs, [&](int32_t) {
        classes.ClickRow(1);
        FillPage(classes, nets);
    });
    const int32_t pinsListed = pins.GetRowCount();
    const int32_t nodesListed = nodes.GetRowCount();
    // By the type (most parts share one with others) and back by the key.
    const bench::Figure partsSort = bench::Best(runs, [&](int32_t) {
        parts.ClickColumn(1);
        parts.ClickColumn(0);
    });
    const bench::Figure netsSort = bench::Best(runs, [&](int32_t) {
        nets.ClickColumn(1);
        nets.ClickColumn(0);
    });

    // The first single-part components, renamed and back again on alternate runs, one batch
    // each.
    SchNetMgr* netMgr = design.GetSchNetMgr();
    std::vector<std::string> resistors;
    for (const DMVRow& row : parts.GetRows()) {
        if (row[0].size() > 1 && row[0].find(':') == std::string::npos) {
            resistors.push_back(row[0]);
        }
        if (static_cast<int32_t>(resistors.size()) == kRenames) {
            break;
        }
    }
    // One part chosen, as the user leaves the list. The components are renamed first; what is timed is the batch of their rename events
    // reaching the lists, which re-sort once at its end.
    parts.ClickRow(0);
    ObserverMgr* observers = design.GetObserverMgr();
    bench::Figure batch;
    for (int32_t run = 0; run < runs; ++run) {
        std::vector<std::pair<std::string, std::string>> renamed;
        // The lists hear of the renames only through the timed batch.
        observers->SetEnabled(false);
        for (const std::string& resistor : resistors) {
            const std::string other = "X" + resistor;
            const std::string& was = run % 2 == 0 ? resistor : other;
            const std::string& is = run % 2 == 0 ? other : resistor;
            CmpInst* component = netMgr->FindComponentByName(was.c_str());
            if (component != nullptr && netMgr->RenameComponent(component, is.c_str(), false)) {
                renamed.emplace_back(was, is);
            }
        }
        observers->Discard();
        observers->SetEnabled(true);
        const bench::Figure once = bench::Best(1, [&] {
            for (const auto& [was, is] : renamed) {
                auto* event = new WasIsEvent();
                event->Init(was.c_str(), is.c_str());
                observers->Notify(event);
            }
            observers->Flush();
        });
        batch.wallMs = std::min(batch.wallMs, once.wallMs);
        batch.cpuMs = std::min(batch.cpuMs, once.cpuMs);
    }

    bench::Digest digest;
    for (DMVListControl* list : std::initializer_list<DMVListControl*>{
             &sheets, &parts, &pins, &classes, &nets, &nodes}) {
        bench::AddRows(digest, *list);
    }
    std::printf("objects: %d generated; %d sheets, %d parts, %d pins, %d classes, %d nets, "
                "%d nodes listed; %zu renamed\n",
                options.objects, sheets.GetRowCount() - 1, parts.GetRowCount(), pinsListed,
                classes.GetRowCount() - 1, nets.GetRowCount(), nodesListed, resistors.size());
    std::printf("generated in %.0f ms, opened in %.0f ms; panel made (sheets and net classes listed) in %.1f ms\n",
                generateMs, openMs, panelMs);
    std::printf("(times: best of %d, wall ms / processor ms; a sort is there and back)\n", runs);
    ReportFigure("parts page fill", partsFill, kPageGoalMs);
    ReportFigure("nets page fill", netsFill, kPageGoalMs);
    ReportFigure("parts re-sort twice", partsSort, 2 * kSortGoalMs);
    ReportFigure("nets re-sort twice", netsSort, 2 * kSortGoalMs);
    const std::string batchLine = std::to_string(resistors.size()) + " renames, one sort";
    ReportFigure(batchLine.c_str(), batch, kBatchGoalMs);
    SchDesignPanels::Drop(&design);
    opened.reset();
    TheDisplayMgr = nullptr;
    return bench::Finish(digest.Value());
}
