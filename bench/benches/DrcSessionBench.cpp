// The rule check after a router session import on KiCad-built boards, beside KiCad's own check
// of the same boards, in the same run. KiCad builds each board (bench/peers/dsn_kicad_peer.py,
// through its pcbnew module) with the counts of footprints, pads, tracks, vias and nets of a
// generated board of 10^4 and of 10^5 objects: footprints scattered over the board with pads of
// random nets, straight tracks and vias of random nets, which cross each other's copper and
// leave most connections unrouted. kicad_to_text.py converts each into the text design format,
// as a user brings a KiCad board over. Per board:
// - the open of the text design (board built, nets rebuilt) beside KiCad's load of its board
//   and the build of its connectivity (goal at most 0.2 of KiCad's time);
// - the board's own routes written as a session and imported back with the online check on
//   (command 33001), so that the check runs over the whole board: the check alone (goal at
//   most 0.2 of KiCad's WriteDRCReport of its board), its findings by rule beside KiCad's, and
//   a digest of the markers it placed; the routes' digest before and after must agree;
// then the check's growth from the smaller board to the larger (goal at most 12 times for 10
// times the board). Each figure is the median of the runs (--runs, default 1), ours and
// KiCad's taken in turn.
//
//   drc_session_bench [--runs N] [OBJECTS]
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/OnlineDRC.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/session/SESimporter.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/SessionWriter.h"
#include "bench/peers/KiCadPeer.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/Process.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPeerShare = 0.2;
constexpr double kGrowthGoal = 12.0;

// The text import asks whether to show its log; a bench answers no and starts no viewer.
class NoQuestions : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        const bool question = request.buttons == plat::MessageButtons::YesNo ||
                              request.buttons == plat::MessageButtons::YesNoCancel;
        return question ? plat::MessageAnswer::No : plat::DefaultAnswer(request.buttons);
    }
};

// The value after the word in a line of words and numbers, or -1.
double ValueAfter(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        if (w == word) {
            double value = -1;
            in >> value;
            return value;
        }
    }
    return -1;
}

// The word after the word, or "".
std::string WordAfter(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        if (w == word) {
            in >> w;
            return w;
        }
    }
    return {};
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Ours {
    bool opened = false;
    bool imported = false;
    double openMs = 0;
    double importMs = 0;
    double checkMs = 0;
    int64_t objects = 0;
    int32_t errors = 0;
    std::map<int32_t, int64_t> byRule;
    uint64_t markers = 0;
    bool routesKept = false;
};

// Every object of every layer's index, patterns' own pads and items apart.
int64_t CountObjects(PcbDesign& design) {
    int64_t count = 0;
    for (Layer* layer : design.layerMgr->GetLayers()) {
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* obj = walk.StartAll(); obj != nullptr; obj = walk.Next()) {
            ++count;
        }
    }
    return count;
}

// A marker's text without its number ("Violation 12: ..."): the numbers follow the order in
// which the check meets its findings, which follows where the objects lie in memory.
std::string Unnumbered(const std::string& text) {
    const size_t colon = text.find(':');
    return colon == std::string::npos ? text : text.substr(colon);
}

// The markers on the board, by rule, and their digest in an order of their own (class, rule,
// place, text without the number), so that only what they find counts.
void ReadMarkers(PcbDesign& design, Ours& result) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, std::string>> markers;
    Layer* board = design.layerMgr->GetLayer(0);
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    LocIter walk(board->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        const auto* marker = static_cast<InfoPoint*>(obj);
        ++result.byRule[marker->rule];
        markers.emplace_back(marker->ruleClass, marker->rule, marker->GetPoint().x,
                             marker->GetPoint().y, Unnumbered(marker->GetDescription()));
    }
    std::sort(markers.begin(), markers.end());
    bench::Digest digest;
    for (const auto& [ruleClass, rule, x, y, text] : markers) {
        digest.Add(ruleClass);
        digest.Add(rule);
        digest.Add(x);
        digest.Add(y);
        digest.AddText(text);
    }
    result.markers = digest.Value();
}

