// The schematic change manager's per-operation costs on generated schematics of 10^3 and
// 10^4 components: pairs of a pin taken off its net and put back (linear growth, under 50 us a
// pair), and 10^3 components added onto the "ECO" sheet (under 200 us each with the library
// reads counted apart). Prints the figures against their goals, a digest of the end marks the
// pairs leave on the wires and port pins, and a digest of the nets.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/eco/SchEcMgr.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/benches/SchEcoBenchKeys.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/CmpPin.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

// Times a change manager at work on generated schematics, one size after another. For each size,
// Measure writes a schematic and opens it, runs the delete and add pairs, takes the end marks, and
// only then adds components, so the marks show the pairs alone. The library the adds read is
// written by the first size to get that far and stays in the library table for later sizes. One
// digest runs through all sizes, and main folds the key-definition digest in at the end.
constexpr double kPairGoalUs = 50;
constexpr double kAddGoalUs = 200;
constexpr int32_t kPairs = 10000;
constexpr int32_t kAdds = 1000;

// The names are held as copies, so the list stays usable whatever the edits do to the objects it
// was read from.
struct NodeRef {
    std::string net;
    std::string component;
    std::string pin;
};

// The connected pins of normal components, in net order.
std::vector<NodeRef> ConnectedPins(SchNetMgr& nets) {
    std::vector<NodeRef> pins;
    // Index 0 is left out, as in the other loops over the nets here, and an index may hold no net.
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        Net* net = nets.GetNet(i);
        if (net == nullptr) {
            continue;
        }
        for (DrawObj* obj = net->FirstNode(); obj != nullptr; obj = obj->GetNextInNet()) {
            // The chain can hold nodes of other kinds; this test is what makes the cast to Pin
            // valid.
            if (obj->GetKind() != ObjKind::kPin) {
                continue;
            }
            auto* pin = static_cast<Pin*>(obj);
            const CmpInst* component = pin->GetComponent();
            const CmpPin* library = pin->GetComponentPin();
            // Pins without a component or a library pin are skipped, as are library pins whose
            // part number is 0 or less, so the pairs are run only on pins that can be named by
            // net, component and designator.
            if (component != nullptr && component->componentType == 0 && library != nullptr &&
                library->partNumber > 0) {
                pins.push_back({net->GetNameString(), component->GetNameString(),
                                pin->GetDesignatorString()});
            }
        }
    }
    return pins;
}

// Makes the one component and one symbol that the adds use. The names ECORES and ECOSYM must stay
// the same as those Measure asks for, and a current design is needed when this runs.
bool WriteLibrary(const std::string& path) {
    std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
    if (lib == nullptr) {
        return false;
    }
    Cmponent part;
    part.SetName("ECORES");
    part.alphanumeric = false;
    part.ResizePartTexts(1, true, false, false);
    part.SetPartText("ECOSYM", 1, 0);
    // The same n numbers the library pins here and the symbol's pins below, so library pin "1"
    // goes with symbol pin 1 and "2" with 2.
    for (int32_t n = 1; n <= 2; ++n) {
        auto* pin = new CmpPin();
        pin->SetDesignator(std::to_string(n).c_str());
        pin->SetPartNumber(1);
        pin->SetSymbolPinNumber(n);
        part.AddPin(pin);
    }
    Symbol symbol;
    symbol.SetSymbolName("ECOSYM");
    for (int32_t n = 1; n <= 2; ++n) {
        // The pins are stacked upwards: n = 1 lies at y = 254000 and n = 2 at y = 508000.
        symbol.AddPin(new Pin(Pin::kDefaultLength, AppPoint(0, n * 254000), 1800, n, 0, 0, 0, 0,
                              1, 1, nullptr, nullptr));
    }
    // The chain stops at the first failure. Each record is ended before the next is begun, and the
    // table is handed the library only once both are written; until then lib still owns it and
    // releases it on return.
    return lib->WriteRecord(LibFile::kComponent, "ECORES", &part) && lib->EndWrite() &&
           lib->WriteRecord(LibFile::kSymbol, "ECOSYM", &symbol) && lib->EndWrite() &&
           LibraryTable::Add(path, std::move(lib));
}

