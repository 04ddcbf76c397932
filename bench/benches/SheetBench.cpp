// The sheet manager of a design of 999 sheets, each with a title sheet: its records written and
// read back into a fresh design, and sheets found by name (the last one and a missing one).
// Goals: the write and the read each under 1 ms, a find under 20 us. Prints the figures and a
// digest of what was read.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/MemoryBlockStream.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/database/Layer.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/ContextMgr.h"

namespace {

constexpr int32_t kSheets = 999;
// Repetitions of the write and of the read, of which the fastest counts; kFinds is instead the
// number of lookups averaged within one timing.
constexpr int32_t kReads = 10;
constexpr int32_t kFinds = 10000;

// Leaves the new design current as a side effect, so a caller that makes several must set
// CurrentDesign again before working on an earlier one. Null means the design refused to start a
// new document.
std::unique_ptr<SchDesign> NewDesign() {
    auto design = std::make_unique<SchDesign>();
    CurrentDesign = design.get();
    if (!design->OnNewDocument()) {
        return nullptr;
    }
    return design;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    std::unique_ptr<plat::ResourceModule> module = schgen::LoadSchematicResourcesFor("sheet_bench");
    if (module == nullptr) {
        return 1;
    }
    schgen::SchematicEnvironment fonts;
    std::unique_ptr<SchDesign> source = NewDesign();
    if (source == nullptr) {
        std::fprintf(stderr, "sheet_bench: no new design\n");
        return 1;
    }
    SheetMgr& sheets = *source->GetSheetMgr();
    // Numbers 2 to 999, so 998 sheets are added to what the new document already holds.
    for (int32_t n = 2; n <= kSheets; ++n) {
        auto* sheet = new Sheet(n);
        auto* title = new TitleSheet();
        // Seven names shared among all the sheets, frame0.sch to frame6.sch; sheet 9 gets
        // frame2.sch.
        title->name = "frame" + std::to_string(n % 7) + ".sch";
        sheet->SetTitleSheet(title);
        // The sheet is opened in the manager's workspace under its name first, and is added only
        // if that worked.
        if (!sheet->Open(sheets.GetWorkspace(), ("Sheet" + std::to_string(n)).c_str()) ||
            !sheets.AddSheet(sheet)) {
            std::fprintf(stderr, "sheet_bench: sheet %d not added\n", n);
            return 1;
        }
    }

    std::vector<uint8_t> bytes;
    double writeMs = 1e300;
    for (int run = 0; run < kReads; ++run) {
        bench::MemoryBlockStream out;
        writeMs = std::min(writeMs, bench::Millis([&] {
                               sheets.Write(&out);
                               // Closing the stream is timed too, so the figure covers finished
                               // records.
                               out.Close();
                           }));
        // Taken outside the timing. Each run replaces the bytes, and those of the last run are
        // what the reads below use.
        bytes = out.Take();
    }

    // All the target designs are made ahead, so creating a document does not count as reading, and
    // each read starts from a manager that no earlier read has filled.
    std::vector<std::unique_ptr<SchDesign>> targets;
    for (int run = 0; run < kReads; ++run) {
        targets.push_back(NewDesign());
    }
    bench::Digest digest;
    double readMs = 1e300;
    for (std::unique_ptr<SchDesign>& target : targets) {
        // Making the targets left the last one current, so each must be made current before its
        // own read.
        CurrentDesign = target.get();
        bench::MemoryBlockStream in(bytes);
        bool ok = false;
        readMs = std::min(readMs, bench::Millis([&] {
                              // Read is called only if the leading record was read as the sheet
                              // manager's type.
                              ok = in.ReadRecord(SheetMgr::kRecordType) &&
                                   target->GetSheetMgr()->Read(&in);
                          }));
        if (!ok) {
            bench::Fail("the written sheets do not read back");
            return bench::Finish(0);
        }
    }
    // Taken from the first target, thus from what was read back and not from the source. Names
    // enter by their length alone, so a changed name of equal length leaves the digest as it was.
    for (const Layer* layer : targets.front()->GetSheetMgr()->GetLayers()) {
        digest.Add(layer->GetNumber());
        digest.Add(static_cast<int64_t>(layer->GetNameString().size()));
    }

    // The read loop left the last target current; the finds run on the source again.
    CurrentDesign = source.get();
    int64_t found = 0;
    const double lastUs = bench::Millis([&] {
                              for (int32_t i = 0; i < kFinds; ++i) {
                                  // The sheet was named Sheet999 and is asked for in lower case,
                                  // so a hit depends on the lookup ignoring case.
                                  found += sheets.FindSheetByName("sheet999") != nullptr;
                              }
                          }) * 1000.0 / kFinds;
    const double missingUs = bench::Millis([&] {
                                 for (int32_t i = 0; i < kFinds; ++i) {
                                     found += sheets.FindSheetByName("NoSuchSheet") != nullptr;
                                 }
                             }) * 1000.0 / kFinds;
    // With every lookup of the last sheet a hit and every missing name a miss, this is 10,000; any
    // other outcome changes the digest.
    digest.Add(found);
    // The targets go while the source is still the current design; the global is cleared once no
    // design is left.
    targets.clear();
    source.reset();
    CurrentDesign = nullptr;

    std::printf("%d sheets with title sheets, %zu bytes of records\n", kSheets, bytes.size());
    std::printf("  SheetMgr::Write: %.3f ms (goal under 1 ms): %s\n", writeMs,
                bench::Met(writeMs < 1.0));
    std::printf("  SheetMgr::Read:  %.3f ms (goal under 1 ms): %s\n", readMs,
                bench::Met(readMs < 1.0));
    std::printf("  FindSheetByName, the last sheet: %.2f us (goal under 20 us): %s\n", lastUs,
                bench::Met(lastUs < 20.0));
    std::printf("  FindSheetByName, a missing name: %.2f us (goal under 20 us): %s\n", missingUs,
                bench::Met(missingUs < 20.0));
    return bench::Finish(digest.Value());
}
