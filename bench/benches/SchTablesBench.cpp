// The schematic tables, read from a schematic document's netlist manager: the power table
// rebuilt over a design of 10^4 components whose hidden power pins join 100 power nets, and the
// spare-gate table over the design's placed symbols of multi-part components with gaps in their
// designators; and both over designs of 3,000 and 30,000 components (component ids are 16 bits,
// so ten times 10^4 cannot be made). Prints the best of seven rebuilds (processor time), the
// ratio of the large design to the small and a digest of the cells. A count of components as
// the argument runs that one design.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Symbol.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/SchematicDocument.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/attributes/Attr.h"
#include "etc/CmpPin.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kPowerNets = 100;
constexpr int32_t kPlacedParts = 3;
// Components U1.. of four parts (every seventh number left free), each with two hidden power
// pins on two of the power nets, and a symbol placed for three of its four parts: filed in a
// schematic document as its reader files them, the hidden pins joining their nets as the
// component is added.
std::unique_ptr<schgen::SchematicDocument> MakeDesign(int32_t components) {
    std::string error;
    auto document = schgen::SchematicDocument::Open(1, &error);
    if (document == nullptr) {
        std::fprintf(stderr, "sch_tables_bench: %s\n", error.c_str());
        return nullptr;
    }
    SchNetMgr& mgr = document->NetMgr();
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (int32_t n = 1; n <= kPowerNets; ++n) {
        if (nets.AddNet(n, ("PWR" + std::to_string(n)).c_str()) == nullptr) {
            std::fprintf(stderr, "sch_tables_bench: net %d refused\n", n);
            return nullptr;
        }
    }
    int32_t number = 0;
    for (int32_t id = 1; id <= components; ++id) {
        number += number % 7 == 6 ? 2 : 1;
        const std::string name = "U" + std::to_string(number);
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(id));
        c->SetName(name.c_str());
        c->SetOriginalName("QUAD_NAND");
        c->ResizePartTexts(4, true, true, false);
        c->alphanumeric = true;
        for (const auto& [designator, net] :
             {std::pair{"14", 1 + id % kPowerNets}, std::pair{"7", 1 + (id * 7 + 3) % kPowerNets}}) {
            auto* pin = new CmpPin();
            pin->SetDesignator(designator);
            pin->SetPartNumber(0);
            pin->SetPinType(CmpInst::kPowerPinType);
            pin->SetSymbolPinNumber(net);
            c->AddPin(pin);
        }
        if (!mgr.AddComponent(c.get(), true, false, nullptr, false)) {
            std::fprintf(stderr, "sch_tables_bench: component %d refused\n", id);
            return nullptr;
        }
        c.release();
        for (int32_t part = 1; part <= kPlacedParts; ++part) {
            auto symbol = std::make_unique<Symbol>(id);
            // One pin on a grid over the sheet, so that the symbol has a place.
            const int32_t cell = (id * 3 + part) % 40000;
            const AppPoint at((1000 + (cell % 200) * 250) * 2540, (1000 + (cell / 200) * 250) * 2540);
            symbol->SetOrigin(at);
            symbol->AddPin(new Pin(Pin::kDefaultLength, at, 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
            symbol->SetPartNumber(part);
            symbol->SetRefDes((name + ":" + std::string(1, static_cast<char>('A' + part - 1))).c_str());
            if (Attr* ref = symbol->FindAttribute(Attr::kFirstSpecialId)) {
                ref->SetLocation(at);
                ref->SetLayer(1);
            }
            symbol->SetLayer(1);
            symbol->SetComponentId(id);
            symbol->UpdateBounds();
            if (!mgr.InsertObject(symbol.get())) {
                std::fprintf(stderr, "sch_tables_bench: symbol %d refused (%d)\n", id,
                             mgr.lastError);
                return nullptr;
            }
            symbol.release();
        }
    }
    return document;
}

uint64_t CellDigest(const DrawTable& table) {
    bench::Digest d;
    for (const TableColumn& c : table.Columns()) {
        for (unsigned char ch : c.heading) {
            d.Add(ch);
        }
        for (const std::string& cell : c.cells) {
            for (unsigned char ch : cell) {
                d.Add(ch);
            }
            d.Add(0);
        }
    }
    return d.Value();
}

// The drawn table: each child's kind and bounds, in order.
uint64_t LayoutDigest(const DrawTable& table) {
    bench::Digest d;
    for (const DrawObj* child : table.GetMembers()) {
        const AppRect& b = child->GetBounds();
        for (int64_t v : {int64_t{child->GetKind()}, int64_t{b.left}, int64_t{b.bottom},
                          int64_t{b.right}, int64_t{b.top}}) {
            d.Add(v);
        }
    }
    return d.Value();
}

struct Figures {
    double power = 0;
    double spare = 0;
};

// The digests of every table's cells and drawing.
bench::Digest run;

bool Run(int32_t components, Figures& out) {
    auto document = MakeDesign(components);
    if (document == nullptr) {
        std::fprintf(stderr, "sch_tables_bench: the design of %d components was refused\n",
                     components);
        return false;
    }
    PowerTbl power(0, 1, "");
    SpareGateTbl spare;
    out.power = 1e9;
    out.spare = 1e9;
    // Processor time, the best of seven: the machine may be shared.
    for (int i = 0; i < 7; ++i) {
        out.power = std::min(out.power, bench::CpuMillis([&] { power.Fill(); }));
        out.spare = std::min(out.spare, bench::CpuMillis([&] { spare.Fill(); }));
    }
    std::printf(
        "%7d components, %d power nets: power table %8.1f ms (%d components, %zu rows), "
        "spare-gate table over %d symbols %8.1f ms (%d prefixes), cells %016" PRIx64 " %016" PRIx64
        ", drawn %016" PRIx64 " %016" PRIx64 "\n",
        components, kPowerNets, out.power, power.rowCount, power.Columns().size(),
        components * kPlacedParts, out.spare, spare.rowCount, CellDigest(power), CellDigest(spare),
        LayoutDigest(power), LayoutDigest(spare));
    for (const uint64_t digest :
         {CellDigest(power), CellDigest(spare), LayoutDigest(power), LayoutDigest(spare)}) {
        run.Add(static_cast<int64_t>(digest));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_tables_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    // A count of components as the argument runs that design alone, for profiling one size.
    if (argc > 1) {
        Figures one;
        const long components = std::strtol(argv[1], nullptr, 10);
        if (components <= 0 || components > 32000) {
            std::fprintf(stderr, "sch_tables_bench: the components are 1 to 32000\n");
            return 2;
        }
        bench::Check(Run(static_cast<int32_t>(components), one),
                     "the design of " + std::to_string(components) + " components");
        return bench::Finish(run.Value());
    }
    Figures goal;
    Figures small;
    Figures large;
    if (!bench::Check(Run(10000, goal) && Run(3000, small) && Run(30000, large),
                      "the designs of 3,000, 10^4 and 30,000 components")) {
        return bench::Finish(run.Value());
    }
    // The spare-gate table's goal is set per 10^4 symbols; the design places three parts a
    // component.
    const double sparePerTenThousand = goal.spare / kPlacedParts;
    std::printf(
        "10^4 components: power table %.1f ms (goal at most 100: %s), spare-gate table over %d "
        "symbols %.1f ms, %.1f ms per 10^4 symbols (goal at most 50: %s)\n",
        goal.power, bench::Met(goal.power <= 100), 10000 * kPlacedParts, goal.spare,
        sparePerTenThousand, bench::Met(sparePerTenThousand <= 50));
    const double powerGrowth = large.power / std::max(small.power, 0.001);
    const double spareGrowth = large.spare / std::max(small.spare, 0.001);
    std::printf("ten times the design: %.1f times the power table, %.1f times the spare-gate "
                "table (goal at most 12: %s)\n",
                powerGrowth, spareGrowth, bench::Met(powerGrowth <= 12 && spareGrowth <= 12));
    return bench::Finish(run.Value());
}