// Each wire's end marks and each port pin's mark over the nets, in net and member order.
std::vector<int32_t> EndMarks(SchNetMgr& nets) {
    std::vector<int32_t> marks;
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        SchNet* net = nets.GetSchNet(i);
        if (net == nullptr) {
            continue;
        }
        for (DrawObj* obj : net->MembersOfKind(ObjKind::kWire)) {
            marks.push_back(static_cast<Wire*>(obj)->GetEndConnected());
        }
        for (const SchPort* port : net->Ports()) {
            // A port adds one entry for each pin it has, so the list's length depends on the ports
            // as well as on the wires. The fixed order is what makes digests of two runs
            // comparable.
            for (const PortPin* pin : {port->FirstPin(), port->SecondPin()}) {
                if (pin != nullptr) {
                    marks.push_back(pin->IsConnected() ? 1 : 0);
                }
            }
        }
    }
    return marks;
}

// The defaults are what a failed Measure returns: components stays 0, and main's check reports
// that as a failure. Without connected pins the pair figures stay 0 too.
struct SizeFigures {
    int32_t components = 0;
    int32_t pairs = 0;
    uint64_t endMarks = 0;
    double pairUs = 0;
    double addUs = 0;
    double libraryUs = 0;
    int32_t pairsRefused = 0;
    int32_t addsRefused = 0;
};

SizeFigures Measure(int32_t targetComponents, const std::string& libraryPath,
                    bench::Digest& digest) {
    SizeFigures f;
    schgen::Options options;
    // For 1000 components this asks for 42000 objects on 2 sheets (42000 / 15000 rounds down to
    // 2); for 10000 it asks for 420000 objects on 28 sheets.
    options.objects = targetComponents * 42;
    options.sheets = std::max(2, options.objects / 15000);
    options.seed = 3;
    const std::string path = bench::ScratchPath("sch_eco_bench.sch").string();
    {
        // The generator's schematic lives only in this block, so it is released before the design
        // is opened from the file.
        std::string error;
        const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
        if (schematic == nullptr || !schematic->Write(path)) {
            std::fprintf(stderr, "sch_eco_bench: %s\n",
                         schematic == nullptr ? error.c_str() : "schematic not written");
            return f;
        }
    }
    ResetSchEcoPlacement();
    schgen::OpenedSchematic opened(path);
    // Written while a design is current, whose styles the symbol's pin texts take.
    if (!libraryPath.empty() && LibraryTable::Count() == 0 && !WriteLibrary(libraryPath)) {
        std::fprintf(stderr, "sch_eco_bench: the library was not written\n");
        return f;
    }
    std::remove(path.c_str());
    auto* eco = opened.Loaded() ? dynamic_cast<SchEcMgr*>(opened.GetDesign().ecoMgr) : nullptr;
    SchNetMgr* nets = opened.GetDesign().GetSchNetMgr();
    if (eco == nullptr || nets == nullptr) {
        std::fprintf(stderr, "sch_eco_bench: the generated schematic did not open\n");
        return f;
    }
    f.components = nets->CountComponents();
    // Gathered before the clock starts, so the walk over the nets is no part of the pair figure.
    const std::vector<NodeRef> pins = ConnectedPins(*nets);
    if (!pins.empty()) {
        f.pairs = kPairs;
        const double ms = bench::CpuMillis([&] {
            for (int32_t i = 0; i < kPairs; ++i) {
                // The pins are used in turn and again from the start: with 3000 of them, pair 3000
                // is back at pin 0, and the first 1000 pins get four pairs, the others three.
                const NodeRef& n = pins[static_cast<size_t>(i) % pins.size()];
                // A refused delete skips the add and counts as one refused pair. The add puts the
                // pin back under the same net before the next pair, so the names gathered earlier
                // still hold when a pin's turn comes again.
                const bool ok =
                    eco->ApplyNetNodeDelete(n.net.c_str(), n.component.c_str(), n.pin.c_str()) &&
                    eco->ApplyNetNodeAdd(n.net.c_str(), n.component.c_str(), n.pin.c_str());
                f.pairsRefused += ok ? 0 : 1;
            }
        });
        // A run of 500 ms gives 500 * 1000 / 10000 = 50 us a pair, which misses the goal, since
        // the test is strictly less.
        f.pairUs = ms * 1000.0 / kPairs;
        bench::Digest marks;
        for (const int32_t m : EndMarks(*nets)) {
            marks.Add(m);
        }
        f.endMarks = marks.Value();
    }
    // The library reads alone, as the adds make them (the loader's check against the design
    // among them), then the whole adds.
    const double libraryMs = bench::CpuMillis([&] {
        for (int32_t i = 0; i < kAdds; ++i) {
            std::unique_ptr<CmpInst> component;
            std::unique_ptr<Symbol> symbol;
            // The symbol is loaded against the component, so it is asked for only when there is
            // one. Both are dropped at the end of each round, and the design gains nothing before
            // the adds are timed.
            if (SchLibLoadComponent("ECORES", "", "ZZ1", component, true) && component) {
                SchLibLoadSymbol("ECOSYM", 1, "", *component, symbol, false, false);
            }
        }
    });
    const double addMs = bench::CpuMillis([&] {
        for (int32_t i = 0; i < kAdds; ++i) {
            // The names run from ECO1 to ECO1000, so no two adds of a size ask for the same one.
            const std::string ref = "ECO" + std::to_string(i + 1);
            f.addsRefused += eco->ApplyCompAdd("ECORES", ref.c_str(), "1k") ? 0 : 1;
        }
    });
    f.libraryUs = libraryMs * 1000.0 / kAdds;
    // With 300 ms of adds and 120 ms of reads, an add costs 180 us beside 120 us of reading. The
    // floor of 0 covers a run where noise makes the reads alone take longer than the adds.
    f.addUs = std::max(0.0, addMs - libraryMs) * 1000.0 / kAdds;
    // Taken after the adds, so the node counts and the component count below show the design as
    // both the pairs and the adds left it.
    for (int32_t i = 1; i < nets->GetCount(); ++i) {
        if (Net* net = nets->GetNet(i)) {
            digest.AddText(net->GetNameString());
            digest.Add(net->GetNodeCount());
        }
    }
    digest.Add(nets->CountComponents());
    return f;
}

}  // namespace

