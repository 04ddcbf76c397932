// Opening generated schematics of 10^4, 10^5 and 10^6 objects (on 10, 100 and 999 sheets)
// through the schematic document, each beside the time to read the same file and explode its
// blocks in the same run, with the heap bytes the opened design holds per object (its pins and
// attribute texts counted as objects), its digest against the generator's, and the growth from
// one size to the next. Read and open are timed in processor time, which the load of a shared
// machine leaves nearly unchanged.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/FileExplode.h"
#include "bench/benches/HeapCounter.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "gen/GenStr.h"

namespace {

struct Opened {
    bool ok = false;
    double ms = 0;
    int64_t heldBytes = 0;
    uint64_t digest = 0;
};

Opened OpenOnce(const std::string& path) {
    Opened opened;
    const int64_t heapBefore = bench::LiveHeapBytes();
    std::unique_ptr<schgen::OpenedSchematic> design;
    opened.ms = bench::CpuMillis([&] { design = std::make_unique<schgen::OpenedSchematic>(path); });
    opened.heldBytes = bench::LiveHeapBytes() - heapBefore;
    opened.ok = design->Loaded();
    opened.digest = opened.ok ? schgen::SchematicDigest(design->GetDesign()) : 0;
    return opened;
}

}  // namespace

// The largest schematic's object count may be given (default 1,000,000); the others are a
// tenth and a hundredth of it. A second argument runs each read and open that many times
// (default 1) and reports the best.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_open");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const schgen::SchematicEnvironment environment;
    double previousPerObjectMs = 0;
    bench::Digest run;
    struct Size {
        int32_t objects;
        int32_t sheets;
    };
    for (const Size size : {Size{largest / 100, 10}, Size{largest / 10, 100}, Size{largest, 999}}) {
        schgen::Options options;
        options.objects = size.objects;
        options.sheets = size.sheets;
        const std::string path =
            bench::ScratchPath("sch_open_" + std::to_string(size.objects) + ".sch").string();
        uint64_t generated = 0;
        int64_t counted = 0;
        double generateMs = 0;
        {
            std::string error;
            std::unique_ptr<schgen::GeneratedSchematic> schematic;
            generateMs = bench::Millis(
                [&] { schematic = schgen::GeneratedSchematic::Make(options, &error); });
            if (schematic == nullptr || !schematic->Write(path)) {
                std::fprintf(stderr, "sch_open: schematic of %d objects: %s\n", size.objects,
                             schematic == nullptr ? error.c_str() : "not written");
                return 1;
            }
            generated = schgen::SchematicDigest(schematic->Model());
            const schgen::SchematicCensus census = schgen::TakeSchematicCensus(schematic->Model());
            counted = census.drawingObjects + census.attributes;
        }
        run.Add(static_cast<int64_t>(generated));
        bool exploded = false;
        double readMs = bench::CpuMillis([&] { exploded = bench::ReadAndExplode(path); });
        bench::Check(exploded, "every block of the schematic file of " +
                                   std::to_string(size.objects) + " objects unpacks");
        for (int32_t run = 1; run < runs; ++run) {
            readMs = std::min(readMs, bench::CpuMillis([&] { bench::ReadAndExplode(path); }));
        }
        std::printf("schematic of %d objects on %d sheets (%" PRId64
                    " with pins and attribute texts): generated in %.0f ms, read and explode "
                    "%.1f ms%s, digest %016" PRIx64 "\n",
                    size.objects, size.sheets, counted, generateMs, readMs,
                    exploded ? "" : " (a block did not unpack)", generated);
        const Opened opened = bench::BestOpen(runs, [&] { return OpenOnce(path); });
        const double perObject = static_cast<double>(opened.heldBytes) / static_cast<double>(counted);
        const double perObjectMs = opened.ms / static_cast<double>(counted);
        std::printf("  open %.1f ms (%.2f x read and explode), %.0f bytes/object, digest %016" PRIx64
                    " %s\n",
                    opened.ms, readMs > 0 ? opened.ms / readMs : 0.0, perObject, opened.digest,
                    bench::CompareOpened(opened.ok, opened.digest, generated,
                                         "the schematic of " + std::to_string(size.objects) +
                                             " objects"));
        run.Add(static_cast<int64_t>(opened.digest));
        if (previousPerObjectMs > 0) {
            std::printf("  growth: %.2f x the time per object of the size before\n",
                        perObjectMs / previousPerObjectMs);
        }
        previousPerObjectMs = perObjectMs;
        if (size.objects >= 100000) {
            bench::PrintOpenGoals(opened.ms, readMs, perObject);
        }
        std::remove(path.c_str());
    }
    return bench::Finish(run.Value());
}
