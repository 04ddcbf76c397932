// The schematic objects: generated schematics of 10^4, 10^5 and 10^6 objects written, and their
// components (section 300) and objects (800) read back through the objects' own readers beside
// reading the same records with the record stream alone, with the heap bytes per pin of what was
// read and its digest against the generator's; then a sheet of 5,000 symbols drawn at fit onto
// a 1920 x 1080 raster, with the heap allocations the drawing makes per pin; and a sheet of
// 20,000 wires, 2,000 bus entries, 2,000 ports and 5,000 junctions filed in a schematic
// document, drawn at fit, written and read back into a new document beside its records alone.
// "quick" as the first argument stops after 10^5 objects, "wiring" runs the wiring sheet alone.
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeapCounter.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicDocument.h"
#include "bench/generators/SchematicDraw.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/benches/SchematicTools.h"
#include "bench/generators/SchematicWriter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "gen/GenStr.h"
#include "platform/graphics/RasterDc.h"

namespace {

// The records of sections 200 to 800 read one by one, their objects made by nobody.
int64_t ReadRecordsOnly(const std::string& path) {
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (!OpenDesignFileLayouts(path.c_str(), &file, &header, 'I', 'I')) {
        return -1;
    }
    // Each section marker sets whether the records after it count, and the markers themselves are
    // never counted. With markers 100, 200 and 900, the records after 100 are read but not
    // counted, those after 200 are counted, and 900 ends the loop before anything behind it is
    // read.
    int64_t records = 0;
    bool inside = false;
    while (file->ReadRecord(FileObj::kAnyType)) {
        if (file->GetRecordType() == FileObj::kSectionMarker) {
            int16_t code = 0;
            file->GetInt16(&code);
            if (code > 800) {
                break;
            }
            inside = code >= 200;
            continue;
        }
        records += inside ? 1 : 0;
    }
    return records;
}

// The digests of every part of the run.
bench::Digest run;

// Takes one size through make, write, a read of the bare records and a read into a model, then
// weighs the pins. The digest of the model read back is set against the one taken before writing.
// Each failure prints its reason and returns false before anything is added to the run's digest.
bool RunSize(int32_t objects) {
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.objects = objects;
    options.seed = 1;
    std::string error;
    std::unique_ptr<schgen::GeneratedSchematic> schematic;
    const double makeMs =
        bench::CpuMillis([&] { schematic = schgen::GeneratedSchematic::Make(options, &error); });
    if (schematic == nullptr) {
        std::fprintf(stderr, "sch_objects_bench: %s\n", error.c_str());
        return false;
    }
    // Taken while the generator still holds its model, which is released right after the write.
    const uint64_t made = schgen::SchematicDigest(schematic->Model());
    const std::string path = bench::ScratchPath("sch_objects_bench").string() + ".sch";
    bool written = false;
    const double writeMs = bench::CpuMillis([&] { written = schematic->Write(path); });
    // The generated schematic has to be gone before the heap baseline below is taken. Released
    // later, its bytes would be subtracted from what the model read back appears to hold.
    schematic.reset();
    if (!written) {
        std::fprintf(stderr, "sch_objects_bench: %s could not be written\n", path.c_str());
        return false;
    }
    int64_t records = 0;
    const double recordsMs = bench::CpuMillis([&] { records = ReadRecordsOnly(path); });
    // The baseline comes before the model is allocated, so the model object itself counts as held.
    // The census and both digests stay outside the measured span, so their own allocations do not
    // show in the figure.
    const int64_t before = bench::LiveHeapBytes();
    auto model = std::make_unique<schgen::SchematicModel>();
    bool read = false;
    const double readMs =
        bench::CpuMillis([&] { read = schgen::ReadSchematicFile(path, *model, &error); });
    const int64_t held = bench::LiveHeapBytes() - before;
    // Removed before the result is looked at, so that a failed read leaves no scratch file behind
    // either.
    std::remove(path.c_str());
    if (!read) {
        std::fprintf(stderr, "sch_objects_bench: %s\n", error.c_str());
        return false;
    }
    const schgen::SchematicCensus census = schgen::TakeSchematicCensus(*model);
    const uint64_t back = schgen::SchematicDigest(*model);
    // A pin with its texts alone: what copies of every pin read hold.
    std::vector<std::unique_ptr<DrawObj>> copies;
    // The pointer array is reserved ahead of the second baseline, so only the clones show in the
    // difference. This relies on the census counting at least as many pins as the loop clones;
    // otherwise the array would grow inside the measured span.
    copies.reserve(static_cast<size_t>(census.pins));
    schgen::ScopedModel pinsOfModel(*model);
    const int64_t beforePins = bench::LiveHeapBytes();
    for (Symbol* symbol : model->SymbolTable()) {
        for (const Pin* pin : symbol->Pins()) {
            copies.emplace_back(pin->Clone());
        }
    }
    // The divisor is at least 1, so a model without pins gives 0 bytes per pin instead of a
    // division by zero.
    const double pinBytes = static_cast<double>(bench::LiveHeapBytes() - beforePins) /
                            static_cast<double>(std::max<size_t>(copies.size(), 1));
    copies.clear();
    // The floor of 0.001 ms keeps the ratio finite when the bare read is too short to measure. A
    // read of 30 ms beside 12 ms for the records gives 2.5 and meets the goal of 3.
    const double readRatio = readMs / std::max(recordsMs, 0.001);
    std::printf("%7d objects: make %8.1f ms, write %8.1f ms, read %8.1f ms beside records alone "
                "%8.1f ms (%.2f times, goal at most 3: %s), %" PRId64 " records\n",
                objects, makeMs, writeMs, readMs, recordsMs, readRatio, bench::Met(readRatio <= 3),
                records);
    // Two different figures per pin: the first covers the clones alone, the second spreads
    // everything the model holds over its pins. Microseconds per object come from 1000 * ms /
    // objects, so 250 ms for 100,000 objects prints as 2.500.
    std::printf("%7d objects: %" PRId64 " pins, %.0f heap bytes per pin with its texts (goal "
                "at most 700: %s), %.0f per pin of all that was read, %.3f us read per object, "
                "digest %016" PRIx64 " %s\n",
                objects, census.pins, pinBytes, bench::Met(pinBytes <= 700),
                static_cast<double>(held) / static_cast<double>(std::max<int64_t>(census.pins, 1)),
                1000.0 * readMs / objects, back,
                bench::Compare(back, made,
                               "the schematic of " + std::to_string(objects) + " objects read back"));
    run.Add(static_cast<int64_t>(back));
    model.reset();
    return true;
}

// Draws straight from the generator's model, with no file in between. The model is built once and
// drawn five times onto the same raster.
bool RunDraw() {
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    // 5,000 connectors of 8 pins on average, with their bodies.
    options.objects = 66000;
    options.sheets = 1;
    options.symbolShare = 100;
    options.wiringShare = 0;
    options.connectorsOnly = true;
    std::string error;
    auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    if (schematic == nullptr) {
        std::fprintf(stderr, "sch_objects_bench: %s\n", error.c_str());
        return false;
    }
    const schgen::SchematicCensus census = schgen::TakeSchematicCensus(schematic->Model());
    // at() throws for a key that is absent, so count() is asked first and a sheet without symbols
    // is reported as 0.
    const int64_t symbols = census.objects.count({1, ObjKind::kSymbol}) != 0
                                ? census.objects.at({1, ObjKind::kSymbol})
                                : 0;
    auto raster = plat::RasterDc::Create(1920, 1080, 0x000000);
    double best = 1e9;
    // Overwritten in each round, so the printed count belongs to the fifth draw, while the time is
    // the best of all five. The two figures can therefore come from different draws.
    int64_t allocations = 0;
    for (int i = 0; i < 5; ++i) {
        const int64_t start = bench::HeapAllocations();
        const double ms =
            bench::Millis([&] { schgen::DrawSheetAtFit(schematic->Model(), 1, *raster); });
        allocations = bench::HeapAllocations() - start;
        best = std::min(best, ms);
    }
    // Samples every seventh pixel in both directions, outside the timed span: 275 columns by 155
    // rows, or 42,625 of the 2,073,600 pixels. A change that falls wholly between the sampled
    // points does not alter the digest.
    bench::Digest pixels;
    for (int32_t y = 0; y < raster->Height(); y += 7) {
        for (int32_t x = 0; x < raster->Width(); x += 7) {
            pixels.Add(raster->GetPixel(x, y));
        }
    }
    std::printf("fit draw of %" PRId64 " symbols, %" PRId64 " pins on 1920 x 1080: %.1f ms "
                "(goal at most 120 ms: %s), %" PRId64 " heap allocations (%.3f per pin), pixels "
                "%016" PRIx64 "\n",
                symbols, census.pins, best, bench::Met(best <= 120), allocations,
                static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(census.pins, 1)),
                pixels.Value());
    run.Add(static_cast<int64_t>(pixels.Value()));
    return true;
}

