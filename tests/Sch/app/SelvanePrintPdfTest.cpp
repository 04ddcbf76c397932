// The bundled generated schematic printed by the shipped program with -p and read back by
// poppler's tools: one letter page a flagged sheet, fitted, in sheet-table order, each page at
// chosen pixels what the same job draws on a raster page; with -c exactly the sheets listed;
// and the preview opened from the print output dialog, which opens again when it closes; and
// the printer chosen for the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchPreviewView.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PortHooks.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/DialogBar.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/RegisteredMessage.h"
#include "platform/graphics/PrinterSetup.h"
#include "platform/graphics/SpoolDc.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/PdfPages.h"
#include "tests/support/RasterPrinter.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

constexpr int32_t kPpi = 100;
constexpr int32_t kWidth = 850;
constexpr int32_t kHeight = 1100;

// Ink is anything clearly darker than the paper (anti-aliased edges included).
bool Inked(const plat::RasterDc& dc, int32_t x, int32_t y) {
    const plat::Colour c = dc.GetPixel(x, y);
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 200;
}

// Whether the page has ink at (x, y) or next to it: a line may fall a pixel apart.
bool InkNear(const plat::RasterDc& dc, int32_t x, int32_t y) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (Inked(dc, x + dx, y + dy)) {
                return true;
            }
        }
    }
    return false;
}

class SelvanePrintPdfTest : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        design_ = folders_.Root() / "generated.sch";
        std::filesystem::copy_file(ExampleSchematic(), design_);
        plat::PrinterSetup setup;
        setup.pixelsPerInch = kPpi;
        ASSERT_TRUE(plat::SaveDefaultPrinterSetup(setup));
    }
    std::filesystem::path Pdf() const { return folders_.Root() / "generated.pdf"; }
    // The shipped program's print; its exit code.
    int PrintWithProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "-p"});
        arguments.push_back(design_.string());
        const ChildRun run = RunChildProgram(SELVANE_PROGRAM, folders_, arguments, "");
        EXPECT_TRUE(WritesNoInternalError(run));
        EXPECT_EQ(run.err, "");
        return run.exitCode;
    }
    // A page of the PDF as pixels.
    std::unique_ptr<plat::RasterDc> PdfPage(int page) {
        const std::string png = (folders_.Root() / ("page" + std::to_string(page))).string();
        const std::string number = std::to_string(page);
        EXPECT_TRUE(RunTool({"pdftoppm", "-r", std::to_string(kPpi), "-f", number, "-l", number,
                             "-png", "-singlefile", Pdf().string(), png}));
        return plat::RasterDc::FromPng(png + ".png");
    }
    // Each page's ink has the other's within a pixel, at nearly every inked pixel.
    static void Compare(const plat::RasterDc& raster, const plat::RasterDc& paper, int page) {
        ASSERT_EQ(paper.Width(), raster.Width()) << "page " << page;
        ASSERT_EQ(paper.Height(), raster.Height()) << "page " << page;
        int32_t inked = 0;
        int32_t missing = 0;
        int32_t extra = 0;
        for (int32_t y = 1; y < raster.Height() - 1; ++y) {
            for (int32_t x = 1; x < raster.Width() - 1; ++x) {
                if (Inked(raster, x, y)) {
                    ++inked;
                    missing += !InkNear(paper, x, y);
                } else if (Inked(paper, x, y)) {
                    extra += !InkNear(raster, x, y);
                }
            }
        }
        EXPECT_GT(inked, 1000) << "page " << page;
        EXPECT_LT(missing, inked / 50) << missing << " of " << inked << ", page " << page;
        EXPECT_LT(extra, inked / 50) << extra << " extra for " << inked << ", page " << page;
    }

    std::filesystem::path design_;
};

