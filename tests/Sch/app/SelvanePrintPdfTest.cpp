// The bundled generated schematic printed by the shipped program with -p and read back by
// poppler's tools: one letter page a flagged sheet, fitted, in sheet-table order, each page at
// chosen pixels what the same job draws on a raster page; with -c exactly the sheets listed;
// and the preview opened from the print output dialog, which opens again when it closes; and
// the printer chosen for the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PortHooks.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/RegisteredMessage.h"
#include "platform/graphics/PrinterSetup.h"
#include "platform/graphics/SpoolDc.h"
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
        int32_t inked = 0;
        int32_t missing = 0;
        int32_t extra = 0;
        for (int32_t y = 1; y < kHeight - 1; ++y) {
            for (int32_t x = 1; x < kWidth - 1; ++x) {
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
    EXPECT_EQ(PdfInfoField(info, "Page size"), "612 x 792 pts (letter)");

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
            return std::unique_ptr<plat::Dc>(std::make_unique<RasterPrinterDc>(*rasters.back(), kPpi));
        });
        std::string failure;
        EXPECT_TRUE(PrintSheetList("MARKED", failure)) << failure;
    }
    ASSERT_EQ(static_cast<int>(rasters.size()), flagged);
    for (int page = 1; page <= flagged; ++page) {
        const auto paper = PdfPage(page);
        ASSERT_NE(paper, nullptr);
        ASSERT_EQ(paper->Width(), kWidth);
        ASSERT_EQ(paper->Height(), kHeight);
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
        d.CheckButton(SchPrintOutputDlg::kFitAll, true);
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