// Scale applied to the positions and lengths of the wiring sheet, multiplied in 32-bit integers.
// The farthest position used is 58,900 (the last port column), which gives 149,606,000; anything
// beyond about 845,000 would overflow.
constexpr int32_t kMil = 2540;

// One sheet of wiring alone, filed in a schematic document as its reader files it: rows of
// wires (a junction on each of the first 5,000), four buses with 500 entries each, and a block
// of ports of every style. No two members of a net meet, so no end is marked connected.
std::unique_ptr<schgen::SchematicDocument> MakeWiringSheet() {
    std::string error;
    auto document = schgen::SchematicDocument::Open(1, &error);
    if (document == nullptr) {
        std::fprintf(stderr, "sch_objects_bench: %s\n", error.c_str());
        return nullptr;
    }
    SchNetMgr& mgr = document->NetMgr();
    SchNetlistHooks& nets = GetSchNetlistHooks();
    // Nets 1 to 2000 and bus nets 1 to 4 are added before any object refers to them by index. The
    // two are numbered separately, so index 1 on a wire means N1 and index 1 on a bus means B1.
    constexpr int32_t kNets = 2000;
    for (int32_t n = 1; n <= kNets; ++n) {
        if (nets.AddNet(n, ("N" + std::to_string(n)).c_str()) == nullptr) {
            return nullptr;
        }
    }
    for (int32_t b = 1; b <= 4; ++b) {
        if (!nets.AddBusNet(b, ("B" + std::to_string(b)).c_str())) {
            return nullptr;
        }
    }
    // Takes charge of the object whether or not it is accepted: a refused one is reported and
    // deleted here, so callers only return and must not touch the pointer again. The layer and
    // bounds are set before the insertion, so the manager receives an object that already has
    // both.
    auto place = [&](DrawObj* obj) {
        obj->SetLayer(1);
        obj->UpdateBounds();
        if (!mgr.InsertObject(obj)) {
            std::fprintf(stderr, "sch_objects_bench: an object of kind %d was refused (%d)\n",
                         obj->GetKind(), mgr.lastError);
            delete obj;
            return false;
        }
        return true;
    };
    for (int32_t i = 0; i < 20000; ++i) {
        // 100 wires to a row, each 400 long on a pitch of 500, which leaves a gap of 100 between
        // neighbours. Wire 12345 falls in column 45 of row 123, at x 25,500 and y 32,750, and gets
        // net 1 + 345 = 346. Each net has ten wires, 20 rows apart.
        const AppPoint a((3000 + (i % 100) * 500) * kMil, (2000 + (i / 100) * 250) * kMil);
        auto* wire = Wire::WireFromPoints(ObjKind::kWire, a, AppPoint(a.x + 400 * kMil, a.y), 0, 0);
        wire->SetNetIndex(1 + i % kNets);
        if (!place(wire)) {
            return nullptr;
        }
        if (i < 5000) {
            // The junction sits at the middle of its wire and carries the same net, away from both
            // ends.
            auto* dot = new Junction(AppPoint(a.x + 200 * kMil, a.y));
            dot->SetNetIndex(1 + i % kNets);
            if (!place(dot)) {
                return nullptr;
            }
        }
    }
    static const int32_t kLegs[] = {ChicFoot::kBothLegs, ChicFoot::kFirstLeg, ChicFoot::kSecondLeg};
    for (int32_t b = 0; b < 4; ++b) {
        // The buses stand at x 600, 1200, 1800 and 2400, left of the first wire at 3000.
        const int32_t x = (600 + b * 600) * kMil;
        auto* bus = Wire::WireFromPoints(ObjKind::kBus, AppPoint(x, 2000 * kMil),
                                         AppPoint(x, 52000 * kMil), 0, 0);
        bus->SetNetIndex(b + 1);
        if (!place(bus)) {
            return nullptr;
        }
        // Entries run from y 2050 to 51,950, inside the bus's span of 2000 to 52,000. Each carries
        // two numbers, its own net and the net of its bus: on the third bus (b = 2), entry k = 7
        // gets net 1 + 1007 = 1008 and bus net 3. Over the four buses each of the 2000 nets is
        // used exactly once.
        for (int32_t k = 0; k < 500; ++k) {
            auto* entry = new ChicFoot(AppPoint(x, (2050 + k * 100) * kMil), 2700, kLegs[k % 3],
                                       ChicFoot::kDefaultWidth);
            entry->SetNetIndex(1 + (b * 500 + k) % kNets);
            entry->SetBusNet(b + 1);
            if (!place(entry)) {
                return nullptr;
            }
        }
    }
    for (int32_t k = 0; k < 2000; ++k) {
        // Styles cycle from 1 to kStyleCount, every fifth port has short pins, and each net gets
        // one port.
        auto* port = new SchPort(1 + k % kNets, 1 + k % SchPort::kStyleCount, -1,
                                 k % 5 == 4 ? SchPort::kShortPins : SchPort::kLongPins);
        // Set here as well as in place(), because the name text is updated before place() runs.
        port->SetLayer(1);
        if (!port->UpdateNameText("", -1)) {
            // The port has not been handed to place() yet, so it must be deleted here.
            delete port;
            return nullptr;
        }
        // Ten ports to a row, starting at x 53,500, clear of the last wire's end at 52,900. Port
        // 1234 lands in column 4 of row 123, at x 55,900 and y 32,750.
        port->Translate(AppPoint((53500 + (k % 10) * 600) * kMil, (2000 + (k / 10) * 250) * kMil), 0);
        port->SetNetAll(port->GetNetIndex());
        if (!place(port)) {
            return nullptr;
        }
    }
    return document;
}

