// Opening generated older databases of 10^4 and 10^5 objects beside a plain decode of every
// record of the same file with the XDR memory stream; then the open with the conversion of
// every row into interchange records, the heap the loaded database holds per object, and
// whether the conversion gave back the tree the database was written from. Each figure with
// a digest of what was read.
#include <malloc.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/OldDbWriter.h"
#include "bench/WrafWriter.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

// Writes a generated database for each of two sizes and times three ways of reading the same file:
// a plain decode, md_open_design, and the open with conversion. The plain decode is the base of
// the printed ratios. The md_ functions and WrafState keep state outside the objects here, so
// set-ups and tear-downs clear it between runs. HeapInUse reads malloc's statistics, and the
// difference around an open gives the heap per object. Only an unequal round trip makes the exit
// status fail after the start; time and heap goals are just printed.
int64_t HeapInUse() {
    return static_cast<int64_t>(mallinfo2().uordblks);
}

// Reads the file and decodes every record of every kind from memory; the records decoded.
int64_t PlainDecode(const std::string& path, bench::Digest& digest) {
    // Reading the file is part of the timed work, as it is for the opens this is compared with.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    XDR xdrs;
    // The stream decodes straight from bytes, which therefore has to outlive it.
    xdrmem_create(&xdrs, bytes.data(), static_cast<u_int>(bytes.size()), XDR_DECODE);
    // Scratch space that each record overwrites. The codecs are given no size, so it must hold the
    // largest record of any kind.
    std::vector<char> row(1024);
    int64_t records = 0;
    int32_t counts[19] = {};
    auto decode = [&](int32_t kind, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            // The counts go to their own array because later calls take their row numbers from it.
            // A record that fails to decode ends its kind and is not counted, so the printed
            // number of records falls short.
            if (!md_kind_codec(kind)(&xdrs, kind == MdKind::Counts ? static_cast<void*>(counts) : row.data())) {
                return;
            }
            ++records;
        }
    };
    // The stream only moves forward, so the kinds are decoded in the order they have in the file,
    // and the counts before the kinds that depend on them.
    decode(MdKind::Identification, 4);
    decode(MdKind::Version, 1);
    decode(MdKind::Counts, 1);
    decode(MdKind::Header, 1);
    decode(MdKind::Layer, kMdLayerRows);
    // The MdCountsAt values are byte offsets into 4-byte counts, so an offset of 8 would pick
    // counts[2].
    decode(MdKind::Instance, counts[MdCountsAt::Instances / 4]);
    decode(MdKind::Definition, counts[MdCountsAt::Definitions / 4]);
    decode(MdKind::Holder, counts[MdCountsAt::Holders / 4]);
    decode(MdKind::Net, counts[MdCountsAt::Nets / 4]);
    decode(MdKind::Pin, counts[MdCountsAt::Pins / 4]);
    decode(MdKind::Pair, counts[MdCountsAt::Pairs / 4]);
    decode(MdKind::Spare, 1);
    decode(MdKind::Extra, counts[MdCountsAt::Extras / 4]);
    xdr_destroy(&xdrs);
    digest.Add(records);
    return records;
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
        teardown(run);
    }
    return best;
}

}  // namespace

int main() {
    std::string error;
    auto module = plat::LoadResourceModuleFile(plat::ProgramFolder() + "/../res/BrascaENU.res", &error);
    if (module == nullptr) {
        std::fprintf(stderr, "olddb_bench: %s\n", error.c_str());
        return 1;
    }
    plat::SetCurrentResourceModule(module.get());
    bool allEqual = true;
    for (const int32_t objects : {10000, 100000}) {
        OldDbWriter writer(kMdFlavourBoard);
        OldDbTree expected;
        OldDbGenerator(static_cast<uint32_t>(objects), kMdFlavourBoard).Generate(objects, writer, expected);
        md_shutdown();
        const std::string path = bench::ScratchPath("olddb_bench.db").string();
        writer.Write(path);
        bench::Digest plainDigest;
        int64_t records = 0;
        const double plain = Best([] {}, [&] { records = PlainDecode(path, plainDigest); }, [](int32_t) {});

        int64_t heap = 0;
        int64_t before = 0;
        const double open = Best(
            [&] {
                md_shutdown();
                md_set_flavour(kMdFlavourBoard);
                // Read after the shutdown, with the previous run's design gone. The tear-down
                // takes the difference while the new design is still loaded, and the last run's
                // value is the one printed.
                before = HeapInUse();
            },
            [&] { md_open_design(path.c_str()); }, [&](int32_t) { heap = HeapInUse() - before; });
        bench::Digest convertDigest;
        size_t converted = 0;
        bool equal = false;
        // One tree per run, so no conversion adds to a tree that is already filled.
        OldDbTree trees[3];
        std::unique_ptr<WrafReader> reader;
        WrafLayerMap layers;
        const double openAndConvert = Best(
            [&] {
                md_shutdown();
                reader = std::make_unique<WrafReader>(kWrafBoardMode, 1.0);
            },
            [&] {
                // Being static, it goes on counting over both sizes: the second size has runs 3, 4
                // and 5, which again give trees 0, 1 and 2. This relies on Best making three runs;
                // with four, the second size would start at tree 1.
                static int32_t run = 0;
                reader->OpenOldDatabase(path.c_str(), kMdFlavourBoard);
                layers = OldDbIdentityLayerMap();
                // Points at a local of this loop, so the tear-down sets it back to null before the
                // map goes away.
                WrafState().layerMap = &layers;
                std::string step;
                OldDbConvertAll(*reader, path.c_str(), trees[run++ % 3], step);
            },
            [&](int32_t) {
                reader->CloseOldDatabase();
                reader.reset();
                WrafState().layerMap = nullptr;
            });
        const OldDbTree& tree = trees[0];
        const std::vector<const Wraf_Obj*> have = tree.Records();
        const std::vector<const Wraf_Obj*> want = expected.Records();
        converted = have.size();
        // The sizes are compared first because this form of std::equal takes no end for the second
        // range. Records are matched by position, so a different order counts as a difference.
        equal = have.size() == want.size() &&
                std::equal(have.begin(), have.end(), want.begin(),
                           [](const Wraf_Obj* a, const Wraf_Obj* b) { return a->Equals(*b); });
        convertDigest.Add(static_cast<int64_t>(converted));
        convertDigest.Add(equal ? 1 : 0);
        allEqual = allEqual && equal;
        std::printf("olddb_bench %d objects: plain decode %.2f ms (%" PRId64 " records); "
                    "md_open_design %.2f ms (%.2fx, goal 2x); open and convert %.2f ms (%.2fx, goal 5x); "
                    "%.0f bytes per object after the open (goal 300); round trip %s; digest %016" PRIx64
                    " %016" PRIx64 "\n",
                    objects, plain, records, open, open / plain, openAndConvert, openAndConvert / plain,
                    static_cast<double>(heap) / objects, equal ? "equal" : "DIFFERS", plainDigest.Value(),
                    convertDigest.Value());
        std::remove(path.c_str());
        md_shutdown();
    }
    return allEqual ? 0 : 1;
}
