// The print jobs: a sheet's tiles and their order, empty tiles, fitting, the flagged sheets in
// table order, several sheets on one page, cancelling, the bound on the tile count and what
// each object draws under a variant.
#include "Sch/print/SchPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sch/objects/Symbol.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "cmn/variants/Variant.h"
#include "platform/framework/Input.h"
#include "tests/Sch/print/SchPrintFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Runs jobs through the sheet design's print manager and checks the pages, documents and aborts
// that the held printer logged. Most tests draw a few short lines as markers, choose a page mode
// and scale, print, and then ask which logged world window holds which marker. The log is not
// cleared between jobs within a test, so a second job's pages follow the first's. The grid test
// needs no design and checks only the arithmetic that places several sheets on one page.
constexpr int32_t kJobMil = schprint::kMil;
constexpr int32_t kJobOverlap = schprint::kOverlap;

class SchPrintTest : public schprint::PrintTest {
protected:
    // Asks the manager for the extent it computes itself, so expected page corners follow from the
    // sheet's contents instead of being written out.
    GenRect Extent(Sheet& sheet) {
        GenRect extent;
        Mgr().ComputePrintExtent(sheet, extent);
        return extent;
    }
    // Takes the point in mil and scales it to the units of the page's world window.
    static bool Holds(const GenRect& page, int32_t xMil, int32_t yMil) {
        return page.ContainsPoint(AppPoint(xMil * kJobMil, yMil * kJobMil));
    }
};

TEST_F(SchPrintTest, ASheetSmallerThanATileStartsItsPage250MilOfPaperOffAndMovedByTheOffset) {
    Sheet& sheet = SheetOne();
    AddLine(sheet, 1000, 1000, 2000, 1500);
    // Page A on the 11 by 8.5 inch workspace is scale 1.
    sheet.printOffsetX = 100 * kJobMil;
    // Offsets are subtracted from the window: 100 mil moves the window's left edge 254,000 units
    // further left, so the drawing lands further right on the paper. The bottom edge likewise
    // drops by 50 mil, 127,000 units.
    sheet.printOffsetY = 50 * kJobMil;
    const GenRect extent = Extent(sheet);
    ASSERT_TRUE(Mgr().PrintSheet(&main, &sheet));
    ASSERT_EQ(log.pages.size(), 1u);
    EXPECT_EQ(log.pages[0].left, extent.left - kJobOverlap - 100 * kJobMil);
    EXPECT_EQ(log.pages[0].bottom, extent.bottom - kJobOverlap - 50 * kJobMil);
    EXPECT_EQ(log.documents, std::vector<std::string>({"Schematic Sheet1"}));
    EXPECT_EQ(log.aborted, 0);
    EXPECT_TRUE(Mgr().WasOutputWritten());
    // The job has to give back the screen's port and display settings and drop its own port, or
    // later drawing would go to a printer device that is gone.
    EXPECT_EQ(CurrentPort, &screenPort);
    EXPECT_EQ(TheDisplayMgr, &screenDisplay);
    EXPECT_EQ(Mgr().GetPrintPort(), nullptr);
}

TEST_F(SchPrintTest, TilesRunBottomUpColumnByColumnAndAnEmptyTilePrintsNoPage) {
    Sheet& sheet = SheetOne();
    // At scale 2 a tile is 5.5 by 4.25 inches: two columns of two tiles over these lines,
    // the lower tile of the right column empty.
    AddLine(sheet, 500, 500, 600, 500);
    // With the first line this fills the left column: y 500 falls in the lower tile and y 6000 in
    // the upper. The line at x 9500, y 7500 is in the upper right tile, which makes three pages
    // out of four tiles.
    AddLine(sheet, 1000, 6000, 1100, 6000);
    AddLine(sheet, 9500, 7500, 9600, 7500);
    sheet.printMode = SchPrintMgr::kPageCustom;
    sheet.printScale = 2.0;
    ASSERT_TRUE(Mgr().PrintSheet(&main, &sheet));
    ASSERT_EQ(log.pages.size(), 3u);
    EXPECT_TRUE(Holds(log.pages[0], 500, 500));
    EXPECT_TRUE(Holds(log.pages[1], 1000, 6000));
    EXPECT_TRUE(Holds(log.pages[2], 9500, 7500));
    // Equal left edges with a rising bottom show that a column is finished before the next one to
    // the right starts.
    EXPECT_EQ(log.pages[0].left, log.pages[1].left);
    EXPECT_LT(log.pages[0].bottom, log.pages[1].bottom);
    EXPECT_LT(log.pages[1].left, log.pages[2].left);
}

