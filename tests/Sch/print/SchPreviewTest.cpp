// The schematic print preview: a page for every tile, the empty ones too; several sheets on one
// page; the page caption for one and two pages shown; a print started while one from the
// preview runs is ignored; closing puts the screen's port and display settings back.
#include "Sch/print/SchPreviewView.h"

#include <gtest/gtest.h>

#include <vector>

#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "platform/graphics/PrinterSetup.h"
#include "tests/Sch/print/SchPrintFixture.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

constexpr int32_t kPreviewMil = schprint::kMil;
constexpr int32_t kPreviewOverlap = schprint::kOverlap;

class SchPreviewTest : public schprint::PrintTest {
protected:
    SchPreviewTest() {
        // A5 at 100 pixels per inch.
        plat::PrinterSetup setup;
        setup.paper = "A5";
        setup.pixelsPerInch = 100;
        EXPECT_TRUE(plat::SaveDefaultPrinterSetup(setup));
    }
    // Paper of 5 by 5 inches at 100 pixels per inch: 4.5 inches inside the margins.
    std::vector<SchPreviewPage> Pages(const std::vector<Sheet*>& sheets, bool severalPerPage) {
        std::vector<SchPreviewPage> pages;
        EXPECT_TRUE(BuildSchPreviewPages(Mgr(), sheets, plat::PrintTarget{"", 500, 500, 100},
                                         severalPerPage, GenRect(), pages));
        return pages;
    }
    Sheet& TwoFarMarks(int number, const char* name) {
        Sheet& sheet = number == 1 ? SheetOne() : AddSheet(number, name);
        // Two marks 25,000,000 units apart: three columns of 4.5 inch tiles, one row, the middle
        // one empty.
        AddLine(sheet, 100, 100, 101, 101);
        AddLine(sheet, 100 + 25000000 / kPreviewMil, 100, 101 + 25000000 / kPreviewMil, 101);
        sheet.printMode = SchPrintMgr::kPageCustom;
        sheet.printScale = 1.0;
        return sheet;
    }

    test::ScopedTempConfig config;
};

TEST_F(SchPreviewTest, ATiledSheetShowsAPagePerTileAndTheEmptyTileToo) {
    Sheet& sheet = TwoFarMarks(1, nullptr);
    GenRect extent;
    Mgr().ComputePrintExtent(sheet, extent);
    const std::vector<SchPreviewPage> pages = Pages({&sheet}, false);
    ASSERT_EQ(pages.size(), 3u);
    // A tile is the page inside the margins, 4.5 inches rounded up to whole units of a pixel.
    const int32_t tile = pages[0].rect.right - pages[0].rect.left;
    EXPECT_NEAR(tile, 4500 * kPreviewMil, 450);
    const int32_t step = tile - kPreviewOverlap;
    const int32_t left = extent.left - kPreviewOverlap;
    const int32_t bottom = extent.bottom - kPreviewOverlap;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].rect, GenRect(left + i * step, bottom, left + i * step + tile,
                                         bottom + pages[0].rect.top - pages[0].rect.bottom))
            << i;
        EXPECT_EQ(pages[i].sheet, &sheet);
        EXPECT_EQ(pages[i].name, "Sheet1");
        EXPECT_EQ(pages[i].device, (plat::DevRect{25, 25, 475, 475}));
    }
    // Fitted, the same sheet is one landscape page with its extent in the middle.
    Mgr().fitAll = 1;
    const std::vector<SchPreviewPage> fitted = Pages({&sheet}, false);
    ASSERT_EQ(fitted.size(), 1u);
    const GenRect& page = fitted[0].rect;
    EXPECT_TRUE(fitted[0].landscape);
    EXPECT_LT(page.left, extent.left);
    EXPECT_GT(page.right, extent.right);
    EXPECT_NEAR(int64_t{page.left} + page.right, int64_t{extent.left} + extent.right, 2);
    EXPECT_NEAR(int64_t{page.bottom} + page.top, int64_t{extent.bottom} + extent.top, 2);
}

TEST_F(SchPreviewTest, SeveralSheetsOnOnePageAreOnePageWithAFittedRecordForEach) {
    std::vector<Sheet*> sheets = {&TwoFarMarks(1, nullptr), &TwoFarMarks(2, "Two"),
                                  &TwoFarMarks(3, "Three")};
    EXPECT_EQ(Pages(sheets, true).size(), 3u);
    Mgr().severalPerPage = 1;
    SchPreviewView view(sheets);
    view.BuildPages();
    EXPECT_EQ(view.Pages().size(), 3u);
    EXPECT_EQ(view.GetMaxPage(), 1);
    EXPECT_EQ(view.GetPageText(), "Page: 1 of 1");
}

TEST_F(SchPreviewTest, TheCaptionNamesBothPagesShownAndTheLastPage) {
    Sheet& tiled = TwoFarMarks(1, nullptr);
    Sheet& other = TwoFarMarks(2, "Two");
    other.printMode = SchPrintMgr::kPageFit;
    SchPreviewView view({&tiled, &other});
    view.BuildPages();
    // Two tiles on landscape A5, and the fitted page.
    EXPECT_EQ(view.GetMaxPage(), 3);
    view.SetTwoPages(true);
    EXPECT_EQ(view.GetPageText(), "Page: 1 and 2 of 3");
    view.SetTwoPages(false);
    EXPECT_EQ(view.GetPageText(), "Page: 1 of 3");
    view.SetCurrentPage(3);
    view.SetTwoPages(true);
    EXPECT_EQ(view.GetPageText(), "Page: 3 of 3");
}

TEST_F(SchPreviewTest, APrintAskedForWhileThePreviewPrintsIsIgnoredAndThePreviewStays) {
    Sheet& sheet = SheetOne();
    AddLine(sheet, 1000, 1000, 2000, 1500);
    sheet.printMode = SchPrintMgr::kPageFit;
    SchPreviewView view({&sheet});
    ASSERT_TRUE(view.Create(&main, {0, 0, 400, 300}, true));
    Mgr().screenPort = &screenPort;
    int32_t asked = 0;
    log.onEndPage = [&](int32_t) {
        EXPECT_TRUE(view.IsPrinting());
        ++asked;
        view.ExecuteCommand(PreviewView::kCmdPrint);
        view.ExecuteCommand(PreviewView::kCmdClose);
    };
    view.ExecuteCommand(PreviewView::kCmdPrint);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log.documents.size(), 1u);
    EXPECT_FALSE(view.IsPrinting());
    // Still open: the screen's port is kept for the next print.
    EXPECT_EQ(Mgr().screenPort, &screenPort);
    EXPECT_EQ(SchPreviewView::Current(), nullptr);
    CurrentPort = &screenPort;
}

}  // namespace
