// Printing schematic sheets: a generated schematic of 10^5 objects on 20 sheets, read through
// the schematic document, printed as one job with every sheet fitted to a page of one PDF,
// beside the view manager's fit redraws of the same 20 sheets on a raster of the page's size
// in the same run; then the preview's pages of an E-size sheet tiled at scale 1. Goals: the
// print under 3 times the redraws, vector pages (no image in the PDF), the page list under
// 10 ms. Each figure is the best of a few runs; the digests cover the PDF's pages and the
// redrawn pixels. Last the peer: a connected schematic of 20 sheets printed to one PDF by our
// job beside lepton-cli export of its gEDA/Lepton twin to one PDF ("quick" as the argument
// leaves the peer out).
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Sch/app/SchProgramHooks.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchPreviewView.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/peers/LeptonTwin.h"
#include "bench/benches/RasterBench.h"
#include "bench/benches/SchDrawScene.h"
#include "bench/generators/SchematicConnected.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PortHooks.h"
#include "gen/Assert.h"
#include "platform/graphics/PdfDc.h"
#include "platform/graphics/RasterDc.h"
#include "platform/system/Process.h"

namespace {

constexpr int32_t kObjects = 100000;
constexpr int32_t kSheets = 20;
// A landscape letter page at 300 pixels per inch.
constexpr int32_t kPageWidth = 3300;
constexpr int32_t kPageHeight = 2550;
constexpr int32_t kPixelsPerInch = 300;
constexpr int32_t kInch = 2540000;
constexpr int kRuns = 3;
constexpr int kPreviewRuns = 50;
constexpr int32_t kPeerObjects = 20000;
constexpr int64_t kPeerLimitMs = 300000;

class PdfPrinter : public PortHooks {
public:
    explicit PdfPrinter(std::string path) : path_(std::move(path)) { previous_ = SetPortHooks(this); }
    ~PdfPrinter() override { SetPortHooks(previous_); }
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        return plat::PdfDc::Create(plat::PrintTarget{path_, kPageWidth, kPageHeight, kPixelsPerInch});
    }

private:
    std::string path_;
    PortHooks* previous_ = nullptr;
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

template <typename F>
double Best(int runs, F&& f) {
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        best = std::min(best, bench::Millis(f));
    }
    return best;
}

// Every sheet of the design at fit, each as the view shows it when it is current.
void RedrawSheets(SchDesign& design, schgen::DrawScene& scene) {
    SheetMgr& sheets = *design.GetSheetMgr();
    for (int32_t n = 1; n <= kSheets; ++n) {
        Sheet* sheet = sheets.GetSheet(n);
        if (sheet == nullptr || sheet->GetLocator() == nullptr) {
            continue;
        }
        sheets.LayerMgr::SetCurrentLayer(n);
        sheet->GetLocator()->RecomputeExtent();
        scene.Show(sheet->GetLocator()->GetExtent());
        scene.Redraw();
    }
}

// The peer's run to its end, in milliseconds; -1 when it failed or ran past the limit.
double RunPeer(const std::vector<std::string>& arguments, const std::string& folder) {
    int status = -1;
    bool overLimit = false;
    const double ms = bench::Millis([&] {
        const plat::StartResult started = plat::StartProgram(arguments, folder);
        status = started.started ? plat::WaitForProgramFor(started.pid, kPeerLimitMs, &overLimit)
                                 : -1;
    });
    return status == 0 && !overLimit ? ms : -1;
}

bool PeerRun(plat::Window* parent) {
    schgen::ConnectedOptions options;
    options.objects = kPeerObjects;
    options.sheets = kSheets;
    options.seed = 5;
    std::string error;
    const auto made = schgen::ConnectedSchematic::Make(options, &error);
    const std::filesystem::path folder = bench::ScratchPath("sch_print_peer");
    std::filesystem::create_directories(folder);
    const std::vector<std::string> twin =
        made != nullptr ? schgen::WriteLeptonTwin(*made, folder.string(), &error)
                        : std::vector<std::string>();
    if (twin.empty()) {
        std::fprintf(stderr, "sch_print_bench: %s\n", error.c_str());
        return false;
    }
    SchDesign& design = made->GetDesign();
    auto raster = plat::RasterDc::Create(kPageWidth, kPageHeight, 0x000000);
    schgen::DrawScene scene(design, *raster);
    SchPrintDisplayMgr printDisplay;
    DisplayMgr* previousPrintDisplay = ThePrintDisplayMgr;
    ThePrintDisplayMgr = &printDisplay;
    const std::string ours = (folder / "ours.pdf").string();
    double oursMs = -1;
    {
        PdfPrinter printer(ours);
        design.printMgr->fitAll = 1;
        oursMs = Best(kRuns, [&] {
            if (!design.printMgr->PrintFlaggedSheets(parent)) {
                oursMs = -1;
            }
        });
    }
    ThePrintDisplayMgr = previousPrintDisplay;
    const size_t oursPages = Count(FileText(ours), "/Type /Page ");
    // Its scheme code compiles into a cache on its first run on a machine: one sheet warms it.
    const std::string peer = (folder / "peer.pdf").string();
    RunPeer({"lepton-cli", "export", "-o", (folder / "warm.pdf").string(), twin.front()},
            folder.string());
    std::vector<std::string> arguments = {"lepton-cli", "export", "-o", peer};
    arguments.insert(arguments.end(), twin.begin(), twin.end());
    const double peerMs = RunPeer(arguments, folder.string());
    const std::string peerText = FileText(peer);
    std::filesystem::remove_all(folder);
    if (peerMs < 0) {
        std::fprintf(stderr, "sch_print_bench: lepton-cli export (Debian lepton-eda) failed\n");
        return false;
    }
    std::printf("peer, a connected schematic of %d objects on %d sheets to one PDF: ours %.0f ms "
                "(%zu pages), lepton-cli export %.0f ms (%zu bytes), ratio %.2f\n",
                kPeerObjects, kSheets, oursMs, oursPages, peerMs, peerText.size(),
                oursMs / peerMs);
    return true;
}