TEST_F(SelvanePrintPdfTest, EachFlaggedSheetPrintsOneFittedPageInTableOrderAsTheRasterPortDrawsIt) {
    if (!HasPopplerTools()) {
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    }
    ASSERT_EQ(PrintWithProgram({}), 0);
    std::string info;
    ASSERT_TRUE(RunTool({"pdfinfo", Pdf().string()}, &info));
    EXPECT_NE(PdfInfoField(info, "Page size").find("(letter)"), std::string::npos);

    // The same sheets printed in-process, each job on a raster page of its own.
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    SheetMgr& sheets = *design->GetSheetMgr();
    SchPrintMgr& mgr = *GetSchPrintMgr(design);
    int flagged = 0;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        Sheet* sheet = sheets.SheetAt(index);
        flagged += sheet != nullptr && mgr.GetSheetFlag(sheet->GetNumber()) != 0;
    }
    ASSERT_GT(flagged, 1);
    EXPECT_EQ(PdfInfoField(info, "Pages"), std::to_string(flagged));
    std::vector<std::unique_ptr<plat::RasterDc>> rasters;
    {
        HeldPrinter held([&rasters] {
            rasters.push_back(plat::RasterDc::Create(kWidth, kHeight));
            auto printer = std::make_unique<RasterPrinterDc>(*rasters.back(), kPpi);
            // A sheet wider than tall prints on the paper turned.
            printer->onTurn = [&rasters](bool landscape) {
                rasters.back() = landscape ? plat::RasterDc::Create(kHeight, kWidth)
                                           : plat::RasterDc::Create(kWidth, kHeight);
                return rasters.back().get();
            };
            return std::unique_ptr<plat::Dc>(std::move(printer));
        });
        std::string failure;
        EXPECT_TRUE(PrintSheetList("MARKED", failure)) << failure;
    }
    ASSERT_EQ(static_cast<int>(rasters.size()), flagged);
    for (int page = 1; page <= flagged; ++page) {
        const auto paper = PdfPage(page);
        ASSERT_NE(paper, nullptr);
        Compare(*rasters[page - 1], *paper, page);
    }

    // With a list, exactly the sheets it names, in its order: the last sheet first.
    Sheet* last = nullptr;
    Sheet* first = nullptr;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        if (Sheet* sheet = sheets.SheetAt(index)) {
            first = first != nullptr ? first : sheet;
            last = sheet;
        }
    }
    ASSERT_NE(first, last);
    const std::string list = std::string(last->NameText()) + "," + first->NameText();
    const bool lastFlagged = mgr.GetSheetFlag(last->GetNumber()) != 0;
    Shut(app);
    std::filesystem::remove(Pdf());
    ASSERT_EQ(PrintWithProgram({"-c", list}), 0);
    ASSERT_TRUE(RunTool({"pdfinfo", Pdf().string()}, &info));
    EXPECT_EQ(PdfInfoField(info, "Pages"), "2");
    if (lastFlagged) {
        const auto lastOnPaper = PdfPage(1);
        ASSERT_NE(lastOnPaper, nullptr);
        Compare(*rasters.back(), *lastOnPaper, 1);
    }
}

