// Older binary database import benchmark: generated databases of 10^4 and 10^5 objects opened
// through the board document (the import with its mapping dialog on its default button, the
// board built, the nets rebuilt), beside a plain XDR decode of the same file and the binary
// open of a generated board of as many objects, in the same run. One line per size: the three
// times, the import's ratios to both, the time per object (for linear growth) and the heap's
// peak per object during the import; then a digest of the imported boards.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/pours/PourBoardHooks.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeapCounter.h"
#include "bench/generators/OldDbWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/MessageBox.h"

namespace {

// The question whether to view the import's log is answered no: no viewer starts.
class NoViewerBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        ++shown;
        if (request.buttons == plat::MessageButtons::YesNo ||
            request.buttons == plat::MessageButtons::YesNoCancel) {
            return plat::MessageAnswer::No;
        }
        return plat::DefaultAnswer(request.buttons);
    }
    int32_t shown = 0;
};

struct Opened {
    bool ok = false;
    double ms = 0;
    int64_t peakBytes = 0;
    boardgen::Census census;
    uint64_t digest = 0;
};

// The fastest of three opens of the file into a new board, the peak and census of the first.
Opened OpenBest(const std::string& path) {
    Opened best;
    for (int32_t run = 0; run < 3; ++run) {
        Opened opened;
        const int64_t before = bench::LiveHeapBytes();
        bench::ResetHeapPeak();
        auto design = std::make_unique<PcbDesign>();
        CurrentDesign = design.get();
        opened.ms = bench::CpuMillis([&] { opened.ok = design->OnOpenDocument(path); });
        opened.peakBytes = bench::PeakHeapBytes() - before;
        if (run == 0) {
            opened.census = boardgen::TakeCensus(*design);
            opened.digest = opened.ok ? boardgen::DesignDigest(*design) : 0;
            best = opened;
        } else if (opened.ms < best.ms) {
            best.ms = opened.ms;
        }
        design.reset();
        CurrentDesign = nullptr;
    }
    return best;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

}  // namespace

// The larger object count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const auto resources = boardgen::LoadBoardResourcesFor("olddb_import_bench");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    // The board's nets reach its copper pours through the seam the viewer installs.
    PourBoardHooks pours;
    BoardPourHooks* previousPours = SetBoardPourHooks(&pours);
    NoViewerBoxes boxes;
    plat::SetMessageBoxPolicy(&boxes);
    bench::Digest digest;
    for (const int32_t objects : {largest / 10, largest}) {
        const std::string path =
            bench::ScratchPath("olddb_import_" + std::to_string(objects) + ".db").string();
        {
            OldDbWriter writer(kMdFlavourBoard);
            OldDbTree expected;
            OldDbGenerator(static_cast<uint32_t>(objects), kMdFlavourBoard)
                .Generate(objects, writer, expected);
            md_shutdown();
            if (!writer.Write(path)) {
                std::fprintf(stderr, "olddb_import_bench: %s not written\n", path.c_str());
                return 1;
            }
        }
        double plainMs = 1e300;
        int64_t records = 0;
        for (int32_t run = 0; run < 3; ++run) {
            plainMs = std::min(plainMs, bench::CpuMillis([&] { records = OldDbPlainDecode(path); }));
        }
        const Opened imported = OpenBest(path);
        digest.Add(static_cast<int64_t>(imported.digest));

        const std::string boardPath =
            bench::ScratchPath("olddb_import_" + std::to_string(objects) + ".pcb").string();
        {
            boardgen::Options options;
            options.objects = objects;
            std::string error;
            const auto board = boardgen::GeneratedBoard::Make(options, &error);
            if (board == nullptr || !board->Write(boardPath)) {
                std::fprintf(stderr, "olddb_import_bench: board of %d objects: %s\n", objects,
                             board == nullptr ? error.c_str() : "not written");
                return 1;
            }
        }
        const Opened board = OpenBest(boardPath);
        bench::Check(board.ok, "the generated board of " + std::to_string(objects) +
                                   " objects opens");
        const double importRatio = Ratio(imported.ms, plainMs);
        const double boardRatio = Ratio(imported.ms, board.ms);
        const double peakPerObject = static_cast<double>(imported.peakBytes) / objects;

        std::printf(
            "olddb_import %d objects: plain decode %.1f ms (%" PRId64 " records); import %.1f ms "
            "(%.2fx the decode, goal at most 6x: %s; %.2fx the board open, goal at most 3x: %s; "
            "%.2f us per object); binary board open %.1f ms (%" PRId64 " objects); import peak "
            "%.0f bytes per object (goal at most 400: %s); board %s, %" PRId64 " objects, %d "
            "nets, %d components\n",
            objects, plainMs, records, imported.ms, importRatio, bench::Met(importRatio <= 6),
            boardRatio, bench::Met(boardRatio <= 3), 1000.0 * imported.ms / objects, board.ms,
            board.census.total, peakPerObject, bench::Met(peakPerObject <= 400),
            bench::Check(imported.ok, "the database of " + std::to_string(objects) +
                                          " objects opens as a board")
                ? "opened"
                : "NOT OPENED",
            imported.census.total, imported.census.nets, imported.census.components);
        std::filesystem::path log = path;
        log.replace_extension(".ERR");
        std::remove(log.c_str());
        std::remove(path.c_str());
        std::remove(boardPath.c_str());
    }
    SetBoardPourHooks(previousPours);
    return bench::Finish(digest.Value());
}
