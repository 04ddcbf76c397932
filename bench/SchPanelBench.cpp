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
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/SchematicGenerator.h"
#include "bench/SchematicOpen.h"
#include "bench/SchematicTools.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr double kPageGoalMs = 200.0;
constexpr double kSortGoalMs = 50.0;
constexpr double kBatchGoalMs = 30.0;
constexpr int32_t kRenames = 1000;

struct Figure {
    double wallMs = 1e30;
    double cpuMs = 1e30;
};

template <typename F>
Figure Best(int32_t runs, F&& work) {
    Figure figure;
    for (int32_t run = 0; run < runs; ++run) {
        double wall = 0;
        const double cpu = bench::CpuMillis([&] { wall = bench::Millis([&] { work(run); }); });
        figure.wallMs = std::min(figure.wallMs, wall);
        figure.cpuMs = std::min(figure.cpuMs, cpu);
    }
    return figure;
}

void Report(const char* what, const Figure& f, double goal) {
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

// A page filled as the user fills it: the top list's first row (everything), then every row
// of the middle list.
void FillPage(DMVListControl& top, DMVListControl& middle) {
    top.ClickRow(0);
    middle.SelectAll();
}

}  // namespace

int main(int argc, char** argv) {
    SetAssertionCallback(bench::CountAssertion);
    const auto resources = schgen::LoadSchematicResourcesFor("sch_panel_bench");
    if (resources == nullptr) {
        return 1;
    }
    schgen::Options options;
    options.objects = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    options.panelKinds = true;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const schgen::SchematicEnvironment environment;
    std::string error;
    const std::string path =
        (std::filesystem::temp_directory_path() / "sch_panel_bench.sch").string();
    {
        const auto generated = schgen::GeneratedSchematic::Make(options, &error);
        if (generated == nullptr || !generated->Write(path)) {
            std::fprintf(stderr, "sch_panel_bench: %s\n",
                         error.empty() ? "the schematic was not written" : error.c_str());
            return 1;
        }
    }
    plat::HeadlessBackend backend;
    SchDisplayMgr display;
    TheDisplayMgr = &display;
    auto opened = std::make_unique<schgen::OpenedSchematic>(path);
    std::filesystem::remove(path);
    if (!opened->Loaded()) {
        std::fprintf(stderr, "sch_panel_bench: the schematic did not open\n");
        return 1;
    }
    SchDesign& design = opened->GetDesign();
    SchDesignManagerView* panel = SchDesignPanels::Refresh(&design, nullptr);
    if (panel == nullptr || panel->GetPartsPage() == nullptr || panel->GetNetsPage() == nullptr) {
        std::fprintf(stderr, "sch_panel_bench: no design manager panel\n");
        return 1;
    }
    DMVPartsListView& partsPage = *panel->GetPartsPage();
    DMVSchNetsListView& netsPage = *panel->GetNetsPage();
    DMVSheetsList& sheets = *partsPage.GetSheetsList();
    DMVPartsList& parts = *partsPage.GetPartsList();
    DMVComponentPinsList& pins = *partsPage.GetPinsList();
    DMVSchNetClassesList& classes = *netsPage.GetNetClassesList();
    DMVSchNetsList& nets = *netsPage.GetNetsList();
    DMVSchNetNodesList& nodes = *netsPage.GetNetNodesList();

    const Figure partsFill = Best(runs, [&](int32_t) {
        sheets.ClickRow(1);
        FillPage(sheets, parts);
    });
    const Figure netsFill = Best(runs, [&](int32_t) {
        classes.ClickRow(1);
        FillPage(classes, nets);
    });
    // By the type (most parts share one with others) and back by the key.
    const Figure partsSort = Best(runs, [&](int32_t) {
        parts.ClickColumn(1);
        parts.ClickColumn(0);
    });
    const Figure netsSort = Best(runs, [&](int32_t) {
        nets.ClickColumn(1);
        nets.ClickColumn(0);
    });

    // The first resistors, renamed and back again on alternate runs, one batch each.
    SchNetMgr* netMgr = design.GetSchNetMgr();
    std::vector<std::string> resistors;
    for (const DMVRow& row : parts.GetRows()) {
        if (row[0].size() > 1 && row[0][0] == 'R' && row[0].find(':') == std::string::npos) {
            resistors.push_back(row[0]);
        }
        if (static_cast<int32_t>(resistors.size()) == kRenames) {
            break;
        }
    }
    ObserverMgr* observers = design.GetObserverMgr();
    const Figure batch = Best(runs, [&](int32_t run) {
        for (size_t i = 0; i < resistors.size(); ++i) {
            const std::string renamed = "X" + resistors[i].substr(1);
            const std::string& was = run % 2 == 0 ? resistors[i] : renamed;
            const std::string& is = run % 2 == 0 ? renamed : resistors[i];
            CmpInst* component = netMgr->FindComponentByName(was.c_str());
            if (component == nullptr || !netMgr->RenameComponent(component, is.c_str(), false)) {
                continue;
            }
            auto* event = new WasIsEvent();
            event->Init(was.c_str(), is.c_str());
            observers->Notify(event);
        }
        observers->Flush();
    });

    bench::Digest digest;
    for (DMVListControl* list : std::initializer_list<DMVListControl*>{
             &sheets, &parts, &pins, &classes, &nets, &nodes}) {
        AddRows(digest, *list);
    }
    std::printf("objects: %d generated; %d sheets, %d parts, %d pins, %d classes, %d nets, "
                "%d nodes listed; %zu renamed\n",
                options.objects, sheets.GetRowCount() - 1, parts.GetRowCount(),
                pins.GetRowCount(), classes.GetRowCount() - 1, nets.GetRowCount(),
                nodes.GetRowCount(), resistors.size());
    std::printf("(times: best of %d, wall ms / processor ms; a sort is there and back)\n", runs);
    Report("parts page fill", partsFill, kPageGoalMs);
    Report("nets page fill", netsFill, kPageGoalMs);
    Report("parts re-sort twice", partsSort, 2 * kSortGoalMs);
    Report("nets re-sort twice", netsSort, 2 * kSortGoalMs);
    Report("1,000 renames, one sort", batch, kBatchGoalMs);
    std::printf("digest %016" PRIx64 "\n", digest.Value());
    bench::PrintAssertions();
    SchDesignPanels::Drop(&design);
    opened.reset();
    TheDisplayMgr = nullptr;
    return 0;
}
