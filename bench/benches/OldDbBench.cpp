// Opening generated older databases of 10^4 and 10^5 objects beside a plain decode of every
// record of the same file with the XDR memory stream; then the open with the conversion of
// every row into interchange records, the heap the loaded database holds per object, and
// whether the conversion gave back the tree the database was written from. Each figure with
// a digest of what was read.
#include <malloc.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/OldDbWriter.h"
#include "bench/generators/WrafWriter.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

// For each of two sizes, main generates a database together with the tree it should convert to,
// writes it to one scratch file, and passes three jobs through Best: the plain decode, the open,
// and the open with conversion. The md_ calls work on program-wide state, so the timed opens are
// preceded by a shutdown in their untimed set-up. The plain decode is the yardstick for both time
// ratios, and the tree from the first conversion is compared with the generated one.
int64_t HeapInUse() {
    return static_cast<int64_t>(mallinfo2().uordblks);
}

// The fastest of three runs of the work, each after the set-up and before the tear-down
// (which are not timed).
template <class Setup, class Work, class Teardown>
double Best(Setup&& setup, Work&& work, Teardown&& teardown) {
    // Larger than any real time, so the first run always replaces it.
    double best = 1e300;
    for (int32_t run = 0; run < 3; ++run) {
        setup();
        best = std::min(best, bench::Millis(work));
        // Runs while the results of the work are still in place, which lets a caller measure them
        // before the next set-up discards them.
        teardown(run);
    }
    return best;
}

}  // namespace

// The larger object count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    // Text that is not a number reads as 0 and is raised to 1000, giving sizes of 100 and 1000.
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    std::string error;
    auto module = plat::LoadResourceModuleFile(plat::ProgramFolder() + "/../res/BrascaENU.res", &error);
    if (module == nullptr) {
        std::fprintf(stderr, "olddb_bench: %s\n", error.c_str());
        return 1;
    }
    plat::SetCurrentResourceModule(module.get());
    bench::Digest run;
    for (const int32_t objects : {largest / 10, largest}) {
        OldDbWriter writer(kMdFlavourBoard);
        OldDbTree expected;
        // The object count is also the generator's first argument, and the expected tree is filled
        // in the same pass as the writer.
        OldDbGenerator(static_cast<uint32_t>(objects), kMdFlavourBoard).Generate(objects, writer, expected);
        md_shutdown();
        const std::string path = bench::ScratchPath("olddb_bench.db").string();
        if (!bench::Check(writer.Write(path), path + " is written")) {
            break;
        }
        bench::Digest plainDigest;
        int64_t records = 0;
        const double plain = Best(
            [] {},
            [&] {
                records = OldDbPlainDecode(path);
                // Runs once per timed run, so the digest takes in three counts, not one.
                plainDigest.Add(records);
            },
            [](int32_t) {});

        int64_t heap = 0;
        int64_t before = 0;
        const double open = Best(
            [&] {
                md_shutdown();
                md_set_flavour(kMdFlavourBoard);
                // Read after the shutdown, so the difference taken in the tear-down leaves out the
                // previous run's database; the last run's figure is the one kept.
                before = HeapInUse();
            },
            [&] { md_open_design(path.c_str()); }, [&](int32_t) { heap = HeapInUse() - before; });
        bench::Digest convertDigest;
        size_t converted = 0;
        bool equal = false;
        OldDbTree trees[3];
        std::unique_ptr<WrafReader> reader;
        WrafLayerMap layers;
        const double openAndConvert = Best(
            [&] {
                md_shutdown();
                reader = std::make_unique<WrafReader>(kWrafBoardMode, 1.0);
            },
            [&] {
                // Keeps counting across both sizes. With three runs per size, the second size
                // starts at 3 % 3 = 0, so trees[0] always holds a first run; a fourth run in Best
                // would make it start at 1.
                static int32_t run = 0;
                reader->OpenOldDatabase(path.c_str(), kMdFlavourBoard);
                layers = OldDbIdentityLayerMap();
                WrafState().layerMap = &layers;
                std::string step;
                OldDbConvertAll(*reader, path.c_str(), trees[run++ % 3], step);
            },
            [&](int32_t) {
                reader->CloseOldDatabase();
                reader.reset();
                // The shared state points at a local map, so it is cleared before that map goes
                // out of scope.
                WrafState().layerMap = nullptr;
            });
        const OldDbTree& tree = trees[0];
        const std::vector<const Wraf_Obj*> have = tree.Records();
        const std::vector<const Wraf_Obj*> want = expected.Records();
        converted = have.size();
        // The sizes are compared first because std::equal takes its length from the first range
        // alone and would read past a shorter second one.
        equal = have.size() == want.size() &&
                std::equal(have.begin(), have.end(), want.begin(),
                           [](const Wraf_Obj* a, const Wraf_Obj* b) { return a->Equals(*b); });
        convertDigest.Add(static_cast<int64_t>(converted));
        convertDigest.Add(equal ? 1 : 0);
        // For example, 25,000,000 bytes over 100,000 objects is 250, within the goal.
        const double bytesPerObject = static_cast<double>(heap) / objects;
        std::printf("olddb_bench %d objects: plain decode %.2f ms (%" PRId64 " records); "
                    "md_open_design %.2f ms (%.2fx, goal at most 2x: %s); open and convert %.2f ms "
                    "(%.2fx, goal at most 5x: %s); %.0f bytes per object after the open (goal at "
                    "most 300: %s); round trip %s; digest %016" PRIx64 " %016" PRIx64 "\n",
                    objects, plain, records, open, open / plain, bench::Met(open <= 2 * plain),
                    openAndConvert, openAndConvert / plain,
                    bench::Met(openAndConvert <= 5 * plain), bytesPerObject,
                    bench::Met(bytesPerObject <= 300),
                    bench::Check(equal, "the conversion of the database of " +
                                            std::to_string(objects) +
                                            " objects gives back the tree it was written from")
                        ? "equal"
                        : "DIFFERS",
                    plainDigest.Value(), convertDigest.Value());
        // Only counts and the equality result reach the digest, never times or heap sizes, which
        // vary between runs.
        run.Add(static_cast<int64_t>(plainDigest.Value()));
        run.Add(static_cast<int64_t>(convertDigest.Value()));
        std::remove(path.c_str());
        md_shutdown();
    }
    return bench::Finish(run.Value());
}