TEST_F(SchPrintTest, FittedSheetsPrintOnePageWhateverTheirPageSize) {
    Sheet& sheet = SheetOne();
    AddLine(sheet, 500, 500, 10500, 8000);
    sheet.printMode = SchPrintMgr::kPageE;
    Mgr().fitAll = 1;
    ASSERT_TRUE(Mgr().PrintSheet(&main, &sheet));
    EXPECT_EQ(log.pages.size(), 1u);
    Mgr().fitAll = 0;
    sheet.printMode = SchPrintMgr::kPageFit;
    ASSERT_TRUE(Mgr().PrintSheet(&main, &sheet));
    // Two pages in total, one from each job, so the second job's page is at index 1. Both far ends
    // of the line must lie within it.
    EXPECT_EQ(log.pages.size(), 2u);
    EXPECT_TRUE(Holds(log.pages[1], 500, 500));
    EXPECT_TRUE(Holds(log.pages[1], 10500, 8000));
}

TEST_F(SchPrintTest, SettingsRefusedForTheirScalePrintTheSheetFitted) {
    Sheet& sheet = SheetOne();
    AddLine(sheet, 500, 500, 10500, 8000);
    // A mode the manager refuses: it raises an assertion, and the job still succeeds with one page
    // instead of stopping.
    sheet.printMode = 12;
    test::AssertRecorder asserts;
    ASSERT_TRUE(Mgr().PrintSheet(&main, &sheet));
    EXPECT_EQ(log.pages.size(), 1u);
    EXPECT_TRUE(asserts.Raised("Sch/SchPrMgr"));
}

TEST_F(SchPrintTest, FlaggedSheetsPrintInTableOrderAsOneJob) {
    Sheet& two = AddSheet(2, "Two");
    Sheet& three = AddSheet(3, "Three");
    AddLine(SheetOne(), 1000, 1000, 1100, 1000);
    AddLine(two, 2000, 2000, 2100, 2000);
    AddLine(three, 3000, 3000, 3100, 3000);
    // With no flag set there is nothing to print: the call returns false and no document is
    // started.
    Mgr().SetAllSheetFlags(0);
    EXPECT_FALSE(Mgr().PrintFlaggedSheets(&main));
    EXPECT_TRUE(log.documents.empty());

    // Flagged as 3 and then 1, to show that the order of flagging does not matter: the pages come
    // out as 1 and then 3, in a single document named after the first sheet printed.
    Mgr().SetSheetFlag(3, 1);
    Mgr().SetSheetFlag(1, 1);
    Mgr().fitAll = 1;
    ASSERT_TRUE(Mgr().PrintFlaggedSheets(&main));
    EXPECT_EQ(log.documents, std::vector<std::string>({"Schematic Sheet1"}));
    ASSERT_EQ(log.pages.size(), 2u);
    // x 1050 is the middle of the line from 1000 to 1100, so the point is well inside the page
    // that shows sheet 1.
    EXPECT_TRUE(Holds(log.pages[0], 1050, 1000));
    EXPECT_TRUE(Holds(log.pages[1], 3050, 3000));
    EXPECT_FALSE(Holds(log.pages[1], 1050, 1000));
}

TEST_F(SchPrintTest, CancellingOnTheThirdPageAbortsTheDocument) {
    Sheet& sheet = SheetOne();
    // Ten slanted lines, starting at x 500 to 9500, spread over the sheet. At scale 4 a tile is
    // 2.75 by 2.125 inches, so the job has far more than three tiles with something in them.
    for (int32_t x = 500; x < 10500; x += 1000) {
        AddLine(sheet, x, 500, x + 500, 8000);
    }
    sheet.printMode = SchPrintMgr::kPageCustom;
    sheet.printScale = 4.0;
    log.onEndPage = [&](int32_t page) {
        if (page == 3) {
            // Pressed while the third page is ending, before it is logged. That page is therefore
            // still counted, and the job must notice the key before it ends a fourth.
            backend.KeyDown(plat::kKeyEscape);
        }
    };
    EXPECT_FALSE(Mgr().PrintSheet(&main, &sheet));
    EXPECT_EQ(log.pages.size(), 3u);
    EXPECT_EQ(log.aborted, 1);
    EXPECT_FALSE(Mgr().WasOutputWritten());
    EXPECT_EQ(CurrentPort, &screenPort);
    EXPECT_EQ(TheDisplayMgr, &screenDisplay);
}

TEST_F(SchPrintTest, ASheetNeedingMoreTilesThanAnyJobPrintsStopsWithAMessage) {
    Sheet& sheet = SheetOne();
    // Two corners of the workspace at a scale whose tile is a few mil: millions of tiles.
    AddLine(sheet, 500, 500, 600, 500);
    AddLine(sheet, 10400, 8000, 10500, 8000);
    sheet.printMode = SchPrintMgr::kPageCustom;
    // The 11 by 8.5 inch page shrinks to 2.2 by 1.7 mil of the sheet, while the lines span 10,000
    // by 7,500 mil. The job must give up instead of working through the tiles.
    sheet.printScale = 5000.0;
    test::AssertRecorder asserts;
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(Mgr().PrintSheet(&main, &sheet));
    EXPECT_EQ(boxes.Count(), 1u);
    // The reason names the sheet, so the user can tell which one has the unusable scale.
    EXPECT_NE(Mgr().GetStopReason().find("Sheet1"), std::string::npos);
    EXPECT_EQ(log.aborted, 1);
    EXPECT_FALSE(Mgr().WasOutputWritten());
}