// Our open of the text design, then its own routes imported back as a session with the online
// check on; the check is timed apart from the import it follows.
Ours RunOurs(const std::string& text) {
    Ours result;
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    result.openMs = bench::Millis([&] { result.opened = design->OnOpenDocument(text); });
    PcbNetMgr* nets = design->GetPcbNetMgr();
    if (!result.opened || nets == nullptr || (design->drcMgr == nullptr && !design->CreateDrcMgr())) {
        result.opened = false;
        CurrentDesign = nullptr;
        return result;
    }
    result.objects = CountObjects(*design);
    const uint64_t routes = sessiongen::RouteDigest(*design);
    const std::string session = sessiongen::WriteSession(*design, "board").text;
    design->onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    SESimporter importer(*design);
    DrcChangedObjects changed;
    result.importMs = bench::Millis([&] {
        result.imported = importer.SetText(session) && importer.Parse();
        nets->BeginBatch();
        result.imported = importer.Apply() && result.imported;
        // What the batch's end would check, checked below on its own.
        changed = nets->GetChangedObjects();
        nets->runOnlineCheck = false;
        nets->EndBatch(false);
        nets->runOnlineCheck = true;
    });
    OnlineDRC& online = design->onlineDrc;
    result.checkMs = bench::Millis([&] {
        online.Prepare(*design);
        result.errors = online.Run(*design, changed);
    });
    result.routesKept = sessiongen::RouteDigest(*design) == routes;
    ReadMarkers(*design, result);
    design.reset();
    CurrentDesign = nullptr;
    return result;
}

struct Theirs {
    double loadMs = -1;
    double connectivityMs = -1;
    double drcMs = -1;
    std::string findings;
    std::string why;
};

Theirs RunTheirs(const std::string& board, const fs::path& folder) {
    Theirs result;
    std::string output;
    int status = plat::RunProgramForOutput(
        {"/usr/bin/python3", ZENTOR_SOURCE_DIR "/bench/peers/kicad_load_peer.py", board, "1"},
        1 << 16, output, true);
    result.loadMs = status == 0 ? ValueAfter(output, "load_ms") : -1;
    result.connectivityMs = status == 0 ? ValueAfter(output, "connectivity_ms") : -1;
    if (result.loadMs < 0 || result.connectivityMs < 0) {
        result.why = output;
        return result;
    }
    // The board keeps the clearance KiCad gave it, as the converted board does.
    output.clear();
    status = plat::RunProgramForOutput({"/usr/bin/python3",
                                        ZENTOR_SOURCE_DIR "/bench/peers/drc_kicad_peer.py", board,
                                        (folder / "kicad.rpt").string(), "keep"},
                                       1 << 16, output, true);
    result.drcMs = status == 0 ? ValueAfter(output, "drc_ms") : -1;
    result.findings = WordAfter(output, "kinds");
    if (result.drcMs < 0) {
        result.why = output;
    }
    return result;
}

struct Figures {
    double checkMs = -1;
};

