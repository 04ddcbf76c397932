// Importing the database of a generated older schematic sheet of 10^4 and 10^5 objects as the
// viewer opens it, beside the importers' load of the same database into its records, in the
// same run: the medians of three runs each (processor time), the import against the goal of
// three times the load, the time per object against 50 us, the growth from one size to the
// next, and a digest of the nets (names with their nodes) with whether they are the ones the
// writer meant.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/SchObjectHooks.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/generators/OlderSchematicDbWriter.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/interchange/WrafIn.h"
#include "cmn/interchange/WrafObj1.h"
#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdTables.h"

namespace {

constexpr double kRatioGoal = 3.0;
constexpr double kPerObjectGoalUs = 50.0;
constexpr int32_t kRuns = 3;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The importers' load: the database opened and every row converted into its records.
bool Load(const std::string& path) {
    // As in the import, the texts share their special-character codes, loaded once.
    const WrafTextCodesScope textCodes;
    WrafReader reader(kWrafSchematicMode, 1.0);
    bool loaded = reader.OpenOldDatabase(path.c_str(), kMdFlavourSchematic) == 0;
    WrafLayerMap layers = OldDbIdentityLayerMap();
    WrafState().layerMap = &layers;
    OldDbTree tree;
    std::string step;
    loaded = loaded && OldDbConvertAll(reader, path.c_str(), tree, step) == 0;
    WrafState().layerMap = nullptr;
    md_shutdown();
    return loaded;
}

// FNV-1a over every named net and its nodes, in name order.
uint64_t NetDigest(const std::vector<schgen::NetShape>& nets) {
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const std::string& text) {
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    };
    for (const schgen::NetShape& net : nets) {
        mix(net.name + ":");
        for (const std::string& node : net.nodes) {
            mix(node + ",");
        }
        mix(";");
    }
    return hash;
}

std::vector<schgen::NetShape> Expected(const schgen::OlderSchDbSheet& sheet) {
    std::vector<schgen::NetShape> nets;
    for (const schgen::OlderSchDbNet& net : sheet.nets) {
        schgen::NetShape shape;
        shape.name = net.name;
        shape.nodes.insert(net.nodes.begin(), net.nodes.end());
        nets.push_back(std::move(shape));
    }
    std::sort(nets.begin(), nets.end());
    return nets;
}

std::vector<schgen::NetShape> Named(std::vector<schgen::NetShape> nets) {
    nets.erase(std::remove_if(nets.begin(), nets.end(),
                              [](const schgen::NetShape& n) { return n.name.empty(); }),
               nets.end());
    for (schgen::NetShape& net : nets) {
        net.sheets.clear();
    }
    std::sort(nets.begin(), nets.end());
    return nets;
}

}  // namespace

// The larger sheet's object count may be given (default 100,000); the other is a tenth of it.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("older_sch_db_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const schgen::SchematicEnvironment environment;
    // The import's cancel and progress windows need a main window; dialogs take their default.
    bench::HeadlessWindow window;
    double previousPerObject = 0;
    bench::Digest run;
    for (const int32_t objects : {largest / 10, largest}) {
        const std::filesystem::path folder =
            bench::ScratchPath("older_sch_db_" + std::to_string(objects));
        std::filesystem::create_directories(folder);
        schgen::OlderSchDbSheet sheet;
        const std::string path = (folder / "SHEET.SCH").string();
        const bool written = schgen::OlderSchDbSheetOfSize(objects, sheet).Write(path);
        md_shutdown();
        if (!written) {
            std::fprintf(stderr, "older_sch_db_bench: the sheet of %d objects was not written\n",
                         objects);
            return 1;
        }
        std::vector<double> loadRuns;
        std::vector<double> importRuns;
        std::vector<schgen::NetShape> nets;
        bool loaded = true;
        bool imported = true;
        for (int32_t run = 0; run < kRuns; ++run) {
            loadRuns.push_back(bench::CpuMillis([&] { loaded = Load(path) && loaded; }));
            std::unique_ptr<schgen::OpenedSchematic> opened;
            importRuns.push_back(bench::CpuMillis(
                [&] { opened = std::make_unique<schgen::OpenedSchematic>(path); }));
            imported = imported && opened->Loaded();
            if (run == 0 && opened->Loaded()) {
                nets = Named(schgen::ManagerNets(GetSchNetlistHooks()));
            }
        }
        const double loadMs = Median(loadRuns);
        const double importMs = Median(importRuns);
        const double ratio = loadMs > 0 ? importMs / loadMs : 0.0;
        const double perObjectUs = importMs * 1000.0 / sheet.objects;
        const bool asWritten = nets == Expected(sheet);
        std::printf("objects %d (rows and items %d): load %.1f ms, import %.1f ms "
                    "(conversion beyond the load %.1f ms)\n",
                    objects, sheet.objects, loadMs, importMs, importMs - loadMs);
        bench::Check(loaded, "the importers' load of the sheet of " + std::to_string(objects) +
                                 " objects");
        bench::Check(imported, "the sheet of " + std::to_string(objects) + " objects opens");
        std::printf("  import / load %.2f (goal at most %.1f: %s), %.2f us per object (goal "
                    "under %.0f: %s)\n",
                    ratio, kRatioGoal, bench::Met(ratio <= kRatioGoal), perObjectUs,
                    kPerObjectGoalUs, bench::Met(perObjectUs < kPerObjectGoalUs));
        if (previousPerObject > 0) {
            std::printf("  growth per object against the smaller sheet: %.2f\n",
                        perObjectUs / previousPerObject);
        }
        std::printf("  nets %zu, as written: %s, digest %016" PRIx64 "\n", nets.size(),
                    bench::Check(asWritten, "the nets of the sheet of " + std::to_string(objects) +
                                                " objects are those written")
                        ? "yes"
                        : "NO",
                    NetDigest(nets));
        run.Add(static_cast<int64_t>(NetDigest(nets)));
        previousPerObject = perObjectUs;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return bench::Finish(run.Value());
}