// The ink of a page rendered back: its bounds in pixels and the paper's size.
struct PageInk {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

// Every page of the PDF rendered in grey at the resolution, read back from pdftoppm's PGM files.
std::vector<PageInk> InkOfPages(const std::filesystem::path& pdf, int32_t ppi) {
    const std::filesystem::path folder = pdf.parent_path() / (pdf.stem().string() + "-pages");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(RunTool({"pdftoppm", "-r", std::to_string(ppi), "-gray", pdf.string(),
                         (folder / "p").string()}));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<PageInk> pages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        PageInk ink;
        int32_t grey = 0;
        in >> magic >> ink.width >> ink.height >> grey;
        in.get();
        std::vector<unsigned char> pixels(static_cast<size_t>(ink.width) * ink.height);
        in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        EXPECT_EQ(magic, "P5") << file;
        ink.left = ink.width;
        ink.top = ink.height;
        for (int32_t y = 0; y < ink.height; ++y) {
            for (int32_t x = 0; x < ink.width; ++x) {
                if (pixels[static_cast<size_t>(y) * ink.width + x] < 200) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
        pages.push_back(ink);
    }
    return pages;
}

TEST_F(SelvanePrintPdfTest, EveryBundledSchematicPrintsEachSheetFittedAndCentredInsideTheMarginsOnItsOwnOrientation) {
    if (!HasPopplerTools()) {
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    }
    const std::filesystem::path examples = ExampleSchematic().parent_path();
    const struct {
        const char* folder;
        const char* design;
        const char* pdf;
    } designs[] = {
        {"", "generated.sch", "generated.pdf"},
        {"", "generated-sch.txt", "generated-sch.pdf"},
        {"older", "generated.S01", "generated.pdf"},
        {"olddb", "SHEET1.SCH", "SHEET1.pdf"},
    };
    constexpr int32_t kRenderPpi = 50;
    // A quarter inch of margin; an axis the sheet fills reaches it within a fifth of an inch
    // (the objects' bounds reach beyond their ink), and each axis leaves the same paper on
    // either side.
    const int32_t margin = kRenderPpi / 4;
    constexpr int32_t kFitSlack = 10;
    constexpr int32_t kSlack = 5;
    for (const auto& d : designs) {
        const std::filesystem::path folder = folders_.Root() / (std::string("copy-") + d.design);
        std::filesystem::copy(examples / d.folder, folder,
                              std::filesystem::copy_options::recursive);
        const ChildRun run = RunChildProgram(
            SELVANE_PROGRAM, folders_, {"--headless", "-p", "-c", "ALL", (folder / d.design).string()},
            "");
        EXPECT_EQ(run.exitCode, 0) << d.design << ": " << run.err;
        EXPECT_TRUE(WritesNoInternalError(run)) << d.design;
        const std::vector<PageInk> pages = InkOfPages(folder / d.pdf, kRenderPpi);
        EXPECT_FALSE(pages.empty()) << d.design;
        for (size_t i = 0; i < pages.size(); ++i) {
            const PageInk& p = pages[i];
            const std::string where = std::string(d.design) + " page " + std::to_string(i + 1);
            ASSERT_GE(p.right, p.left) << where << " has no ink";
            const int32_t l = p.left;
            const int32_t r = p.width - 1 - p.right;
            const int32_t t = p.top;
            const int32_t b = p.height - 1 - p.bottom;
            EXPECT_GE(std::min({l, r, t, b}), margin - 1) << where << ": ink in the margins";
            const bool fillsAcross = std::max(l, r) <= margin + kFitSlack;
            const bool fillsDown = std::max(t, b) <= margin + kFitSlack;
            EXPECT_TRUE(fillsAcross || fillsDown) << where << ": not fitted " << l << " " << t
                                                  << " " << r << " " << b;
            EXPECT_LE(std::abs(l - r), kSlack) << where << ": not centred across";
            EXPECT_LE(std::abs(t - b), kSlack) << where << ": not centred down";
            const int32_t inkWidth = p.right - p.left;
            const int32_t inkHeight = p.bottom - p.top;
            if (inkWidth > inkHeight + inkHeight / 10) {
                EXPECT_GT(p.width, p.height) << where << ": a wide sheet on an upright page";
            } else if (inkHeight > inkWidth + inkWidth / 10) {
                EXPECT_LT(p.width, p.height) << where << ": a tall sheet on a turned page";
            }
        }
    }
}

// The bundled schematic's sheets are drawings of a page's size: each prints at three quarters
// of its own size or more, where its texts can be read.
TEST_F(SelvanePrintPdfTest, EverySheetOfTheBundledSchematicPrintsNearlyFullSize) {
    if (!HasPopplerTools()) {
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    }
    ASSERT_EQ(PrintWithProgram({"-c", "ALL"}), 0);
    constexpr int32_t kRenderPpi = 50;
    const std::vector<PageInk> pages = InkOfPages(Pdf(), kRenderPpi);
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    SheetMgr& sheets = *design->GetSheetMgr();
    std::vector<GenRect> extents;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        if (Sheet* sheet = sheets.SheetAt(index)) {
            GenRect extent;
            GetSchPrintMgr(design)->ComputePrintExtent(*sheet, extent);
            extents.push_back(extent);
        }
    }
    Shut(app);
    ASSERT_EQ(pages.size(), extents.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const double inch = 2540.0 * 1000.0;
        const double width = (static_cast<double>(extents[i].right) - extents[i].left) / inch * kRenderPpi;
        const double height = (static_cast<double>(extents[i].top) - extents[i].bottom) / inch * kRenderPpi;
        const double scale = std::max((pages[i].right - pages[i].left) / width,
                                      (pages[i].bottom - pages[i].top) / height);
        EXPECT_GE(scale, 0.75) << "page " << i + 1;
    }
}

// Printed from the print output dialog at their page size, the example's sheets, each drawn
// for A-size paper, came out as four letter pages each: the sheet less a strip, then slivers
// of its frame. A sheet no larger than the paper prints on one page, as the preview shows it.
TEST_F(SelvanePrintPdfTest, ASheetOfThePapersSizeCameOutAsFourPagesItPrintsOnOne) {
    if (!HasPopplerTools()) {
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    }
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    SheetMgr& sheets = *design->GetSheetMgr();
    std::vector<Sheet*> all;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        if (Sheet* sheet = sheets.SheetAt(index)) {
            EXPECT_EQ(static_cast<uint32_t>(sheet->printMode), SchPrintMgr::kPageA)
                << sheet->NameText();
            all.push_back(sheet);
        }
    }
    ASSERT_GT(all.size(), 1u);
    SchPrintMgr& mgr = *GetSchPrintMgr(design);
    std::vector<SchPreviewPage> previewed;
    ASSERT_TRUE(BuildSchPreviewPages(mgr, all, plat::MakePrintTarget(plat::LoadDefaultPrinterSetup(), {}),
                                     false, GenRect(), previewed));
    EXPECT_EQ(previewed.size(), all.size());
    ScriptedDialogs dialogs;
    dialogs.On(SchPrintOutputDlg::kTemplateId, [&](plat::Dialog& dialog) {
        auto& d = dynamic_cast<SchPrintOutputDlg&>(dialog);
        d.ListSelectRange(SchPrintOutputDlg::kSheetList, true, 0,
                          d.ListGetCount(SchPrintOutputDlg::kSheetList) - 1);
        d.Click(SchPrintOutputDlg::kPrint);
    });
    app.GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(SchMainFrame::kCmdPrint));
    Shut(app);
    std::string info;
    ASSERT_TRUE(RunTool({"pdfinfo", Pdf().string()}, &info));
    EXPECT_EQ(PdfInfoField(info, "Pages"), std::to_string(all.size()));
    // Each page holds its whole sheet, fitted inside the margins.
    for (size_t page = 1; page <= all.size(); ++page) {
        const auto paper = PdfPage(static_cast<int>(page));
        ASSERT_NE(paper, nullptr);
        int32_t inked = 0;
        for (int32_t y = 0; y < paper->Height(); y += 2) {
            for (int32_t x = 0; x < paper->Width(); x += 2) {
                inked += Inked(*paper, x, y);
            }
        }
        EXPECT_GT(inked, 1000) << "page " << page;
    }
}