// One board: KiCad builds it, the converter brings it over, and both sides run in turn.
Figures RunBoard(int32_t objects, int32_t runs, const fs::path& folder, bench::Digest& digest) {
    Figures figures;
    boardgen::Options options;
    options.objects = objects;
    options.outline = true;
    options.routing = true;
    std::string error;
    bench::KiCadCounts counts;
    {
        auto generated = boardgen::GeneratedBoard::Make(options, &error);
        if (!bench::Check(generated != nullptr, "the generated board of " +
                                                    std::to_string(objects) + " objects: " + error)) {
            return figures;
        }
        CurrentDesign = &generated->Design();
        counts = bench::CountForKiCad(generated->Design());
        CurrentDesign = nullptr;
    }
    const std::string board = (folder / ("board" + std::to_string(objects) + ".kicad_pcb")).string();
    const std::string text = (folder / ("board" + std::to_string(objects) + ".txt")).string();
    std::string why;
    if (!bench::Check(bench::RunKiCad(counts, board, true, why).ms >= 0,
                      "kicad did not build its board (install the bench packages: "
                      "scripts/install-deps scripts/bench-packages.txt): " + why)) {
        return figures;
    }
    std::string converted;
    const int status = plat::RunProgramForOutput(
        {"/usr/bin/python3", ZENTOR_SOURCE_DIR "/bench/peers/kicad_to_text.py", board, text},
        1 << 20, converted, true);
    const std::string census = converted.substr(0, converted.find('\n'));
    if (!bench::Check(status == 0 && census.rfind("census ", 0) == 0,
                      "kicad_to_text.py did not convert " + board + ": " + converted)) {
        return figures;
    }
    std::printf("board of the counts of %d generated objects: %s\n", objects, census.c_str());
    // Once untimed, as KiCad's module is loaded before its runs are timed: the first open of a
    // process reads its resources.
    RunOurs(text);
    std::vector<double> open, peerOpen, check, peerCheck, import;
    Ours ours;
    Theirs theirs;
    for (int32_t run = 0; run < runs; ++run) {
        const Ours next = RunOurs(text);
        if (!bench::Check(next.opened && next.imported, "the converted board of " +
                                                            std::to_string(objects) +
                                                            " objects opens and imports its session")) {
            return figures;
        }
        bench::Check(next.routesKept, "the session import gives the board of " +
                                          std::to_string(objects) + " objects its routes back");
        bench::Check(run == 0 || (next.markers == ours.markers && next.errors == ours.errors),
                     "every run of the check finds the same");
        ours = next;
        open.push_back(ours.openMs);
        import.push_back(ours.importMs);
        check.push_back(ours.checkMs);
        theirs = RunTheirs(board, folder);
        if (!bench::Check(theirs.drcMs >= 0, "kicad did not run: " + theirs.why)) {
            return figures;
        }
        peerOpen.push_back(theirs.loadMs + theirs.connectivityMs);
        peerCheck.push_back(theirs.drcMs);
    }
    std::printf("  %" PRId64 " objects opened in %.1f ms; kicad LoadBoard and BuildConnectivity "
                "%.1f ms: %.3f of kicad's (goal at most %.1f): %s\n",
                ours.objects, Median(open), Median(peerOpen), Median(open) / Median(peerOpen),
                kPeerShare, bench::Met(Median(open) <= kPeerShare * Median(peerOpen)));
    std::printf("  session import of its own routes %.1f ms, then the online check over the "
                "whole board %.1f ms with %d errors, markers by rule:",
                Median(import), Median(check), ours.errors);
    for (const auto& [rule, count] : ours.byRule) {
        std::printf(" %d:%" PRId64, rule, count);
    }
    std::printf(", markers %016" PRIx64 "\n", ours.markers);
    std::printf("  kicad WriteDRCReport %.1f ms (%s): %.3f of kicad's (goal at most %.1f): %s\n",
                Median(peerCheck), theirs.findings.c_str(), Median(check) / Median(peerCheck),
                kPeerShare, bench::Met(Median(check) <= kPeerShare * Median(peerCheck)));
    digest.Add(static_cast<int64_t>(ours.markers));
    digest.Add(ours.errors);
    figures.checkMs = Median(check);
    return figures;
}

}  // namespace

// The larger board's generated object count may be given (default 100,000); the smaller is a
// tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    const auto resources = boardgen::LoadBoardResourcesFor("drc_session_bench");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    // The text import shows its progress in a window over the main frame.
    bench::HeadlessWindow window;
    NoQuestions boxes;
    plat::SetMessageBoxPolicy(&boxes);
    DrcMgr::InitChecks();
    int32_t runs = 1;
    int32_t largest = 100000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            largest = std::max(1000, std::atoi(argv[i]));
        }
    }
    const fs::path folder = bench::ScratchPath("drc_session_bench");
    fs::create_directories(folder);
    bench::Digest digest;
    const Figures small = RunBoard(largest / 10, runs, folder, digest);
    const Figures large = RunBoard(largest, runs, folder, digest);
    if (small.checkMs > 0 && large.checkMs > 0) {
        const double growth = large.checkMs / small.checkMs;
        std::printf("the check after the import, ten times the board: x%.2f (goal at most x%.0f): "
                    "%s\n",
                    growth, kGrowthGoal, bench::Met(growth <= kGrowthGoal));
    }
    fs::remove_all(folder);
    window.Close();
    return bench::Finish(digest.Value());
}
