// Generated DXF drawings of 10^4 and 10^5 entities: our reader beside dxflib's parse of the
// same file, then the conversion into board objects, in one run. Prints the times, the ratios
// to dxflib, the bytes per entity the reader holds, the growth from one size to the next and
// whether the converted objects match the model's digest.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/DxfModel.h"
#include "bench/benches/HeapCounter.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/dxf/DxflibListing.h"

namespace {

// Smoothing applies to the two readers only; the conversion is timed once.
constexpr int kRuns = 3;

// The least processor time of kRuns calls of f, in milliseconds. The work is repeated whole, so f
// has to build its own state each time: both callers create a fresh listing or reader inside the
// lambda.
template <typename F>
double Best(F&& f) {
    // Larger than any real time, so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        best = std::min(best, bench::CpuMillis(f));
    }
    return best;
}

// Times are processor milliseconds. The digest is that of the converted board objects, to be
// compared with the one the drawing model gives.
struct Figures {
    double peer = 0.0;
    double read = 0.0;
    double convert = 0.0;
    double bytesPerEntity = 0.0;
    uint64_t digest = 0;
};

Figures Run(int64_t entities) {
    const dxfgen::GeneratedDrawing drawing = dxfgen::MakeDrawing({entities, 17, dxfgen::DxfVersion::kR2000});
    // On a path, += appends to the name itself, whereas /= would make a child entry called ".dxf".
    const std::filesystem::path path = bench::ScratchPath("dxf_bench") += ".dxf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before either reader opens it.
    std::ofstream(path, std::ios::binary) << drawing.bytes;

    Figures f;
    size_t peerEntities = 0;
    f.peer = Best([&] {
        dxftest::Listing listing;
        dxftest::ListWithDxflib(path.string(), listing);
        peerEntities = listing.size();
    });
    f.read = Best([&] {
        DxfReader reader;
        reader.Read(path.string());
    });

    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    design->OnNewDocument();
    PcbDxfInMgr mgr;
    // The manager's own reader reads the file once more, untimed. The difference in live heap
    // counts what is still held afterwards, not blocks freed on the way: 2,500,000 bytes more for
    // 10,000 entities gives 250.
    const int64_t before = bench::LiveHeapBytes();
    mgr.GetReader().Read(path.string());
    f.bytesPerEntity = double(bench::LiveHeapBytes() - before) / double(drawing.entities);
    mgr.TakeFontMap();
    // Layer and block name choices are made before the conversion and stay outside its timing.
    dxfgen::MapLayersByName(mgr, drawing.layers, *design->GetPcbLayerMgr());
    mgr.PadBlockNames() = drawing.padBlocks;
    mgr.PatternBlockNames() = drawing.patternBlocks;
    DxfObjectList objects;
    f.convert = bench::CpuMillis([&] { mgr.ConvertEntities(mgr.GetReader().Entities(), objects, false, 1.0); });
    // Taken while the objects are still alive; they are deleted below, ahead of the design.
    f.digest = dxfgen::DigestOf(dxfgen::Describe(objects));
    std::printf("%7" PRId64 " entities (%zu by dxflib): dxflib %8.1f ms, read %8.1f ms (%.2fx), "
                "read and convert %8.1f ms (%.2fx), %.0f bytes per entity, digest %016" PRIx64 " %s\n",
                drawing.entities, peerEntities, f.peer, f.read, f.read / f.peer, f.read + f.convert,
                (f.read + f.convert) / f.peer, f.bytesPerEntity, drawing.Digest(),
                bench::Compare(f.digest, drawing.Digest(),
                               "the board objects of the drawing of " + std::to_string(entities) +
                                   " entities"));
    DeleteDxfObjects(objects);
    design.reset();
    CurrentDesign = nullptr;
    std::filesystem::remove(path);
    return f;
}

}  // namespace

// The larger drawing's entity count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    // Text that is not a number reads as 0 and is raised to 1000, so the smaller drawing has at
    // least 100 entities.
    const int64_t largest = argc > 1 ? std::max<int64_t>(1000, std::atoll(argv[1])) : 100000;
    const auto resources = boardgen::LoadBoardResourcesFor("dxf_bench");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    const Figures small = Run(largest / 10);
    const Figures large = Run(largest);
    std::printf("growth from %" PRId64 " to %" PRId64 " entities: read %.1fx, convert %.1fx (10x is "
                "linear)\n",
                largest / 10, largest, large.read / small.read, large.convert / small.convert);
    // The goals are judged on the larger drawing alone. With dxflib at 100 ms, reading may take
    // 120 ms, and reading plus converting 300 ms.
    std::printf("goals: read %.2fx dxflib, within 1.2x: %s; read and convert %.2fx, within 3x: %s; "
                "%.0f bytes per entity, at most 250: %s\n",
                large.read / large.peer, bench::Met(large.read <= 1.2 * large.peer),
                (large.read + large.convert) / large.peer,
                bench::Met(large.read + large.convert <= 3.0 * large.peer), large.bytesPerEntity,
                bench::Met(large.bytesPerEntity <= 250.0));
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(small.digest));
    digest.Add(static_cast<int64_t>(large.digest));
    return bench::Finish(digest.Value());
}