TEST_F(SelvanePrintPdfTest, ThePreviewPagesAreThePagesThePrinterIsGiven) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    SheetMgr& sheets = *design->GetSheetMgr();
    SchPrintMgr& mgr = *GetSchPrintMgr(design);
    std::vector<Sheet*> list;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        if (Sheet* sheet = sheets.SheetAt(index)) {
            list.push_back(sheet);
        }
    }
    ASSERT_GT(list.size(), 1u);
    // Fitted, and one sheet tiled at its own scale.
    mgr.fitAll = 1;
    std::vector<SchPreviewPage> fitted;
    const plat::PrintTarget paper = plat::MakePrintTarget(plat::LoadDefaultPrinterSetup(), {});
    ASSERT_TRUE(BuildSchPreviewPages(mgr, list, paper, false, GenRect(), fitted));
    struct Printed {
        GenRect world;
        plat::DevRect device;
        int32_t paperWidth;
    };
    std::vector<Printed> printed;
    std::vector<std::unique_ptr<plat::RasterDc>> rasters;
    {
        HeldPrinter held([&] {
            rasters.push_back(plat::RasterDc::Create(kWidth, kHeight));
            auto printer = std::make_unique<RasterPrinterDc>(*rasters.back(), kPpi);
            RasterPrinterDc* raw = printer.get();
            printer->onTurn = [&rasters](bool landscape) {
                rasters.back() = landscape ? plat::RasterDc::Create(kHeight, kWidth)
                                           : plat::RasterDc::Create(kWidth, kHeight);
                return rasters.back().get();
            };
            printer->onEndPage = [&printed, raw] {
                printed.push_back(
                    {CurrentPort->worldWindow, CurrentPort->deviceRect, raw->Caps().width});
            };
            return std::unique_ptr<plat::Dc>(std::move(printer));
        });
        for (Sheet* sheet : list) {
            EXPECT_TRUE(mgr.PrintSheet(app.GetSchMainFrame(), sheet));
        }
        ASSERT_EQ(printed.size(), fitted.size());
        for (size_t i = 0; i < fitted.size(); ++i) {
            EXPECT_EQ(fitted[i].rect, printed[i].world) << i;
            EXPECT_EQ(fitted[i].device, printed[i].device) << i;
            EXPECT_EQ(fitted[i].landscape, printed[i].paperWidth > kWidth) << i;
        }
        Sheet& tiled = *list.front();
        mgr.fitAll = 0;
        tiled.printMode = SchPrintMgr::kPageCustom;
        tiled.printScale = 1.0;
        std::vector<SchPreviewPage> tiles;
        ASSERT_TRUE(BuildSchPreviewPages(mgr, {&tiled}, paper, false, GenRect(), tiles));
        printed.clear();
        EXPECT_TRUE(mgr.PrintSheet(app.GetSchMainFrame(), &tiled));
        // The printer drops the tiles nothing is drawn on; each one it is given is a page of
        // the preview.
        ASSERT_FALSE(printed.empty());
        for (const Printed& page : printed) {
            EXPECT_NE(std::find_if(tiles.begin(), tiles.end(),
                                   [&](const SchPreviewPage& p) {
                                       return p.rect == page.world && p.device == page.device;
                                   }),
                      tiles.end());
        }
    }
    Shut(app);
}

