// The view-part dialog over a schematic of 10^4 placed parts, and of 10^3 and 3*10^4 (component
// ids are 16 bits): the dialog opened headless, its
// list filled, naturally sorted and the selected parts (every hundredth) marked, then closed.
// Beside it, the same references copied and sorted by the natural order in a plain vector: the
// least any list could cost. Prints the best of seven opens (processor time) and a digest of
// the list.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Sch/dialogs/ViewPart.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/view/Selvane.h"
#include "Sch/view/SelvaneMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/DesignWindow.h"
#include "bench/generators/SchematicDocument.h"
#include "bench/benches/SchematicTools.h"
#include "Sch/document/SchDesign.h"
#include "cmn/attributes/Attr.h"
#include "cmn/select/SelTool.h"
#include "gen/GenStr.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/ListBox.h"

namespace {

// The design shown in its window, as the viewer shows it: the selection frame is drawn in a
// view. The window goes first.
struct ShownDesign {
    std::unique_ptr<schgen::SchematicDocument> document;
    std::unique_ptr<bench::DesignWindow<Selvane, SelvaneMgr>> window;
};

// Components U1.. of one part, each placed once on sheet 1; every hundredth selected.
ShownDesign MakeDesign(int32_t parts) {
    std::string error;
    ShownDesign shown;
    shown.document = schgen::SchematicDocument::Open(1, &error);
    if (shown.document == nullptr) {
        std::fprintf(stderr, "view_part_bench: %s\n", error.c_str());
        return {};
    }
    schgen::SchematicDocument* document = shown.document.get();
    shown.window =
        std::make_unique<bench::DesignWindow<Selvane, SelvaneMgr>>(document->GetDesign());
    SchNetMgr& mgr = document->NetMgr();
    auto* tool = dynamic_cast<SelectTool*>(document->GetDesign().selectTool);
    for (int32_t id = 1; id <= parts; ++id) {
        const std::string name = "U" + std::to_string((id * 7919) % 100003);
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(id));
        c->SetName(name.c_str());
        c->SetOriginalName("GATE");
        c->ResizePartTexts(1, true, true, false);
        if (!mgr.AddComponent(c.get(), true, false, nullptr, false)) {
            std::fprintf(stderr, "view_part_bench: component %d refused\n", id);
            return {};
        }
        c.release();
        auto symbol = std::make_unique<Symbol>(id);
        const int32_t cell = id % 40000;
        const AppPoint at((1000 + (cell % 200) * 250) * 2540, (1000 + (cell / 200) * 250) * 2540);
        symbol->SetOrigin(at);
        symbol->AddPin(new Pin(Pin::kDefaultLength, at, 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
        symbol->SetPartNumber(1);
        symbol->SetRefDes(name.c_str());
        if (Attr* ref = symbol->FindAttribute(Attr::kFirstSpecialId)) {
            ref->SetLocation(at);
            ref->SetLayer(1);
        }
        symbol->SetLayer(1);
        symbol->SetComponentId(id);
        symbol->UpdateBounds();
        Symbol* placed = symbol.get();
        if (!mgr.InsertObject(placed)) {
            std::fprintf(stderr, "view_part_bench: symbol %d refused (%d)\n", id, mgr.lastError);
            return {};
        }
        symbol.release();
        if (tool != nullptr && id % 100 == 0) {
            placed->SetSelected(true);
            tool->Select(placed, nullptr);
        }
    }
    return shown;
}

// Reads the opened list and closes the dialog.
class ReadList : public plat::DialogPolicy {
public:
    void RunModal(plat::Dialog& dialog) override {
        auto* list = dialog.GetControlAs<plat::ListBox>(ViewPart::kPartList);
        bench::Digest d;
        count = list != nullptr ? list->Count() : 0;
        selected = list != nullptr ? list->SelCount() : 0;
        for (int32_t i = 0; i < count; ++i) {
            for (unsigned char ch : list->ItemText(i)) {
                d.Add(ch);
            }
            d.Add(list->IsSelected(i) ? 1 : 0);
        }
        digest = d.Value();
        dialog.Click(plat::kIdCancel);
    }
    int32_t count = 0;
    int32_t selected = 0;
    uint64_t digest = 0;
};

struct Figures {
    double open = 0;
    double vector = 0;
};

// The digests of every list the dialog showed.
bench::Digest run;

bool Run(int32_t parts, Figures& out) {
    const ShownDesign shown = MakeDesign(parts);
    if (shown.window == nullptr) {
        return false;
    }
    ReadList policy;
    plat::DialogPolicy* previous = plat::SetDialogPolicy(&policy);
    out.open = 1e9;
    out.vector = 1e9;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    std::vector<std::string> sorted;
    for (int i = 0; i < 7; ++i) {
        out.open = std::min(out.open, bench::CpuMillis([&] {
            ViewPart dialog(nullptr);
            dialog.RunModal();
        }));
        out.vector = std::min(out.vector, bench::CpuMillis([&] {
            sorted.clear();
            for (Symbol* s = nets.FirstSymbol(); s != nullptr; s = nets.NextSymbol()) {
                char buffer[31] = {};
                s->GetName(buffer, sizeof buffer, 0);
                sorted.emplace_back(buffer);
            }
            NaturalOrder(sorted);
        }));
    }
    plat::SetDialogPolicy(previous);
    std::printf("%6d parts: view-part dialog opened in %8.1f ms (%d listed, %d marked), "
                "plain sorted vector %8.1f ms, list %016" PRIx64 "\n",
                parts, out.open, policy.count, policy.selected, out.vector, policy.digest);
    run.Add(static_cast<int64_t>(policy.digest));
    return bench::Check(policy.count == parts,
                        "the view-part dialog lists all " + std::to_string(parts) + " parts");
}

}  // namespace

// view_part_bench [PARTS]: one design of that many parts instead of the three.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("view_part_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    plat::HeadlessBackend backend;
    Figures goal;
    Figures small;
    Figures large;
    if (argc > 1) {
        Run(std::atoi(argv[1]), goal);
        return bench::Finish(run.Value());
    }
    if (!Run(10000, goal) || !Run(1000, small) || !Run(30000, large)) {
        return bench::Finish(run.Value());
    }
    std::printf("10^4 parts: view-part dialog %.1f ms (goal at most 200: %s)\n", goal.open,
                bench::Met(goal.open <= 200));
    std::printf("thirty times the parts: %.1f times the time\n",
                large.open / std::max(small.open, 0.001));
    return bench::Finish(run.Value());
}