// Builds the sheet, draws it, takes its digest, writes it and reads it back three times, each time
// into a new document. The digest must be taken before the first document is released, since it is
// what the copy read back is compared with.
bool RunWiring() {
    MorvelObj::ResetSerialCounter();
    auto document = MakeWiringSheet();
    if (document == nullptr) {
        std::fprintf(stderr, "sch_objects_bench: the wiring sheet was refused\n");
        return false;
    }
    auto raster = plat::RasterDc::Create(1920, 1080, 0x000000);
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        best =
            std::min(best, bench::Millis([&] { schgen::DrawSheetAtFit(document->GetDesign(), 1, *raster); }));
    }
    bench::Digest pixels;
    for (int32_t y = 0; y < raster->Height(); y += 7) {
        for (int32_t x = 0; x < raster->Width(); x += 7) {
            pixels.Add(raster->GetPixel(x, y));
        }
    }
    const uint64_t made = schgen::SchematicDigest(document->GetDesign());
    const std::string path = bench::ScratchPath("sch_wiring_bench").string() + ".sch";
    if (!document->Write(path, 1)) {
        std::fprintf(stderr, "sch_objects_bench: %s could not be written\n", path.c_str());
        return false;
    }
    // Released before the reads, and each document read is local to its round, so this function
    // holds no more than one at a time. Freeing the previous one also falls outside the timed
    // span.
    document.reset();
    double recordsMs = 1e9;
    double readMs = 1e9;
    uint64_t back = 0;
    std::string error;
    for (int i = 0; i < 3; ++i) {
        // The two minimums are kept separately, so the ratio below may set the bare read of one
        // round beside the full read of another.
        recordsMs = std::min(recordsMs, bench::CpuMillis([&] { ReadRecordsOnly(path); }));
        std::unique_ptr<schgen::SchematicDocument> again;
        readMs = std::min(readMs, bench::CpuMillis([&] {
                              again = schgen::SchematicDocument::Read(path, 1, &error);
                          }));
        if (again == nullptr) {
            std::fprintf(stderr, "sch_objects_bench: %s\n", error.c_str());
            return false;
        }
        // Each round replaces this value, so the digest of the third read is the one compared and
        // added to the run.
        back = schgen::SchematicDigest(again->GetDesign());
    }
    std::remove(path.c_str());
    std::printf("fit draw of 20000 wires, 2000 bus entries, 2000 ports, 5000 junctions on 1920 x "
                "1080: %.1f ms (goal at most 80 ms: %s), pixels %016" PRIx64 "\n",
                best, bench::Met(best <= 80), pixels.Value());
    const double readRatio = readMs / std::max(recordsMs, 0.001);
    std::printf(
        "wiring sheet: read into a schematic document %.1f ms beside records alone %.1f "
        "ms (%.2f times, goal at most 3: %s), digest %016" PRIx64 " %s\n",
        readMs, recordsMs, readRatio, bench::Met(readRatio <= 3), back,
        bench::Compare(back, made, "the wiring sheet read back"));
    run.Add(static_cast<int64_t>(pixels.Value()));
    run.Add(static_cast<int64_t>(back));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    // Only the loop over sizes looks at this flag; the symbol sheet and the wiring sheet are still
    // run. The final digest covers just the parts that ran, so compare digests only between runs
    // of the same mode.
    const bool quick = mode == "quick";
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_objects_bench");
    if (resources == nullptr) {
        return 1;
    }
    // Named although nothing refers to it again, because an unnamed temporary would be destroyed
    // at the end of the statement. It lives until main returns and is destroyed before the
    // resources, which were created first.
    const schgen::SchematicEnvironment environment;
    if (mode == "wiring") {
        bench::Check(RunWiring(), "the wiring sheet");
        return bench::Finish(run.Value());
    }
    // The sizes must stay in ascending order, since the quick run leaves the loop at the first one
    // above 100,000.
    for (int32_t objects : {10000, 100000, 1000000}) {
        if (quick && objects > 100000) {
            break;
        }
        // A part that returns false has already printed its reason and added nothing to the
        // digest; the check is given the name of the part.
        bench::Check(RunSize(objects), "the schematic of " + std::to_string(objects) + " objects");
    }
    bench::Check(RunDraw(), "the sheet of 5,000 symbols");
    bench::Check(RunWiring(), "the wiring sheet");
    return bench::Finish(run.Value());
}