TEST_F(SelvanePrintPdfTest, ThePreviewShowsTheChosenSheetsInTheMainWindowAndClosingReopensThePrintOutputDialog) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    APort* screenPort = CurrentPort;
    DisplayMgr* screenDisplay = TheDisplayMgr;
    ASSERT_NE(CurrentView, nullptr);
    ScriptedDialogs dialogs;
    int runs = 0;
    std::vector<int> reopenedWith;
    dialogs.On(SchPrintOutputDlg::kTemplateId, [&](plat::Dialog& dialog) {
        auto& d = dynamic_cast<SchPrintOutputDlg&>(dialog);
        if (++runs > 1) {
            for (int32_t i = 0; i < d.ListGetCount(SchPrintOutputDlg::kSheetList); ++i) {
                reopenedWith.push_back(d.ListIsSelected(SchPrintOutputDlg::kSheetList, i) > 0);
            }
            d.Click(plat::kIdCancel);
            return;
        }
        // Two sheets, each fitted on a page of its own.
        d.ListSelectRange(SchPrintOutputDlg::kSheetList, false, 0,
                          d.ListGetCount(SchPrintOutputDlg::kSheetList) - 1);
        d.ListSetSel(SchPrintOutputDlg::kSheetList, true, 0);
        d.ListSetSel(SchPrintOutputDlg::kSheetList, true, 1);
        // A click checks the box (and tells the dialog) only from unchecked.
        d.CheckButton(SchPrintOutputDlg::kFitAll, false);
        d.Click(SchPrintOutputDlg::kFitAll);
        d.Click(SchPrintOutputDlg::kPreview);
    });
    SchPrintOutputDlg dialog(false, app.GetSchMainFrame());
    EXPECT_EQ(dialog.RunModal(), SchPrintOutputDlg::kEndForPreview);
    SchPreviewView* preview = SchPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Pages().size(), 2u);
    EXPECT_EQ(preview->GetMaxPage(), 2);
    EXPECT_EQ(TheDisplayMgr, ThePrintDisplayMgr);
    EXPECT_EQ(GetSchPrintMgr(CurrentSchDesign())->screenPort, screenPort);

    // Painted: white pages with the sheets' ink on them.
    preview->SetTwoPages(true);
    const plat::Rect client = preview->ClientRect();
    auto dc = plat::RasterDc::Create(client.Width(), client.Height(), 0x000000);
    preview->PaintPages(dc.get(), client);
    for (int32_t slot = 0; slot < 2; ++slot) {
        const plat::Rect page = preview->PageRect(slot);
        int32_t inked = 0;
        for (int32_t y = page.top + 2; y < page.bottom - 2; ++y) {
            for (int32_t x = page.left + 2; x < page.right - 2; ++x) {
                inked += dc->GetPixel(x, y) != 0xFFFFFF;
            }
        }
        EXPECT_GT(inked, 50) << slot;
    }

    preview->ExecuteCommand(PreviewView::kCmdClose);
    plat::TheMessageQueue().Pump();
    // The print output dialog opened again with the sheets chosen before.
    EXPECT_EQ(runs, 2);
    ASSERT_GE(reopenedWith.size(), 2u);
    EXPECT_EQ(std::count(reopenedWith.begin(), reopenedWith.end(), 1), 2);
    EXPECT_EQ(reopenedWith[0] + reopenedWith[1], 2);
    EXPECT_EQ(SchPreviewView::Current(), nullptr);
    EXPECT_EQ(CurrentPort, screenPort);
    EXPECT_EQ(TheDisplayMgr, screenDisplay);
    EXPECT_EQ(GetSchPrintMgr(CurrentSchDesign())->screenPort, nullptr);
    Shut(app);
}

