// Writing the text twins of generated boards of 10^4 and 10^5 objects, finished (routed) and
// unrouted: the text design file through the save-as-text writer, into memory and to a file,
// in MB/s against the goal of 50 MB/s, with the bytes per object and a digest of the text so
// that two runs can be compared for identical output; beside each, KiCad's save of a board of
// the same counts as its own text board file, in the same run.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/peers/KiCadPeer.h"
#include "cmn/shell/ContextMgr.h"

namespace {

double Rate(int64_t bytes, double ms) {
    return ms > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) / (ms / 1000.0) : 0.0;
}

}  // namespace

// The largest board's object count may be given (default 100,000); the other is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("text_write_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    constexpr double kGoalRate = 50;
    bench::Digest run;
    for (const bool finished : {true, false})
    for (const int32_t objects : {largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        options.finished = finished;
        auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr) {
            std::fprintf(stderr, "text_write_bench: board of %d objects: %s\n", objects,
                         error.c_str());
            return 1;
        }
        PcbDesign& design = board->Design();
        CurrentDesign = &design;
        TextDesignStream memory;
        bool ok = false;
        const double memoryMs =
            bench::Millis([&] { ok = WriteTextDesign(design, &memory, "bench.txt"); });
        bench::Digest digest;
        for (const char c : memory.Text()) {
            digest.Add(static_cast<uint8_t>(c));
        }
        const int64_t bytes = static_cast<int64_t>(memory.Text().size());
        const std::string path = bench::ScratchPath("text_write_bench_" + std::to_string(objects) + ".txt").string();
        bool saved = false;
        const double fileMs = bench::Millis([&] { saved = SaveTextDesign(design, path); });
        const bool met = Rate(bytes, memoryMs) >= kGoalRate && Rate(bytes, fileMs) >= kGoalRate;
        std::printf("%s, objects %d: %" PRId64 " bytes (%.0f bytes/object), memory %.1f ms %.1f MB/s, "
                    "file %.1f ms %.1f MB/s%s, goal %.0f MB/s %s, digest %016" PRIx64 "\n",
                    finished ? "finished" : "unrouted", objects, bytes, static_cast<double>(bytes) / objects, memoryMs,
                    Rate(bytes, memoryMs), fileMs, Rate(bytes, fileMs),
                    ok && saved ? "" : " (NOT WRITTEN)", kGoalRate, bench::Met(met),
                    digest.Value());
        bench::Check(ok && saved, "the text twin of the board of " + std::to_string(objects) +
                                      " objects is written");
        run.Add(static_cast<int64_t>(digest.Value()));
        std::remove(path.c_str());
        // KiCad saving a board of the same counts as its own text board file.
        std::string why;
        const std::string peerPath =
            bench::ScratchPath("text_write_bench_" + std::to_string(objects) + ".kicad_pcb").string();
        const bench::KiCadRun peer = bench::RunKiCad(bench::CountForKiCad(design), peerPath, true, why);
        if (peer.ms < 0) {
            std::printf("  kicad SaveBoard, same counts: not run (%s)\n", why.c_str());
        } else {
            std::printf("  kicad SaveBoard, same counts: %" PRId64 " bytes, %.1f ms %.1f MB/s; "
                        "ours %.1f x its rate\n",
                        peer.bytes, peer.ms, Rate(peer.bytes, peer.ms),
                        Rate(peer.bytes, peer.ms) > 0 ? Rate(bytes, fileMs) / Rate(peer.bytes, peer.ms) : 0.0);
        }
        std::remove(peerPath.c_str());
    }
    return bench::Finish(run.Value());
}
