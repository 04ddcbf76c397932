// The pins page of the symbol sheet on a symbol of 500 pins (half of them on nets) and its
// component's 20 hidden power pins, headless: the page's fill when its tab shows (the list, the
// style lists and the first entry's details) and the details of every entry selected at once.
// Goal: the fill under 50 ms. Prints the figures (best of the runs) and a digest of what the
// page showed.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Sch/dialogs/SymPinPg.h"
#include "Sch/dialogs/SymSht.h"
#include "Sch/document/SchDesign.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/CmpPin.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr int32_t kPins = 500;
constexpr int32_t kHiddenPins = 20;
// The nets the symbol's own pins draw from, ids 1 to 50. The hidden power pins use the twenty ids
// after them, 51 to 70.
constexpr int32_t kNets = 50;
constexpr double kFillGoalMs = 50.0;

// Answers the lookups by id that go through the netlist hooks, without a real netlist behind them.
class BenchNetlist : public SchNetlistHooks {
public:
    // Id 1 is the component's index and the symbol's component id in main; the three must stay the
    // same.
    CmpInst* FindComponentById(int32_t id) override { return id == 1 ? component : nullptr; }
    Net* FindNet(int32_t id) override {
        auto it = nets.find(id);
        return it != nets.end() ? it->second.get() : nullptr;
    }
    // Not owned: main holds the component and sets this before a sheet is opened.
    CmpInst* component = nullptr;
    std::map<int32_t, std::unique_ptr<Net>> nets;
};

// Shared by all runs. The times start so high that the first run replaces them, and the digest
// grows with each run, so digests compare only between invocations with the same number of runs.
struct Figures {
    double fill = 1e30;
    double all = 1e30;
    bench::Digest digest;
};

// The page timed as its tab shows, then with every entry selected.
class TimedPinsPage : public SymPinPg {
public:
    TimedPinsPage(MorvelPropertySheet* sheet, Symbol* symbol, CmpInst* component, Figures& out)
        : SymPinPg(sheet, symbol, 0, component), out_(out) {}
    // Times the base page's own fill, then goes on to the full selection within the same call, so
    // both figures come from one showing of the page.
    bool OnInitPage() override {
        bool ok = false;
        out_.fill = std::min(out_.fill, bench::Millis([&] { ok = SymPinPg::OnInitPage(); }));
        out_.all = std::min(out_.all, bench::Millis([&] {
                                // The selection is made by code, and ShowSelection is then called
                                // explicitly so that filling in the details falls inside the
                                // timing.
                                SelectAll(true);
                                ShowSelection();
                            }));
        // Read with every entry selected, so these are the texts the page shows for the whole
        // selection, not for the first pin.
        for (const uint32_t id : {kLength, kNet, kEndX, kEndY, kRotation, kDefaultDesignator}) {
            out_.digest.AddText(GetItemText(id));
        }
        out_.digest.Add(ListGetCount(kPinList));
        out_.digest.Add(ListGetSelCount(kPinList));
        return ok;
    }

private:
    Figures& out_;
};

