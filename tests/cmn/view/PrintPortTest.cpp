// The printer port: finding the printer, the print document's start and end, page size, the
// printer-only drawing paths.
#include "cmn/view/PrintPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cmn/view/PrintBatch.h"
#include "platform/graphics/PdfDc.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/PdfPages.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// Colours are 0x00BBGGRR, so red sits in the low byte, and the recorded pen calls show it as
// 0x0000ff.
constexpr plat::Colour kRed = 0x0000FF;

using test::PrinterDc;

// The printer's page: 100 by 100 pixels at 300 pixels per inch.
constexpr plat::DeviceCaps kPage{100, 100, 300, 300};

// Hands out recording contexts in place of a printer and keeps what the tests look at: the names
// asked for, and a log that outlives each context, so calls made while a document closes can still
// be read.
class PrinterHooks : public PortHooks {
public:
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        if (!hasPrinter) {
            return nullptr;
        }
        // The start flag is passed when the context is made, so a test has to set it before
        // StartDoc.
        auto dc = std::make_unique<PrinterDc>(kPage, &log, startOk);
        live = dc.get();
        return dc;
    }
    std::string GetDefaultPrinterSetting() override { return profile; }
    std::unique_ptr<plat::Dc> CreateDcFromNames(const std::string& driver,
                                                const std::string& device,
                                                const std::string& port) override {
        // The parts are joined in a fixed order, so swapped arguments would show in the text.
        names = device + "|" + driver + "|" + port;
        auto dc = std::make_unique<PrinterDc>(kPage, &log, startOk);
        live = dc.get();
        return dc;
    }
    bool GetMinPrintedLineWidth(int32_t& pixels) override {
        pixels = minWidth;
        return true;
    }

    bool hasPrinter = true;
    bool startOk = true;
    std::string profile;
    std::string names;
    int32_t minWidth = 1;
    std::vector<std::string> log;
    // Points at the context made last, which the port owns. It is valid only until the port's
    // outermost EndDraw.
    PrinterDc* live = nullptr;
};

class PrintPortTest : public ::testing::Test {
protected:
    void SetUp() override { previous = SetPortHooks(&hooks); }
    void TearDown() override { SetPortHooks(previous); }
    // The calls of the open document from the point of the call on.
    void ClearLive() { hooks.live->Clear(); }
    const std::vector<std::string>& LiveLines() const { return hooks.live->Lines(); }

    PrinterHooks hooks;
    PortHooks* previous = nullptr;
};

TEST_F(PrintPortTest, NoPrinterLeavesThePortIdle) {
    hooks.hasPrinter = false;
    PrintPort port;
    EXPECT_FALSE(port.StartDoc("job"));
    EXPECT_EQ(port.GetNesting(), 0);
    // The port now falls back on the default printer setting, a text of device, driver and port
    // split by commas. A setting with empty parts is refused before any context is asked for,
    // which the empty names below prove.
    hooks.profile = ",,,";
    EXPECT_FALSE(port.StartDoc("job"));
    hooks.profile = "LaserJet,,";  // a device name alone
    EXPECT_FALSE(port.StartDoc("job"));
    EXPECT_EQ(port.GetNesting(), 0);
    EXPECT_TRUE(hooks.names.empty());

    hooks.profile = "LaserJet,winspool,LPT1:";
    ASSERT_TRUE(port.StartDoc("job"));
    EXPECT_EQ(hooks.names, "LaserJet|winspool|LPT1:");
    port.EndDraw();
}

TEST_F(PrintPortTest, FailedDocumentStartIsReportedNotIgnored) {
    hooks.startOk = false;
    PrintPort port;
    EXPECT_FALSE(port.StartDoc("job"));
    EXPECT_EQ(port.GetNesting(), 0);
    EXPECT_EQ(port.GetDc(), nullptr);
    // The context is gone without a document to end.
    EXPECT_NE(std::find(hooks.log.begin(), hooks.log.end(), "StartDoc \"job\""), hooks.log.end());
    // A document that never started must not be ended, so the log holds the attempt to start but
    // no EndDoc.
    EXPECT_EQ(std::find(hooks.log.begin(), hooks.log.end(), "EndDoc"), hooks.log.end());
}

