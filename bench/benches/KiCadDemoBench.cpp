// The largest of KiCad's demo boards (Debian's kicad-demos), converted into the text design
// format by kicad_to_text.py and opened through the board document, beside KiCad's own load of
// the same board and the build of its connectivity (pcbnew's LoadBoard and BuildConnectivity,
// through the system python3 that holds its module), in the same run. Prints both times, the
// census of the opened board against the converter's and KiCad's, the goal (our open no slower
// than KiCad's load and connectivity) and a digest of the opened board.
//
//   kicad_demo_bench [--runs N] [BOARD.kicad_pcb]
//   kicad_demo_bench --census BOARD.txt
//
// With --census it opens a text design and prints its census ("census components N pads N
// tracks N vias N nets N pins N", as the converter prints it, the pins being the pads on a net),
// the digest of each of its parts ("part
// HEX NAME") and, as every bench ends, the assertions met, its digest and its verdict: exit
// status 1 when the board did not open or an assertion was met.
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
#include <vector>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardDigest.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/peers/KiCadPeer.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/Process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDemos = "/usr/share/kicad/demos";

struct Opened {
    bool ok = false;
    double ms = 0.0;
    bench::KiCadCounts counts;
    // The pads on a net.
    int64_t pins = 0;
    uint64_t digest = 0;
    std::map<std::string, uint64_t> parts;
};

// The text import asks whether to show its log; a bench answers no and starts no viewer.
class NoQuestions : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        const bool question = request.buttons == plat::MessageButtons::YesNo ||
                              request.buttons == plat::MessageButtons::YesNoCancel;
        return question ? plat::MessageAnswer::No : plat::DefaultAnswer(request.buttons);
    }
};

// The pads of components and the free pads that are on a net.
int64_t CountPins(PcbDesign& design) {
    Layer* multi = design.GetPcbLayerMgr()->GetLayer(PcbLayerMgr::kMultiLayer);
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return 0;
    }
    int64_t pins = 0;
    const int32_t kinds[] = {ObjKind::kPattern, ObjKind::kPad, 0};
    LocIter walk(multi->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        if (obj->GetKind() == ObjKind::kPad) {
            pins += obj->GetNetIndex() > 0 ? 1 : 0;
            continue;
        }
        for (const PadVia* pad : static_cast<Pattern*>(obj)->Pads()) {
            pins += pad->GetNetIndex() > 0 ? 1 : 0;
        }
    }
    return pins;
}

Opened Open(const std::string& path, bool withParts = false) {
    Opened result;
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    result.ms = bench::Millis([&] { result.ok = design->OnOpenDocument(path); });
    if (result.ok) {
        result.counts = bench::CountForKiCad(*design);
        result.pins = CountPins(*design);
        // The parts take components by name, not by the slots a reader gives them, so that a
        // board saved and read again has the digest it had.
        result.parts = boardgen::DesignDigestParts(*design);
        for (const auto& [name, digest] : result.parts) {
            result.digest = result.digest * 1099511628211ull ^ digest;
        }
        if (!withParts) {
            result.parts.clear();
        }
    }
    design.reset();
    CurrentDesign = nullptr;
    return result;
}

std::string CensusLine(const bench::KiCadCounts& c, int64_t pins) {
    char line[192];
    std::snprintf(line, sizeof line,
                  "census components %" PRId64 " pads %" PRId64 " tracks %" PRId64
                  " vias %" PRId64 " nets %" PRId64 " pins %" PRId64,
                  c.footprints, c.pads, c.tracks, c.vias, c.nets, pins);
    return line;
}

// The value after the word in a line of words and numbers, or -1.
double ValueAfter(const std::string& line, const std::string& word) {
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        if (w == word) {
            double value = -1;
            in >> value;
            return value;
        }
    }
    return -1;
}

// The demo board of the largest file.
std::string LargestDemo() {
    std::string largest;
    uintmax_t size = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(kDemos, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".kicad_pcb" && it->file_size(error) > size) {
            size = it->file_size(error);
            largest = it->path().string();
        }
    }
    return largest;
}