// In these cases the cells are the next power of two that holds the count, for example 8 cells for
// 5 sheets and 32 for 17. The sheets run by rows where the grid has more rows than columns, and by
// columns where it is square.
TEST(OnePageGrid, SheetsFillTheGridByRowsOrByColumnsAsTheirCountSays) {
    const struct Case {
        size_t count;
        int32_t rows, columns;
        bool byRows;
    } cases[] = {{1, 1, 1, false}, {2, 2, 1, true},  {3, 2, 2, false}, {4, 2, 2, false},
                 {5, 4, 2, true},  {9, 4, 4, false}, {17, 8, 4, true}, {128, 16, 8, true}};
    for (const Case& c : cases) {
        const OnePageGrid grid = OnePageGrid::ForCount(c.count);
        EXPECT_EQ(grid.rows, c.rows) << c.count;
        EXPECT_EQ(grid.columns, c.columns) << c.count;
        EXPECT_EQ(grid.byRows, c.byRows) << c.count;
    }
    // Five sheets: the first two in the top row, the fifth in the left cell of the third.
    const OnePageGrid five = OnePageGrid::ForCount(5);
    // Four rows and two columns on 200 by 400 pixels give cells of 100 by 100. Index 4 is row 4 /
    // 2 = 2, column 0, so its top is at 200.
    EXPECT_EQ(five.Cell(0, 200, 400), (plat::DevRect{0, 0, 100, 100}));
    EXPECT_EQ(five.Cell(1, 200, 400), (plat::DevRect{100, 0, 200, 100}));
    EXPECT_EQ(five.Cell(4, 200, 400), (plat::DevRect{0, 200, 100, 300}));
    // Three sheets: right column top, right column bottom, left column top.
    const OnePageGrid three = OnePageGrid::ForCount(3);
    // A square grid fills from the right: index 2 has used up the right column's two cells and
    // starts the left one at the top.
    EXPECT_EQ(three.Cell(0, 200, 200), (plat::DevRect{100, 0, 200, 100}));
    EXPECT_EQ(three.Cell(1, 200, 200), (plat::DevRect{100, 100, 200, 200}));
    EXPECT_EQ(three.Cell(2, 200, 200), (plat::DevRect{0, 0, 100, 100}));
    // More than 128 is one cell, with the assertion.
    test::AssertRecorder asserts;
    const OnePageGrid many = OnePageGrid::ForCount(129);
    EXPECT_EQ(many.rows * many.columns, 1);
    EXPECT_TRUE(asserts.Raised("Sch/SchPrMgr"));
}

TEST_F(SchPrintTest, SeveralSheetsShareOnePageEachFillingItsCell) {
    Sheet& two = AddSheet(2, "Two");
    Sheet& three = AddSheet(3, "Three");
    AddLine(SheetOne(), 1000, 1000, 2000, 2000);
    AddLine(two, 1000, 1000, 2000, 2000);
    AddLine(three, 1000, 1000, 2000, 2000);
    ASSERT_TRUE(Mgr().PrintSheetsOnOnePage(&main, {&SheetOne(), &two, &three}));
    // A page shared by several sheets goes out as one document with an empty name, not named after
    // its first sheet.
    EXPECT_EQ(log.documents, std::vector<std::string>({""}));
    EXPECT_EQ(log.pages.size(), 1u);
    EXPECT_GT(log.lines, 0);
}

TEST_F(SchPrintTest, ASymbolWhoseComponentIsMissingIsDrawnPlainlyUnderAVariant) {
    Sheet& sheet = SheetOne();
    auto symbol = std::make_unique<Symbol>(99);
    symbol->SetLayer(static_cast<int16_t>(sheet.GetNumber()));
    Variant variant(AString("V1"));
    SchPrintVariant print;
    print.variant = &variant;
    test::AssertRecorder asserts;
    CurrentPort = &screenPort;
    EXPECT_TRUE(DrawPrintedObject(symbol.get(), print));
    // The missing component is reported by an assertion, yet the symbol is still drawn, so a
    // broken link does not make it vanish from the print.
    EXPECT_TRUE(asserts.Raised("Sch/SchPrMgr"));
    // An excluded object is left out unless the variant marks them.
    print.excluded.push_back(symbol.get());
    // The same symbol now returns false, so the listing in excluded alone decides the change. The
    // list holds plain pointers, and the symbol has to outlive it.
    EXPECT_FALSE(DrawPrintedObject(symbol.get(), print));
}

}  // namespace