TEST_F(PrintPortTest, OneDocumentPerOutermostOpening) {
    PrintPort port;
    ASSERT_TRUE(port.StartDoc("board"));
    // An inner StartDoc only adds a nesting level, as BeginDraw does. Its name is dropped: the log
    // shows one StartDoc, with "board".
    ASSERT_TRUE(port.StartDoc("again"));
    ASSERT_TRUE(port.BeginDraw());
    EXPECT_EQ(port.GetNesting(), 3);
    int32_t w = 0, h = 0;
    port.GetPageSize(w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    int32_t ppi = 0;
    EXPECT_TRUE(port.GetPixelsPerInchX(ppi));
    EXPECT_EQ(ppi, 300);
    port.EndDraw();
    port.EndDraw();
    // Two of the three levels are closed, so the context must still be there. The third EndDraw
    // ends the document and releases it.
    EXPECT_NE(port.GetDc(), nullptr);
    port.EndDraw();
    EXPECT_EQ(port.GetDc(), nullptr);
    const std::vector<std::string> expected = {"SetPen solid 1 0xffffff", "SetBrush solid 0xffffff",
                                               "StartDoc \"board\"",      "SetPen solid 1 0x000000",
                                               "SetBrush solid 0xffffff", "EndDoc"};
    EXPECT_EQ(hooks.log, expected);
}

TEST_F(PrintPortTest, PrinterDrawsFullCirclesAsTwoHalvesAndThickLinesWithItsPen) {
    PrintPort port;
    test::MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.StartDoc("job"));
    port.mirror = true;
    port.SelectPen(APort::kPenSolid, 300, kRed);
    ClearLive();
    // Angles are tenths of a degree, so 3600 is a full turn. At 100 units per pixel the centre is
    // 50 50 and the radius 20, which gives the box 30 to 71, its far edge one past 50 + 20. Start
    // and end would coincide for a whole circle, so two halves between 70 50 and 30 50 are
    // expected.
    port.DrawArcAt(AppPoint(5000, 5000), 2000, 0, 3600);
    const std::vector<std::string> halves = {"Arc 30 30 71 71 70 50 30 50",
                                             "Arc 30 30 71 71 30 50 70 50"};
    EXPECT_EQ(LiveLines(), halves);
    port.mirror = false;
    ClearLive();
    // A quarter turn is a single arc from 70 50 to 50 30. It ends at the smaller y because world y
    // grows upwards and device y downwards.
    port.DrawArcAt(AppPoint(5000, 5000), 2000, 0, 900);
    EXPECT_EQ(LiveLines(), std::vector<std::string>{"Arc 30 30 71 71 70 50 50 30"});

    port.MoveTo(1000, 5000);
    // Cleared after MoveTo so that only the line's own call is compared.
    ClearLive();
    port.LineTo(4000, 5000);
    EXPECT_EQ(LiveLines(), std::vector<std::string>{"LineTo 40 50"});
    port.EndDraw();
}

TEST_F(PrintPortTest, WideLinesKeepTheMinimumPrintedWidth) {
    hooks.minWidth = 3;
    PrintPort port;
    test::MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.StartDoc("job"));
    ClearLive();
    // The width of 10 units is a tenth of a pixel, so the minimum of 3 pixels takes over. World y
    // 1000 becomes 100 - 10 = 90 on the page.
    port.DrawClippedWideLine(AppPoint(1000, 1000), AppPoint(9000, 1000), 10, kRed, 0);
    const std::vector<std::string> expected = {"SetPen solid 3 0x0000ff", "MoveTo 10 90",
                                               "LineTo 90 90"};
    EXPECT_EQ(LiveLines(), expected);
    port.EndDraw();
}

TEST_F(PrintPortTest, UnbalancedCloseIsReported) {
    // Collects the assertion that the unmatched EndDraw raises, so the test can look for it.
    test::AssertRecorder rec;
    PrintPort port;
    port.EndDraw();
    EXPECT_TRUE(rec.Raised("cmn/PrintPort"));
}


// The jobs of one batch on a PDF printer: one file, each job's pages after the last's, a job
// aborted midway leaving none of its pages, a job on a spooler's context going on its own.
class BatchHooks : public PortHooks {
public:
    explicit BatchHooks(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        // Counts the contexts made, which shows whether jobs shared one or each had its own.
        ++made;
        plat::PrintTarget target;
        target.outputPath = path_;
        target.pageWidth = 100;
        target.pageHeight = 100;
        return plat::PdfDc::Create(target);
    }
    int made = 0;

private:
    std::string path_;
};

TEST(PrintBatchTest, TheJobsOfABatchShareOneFileAndAnAbortedJobLeavesNothingInIt) {
    test::ScopedTempConfig folders;
    const std::filesystem::path pdf = folders.Root() / "out.pdf";
    BatchHooks hooks(pdf.string());
    PortHooks* previous = SetPortHooks(&hooks);
    auto job = [](int pages, bool abort) {
        // Each job has a port of its own, so only the batch can join their pages in one file.
        PrintPort port;
        ASSERT_TRUE(port.StartDoc("job"));
        for (int page = 0; page < pages; ++page) {
            port.GetDc()->StartPage();
            port.GetDc()->Rectangle(10, 10, 20, 20);
            port.GetDc()->EndPage();
        }
        if (abort) {
            port.GetDc()->AbortDoc();
        }
        // An aborted job still closes its nesting level. The document counts as written only if it
        // had pages and was not aborted.
        port.EndDraw();
        EXPECT_EQ(port.WasDocumentWritten(), !abort && pages > 0);
    };
    {
        PrintBatch batch;
        job(2, false);
        // The aborted job sits between two good ones, so the file must hold 2 + 1 = 3 pages, with
        // none of its three.
        job(3, true);
        job(1, false);
        // Nothing is written before the batch ends.
        EXPECT_FALSE(std::filesystem::exists(pdf) && test::CountPdfFilePages(pdf) > 0);
        EXPECT_TRUE(batch.Finish());
    }
    EXPECT_EQ(hooks.made, 1);
    EXPECT_EQ(test::CountPdfFilePages(pdf), 3);

    // A batch whose only job was aborted writes no file.
    std::filesystem::remove(pdf);
    {
        PrintBatch batch;
        job(2, true);
        // Finish answers false when no job left a page to write.
        EXPECT_FALSE(batch.Finish());
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // Without a batch each job is a file of its own.
    job(1, false);
    // Writes to the same path as the job before and replaces its file, so 2 pages are counted and
    // not 3.
    job(2, false);
    EXPECT_EQ(test::CountPdfFilePages(pdf), 2);
    // The hooks are a local object, so the former ones must be back before it goes out of scope.
    SetPortHooks(previous);
}

}  // namespace