// The schematic viewer's main frame as a design sees it, without a window of its own.
class ProgramFrame : public AMainFrame {
public:
    ProgramFrame() : AMainFrame('s') {}
};

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    const bool quick = argc > 1 && std::string(argv[1]) == "quick";
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_print_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    // The seams the program installs, so that sheets print as they do from selvane.
    const SchProgramHooks programHooks;
    // The display settings the program holds from its start; a design's panel reads them.
    SchDisplayMgr display;
    TheDisplayMgr = &display;
    bench::HeadlessWindow window;
    // The program's frame, which a design's change manager records under; it makes no window.
    ProgramFrame frame;

    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.objects = kObjects;
    options.sheets = kSheets;
    options.seed = 11;
    std::string error;
    const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    const std::filesystem::path folder = bench::ScratchPath("sch_print_bench");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "printed.sch").string();
    const std::string pdf = (folder / "printed.pdf").string();
    if (schematic == nullptr || !schematic->Write(path)) {
        std::fprintf(stderr, "sch_print_bench: %s\n", schematic == nullptr ? error.c_str()
                                                                            : "not written");
        return 1;
    }
    bench::Digest digest;
    {
        schgen::OpenedSchematic opened(path);
        if (!opened.Loaded()) {
            std::fprintf(stderr, "sch_print_bench: %s does not open\n", path.c_str());
            return 1;
        }
        SchDesign& design = opened.GetDesign();
        SchPrintMgr& print = *design.printMgr;
        auto raster = plat::RasterDc::Create(kPageWidth, kPageHeight, 0x000000);
        schgen::DrawScene scene(design, *raster);
        SchPrintDisplayMgr printDisplay;
        DisplayMgr* previousPrintDisplay = ThePrintDisplayMgr;
        ThePrintDisplayMgr = &printDisplay;

        const double redraw = Best(kRuns, [&] { RedrawSheets(design, scene); });
        const uint64_t pixels = bench::RasterDigest(*raster);

        PdfPrinter printer(pdf);
        print.fitAll = 1;
        bool printed = true;
        const double printing =
            Best(kRuns, [&] { printed = print.PrintFlaggedSheets(&window.main) && printed; });
        const std::string text = FileText(pdf);
        const size_t pages = Count(text, "/Type /Page ");
        const size_t images = Count(text, "/Subtype /Image");
        bench::Digest pdfDigest;
        pdfDigest.Add(static_cast<int64_t>(pages));
        pdfDigest.Add(static_cast<int64_t>(text.size()));
        const double ratio = printing / std::max(redraw, 0.001);
        std::printf("print of %d sheets, %d objects, fitted to one PDF: %.1f ms, %zu pages, "
                    "%zu bytes, %zu images; fit redraws of the same sheets on %d x %d: %.1f ms; "
                    "ratio %.2f (goal under 3: %s), vector pages %s (goal: %s), pdf %016" PRIx64
                    ", pixels %016" PRIx64 "\n",
                    kSheets, kObjects, printing, pages, text.size(), images, kPageWidth,
                    kPageHeight, redraw, ratio, bench::Met(ratio < 3), images == 0 ? "yes" : "no",
                    bench::Met(images == 0), pdfDigest.Value(), pixels);
        bench::Check(printed && pages == static_cast<size_t>(kSheets),
                     "the job prints a page for each of the " + std::to_string(kSheets) +
                         " sheets, not " + std::to_string(pages));
        digest.Add(static_cast<int64_t>(pdfDigest.Value()));
        digest.Add(static_cast<int64_t>(pixels));

        // An E-size sheet (44 by 34 inches) tiled at scale 1 onto the letter page.
        Sheet& sheet = *design.GetSheetMgr()->GetSheet(1);
        sheet.printOption2 = 0;
        sheet.printX1 = 0;
        sheet.printY1 = 0;
        sheet.printX2 = 44 * kInch;
        sheet.printY2 = 34 * kInch;
        sheet.printMode = SchPrintMgr::kPageCustom;
        sheet.printScale = 1.0;
        print.fitAll = 0;
        std::vector<SchPreviewPage> previewPages;
        bool built = true;
        const double preview = Best(kPreviewRuns, [&] {
            previewPages.clear();
            built = BuildSchPreviewPages(print, {&sheet},
                                         plat::PrintTarget{"", kPageWidth, kPageHeight,
                                                           kPixelsPerInch},
                                         false, GenRect(), previewPages) &&
                    built;
        });
        bench::Digest pageDigest;
        for (const SchPreviewPage& page : previewPages) {
            pageDigest.Add(page.rect.left);
            pageDigest.Add(page.rect.bottom);
            pageDigest.Add(page.rect.right);
            pageDigest.Add(page.rect.top);
        }
        std::printf("preview pages of an E-size sheet tiled at scale 1: %zu pages in %.4f ms "
                    "(goal under 10: %s), pages %016" PRIx64 "\n",
                    previewPages.size(), preview, bench::Met(preview < 10), pageDigest.Value());
        bench::Check(built, "the preview's pages of the E-size sheet are built");
        digest.Add(static_cast<int64_t>(pageDigest.Value()));
        ThePrintDisplayMgr = previousPrintDisplay;
    }
    std::filesystem::remove_all(folder);
    if (!quick) {
        bench::Check(PeerRun(&window.main), "the print of the connected schematic beside "
                                            "lepton-cli export");
    }
    window.Close();
    TheDisplayMgr = nullptr;
    return bench::Finish(digest.Value());
}
