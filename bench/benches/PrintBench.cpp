// Print benchmark: the generated board of 100,000 objects printed by its print manager, every
// layer fitted to one letter page of a PDF file, beside a fit redraw of the same area through
// the board view manager on a 1920 x 1080 raster port in the same run, and the same job on a
// printer that keeps nothing (the job's own share). One line per figure (the best of several
// runs of processor time), the goal (the print under three times the redraw, and vector output:
// no page-sized picture in the file), and digests of the raster and the PDF.
// print_bench [PDF]: the page is kept at PDF when given; otherwise it goes with the run's
// scratch folder.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "Pcb/view/BrascaMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/BoardViewGlobals.h"
#include "bench/benches/NullDc.h"
#include "bench/benches/PdfPrintRun.h"
#include "bench/benches/RasterBench.h"
#include "cmn/database/Layer.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "cmn/view/PortHooks.h"
#include "cmn/view/PrintPort.h"
#include "platform/graphics/PdfDc.h"
#include "platform/graphics/RasterDc.h"

namespace {

constexpr int32_t kObjects = 100000;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr int32_t kRuns = 3;
constexpr double kGoalRatio = 3.0;

// A printer that takes every figure and keeps none: what the print job costs without output.
class NullPrinter : public PortHooks {
public:
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        return std::make_unique<bench::NullDc>(plat::DeviceKind::Printer,
                                               plat::DeviceCaps{2550, 3300, 300, 300});
    }
};

int CountPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    }
    return pages;
}

// Over the file without its creation date, which changes from run to run.
uint64_t PdfDigest(const std::string& pdf) {
    bench::Digest digest;
    size_t skipFrom = pdf.find("/CreationDate");
    size_t skipTo = skipFrom == std::string::npos ? skipFrom : pdf.find('\n', skipFrom);
    for (size_t i = 0; i < pdf.size(); ++i) {
        if (skipFrom != std::string::npos && i >= skipFrom && i < skipTo) {
            continue;
        }
        digest.Add(static_cast<uint8_t>(pdf[i]));
    }
    return digest.Value();
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const std::string page = argc > 1 ? argv[1] : bench::ScratchPath("print_bench.pdf").string();
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("print_bench");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::Options options;
    options.objects = kObjects;
    options.finished = true;
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "print_bench: %s\n", error.c_str());
        return 1;
    }
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    bench::BoardViewGlobals globals;
    BrascaMgr& view = globals.View();
    PcbPrintDisplayMgr printDisplay;
    ThePrintDisplayMgr = &printDisplay;
    bench::PdfPrinter printer(page);
    SetPortHooks(&printer);

    std::unique_ptr<plat::RasterDc> dc = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    bench::DcWindow window(dc.get());
    APort port(&window, 0);
    port.SetDeviceWindow(0, 0, kWidth, kHeight);
    port.isMapped = true;
    CurrentPort = &port;

    // Every layer of the board, with its pads and vias, on one page.
    PcbPrintMgr& mgr = *design.GetPrintMgr();
    PrintItem* item = bench::AddEverythingItem(design);
    GenRect area;
    mgr.GetExtents(*item, area);

    double redrawMs = 1e30;
    for (int32_t run = 0; run < kRuns; ++run) {
        port.SetWorldWindow(area.left, area.bottom, area.right, area.top, true);
        dc->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, 0x000000});
        dc->Rectangle(0, 0, kWidth, kHeight);
        redrawMs = std::min(redrawMs, bench::CpuMillis([&] {
                                port.BeginDraw();
                                view.DrawDesign(nullptr, port.worldWindow);
                                port.EndDraw();
                            }));
    }
    const uint64_t rasterDigest = bench::RasterDigest(*dc);

    bool printed = true;
    auto printRun = [&] { printed = bench::PrintItemOnce(mgr, item, "print_bench") && printed; };
    // The job alone, its figures given to a printer that keeps nothing.
    NullPrinter nullPrinter;
    SetPortHooks(&nullPrinter);
    double jobMs = 1e30;
    for (int32_t run = 0; run < kRuns; ++run) {
        jobMs = std::min(jobMs, bench::CpuMillis(printRun));
    }
    SetPortHooks(&printer);
    double printMs = 1e30;
    for (int32_t run = 0; run < kRuns; ++run) {
        printMs = std::min(printMs, bench::CpuMillis([&] {
                               printRun();
                               printed = printed && mgr.WasOutputWritten();
                           }));
    }
    const std::string pdf = bench::FileText(printer.path);
    const int pages = CountPages(pdf);
    // Drawn as vectors: no picture in the file, and far smaller than a page of pixels.
    const bool vector = pdf.find("/Subtype /Image") == std::string::npos;
    const double ratio = redrawMs > 0 ? printMs / redrawMs : 0.0;
    const bool met = vector && ratio < kGoalRatio;

    std::printf("objects %d, print area %d x %d world units\n", kObjects, area.right - area.left,
                area.top - area.bottom);
    std::printf("fit redraw %dx%d raster: %.1f ms\n", kWidth, kHeight, redrawMs);
    std::printf("print job to a printer that keeps nothing: %.1f ms\n", jobMs);
    std::printf("print to one-page PDF: %.1f ms, %d page(s), %zu bytes, %s\n", printMs, pages,
                pdf.size(), vector ? "vector (no image)" : "HOLDS AN IMAGE");
    std::printf("print / redraw: %.2f (goal < %.0f, vector output) %s\n", ratio, kGoalRatio,
                bench::Met(met));
    bench::Check(printed && pages == 1, "the board prints on one page");
    std::printf("digest raster %016" PRIx64 " pdf %016" PRIx64 "\n", rasterDigest, PdfDigest(pdf));
    if (argc > 1) {
        std::printf("the page: %s\n", printer.path.c_str());
    }
    CurrentPort = nullptr;
    SetPortHooks(nullptr);
    ThePrintDisplayMgr = nullptr;
    CurrentDesign = nullptr;
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(rasterDigest));
    digest.Add(static_cast<int64_t>(PdfDigest(pdf)));
    return bench::Finish(digest.Value());
}
