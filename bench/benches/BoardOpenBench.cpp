// Opening generated boards of 10^4, 10^5 and 10^6 objects through the board document, finished
// (routed) boards and then unrouted ones, each beside the time to read the same file and
// explode its blocks in the same run, with the heap bytes the opened board holds per object,
// its digest against the generator's and the time to close it again.
// Read and open are timed in processor time, which the load of a shared machine leaves nearly
// unchanged. The open is split into reading the objects, placing them on the board (with the
// sections after them), rebuilding the nets, and the rest.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/BoardReadSteps.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/FileExplode.h"
#include "bench/benches/HeapCounter.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"
#include "platform/compression/Implode.h"

namespace {

double CpuNowMillis() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double Ratio(double ms, double readMs) {
    return readMs > 0 ? ms / readMs : 0.0;
}

// The processor time at each step of an open, while it is installed: the board's own readers
// do the work.
class StepClock : public BoardFileReaders, public BoardReadSteps {
public:
    StepClock() : readers_((InstallBinaryBoardReader(), GetBoardFileReaders())) {
        previousReaders_ = SetBoardFileReaders(this);
        previousSteps_ = SetBoardReadSteps(this);
    }
    ~StepClock() override {
        SetBoardFileReaders(previousReaders_);
        SetBoardReadSteps(previousSteps_);
    }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    int32_t ReadBinary(PcbDesign& design, const char* path, bool* diskError) override {
        readStart = CpuNowMillis();
        const int32_t result = readers_.ReadBinary(design, path, diskError);
        readEnd = CpuNowMillis();
        return result;
    }
    void RebuildNetsAfterLoad(PcbDesign& design) override {
        const double start = CpuNowMillis();
        readers_.RebuildNetsAfterLoad(design);
        rebuildMs = CpuNowMillis() - start;
    }
    void ObjectsRead() override { objectsRead = CpuNowMillis(); }

    double readStart = 0;
    double objectsRead = 0;
    double readEnd = 0;
    double rebuildMs = 0;

private:
    BoardFileReaders& readers_;
    BoardFileReaders* previousReaders_ = nullptr;
    BoardReadSteps* previousSteps_ = nullptr;
};

struct Opened {
    bool ok = false;
    double ms = 0;
    double readMs = 0;
    double placeMs = 0;
    double rebuildMs = 0;
    double closeMs = 0;
    int64_t heldBytes = 0;
    uint64_t digest = 0;
};

// One open of the file into a new board, with the heap it holds and its digest.
Opened OpenOnce(const std::string& path, const StepClock& steps) {
    Opened opened;
    const int64_t heapBefore = bench::LiveHeapBytes();
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    opened.ms = bench::CpuMillis([&] { opened.ok = design->OnOpenDocument(path); });
    opened.heldBytes = bench::LiveHeapBytes() - heapBefore;
    opened.digest = opened.ok ? boardgen::DesignDigest(*design) : 0;
    opened.readMs = steps.objectsRead - steps.readStart;
    opened.placeMs = steps.readEnd - steps.objectsRead;
    opened.rebuildMs = steps.rebuildMs;
    opened.closeMs = bench::CpuMillis([&] { design.reset(); });
    CurrentDesign = nullptr;
    return opened;
}

}  // namespace

// The largest board's object count may be given (default 1,000,000); the others are a tenth
// and a hundredth of it. A second argument runs each read and open that many times (default 1)
// and reports the best.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("board_open");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const boardgen::BoardEnvironment environment;
    StepClock steps;
    bench::Digest run;
    for (const bool finished : {true, false})
    for (const int32_t objects : {largest / 100, largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        options.finished = finished;
        const std::string path =
            bench::ScratchPath("board_open_" + std::to_string(objects) + ".pcb").string();
        uint64_t generated = 0;
        double generateMs = 0;
        {
            std::unique_ptr<boardgen::GeneratedBoard> board;
            generateMs =
                bench::Millis([&] { board = boardgen::GeneratedBoard::Make(options, &error); });
            if (board == nullptr || !board->Write(path)) {
                std::fprintf(stderr, "board_open: board of %d objects: %s\n", objects,
                             board == nullptr ? error.c_str() : "not written");
                return 1;
            }
            generated = boardgen::DesignDigest(board->Design());
        }
        run.Add(static_cast<int64_t>(generated));
        bool exploded = false;
        double readMs = bench::CpuMillis([&] { exploded = bench::ReadAndExplode(path); });
        bench::Check(exploded, "every block of the board file of " + std::to_string(objects) +
                                   " objects unpacks");
        // The read-and-explode and the open each take their best processor time of the runs.
        for (int32_t run = 1; run < runs; ++run) {
            readMs = std::min(readMs, bench::CpuMillis([&] { bench::ReadAndExplode(path); }));
        }
        std::printf(
            "%s board, objects %d: generated in %.0f ms, read and explode %.1f ms%s, digest %016" PRIx64 "\n",
            finished ? "finished" : "unrouted", objects, generateMs, readMs, exploded ? "" : " (a block did not unpack)", generated);
        const Opened opened = bench::BestOpen(runs, [&] { return OpenOnce(path, steps); });
        std::printf(
            "  open %.1f ms (%.2f x read and explode), %.0f bytes/object, digest %016" PRIx64
            " %s\n",
            opened.ms, Ratio(opened.ms, readMs), static_cast<double>(opened.heldBytes) / objects,
            opened.digest,
            bench::CompareOpened(opened.ok, opened.digest, generated,
                                 "the board of " + std::to_string(objects) + " objects"));
        run.Add(static_cast<int64_t>(opened.digest));
        std::printf(
            "  split: read %.1f ms (%.2f x), place %.1f ms (%.2f x), rebuild %.1f ms "
            "(%.2f x), rest %.1f ms\n",
            opened.readMs, Ratio(opened.readMs, readMs), opened.placeMs,
            Ratio(opened.placeMs, readMs), opened.rebuildMs, Ratio(opened.rebuildMs, readMs),
            opened.ms - opened.readMs - opened.placeMs - opened.rebuildMs);
        // The goals hold from 10^5 objects on; the open and heap ones on finished boards.
        const bool judged = objects >= 100000;
        const double perObject = static_cast<double>(opened.heldBytes) / objects;
        std::printf("  close %.1f ms (%.1f%% of open)%s%s\n", opened.closeMs,
                    100.0 * Ratio(opened.closeMs, opened.ms), judged ? ", goal at most 15%: " : "",
                    judged ? bench::Met(opened.closeMs <= 0.15 * opened.ms) : "");
        if (judged && finished) {
            bench::PrintOpenGoals(opened.ms, readMs, perObject);
        }
        std::remove(path.c_str());
    }
    return bench::Finish(run.Value());
}