// The census, the digest of its parts and the digest; the run fails on an assertion.
uint64_t Census(const char* path) {
    const Opened opened = Open(path, true);
    if (!bench::Check(opened.ok, std::string(path) + " did not open")) {
        return 0;
    }
    std::printf("%s\n", CensusLine(opened.counts, opened.pins).c_str());
    for (const auto& [name, digest] : opened.parts) {
        std::printf("part %016" PRIx64 " %s\n", digest, name.c_str());
    }
    return opened.digest;
}

// The digest of the opened board; a board not converted, not opened, or opened with another
// census than the converter's fails the run, as does a peer that does not run.
uint64_t Bench(const std::string& board, int32_t runs) {
    if (!bench::Check(!board.empty() && fs::exists(board),
                      "no KiCad demo board " + (board.empty() ? "in " + std::string(kDemos) : board) +
                          " (install the bench packages: scripts/install-deps "
                          "scripts/bench-packages.txt, for kicad-demos)")) {
        return 0;
    }
    const fs::path folder = bench::ScratchPath("kicad_demo_bench");
    fs::create_directories(folder);
    const std::string text = (folder / (fs::path(board).stem().string() + ".txt")).string();
    std::string converted;
    const int status = plat::RunProgramForOutput(
        {"/usr/bin/python3", ZENTOR_SOURCE_DIR "/bench/peers/kicad_to_text.py", board, text}, 1 << 20,
        converted, true);
    const std::string converterCensus = converted.substr(0, converted.find('\n'));
    if (!bench::Check(status == 0 && converterCensus.rfind("census ", 0) == 0,
                      "kicad_to_text.py did not convert " + board + ": " + converted)) {
        return 0;
    }
    const Opened opened = bench::BestOpen(runs, [&] { return Open(text); });
    std::printf("board %s (%s)\n", fs::path(board).filename().c_str(), converterCensus.c_str());
    if (bench::Check(opened.ok, "the converted board did not open")) {
        std::printf("  open of the text design: %.1f ms, best of %d\n", opened.ms, runs);
        const std::string ours = CensusLine(opened.counts, opened.pins);
        bench::Check(ours == converterCensus,
                     "the opened board's " + ours + " differs from the converter's");
    }
    std::string peer;
    const int peerStatus = plat::RunProgramForOutput(
        {"/usr/bin/python3", ZENTOR_SOURCE_DIR "/bench/peers/kicad_load_peer.py", board,
         std::to_string(runs)},
        1 << 16, peer, true);
    const double loadMs = ValueAfter(peer, "load_ms");
    const double connectivityMs = ValueAfter(peer, "connectivity_ms");
    if (bench::Check(peerStatus == 0 && loadMs >= 0 && connectivityMs >= 0,
                     "kicad did not run (install the bench packages: scripts/install-deps "
                     "scripts/bench-packages.txt): " + peer)) {
        std::printf("  kicad LoadBoard %.1f ms, BuildConnectivity %.1f ms, best of %d "
                    "(%.0f footprints, %.0f pads, %.0f tracks, %.0f vias, %.0f nets)\n",
                    loadMs, connectivityMs, runs, ValueAfter(peer, "footprints"),
                    ValueAfter(peer, "pads"), ValueAfter(peer, "tracks"), ValueAfter(peer, "vias"),
                    ValueAfter(peer, "nets"));
        if (opened.ok) {
            // No slower than KiCad's own load of its board and the build of its connectivity.
            bench::GoalAtMost("open beside KiCad's load and connectivity", opened.ms,
                              loadMs + connectivityMs, "ms");
        }
    }
    fs::remove_all(folder);
    return opened.digest;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    const auto resources = boardgen::LoadBoardResourcesFor("kicad_demo_bench");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    // The text import shows its progress in a window over the main frame.
    bench::HeadlessWindow window;
    NoQuestions boxes;
    plat::SetMessageBoxPolicy(&boxes);
    int32_t runs = 3;
    std::string board;
    uint64_t digest = 0;
    if (argc == 3 && std::strcmp(argv[1], "--census") == 0) {
        digest = Census(argv[2]);
    } else {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
                runs = std::max(1, std::atoi(argv[++i]));
            } else {
                board = argv[i];
            }
        }
        digest = Bench(board.empty() ? LargestDemo() : board, runs);
    }
    window.Close();
    return bench::Finish(digest);
}
