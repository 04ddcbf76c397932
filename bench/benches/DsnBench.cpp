// The router design file export of generated boards of 10^4 and 10^5 objects (with their
// outline and routing detail), beside KiCad's export of the same file kind (pcbnew's
// ExportSpecctraDSN, through the system python3 that holds its module) on boards it builds with
// the same counts of footprints, pads, tracks, vias and nets, in the same run. Prints the time
// per object of each, ours as a share of KiCad's in processor time (goal at most 0.2 at each
// size), the growth from the smaller board to the larger, and a digest of ours.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/peers/KiCadPeer.h"
#include "cmn/shell/ContextMgr.h"

namespace {

constexpr double kPeerShare = 0.2;
// Ours is the fastest of these runs.
constexpr int32_t kRuns = 5;

// Past the first line, which names the file's own (scratch) path.
uint64_t FileDigest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bench::Digest digest;
    const size_t firstLine = text.find('\n');
    digest.AddText(firstLine == std::string::npos ? text : text.substr(firstLine + 1));
    return digest.Value();
}

}  // namespace

// The larger board's object count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("dsn_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const std::filesystem::path folder = bench::ScratchPath("dsn_bench");
    std::filesystem::create_directories(folder);
    std::vector<double> ours;
    std::vector<double> theirs;
    bench::Digest digest;
    for (const int32_t objects : {largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        options.outline = true;
        options.routing = true;
        std::string error;
        auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr) {
            std::fprintf(stderr, "dsn_bench: board of %d objects: %s\n", objects, error.c_str());
            return 1;
        }
        PcbDesign& design = board->Design();
        CurrentDesign = &design;
        const bench::KiCadCounts counts = bench::CountForKiCad(design);
        const std::string path = (folder / ("board" + std::to_string(objects) + ".DSN")).string();
        double best = 0.0;
        double bestCpu = 0.0;
        int32_t status = 0;
        for (int32_t run = 0; run < kRuns; ++run) {
            double cpu = 0.0;
            const double ms = bench::Millis([&] {
                cpu = bench::CpuMillis([&] {
                    DSNExporter exporter(design);
                    status = exporter.ExportDsnFile(0, path, DSNExporter::LogPathFor(path));
                });
            });
            best = run == 0 ? ms : std::min(best, ms);
            bestCpu = run == 0 ? cpu : std::min(bestCpu, cpu);
        }
        const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
        std::printf("objects %d (%" PRId64 " footprints, %" PRId64 " pads, %" PRId64
                    " tracks, %" PRId64 " vias, %" PRId64 " nets): export %.1f ms, %.2f us/object,"
                    " %" PRId64 " bytes%s, digest %016" PRIx64 "\n",
                    objects, counts.footprints, counts.pads, counts.tracks, counts.vias,
                    counts.nets, best, 1000.0 * best / objects, bytes,
                    status == DSNExporter::kExported ? "" : " (NOT WRITTEN)", FileDigest(path));
        bench::Check(status == DSNExporter::kExported,
                     "the router design file of the board of " + std::to_string(objects) +
                         " objects is written");
        digest.Add(static_cast<int64_t>(FileDigest(path)));
        ours.push_back(best);
        std::string why;
        const std::string peerPath = (folder / ("kicad" + std::to_string(objects) + ".dsn")).string();
        const bench::KiCadRun kicad = bench::RunKiCad(counts, peerPath, false, why);
        const double peer = kicad.ms;
        if (peer < 0) {
            bench::Fail("kicad did not run (install the bench packages: scripts/install-deps "
                        "scripts/bench-packages.txt): " + why);
        } else {
            std::printf("kicad ExportSpecctraDSN, same counts: %.1f ms, %.2f us/object\n", peer,
                        1000.0 * peer / objects);
            theirs.push_back(peer);
            // Processor time on both sides: what each export costs, whatever else the machine
            // runs meanwhile.
            const double share = bestCpu / std::max(kicad.cpuMs, 0.001);
            std::printf("  processor time %.1f ms beside kicad's %.1f ms: %.3f of kicad's (goal at "
                        "most %.1f): %s\n",
                        bestCpu, kicad.cpuMs, share, kPeerShare,
                        bench::Met(kicad.cpuMs > 0 && share <= kPeerShare));
        }
        CurrentDesign = nullptr;
    }
    std::printf("growth from %d to %d objects: ours %.1fx", largest / 10, largest,
                ours[1] / std::max(ours[0], 0.001));
    if (theirs.size() == 2) {
        std::printf(", kicad %.1fx", theirs[1] / std::max(theirs[0], 0.001));
    }
    std::printf("\n");
    std::filesystem::remove_all(folder);
    return bench::Finish(digest.Value());
}
