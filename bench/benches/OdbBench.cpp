// ODB++ benchmark: the job of the generated board of 100,000 objects (with its outline) with a
// selected record for every layer and a drill record, written into a scratch folder, beside
// printing the same board to a one-page PDF file (print_bench's item of every layer) in the
// same run. One line per figure (the best of several runs of processor time), the goals (the job
// at most 1.5 times the print, at least 50 MB/s of job text), and the digest of the job's files.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/odb/ODBMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/BoardViewGlobals.h"
#include "bench/benches/OdbJobFiles.h"
#include "bench/benches/PdfPrintRun.h"
#include "bench/benches/RasterBench.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RasterDc.h"

namespace {

constexpr int32_t kObjects = 100000;
constexpr int32_t kRuns = 3;
constexpr double kGoalRatio = 1.5;
constexpr double kGoalMegabytesPerSecond = 50.0;

// The run's boxes (the final counts) answered without a word.
class QuietBoxes : public plat::MessageBoxPolicy {
public:
    QuietBoxes() : previous_(plat::SetMessageBoxPolicy(this)) {}
    ~QuietBoxes() override { plat::SetMessageBoxPolicy(previous_); }
    QuietBoxes(const QuietBoxes&) = delete;
    QuietBoxes& operator=(const QuietBoxes&) = delete;
    plat::MessageAnswer Answer(const plat::MessageBoxRequest&) override {
        return plat::MessageAnswer::Yes;
    }

private:
    plat::MessageBoxPolicy* previous_;
};

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("odb_bench");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::Options options;
    options.objects = kObjects;
    options.outline = true;
    options.odb = true;
    std::string error;
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "odb_bench: %s\n", error.c_str());
        return 1;
    }
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    QuietBoxes boxes;
    bench::BoardViewGlobals globals;
    PcbPrintDisplayMgr printDisplay;
    ThePrintDisplayMgr = &printDisplay;
    bench::PdfPrinter printer(bench::ScratchPath("odb_bench.pdf").string());
    SetPortHooks(&printer);
    // The print starts from the board's window, as in the viewer: its port is current.
    std::unique_ptr<plat::RasterDc> screen = plat::RasterDc::Create(640, 480, 0x000000);
    bench::DcWindow window(screen.get());
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 640, 480);
    port.isMapped = true;
    CurrentPort = &port;
    PrintItem* item = bench::AddEverythingItem(design);

    bool printed = true;
    double printMs = 1e30;
    for (int32_t run = 0; run < kRuns; ++run) {
        printMs = std::min(printMs, bench::CpuMillis([&] {
                               printed = bench::PrintItemOnce(*design.GetPrintMgr(), item,
                                                              "odb_bench") &&
                                         printed;
                           }));
    }
    const size_t pdfBytes = bench::FileText(printer.path).size();

    const std::filesystem::path job = bench::ScratchPath("odb_bench_job");
    ODBMgr& odb = design.GetOdbMgr();
    double jobMs = 1e30;
    for (int32_t run = 0; run < kRuns; ++run) {
        std::filesystem::remove_all(job);
        jobMs = std::min(jobMs, bench::CpuMillis([&] { odb.Output(job.string(), "board.log"); }));
    }
    const boardgen::JobFiles files = boardgen::ReadJobFiles(job, "board.log");
    const double megabytesPerSecond = jobMs > 0 ? files.bytes / 1e6 / (jobMs / 1000.0) : 0.0;
    const double ratio = printMs > 0 ? jobMs / printMs : 0.0;

    std::printf("objects %d, %zu layer records\n", kObjects, odb.GetLayers().size());
    std::printf("print to one-page PDF: %.1f ms, %zu bytes\n", printMs, pdfBytes);
    std::printf("ODB++ job: %.1f ms, %" PRId64 " files, %" PRId64 " bytes, %.1f MB/s, %d warnings\n",
                jobMs, files.files, files.bytes, megabytesPerSecond, odb.GetWarningCount());
    std::printf("job / print: %.2f (goal <= %.1f: %s), job text %.1f MB/s (goal >= %.0f: %s)\n",
                ratio, kGoalRatio, bench::Met(ratio <= kGoalRatio), megabytesPerSecond,
                kGoalMegabytesPerSecond, bench::Met(megabytesPerSecond >= kGoalMegabytesPerSecond));
    bench::Check(printed, "the board prints");
    bench::Check(files.files > 0, "the ODB++ job is written");
    std::filesystem::remove_all(job);
    std::filesystem::remove(printer.path);
    SetPortHooks(nullptr);
    ThePrintDisplayMgr = nullptr;
    CurrentPort = nullptr;
    CurrentDesign = nullptr;
    return bench::Finish(files.digest);
}
