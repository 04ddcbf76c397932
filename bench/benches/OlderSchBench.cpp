// Reading generated older text schematic sets of 10^4 and 10^5 records beside importing the
// text design twin of what was read, in the same run: the time of each (processor time), their
// ratio against the goal of 1.5, the growth from one size to the next, and a digest of the nets
// (names with their wires and bus segments, and the parts' pins on them) that both reads must
// give.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextWriter.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/generators/OlderSchLibrary.h"
#include "bench/generators/OlderTextSchematicWriter.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/LibraryTable.h"

namespace {

constexpr double kGoal = 1.5;
constexpr int32_t kRuns = 3;

// FNV-1a over every net's name and count of wires, by name, and every placed part's pins with
// their nets.
uint64_t NetDigest(SchDesign& design) {
    std::map<std::string, int32_t> wires;
    SchNetMgr* nets = design.GetSchNetMgr();
    static const int32_t kKinds[] = {ObjKind::kWire, ObjKind::kBus, ObjKind::kSymbol, 0};
    for (Layer* layer : design.GetSheetMgr()->GetLayers()) {
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(kKinds); obj != nullptr; obj = it.Next()) {
            if (obj->GetKind() == ObjKind::kSymbol) {
                // Each placed part's pins with their nets.
                auto* symbol = static_cast<Symbol*>(obj);
                for (const Pin* pin : symbol->Pins()) {
                    SchNet* net = nets->GetSchNet(pin->GetNetIndex());
                    ++wires["pin " + symbol->GetNameString() + "." +
                            std::to_string(pin->GetPinNumber()) + " " +
                            (net != nullptr ? net->GetNameString() : std::string("-"))];
                }
            } else if (obj->GetKind() == ObjKind::kBus) {
                BusNet* bus = nets->GetBusNetById(obj->GetNetIndex());
                ++wires["bus " + (bus != nullptr ? bus->GetNameString() : std::string("?"))];
            } else {
                SchNet* net = nets->GetSchNet(obj->GetNetIndex());
                ++wires[net != nullptr ? net->GetNameString() : std::string("?")];
            }
        }
    }
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const std::string& text) {
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    };
    for (const auto& [name, count] : wires) {
        mix(name + "=" + std::to_string(count) + ";");
    }
    return hash;
}

}  // namespace

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The larger set's record count may be given (default 100,000); the other is a tenth of it.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("older_sch_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const schgen::SchematicEnvironment environment;
    // The text twin is read with its progress window, which needs a main window; boxes take
    // their default button.
    bench::HeadlessWindow window;
    double previousPerRecord = 0;
    bench::Digest run;
    for (const int32_t objects : {largest / 10, largest}) {
        const std::filesystem::path folder =
            bench::ScratchPath("older_sch_" + std::to_string(objects));
        std::filesystem::create_directories(folder);
        const schgen::OlderTextSchematicSet set =
            schgen::WriteOlderTextSchematicSet((folder / "set").string(), objects, 8000, true);
        if (set.files.empty() || !schgen::OpenOlderSchLibrary(set.library)) {
            std::fprintf(stderr, "older_sch_bench: the set of %d records was not written\n",
                         objects);
            return 1;
        }
        const std::string twin = (folder / "twin.txt").string();
        // Older read and twin import alternate three times and the medians are judged: one
        // read of each swings by half on a shared machine.
        std::vector<double> olderRuns;
        std::vector<double> twinRuns;
        uint64_t olderDigest = 0;
        uint64_t twinDigest = 0;
        for (int32_t run = 0; run < kRuns; ++run) {
            std::unique_ptr<schgen::OpenedSchematic> older;
            olderRuns.push_back(bench::CpuMillis(
                [&] { older = std::make_unique<schgen::OpenedSchematic>(set.files.front()); }));
            if (run == 0) {
                olderDigest = older->Loaded() ? NetDigest(older->GetDesign()) : 0;
                if (!bench::Check(older->Loaded(), "the older text set of " +
                                                       std::to_string(objects) + " records opens") ||
                    !bench::Check(SaveSchTextDesign(older->GetDesign(), twin),
                                  "its text twin is written")) {
                    break;
                }
            }
            older.reset();
            std::unique_ptr<schgen::OpenedSchematic> text;
            twinRuns.push_back(
                bench::CpuMillis([&] { text = std::make_unique<schgen::OpenedSchematic>(twin); }));
            if (run == 0) {
                twinDigest = text->Loaded() ? NetDigest(text->GetDesign()) : 0;
                bench::Check(text->Loaded(), "the text twin of the set of " +
                                                 std::to_string(objects) + " records opens");
            }
        }
        const double olderMs = Median(olderRuns);
        const double twinMs = Median(twinRuns);
        const double ratio = twinMs > 0 ? olderMs / twinMs : 0.0;
        std::printf("older text set of %d records (%d parts) on %zu sheets: read %.1f ms, text "
                    "twin %.1f ms (medians of %d), %.2f x the twin (goal at most %.1f: %s)\n",
                    set.objects, set.parts, set.files.size(), olderMs, twinMs, kRuns, ratio, kGoal,
                    bench::Met(ratio <= kGoal));
        std::printf("  nets digest %016" PRIx64 ", twin %016" PRIx64 " %s\n", olderDigest,
                    twinDigest,
                    bench::Compare(twinDigest, olderDigest,
                                   "the nets of the text twin of the set of " +
                                       std::to_string(objects) + " records"));
        run.Add(static_cast<int64_t>(olderDigest));
        const double perRecord = olderMs / static_cast<double>(set.objects);
        if (previousPerRecord > 0) {
            std::printf("  growth: %.2f x the time per record of the size before\n",
                        perRecord / previousPerRecord);
        }
        previousPerRecord = perRecord;
        LibraryTable::CloseAll();
        std::filesystem::remove_all(folder);
    }
    return bench::Finish(run.Value());
}