// The component counts may be given (default 1000 and 10000).
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_eco_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    plat::HeadlessBackend backend;
    InstallLibraryFiles();
    // Measure writes the library only when the table is empty, so it has to be emptied before the
    // first size.
    LibraryTable::CloseAll();
    const std::string library = bench::ScratchPath("sch_eco_bench.lib").string();
    std::remove(library.c_str());
    std::vector<int32_t> counts;
    for (int i = 1; i < argc; ++i) {
        // An argument that is no number reads as 0 and so becomes 100, the smallest size run.
        counts.push_back(std::max(100, std::atoi(argv[i])));
    }
    if (counts.empty()) {
        counts = {1000, 10000};
    }
    bench::Digest digest;
    std::vector<SizeFigures> sizes;
    for (const int32_t components : counts) {
        sizes.push_back(Measure(components, library, digest));
        const SizeFigures& f = sizes.back();
        std::printf("%d components: %d pairs of node delete and add, %.2f us a pair (goal under "
                    "%.0f us: %s); %d adds onto ECO, %.2f us each beside %.2f us of library "
                    "reads (goal under %.0f us: %s); %d pairs and %d adds refused\n",
                    f.components, f.pairs, f.pairUs, kPairGoalUs,
                    bench::Met(f.pairUs < kPairGoalUs), kAdds, f.addUs, f.libraryUs, kAddGoalUs,
                    bench::Met(f.addUs < kAddGoalUs), f.pairsRefused, f.addsRefused);
        bench::Check(f.components > 0, "the generated schematic of " +
                                           std::to_string(components) + " components opens");
        digest.Add(static_cast<int64_t>(f.endMarks));
        std::printf("digest of the end marks after the pairs %016" PRIx64 "\n", f.endMarks);
        std::fflush(stdout);
    }
    // A first size that failed has a pair time of 0 and would be divided by. Pairs of 8 us and 20
    // us give a growth of 2.5, within the goal.
    if (sizes.size() == 2 && sizes[0].pairUs > 0) {
        const double growth = sizes[1].pairUs / sizes[0].pairUs;
        std::printf("a pair at ten times the components costs %.2f times as much (goal under 3, "
                    "linear: %s)\n",
                    growth, bench::Met(growth < 3.0));
    }
    // The table owns the open library, so it is closed before its file is removed.
    LibraryTable::CloseAll();
    std::remove(library.c_str());
    std::printf("digest of the nets %016" PRIx64 "\n", digest.Value());
    std::fflush(stdout);
    // The key bench writes to std::cout, so the printf output is flushed before it and the stream
    // after it to keep the lines in order. Its digest joins after the line above is printed, so
    // that line covers the schematics alone.
    digest.Add(static_cast<int64_t>(RunKeyDefinitionBench(std::cout)));
    std::cout.flush();
    return bench::Finish(digest.Value());
}