TEST_F(SelvanePrintPdfTest, ThePreviewHadNoBarItsBarAndEscCloseBackToTheOutputDialog) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchMainFrame* frame = app.GetSchMainFrame();
    ScriptedDialogs dialogs;
    int runs = 0;
    dialogs.On(SchPrintOutputDlg::kTemplateId, [&](plat::Dialog& dialog) {
        dialog.Click(++runs % 2 == 1 ? SchPrintOutputDlg::kPreview : plat::kIdCancel);
    });
    frame->Send(plat::kMsgCommand, plat::PackCommand(SchMainFrame::kCmdPrint));
    SchPreviewView* preview = SchPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    plat::DialogBar* bar = preview->GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->Frame(), frame);
    // While the preview shows, the frame's rule enables only the exit; the bar's buttons are
    // the preview's.
    frame->UpdateCommandUi();
    // The switches of the bars the preview hid were left on: a bar shown meanwhile stood
    // beside the preview.
    for (uint32_t id : {32817u, 32821u, 59393u, 32769u, 57650u}) {
        EXPECT_FALSE(frame->IsCommandAllowed(id)) << id;
    }
    EXPECT_TRUE(frame->IsCommandAllowed(SchMainFrame::kCmdExit));
    auto* close = bar->GetControlAs<plat::ButtonControl>(PreviewView::kCmdClose);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->IsEnabled());
    auto* print = bar->GetControlAs<plat::ButtonControl>(PreviewView::kCmdPrint);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->IsEnabled());
    close->Click();
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(SchPreviewView::Current(), nullptr);
    EXPECT_FALSE(bar->IsVisible());

    frame->Send(plat::kMsgCommand, plat::PackCommand(SchMainFrame::kCmdPrint));
    preview = SchPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    preview->Send(plat::kMsgKeyDown, static_cast<uint64_t>(plat::kKeyEscape), 0);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(SchPreviewView::Current(), nullptr);
    Shut(app);
}

// 32782 is the program's exit: the File menu named it "Close Print Preview", so that a user who
// picked it to leave the preview ended the program, and outside the preview it did nothing.
TEST_F(SelvanePrintPdfTest, FileExitWasLabelledClosePrintPreviewAndOutsideThePreviewDidNothing) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    const plat::MenuTemplate* menu = plat::CurrentResourceModule()->FindMenu(140);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> exits;
    for (const plat::MenuTemplateItem& item : menu->items.at(0).children) {
        if (item.commandId == SchMainFrame::kCmdExit) {
            exits.push_back(item.text);
        }
    }
    EXPECT_EQ(exits, std::vector<std::string>{"E&xit"});
    EXPECT_EQ(LoadResString(SchMainFrame::kCmdExit), "Quit the program\nExit");
    app.GetSchMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(SchMainFrame::kCmdExit));
    EXPECT_EQ(app.Run(backend_), 0);
}