// Uses the symbol sheet's own dialog template but adds just the pins page.
class PinsSheet : public MorvelPropertySheet {
public:
    PinsSheet(Symbol* symbol, CmpInst* component, Figures& out)
        : MorvelPropertySheet(SymSht::kTemplateId, nullptr), symbol_(symbol),
          component_(component), out_(out) {}

protected:
    bool OnInitControls() override {
        // The page area is set up before a page is added, and the base class initializes the
        // controls last, when the page is already there.
        InitPageArea(kTabControlId, kPageAreaId);
        auto page = std::make_unique<TimedPinsPage>(this, symbol_, component_, out_);
        // Must come before AddPage, which takes the page over and leaves this pointer null.
        page->CollectHiddenPinNets();
        AddPage(SymPinPg::kTemplateId, std::move(page));
        return MorvelPropertySheet::OnInitControls();
    }

private:
    Symbol* symbol_;
    CmpInst* component_;
    Figures& out_;
};

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    // The optional argument is the number of runs; text that is not a number counts as 0 and is
    // raised to 1.
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::unique_ptr<plat::ResourceModule> module = schgen::LoadSchematicResourcesFor("sym_pins_bench");
    if (module == nullptr) {
        return 1;
    }
    schgen::SchematicEnvironment fonts;
    plat::HeadlessBackend backend;
    auto design = std::make_unique<SchDesign>();
    CurrentDesign = design.get();
    if (!design->OnNewDocument()) {
        std::fprintf(stderr, "sym_pins_bench: no new design\n");
        return 1;
    }
    BenchNetlist netlist;
    // The hooks in place until now are kept so that they can be put back at the end.
    SchNetlistHooks* previous = SetSchNetlistHooks(&netlist);
    // Ids 1 to 70, named NET1 to NET70: 50 for the symbol's pins and 20 for the hidden ones.
    for (int32_t n = 1; n <= kNets + kHiddenPins; ++n) {
        auto net = std::make_unique<Net>(static_cast<int16_t>(n));
        net->SetName(("NET" + std::to_string(n)).c_str());
        netlist.nets[n] = std::move(net);
    }
    auto component = std::make_unique<CmpInst>();
    component->SetIndex(1);
    component->SetName("U1");
    component->ResizePartTexts(1, true, false, false);
    for (int32_t n = 1; n <= kPins; ++n) {
        auto* pin = new CmpPin();
        pin->SetDesignator(("P" + std::to_string(n)).c_str());
        pin->SetPinName(("SIG" + std::to_string(n)).c_str());
        pin->SetPartNumber(1);
        // The same number is given to the symbol's pin below, which pairs P7 with the seventh pin
        // of the symbol.
        pin->SetSymbolPinNumber(n);
        component->AddPin(pin);
    }
    for (int32_t n = 1; n <= kHiddenPins; ++n) {
        auto* pin = new CmpPin();
        pin->SetDesignator(("V" + std::to_string(n)).c_str());
        pin->SetPinName("VCC");
        // Part 0, where the visible pins have part 1, the part number the symbol is given.
        pin->SetPartNumber(0);
        pin->SetPinType(CmpInst::kPowerPinType);
        // On these pins the field holds one of the extra net ids: V1 gets 51 and V20 gets 70. All
        // of them exist in the netlist above.
        pin->symbolPinNumber = kNets + n;
        component->AddPin(pin);
    }
    netlist.component = component.get();
    auto symbol = std::make_unique<Symbol>(1);
    symbol->SetPartNumber(1);
    for (int32_t n = 1; n <= kPins; ++n) {
        // The pins stand in one column, 254,000 units apart. The last is at -127,000,000, well
        // within int32_t.
        auto* pin = new Pin(Pin::kDefaultLength, AppPoint(0, -254000 * n), 1800, n, 0, 0, 0, 0,
                            1, 1, nullptr, nullptr);
        symbol->AddPin(pin);
        pin->RefreshDesignatorText();
        if (n % 2 == 0) {
            // Pin 2 gets net 3, pin 48 net 49 and pin 50 net 1. With n even the result is odd, so
            // the 250 connected pins share 25 nets, ten on each.
            pin->SetNetIndex(1 + n % kNets);
        }
    }
    symbol->SetComponentId(1);

    Figures figures;
    for (int32_t r = 0; r < runs; ++r) {
        // A new sheet for each run, so the page is filled from the start every time; the symbol
        // and component are reused.
        PinsSheet sheet(symbol.get(), component.get(), figures);
        sheet.RunModal();
    }
    std::printf("symbol of %d pins, %d hidden power pins (best of %d)\n", kPins, kHiddenPins, runs);
    std::printf("pins page fill          %8.2f ms   goal < %.0f ms: %s\n", figures.fill,
                kFillGoalMs, bench::Met(figures.fill < kFillGoalMs));
    std::printf("every entry selected    %8.2f ms\n", figures.all);
    // The symbol is destroyed while the bench's netlist is still installed to answer it.
    symbol.reset();
    // The netlist is a local of main, so the global hooks must stop pointing at it before main
    // returns.
    SetSchNetlistHooks(previous);
    CurrentDesign = nullptr;
    return bench::Finish(figures.digest.Value());
}
