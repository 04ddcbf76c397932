// Schematic connectivity: connected schematics of 10^4 and 10^5 objects filed through the
// netlist manager with the derivation of every net, beside the same objects filed by
// InsertObject with the nets they carry; the nets checked against the geometric oracle; the
// full validation with every sheet dirty and with one dirty sheet of twenty; and the peer:
// the twin of the wiring in the gEDA/Lepton format netlisted by lepton-netlist beside
// sch_info deriving the same schematic, process to process, with the same count of nets.
// "quick" as the first argument stops after 10^4 objects and leaves out the peer; "filing N"
// runs only the filing and validation at N objects; "peer N" runs only the peer, at N objects.
// "--peer-limit=SECONDS" (120 unless given) bounds lepton-netlist's run: past it the peer is
// stopped and the bound on the ratio that its time implies is printed instead.
#include <algorithm>
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchObjectHooks.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/peers/LeptonTwin.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicConnected.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/nets/Net.h"
#include "platform/system/Process.h"

namespace {

constexpr uint32_t kSeed = 52;

std::unique_ptr<schgen::ConnectedSchematic> Make(int32_t objects, bool derive, int32_t sheets) {
    schgen::ConnectedOptions options;
    options.objects = objects;
    options.seed = kSeed;
    options.derive = derive;
    options.sheets = sheets;
    std::string error;
    auto made = schgen::ConnectedSchematic::Make(options, &error);
    if (made == nullptr) {
        std::fprintf(stderr, "sch_connectivity: %s\n", error.c_str());
    }
    return made;
}

int64_t Members(SchNetMgr& mgr) {
    std::vector<Net*> nets;
    GetSchNetlistHooks().ListNets(nets);
    int64_t members = 0;
    for (const Net* net : nets) {
        members += net->GetNodeCount() + net->GetObjectCount();
    }
    (void)mgr;
    return members;
}

int64_t NetsWithResistors(const std::vector<schgen::NetShape>& nets) {
    int64_t count = 0;
    for (const schgen::NetShape& net : nets) {
        for (const std::string& node : net.nodes) {
            if (node[0] == 'R') {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Filing with and without the derivation, the nets against the oracle, the validation.
bool FilingRun(int32_t objects, bench::Digest& digest) {
    double insertUs = 0;
    {
        auto plain = Make(objects, false, 20);
        if (plain == nullptr) {
            return false;
        }
        insertUs = plain->FilingNanoseconds() / 1000.0 / static_cast<double>(plain->Filed());
    }
    auto derived = Make(objects, true, 20);
    if (derived == nullptr) {
        return false;
    }
    const double deriveUs =
        derived->FilingNanoseconds() / 1000.0 / static_cast<double>(derived->Filed());
    SchNetMgr& mgr = derived->NetMgr();
    // The first validation also repairs what filing left (dots, wire joints); then every
    // sheet, and then one sheet of twenty, is made dirty on every net again.
    const double firstMs = bench::Millis([&] { mgr.ValidateFull(); });
    const std::vector<schgen::NetShape> nets = schgen::ManagerNets(GetSchNetlistHooks());
    const bool same = nets == derived->Expected();
    const int64_t members = Members(mgr);
    auto markDirty = [](int32_t first, int32_t last) {
        std::vector<Net*> all;
        GetSchNetlistHooks().ListNets(all);
        for (Net* net : all) {
            for (int32_t sheet = first; sheet <= last; ++sheet) {
                static_cast<SchNet*>(net)->MarkSheetDirty(sheet);
            }
        }
    };
    // The best of a few runs: one run on a busy machine says little.
    auto bestOf = [&](int32_t first, int32_t last) {
        double best = 1e300;
        for (int run = 0; run < 5; ++run) {
            markDirty(first, last);
            best = std::min(best, bench::Millis([&] { mgr.ValidateFull(); }));
        }
        return best;
    };
    const double allDirtyMs = bestOf(1, 20);
    const double oneDirtyMs = bestOf(7, 7);
    const double perMemberUs = allDirtyMs * 1000.0 / static_cast<double>(members);
    std::printf("filing %d objects: derivation %.2f us per object, InsertObject %.2f us, "
                "ratio %.2f (goal: at most 4, under 20 us: %s)\n",
                objects, deriveUs, insertUs, deriveUs / insertUs,
                bench::Met(deriveUs <= 4 * insertUs && deriveUs < 20));
    std::printf("ValidateFull after filing: %.1f ms\n", firstMs);
    std::printf("ValidateFull, every sheet dirty: %.1f ms, %.3f us per member of %" PRId64
                " (goal: under 10 us: %s)\n",
                allDirtyMs, perMemberUs, members, bench::Met(perMemberUs < 10));
    std::printf("ValidateFull, one dirty sheet of twenty: %.1f ms, %.1f%% of every sheet "
                "(goal: under 10%%: %s)\n",
                oneDirtyMs, 100.0 * oneDirtyMs / allDirtyMs,
                bench::Met(oneDirtyMs < 0.1 * allDirtyMs));
    std::printf("nets after derivation: %zu, the oracle's %zu: %s\n", nets.size(),
                derived->Expected().size(),
                bench::Check(same, "the nets derived from the schematic of " +
                                       std::to_string(objects) + " objects are the oracle's")
                    ? "the same"
                    : "DIFFERENT");
    digest.AddText(schgen::DescribeNets(nets));
    return true;
}

constexpr int64_t kDefaultPeerLimitSeconds = 120;

// What a program run in the folder came to: its wall-clock milliseconds, or that it failed or
// ran past the limit and was stopped.
struct ProcessRun {
    double ms = -1;
    bool overLimit = false;
};

ProcessRun RunProcess(const std::vector<std::string>& arguments, const std::string& folder,
                      int64_t limitSeconds) {
    ProcessRun run;
    int status = -1;
    const double ms = bench::Millis([&] {
        const plat::StartResult started = plat::StartProgram(arguments, folder);
        status = started.started
                     ? plat::WaitForProgramFor(started.pid, limitSeconds * 1000, &run.overLimit)
                     : -1;
    });
    if (status == 0) {
        run.ms = ms;
    }
    return run;
}

// The twin of the connected schematic of the size in the folder, and lepton-netlist's run over
// it: the nets with resistor pins the oracle expects, -1 when the twin was not written.
int64_t WriteTwin(int32_t objects, const std::filesystem::path& folder,
                  std::vector<std::string>& lepton) {
    auto made = Make(objects, true, 0);
    if (made == nullptr) {
        return -1;
    }
    std::filesystem::create_directories(folder);
    std::string error;
    std::vector<std::string> sheets = schgen::WriteLeptonTwin(*made, folder.string(), &error);
    if (sheets.empty()) {
        std::fprintf(stderr, "sch_connectivity: %s\n", error.c_str());
        return -1;
    }
    lepton = {"lepton-netlist", "-q", "-g", "geda", "-o", (folder / "twin.net").string()};
    lepton.insert(lepton.end(), sheets.begin(), sheets.end());
    return NetsWithResistors(made->Expected());
}

bool PeerRun(int32_t objects, const char* self, int64_t limitSeconds) {
    const std::filesystem::path folder = bench::ScratchPath("sch_connectivity_peer");
    std::vector<std::string> lepton;
    // Its scheme code compiles into a cache on its first run on a machine: a small twin warms
    // it, untimed.
    if (WriteTwin(100, folder / "warm", lepton) < 0) {
        return false;
    }
    RunProcess(lepton, (folder / "warm").string(), limitSeconds);
    const int64_t expected = WriteTwin(objects, folder, lepton);
    if (expected < 0) {
        return false;
    }
    const std::string netlist = (folder / "twin.net").string();
    const ProcessRun peer = RunProcess(lepton, folder.string(), limitSeconds);
    const double peerMs = peer.ms;
    const int64_t peerNets = peer.overLimit ? 0 : schgen::CountLeptonNets(netlist);
    const std::string info = (std::filesystem::path(self).parent_path() / ".." / "examples" /
                              "sch_info").string();
    std::string output;
    double oursMs = -1;
    {
        const auto start = std::chrono::steady_clock::now();
        const int status = plat::RunProgramForOutput(
            {info, "--connected", std::to_string(objects), std::to_string(kSeed)}, 1u << 30,
            output);
        if (status == 0) {
            oursMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               start)
                         .count();
        }
    }
    std::filesystem::remove_all(folder);
    if (peer.overLimit && oursMs >= 0) {
        // Its time is at least the limit, so the ratio is at most ours over the limit.
        const double limitMs = static_cast<double>(limitSeconds) * 1000.0;
        std::printf("peer at %d objects: sch_info %.0f ms, peer: over %" PRId64
                    " s (lepton-netlist stopped), ratio under %.3f (goal: at most 0.5: %s); nets "
                    "not compared\n",
                    objects, oursMs, limitSeconds, oursMs / limitMs,
                    bench::Met(oursMs <= 0.5 * limitMs));
        return true;
    }
    if (peerMs < 0 || oursMs < 0 || peerNets < 0) {
        std::fprintf(stderr, "sch_connectivity: lepton-netlist (Debian lepton-eda) or sch_info "
                             "failed\n");
        return false;
    }
    std::printf("peer at %d objects: sch_info %.0f ms, lepton-netlist %.0f ms, ratio %.2f "
                "(goal: at most 0.5: %s); nets with pins %" PRId64 " and %" PRId64 ": %s\n",
                objects, oursMs, peerMs, oursMs / peerMs, bench::Met(oursMs <= 0.5 * peerMs),
                expected, peerNets,
                bench::Check(expected == peerNets, "lepton-netlist's nets of the twin are ours")
                    ? "the same"
                    : "DIFFERENT");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    std::vector<std::string> arguments;
    int64_t peerLimitSeconds = kDefaultPeerLimitSeconds;
    const std::string limitOption = "--peer-limit=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with(limitOption)) {
            peerLimitSeconds = std::max<int64_t>(1, std::atoll(argument.c_str() +
                                                                limitOption.size()));
        } else {
            arguments.push_back(argument);
        }
    }
    const std::string mode = arguments.empty() ? std::string() : arguments[0];
    const int32_t modeObjects = arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 0;
    const bool quick = mode == "quick";
    // Each figure as it comes: the peer's run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_connectivity");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    bench::Digest digest;
    if (mode == "peer" && modeObjects > 0) {
        bench::Check(PeerRun(modeObjects, argv[0], peerLimitSeconds),
                     "lepton-netlist's and sch_info's runs");
        return bench::Finish(digest.Value());
    }
    const bool filingOnly = mode == "filing" && modeObjects > 0;
    const std::vector<int32_t> sizes =
        filingOnly ? std::vector<int32_t>{modeObjects} : std::vector<int32_t>{10000, 100000};
    for (int32_t objects : sizes) {
        bench::Check(FilingRun(objects, digest),
                     "the connected schematic of " + std::to_string(objects) + " objects");
        if (quick) {
            break;
        }
    }
    if (!quick && !filingOnly) {
        bench::Check(PeerRun(100000, argv[0], peerLimitSeconds),
                     "lepton-netlist's and sch_info's runs");
    }
    return bench::Finish(digest.Value());
}