TEST_F(SelvanePrintPdfTest, FileExitWhileThePreviewShowsPutsItBackAndEndsTheProgram) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchMainFrame* frame = app.GetSchMainFrame();
    ScriptedDialogs dialogs;
    dialogs.On(SchPrintOutputDlg::kTemplateId,
               [](plat::Dialog& dialog) { dialog.Click(SchPrintOutputDlg::kPreview); });
    frame->Send(plat::kMsgCommand, plat::PackCommand(SchMainFrame::kCmdPrint));
    ASSERT_NE(SchPreviewView::Current(), nullptr);
    EXPECT_TRUE(frame->IsCommandEnabled(SchMainFrame::kCmdExit));
    frame->Post(plat::kMsgCommand, plat::PackCommand(SchMainFrame::kCmdExit));
    EXPECT_EQ(app.Run(backend_), 0);
    EXPECT_EQ(SchPreviewView::Current(), nullptr);
}

TEST_F(SelvanePrintPdfTest, ThePrintMessageOfAnotherProgramPrintsTheSheetsItNamesIntoOnePdf) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    SchMainFrame* frame = app.GetSchMainFrame();
    ASSERT_NE(frame, nullptr);
    auto send = [&](const std::string& path, const std::string& sheets) {
        std::string block = path;
        block.push_back('\0');
        block += sheets;
        block.push_back('\0');
        plat::Message message;
        message.target = frame->Id();
        message.id = plat::RegisterWindowMessage("AppToAppMsg");
        message.data = std::make_shared<const std::vector<uint8_t>>(block.begin(), block.end());
        frame->HandleMessage(message);
    };
    send(design_.string(), "ALL");
    SheetMgr& sheets = *CurrentSchDesign()->GetSheetMgr();
    int count = 0;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        count += sheets.SheetAt(index) != nullptr;
    }
    EXPECT_EQ(CountPdfFilePages(Pdf()), count);
    // A list that names no sheet prints nothing and leaves the file as it was.
    std::filesystem::remove(Pdf());
    send(design_.string(), "NoSuchSheet");
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    Shut(app);
}

// A design never saved has no file to print beside: it prints into the working folder under
// its title.
TEST_F(SelvanePrintPdfTest, AnUnsavedDesignPrintsIntoTheWorkingFolderUnderItsTitle) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->GetPathString(), "");
    // A line to print: an empty sheet prints no page.
    Sheet* sheet = design->GetSheetMgr()->GetCurrentSheet();
    ASSERT_NE(sheet, nullptr);
    auto* line = new Line(254, 0);
    line->SetEnds(254000, 254000, 508000, 381000, 254);
    line->SetLayer(static_cast<int16_t>(sheet->GetNumber()));
    line->UpdateBounds();
    ASSERT_TRUE(sheet->GetLocator()->Insert(line));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folders_.Root());
    SchPrintOutputDlg dialog;
    const bool printed = dialog.PrintSheetsByName(LoadResString(SchPrintOutputDlg::kStrAllSheets));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(printed) << dialog.GetFailureReason();
    EXPECT_EQ(CountPdfFilePages(folders_.Root() / (design->GetTitle() + ".pdf")), 1)
        << design->GetTitle();
    EXPECT_FALSE(std::filesystem::exists(folders_.Root() / "board.pdf"));
    Shut(app);
}

// A printer chosen for the run (as another program's message chooses one) is the printer the
// ports print on: a system printer's spooler job rather than the stored PDF.
TEST_F(SelvanePrintPdfTest, APrinterChosenForTheRunIsTheOneThePortsPrintOn) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    EXPECT_EQ(GetPortHooks().CreatePrinterDc(), nullptr) << "none chosen: the stored printer";
    app.SelectPrinter(PrinterSettings{"Office", plat::kSpoolDriver, plat::kSpoolPort});
    const std::unique_ptr<plat::Dc> dc = GetPortHooks().CreatePrinterDc();
    EXPECT_NE(dynamic_cast<plat::SpoolDc*>(dc.get()), nullptr);
    Shut(app);
}

}  // namespace
}  // namespace test
