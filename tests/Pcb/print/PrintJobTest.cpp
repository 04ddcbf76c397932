// Print jobs of the board viewer on a recording printer: pages per item and per tile, the
// command line's item choices, small texts, thin lines, the print colours and the drill
// symbols, and a selection kept over more than a thousand items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/Environment.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "platform/graphics/PdfDc.h"
#include "tests/Pcb/print/PrintFixture.h"

namespace printtest {
namespace {

using boardtest::Mil;

// Two values that are easy to tell apart in the recording, where colours appear as hexadecimal
// text and are searched for as such.
constexpr plat::Colour kPrintTop = 0x123456;
constexpr plat::Colour kScreenTop = 0x654321;

// Writes the record of a temporary line straight into the board file, so the program meets it only
// by loading the file.
void WriteLine(FileObj& s, int32_t layer, AppPoint a, AppPoint b, int32_t width = Mil(10)) {
    Line line(width, Line::kPenContinuous);
    line.SetPoints(a, b, width);
    line.SetLayer(static_cast<int16_t>(layer));
    line.Write(&s);
}

void WriteText(FileObj& s, int32_t layer, AppPoint at, const char* text) {
    MorvelText t(0);
    t.SetText(text);
    t.SetLocation(at);
    t.SetLayer(static_cast<int16_t>(layer));
    // Text and location are set first, since the bounds follow from both.
    t.UpdateBounds();
    t.Write(&s);
}

void ColourLayer(DisplayMgr& display, int32_t layer, plat::Colour colour) {
    // All seven kinds get the colour, so a search for it does not depend on the kind under which
    // an object is drawn.
    for (int32_t kind = 0; kind <= 6; ++kind) {
        display.SetLayerColor(layer, colour, kind);
    }
}

// The lines of the recording that hold the text.
std::vector<size_t> Find(const std::vector<std::string>& lines, const std::string& text) {
    // Positions are returned and not the lines themselves, in ascending order: front() is the
    // first use and back() the last, which lets a test compare what was drawn earlier.
    std::vector<size_t> at;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            at.push_back(i);
        }
    }
    return at;
}

// Three items: Top (marked, one line), Silk (marked, two lines at scale 2 whose tiles leave the
// middle column empty) and Bottom (not marked), and an empty one.
class PrintJobTest : public PrintAppTest {
protected:
    // The objects and the items reach the program through a file written here and then opened, so
    // each job runs on a loaded board.
    PcbDesign* OpenBoard() {
        boardtest::BoardFileOptions options;
        options.objects = [](FileObj& s) {
            WriteLine(s, PcbLayerMgr::kTop, AppPoint(Mil(1000), Mil(1000)),
                      AppPoint(Mil(2000), Mil(1000)));
            WriteLine(s, PcbLayerMgr::kBottom, AppPoint(Mil(1000), Mil(3000)),
                      AppPoint(Mil(2000), Mil(3000)));
            // The silk lines span 500 to 9500 mil, which is 9 inches and at scale 2 becomes 18. A
            // page is 8.5 inches wide, so three columns are needed. The first line falls into the
            // first column, the second starts about 17.8 inches in and falls into the third, and
            // nothing touches the middle one.
            WriteLine(s, PcbLayerMgr::kTopSilk, AppPoint(Mil(500), Mil(500)),
                      AppPoint(Mil(600), Mil(500)));
            WriteLine(s, PcbLayerMgr::kTopSilk, AppPoint(Mil(9400), Mil(500)),
                      AppPoint(Mil(9500), Mil(500)));
        };
        const std::string path = WriteBoard(
            "job.pcb",
            [](boardtest::Board& b) {
                // AddItem returns the item after the manager has it, so settings can still be
                // changed before the file is written.
                AddItem(b.design, "Top", {PcbLayerMgr::kTop}, {})->fitToPage = 1;
                PrintItem* silk = AddItem(b.design, "Silk", {PcbLayerMgr::kTopSilk}, {});
                silk->scale = 2.0;
                AddItem(b.design, "Bottom", {PcbLayerMgr::kBottom}, {}, false)->fitToPage = 1;
                AddItem(b.design, "Empty", {boardtest::Board::kInner}, {}, false)->fitToPage = 1;
            },
            options);
        return Open(path);
    }
    // Looks up the current design on each call, so a board must be open.
    PcbPrintMgr& Mgr() { return *CurrentPcbDesign()->GetPrintMgr(); }
    // Names come in the manager's order and not in that of a command line: "bOtToM,SILK" gives
    // Silk, then Bottom.
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (PrintItem* item : Mgr().Items()) {
            if (item->GetFlag(PrintItem::kSelected)) {
                names.push_back(item->GetNameString());
            }
        }
        return names;
    }

    // A letter page at 100 pixels per inch.
    RecordedPages pages{plat::DeviceCaps{850, 1100, 100, 100}};
    void SetUp() override {
        PrintAppTest::SetUp();
        // Set before the board is opened, because Open holds the printer only when this function
        // is there. The switch is read each time a device is asked for, so a test can turn
        // recording off after opening; null then leaves the job to the program's own printer.
        makePrinter = [this] { return recording ? pages.Make() : nullptr; };
    }
    // Off: the program's own printer.
    bool recording = true;
};

TEST_F(PrintJobTest, AFittedItemIsOnePageAndATiledOneSkipsTilesWithNothingOnThem) {
    ASSERT_NE(OpenBoard(), nullptr);
    ASSERT_TRUE(Mgr().PrintByName("Top", Main()));
    // The recording is handed over when the job drops its device and replaces the previous one.
    // Counts therefore belong to the last job and do not add up over several.
    EXPECT_EQ(pages.Count("StartDoc \"Board Top\""), 1u);
    EXPECT_EQ(pages.Count("EndPage"), 1u);
    EXPECT_TRUE(Mgr().WasOutputWritten());

    // Silk at scale 2 covers three columns of tiles; its middle one is empty.
    ASSERT_TRUE(Mgr().PrintByName("Silk", Main()));
    // A tile is started before it is known to be empty, and only a tile with something on it is
    // ended. Three starts and two ends mean two printed pages, so EndPage is what counts pages.
    EXPECT_EQ(pages.Count("StartPage"), 3u);
    EXPECT_EQ(pages.Count("EndPage"), 2u);

    // With every item fitted, each prints on one page; the empty one adds none.
    Mgr().fitAllToPage = 1;
    for (PrintItem* item : Mgr().Items()) {
        item->SetFlag(PrintItem::kSelected, true);
    }
    // Prints every selected item in one job. Top, Silk, Bottom and Empty each start a page, four
    // in all, and Empty does not end its own, which leaves three.
    ASSERT_TRUE(Mgr().Print(Main()));
    EXPECT_EQ(pages.Count("StartPage"), 4u);
    EXPECT_EQ(pages.Count("EndPage"), 3u);
}

TEST_F(PrintJobTest, TheCommandLineNamesItemsByEveryMarkedOrAListOfAtMostFiftyNames) {
    ASSERT_NE(OpenBoard(), nullptr);
    struct Case {
        std::string spec;
        bool printed;
        std::vector<std::string> selected;
        size_t pages;
    };
    std::string fiftyOthers;
    // Each name ends with a comma, x0 to x49, so a name appended to the string is the fifty-first.
    for (int i = 0; i < 50; ++i) {
        fiftyOthers += "x" + std::to_string(i) + ",";
    }
    // MARKED has to be the first case: it uses the marks stored in the file, and each later case
    // leaves its own selection behind. The keywords and names ignore case, empty names between
    // commas are passed over, and a list that matches nothing leaves nothing selected. ALL selects
    // four items but gives three pages, as Empty has nothing to draw.
    const Case cases[] = {
        {"MARKED", true, {"Top", "Silk"}, 2},
        {"bOtToM,SILK", true, {"Silk", "Bottom"}, 2},
        {"ALL", true, {"Top", "Silk", "Bottom", "Empty"}, 3},
        {"nothing,like,it", false, {}, 0},
        // The fifty-first name is not read.
        {fiftyOthers + "Top", false, {}, 0},
        {"Top,,", true, {"Top"}, 1},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because the list of fifty names would flood the message.
        SCOPED_TRACE(c.spec.substr(0, 40));
        // A refused command line makes no new recording, so the lines of the previous case would
        // otherwise be counted again.
        pages.lines.clear();
        PrintFileDlg dialog;
        EXPECT_EQ(dialog.PrintFromCommandLine(c.spec), c.printed) << dialog.GetFailureReason();
        // The reason is empty exactly when the job printed.
        EXPECT_EQ(dialog.GetFailureReason().empty(), c.printed);
        EXPECT_EQ(Selected(), c.selected);
        // Every item on one page, whatever its own setting.
        EXPECT_EQ(pages.Count("EndPage"), c.pages);
        // Silk tiles over two pages by its own setting. The two pages of MARKED, one for Top and
        // one for Silk, come from this switch.
        EXPECT_EQ(Mgr().fitAllToPage, 1);
    }

    // MARKED with nothing marked prints nothing and says so.
    for (PrintItem* item : Mgr().Items()) {
        item->SetFlag(PrintItem::kSelected, false);
    }
    PrintFileDlg none;
    // Also shows that the keyword is accepted in small letters.
    EXPECT_FALSE(none.PrintFromCommandLine("marked"));
    EXPECT_NE(none.GetFailureReason().find("no print item"), std::string::npos);
}

TEST_F(PrintJobTest, AnUntitledDesignIsNotPrinted) {
    // Started without Open, which needs a file: with no path the program comes up with a new
    // design that has no title. The fixture's TearDown closes it like any other.
    app_ = std::make_unique<PcbApp>(SettingsFolder());
    ASSERT_EQ(app_->InitInstance({}), 1);
    // Gives ALL something to print, so the refusal can only come from the missing title.
    AddItem(*CurrentPcbDesign(), "Top", {PcbLayerMgr::kTop}, {});
    PrintFileDlg dialog;
    EXPECT_FALSE(dialog.PrintFromCommandLine("ALL"));
    EXPECT_NE(dialog.GetFailureReason().find("untitled"), std::string::npos);
    EXPECT_TRUE(pages.lines.empty());
}

TEST_F(PrintJobTest, ASelectionOfMoreThanAThousandItemsComesBackAfterPrintingOneByName) {
    const std::string path = WriteBoard("many.pcb", [](boardtest::Board& b) {
        for (int i = 0; i < 1200; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Item%04d", i);
            // Every third item is selected, 400 of the 1200, spread over the whole list so that a
            // selection restored only in part would be noticed.
            AddItem(b.design, name, {PcbLayerMgr::kTop}, {}, i % 3 == 0);
        }
    });
    ASSERT_NE(Open(path), nullptr);
    ASSERT_EQ(Mgr().Items().size(), 1200u);
    // Nothing is on the layer: the job runs to its end without a page.
    EXPECT_TRUE(Mgr().PrintByName("item1100", Main()));
    // The lookup ignored case, while the job's title carries the name as stored. Item 1100 was not
    // selected at the start (1100 leaves 2 when divided by 3), so printing it has to change the
    // selection for a while.
    EXPECT_EQ(pages.Count("StartDoc \"Board Item1100\""), 1u);
    EXPECT_EQ(pages.Count("EndPage"), 0u);
    const std::vector<PrintItem*> items = Mgr().Items();
    for (size_t i = 0; i < items.size(); ++i) {
        // ASSERT stops at the first wrong item instead of reporting hundreds; the index is printed
        // with it.
        ASSERT_EQ(items[i]->GetFlag(PrintItem::kSelected), i % 3 == 0) << i;
    }
    EXPECT_FALSE(Mgr().PrintByName("no such item", Main()));
}

// The text is 2 device pixels high on a one-inch page and about 20 on a ten-inch page.
TEST_F(PrintJobTest, TextsUnderSixDevicePixelsPrintAsTheirBoxes) {
    boardtest::BoardFileOptions options;
    options.objects = [](FileObj& s) {
        // The line makes the drawing 9 inches wide and so sets the fitted scale: about 33 pixels
        // per inch on a page of 300 pixels, about 333 on one of 3000. The text grows by the same
        // factor of ten.
        WriteLine(s, PcbLayerMgr::kTop, AppPoint(Mil(500), Mil(500)), AppPoint(Mil(9500), Mil(500)),
                  Mil(1));
        WriteText(s, PcbLayerMgr::kTop, AppPoint(Mil(1000), Mil(1000)), "WMW");
    };
    const std::string path = WriteBoard(
        "text.pcb",
        [](boardtest::Board& b) {
            AddItem(b.design, "Top", {PcbLayerMgr::kTop}, {})->fitToPage = 1;
        },
        options);
    ASSERT_NE(Open(path), nullptr);
    auto strokes = [this](plat::DeviceCaps caps) {
        // Declared before the held printer, so the recording outlives it. The counts can be taken
        // right after the job, since the lines arrive when the job drops its device.
        RecordedPages recorded(caps);
        HeldPrinter held([&recorded] { return recorded.Make(); });
        EXPECT_TRUE(Mgr().PrintByName("Top", Main()));
        // Adds up all the shapes that a box or a stroke might be recorded as, so the test does not
        // depend on which one the drawing uses.
        return recorded.Count("LineTo") + recorded.Count("Polyline") + recorded.Count("Polygon") +
               recorded.Count("Rectangle");
    };
    // Both devices have 300 pixels per inch; only the page size differs, one inch against ten.
    const size_t small = strokes({300, 300, 300, 300});
    const size_t large = strokes({3000, 3000, 300, 300});
    // The long line and the text's box; then the line and the strokes of three letters.
    EXPECT_LE(small, 3u);
    // At least six shapes more than with the box, two for each of the three letters.
    EXPECT_GE(large, small + 6) << small;
}

TEST_F(PrintJobTest, LinesAreAtLeastTheMinimumPrintWidthInThePrintColours) {
    ASSERT_NE(OpenBoard(), nullptr);
    // Print and screen get different colours for the same layer, so a pen that took its colour
    // from the wrong display manager is seen at once.
    ColourLayer(*ThePrintDisplayMgr, PcbLayerMgr::kTop, kPrintTop);
    ColourLayer(*TheDisplayMgr, PcbLayerMgr::kTop, kScreenTop);
    // A 10 mil line is 1 pixel at 100 pixels per inch before the page is fitted.
    int32_t widest = 0;
    for (int32_t minimum : {1, 12}) {
        TheEnvironment->SetMinPrintedLineWidth(minimum);
        ASSERT_TRUE(Mgr().PrintByName("Top", Main()));
        const std::vector<size_t> pens = Find(pages.lines, "0x123456");
        // Without any pen in the print colour the loop below would check nothing.
        ASSERT_FALSE(pens.empty());
        EXPECT_TRUE(Find(pages.lines, "0x654321").empty());
        for (size_t at : pens) {
            int32_t width = 0;
            // Other lines can hold the colour too; only those that set a solid pen have a width to
            // compare.
            if (std::sscanf(pages.lines[at].c_str(), "SetPen solid %d", &width) == 1) {
                EXPECT_GE(width, minimum) << pages.lines[at];
                widest = std::max(widest, width);
            }
        }
    }
    // Fitting enlarges the one-inch line to at most the 8.5 inches of the page, which makes its
    // width about 8 pixels. A width of 12 can only come from the second minimum, and this also
    // proves that the loop did read a pen.
    EXPECT_GE(widest, 12);
}

TEST_F(PrintJobTest, DrillSymbolsPrintAfterEveryLayer) {
    boardtest::BoardFileOptions options;
    options.objects = [](FileObj& s) {
        // Its hole is what the drill symbol stands for. The two assembly lines give the item
        // something to draw on layers that are not signal layers.
        PadVia via(ObjKind::kVia, 0, AppPoint(Mil(1000), Mil(1000)), 0);
        via.Write(&s);
        WriteLine(s, PcbLayerMgr::kTopAssy, AppPoint(Mil(500), Mil(1000)),
                  AppPoint(Mil(1500), Mil(1000)));
        WriteLine(s, PcbLayerMgr::kBottomAssy, AppPoint(Mil(500), Mil(900)),
                  AppPoint(Mil(1500), Mil(900)));
    };
    const std::string path = WriteBoard(
        "drill.pcb",
        [](boardtest::Board& b) {
            // The assembly layers are the first and last of the list. A symbol printed along with
            // one of the layers would therefore come before the last line.
            PrintItem* item =
                AddItem(b.design, "Drill",
                        {PcbLayerMgr::kTopAssy, PcbLayerMgr::kTop, boardtest::Board::kInner,
                         boardtest::Board::kPlane, PcbLayerMgr::kBottom, PcbLayerMgr::kBottomAssy},
                        {PrintItem::kDrillDrawing, PrintItem::kVias});
            item->fitToPage = 1;
        },
        options);
    ASSERT_NE(Open(path), nullptr);
    // Every hole in use gets a symbol: a hole without one stops the job.
    PcbDesign& design = *CurrentPcbDesign();
    DrillSymMgr& symbols = *design.GetDrillSymMgr();
    // Default symbols are made only when the loaded board has none.
    if (symbols.GetCount() == 0) {
        ASSERT_TRUE(symbols.CreateDefaultSymbols());
    }
    // Runs on through the pad styles and then the via styles, so no symbol is assigned twice.
    int16_t next = 0;
    for (StyleMgr* set : {&design.GetPadStyles(), &design.GetViaStyles()}) {
        for (int32_t i = 0; i < set->GetCount(); ++i) {
            auto* style = static_cast<PadViaStyle*>(set->GetByIndex(static_cast<uint16_t>(i)));
            // A style may be missing at an index, and one without a hole needs no symbol.
            if (style != nullptr && style->GetHoleDiameter() > 0) {
                symbols.SetSymbolHole(next++, style->GetHoleDiameter(), style->IsPlated() ? 1 : 0);
            }
        }
    }
    // Confirms the condition for the job beforehand, so that a failed print below has another
    // cause.
    ASSERT_TRUE(symbols.CheckHolesAssigned(design));
    // Each layer gets a colour of its own, by which its lines are found. The searches use small
    // letters because the recording writes the digits that way.
    ColourLayer(*ThePrintDisplayMgr, PcbLayerMgr::kTopAssy, 0x0000AA);
    ColourLayer(*ThePrintDisplayMgr, PcbLayerMgr::kBottomAssy, 0x0000BB);
    ColourLayer(*ThePrintDisplayMgr, PcbLayerMgr::kTop, 0x0000CC);
    GetPadDisplayOptions().drillSymbolColor = 0x00DD00;
    ASSERT_TRUE(Mgr().PrintByName("Drill", Main()));
    const std::vector<size_t> symbol = Find(pages.lines, "0x00dd00");
    const std::vector<size_t> top = Find(pages.lines, "0x0000aa");
    const std::vector<size_t> bottom = Find(pages.lines, "0x0000bb");
    ASSERT_FALSE(symbol.empty());
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    // The first use of the symbol colour must follow the last use of both layer colours. front()
    // and back() need lists that are not empty, hence the three assertions before.
    EXPECT_GT(symbol.front(), std::max(top.back(), bottom.back()));
    // A drill drawing prints only the non-signal layers of the item.
    EXPECT_TRUE(Find(pages.lines, "0x0000cc").empty());
    // Set back to white, so the test's green does not stay in the shared options.
    GetPadDisplayOptions().drillSymbolColor = 0xFFFFFF;
}

TEST_F(PrintJobTest, APdfPrinterWritesBesideTheDesignAndAJobWithoutPagesWritesNoFile) {
    boardtest::BoardFileOptions options;
    options.objects = [](FileObj& s) {
        WriteLine(s, PcbLayerMgr::kTop, AppPoint(Mil(1000), Mil(1000)),
                  AppPoint(Mil(2000), Mil(1000)));
    };
    const std::string path = WriteBoard(
        "beside.pcb",
        [](boardtest::Board& b) {
            // Neither item is selected; the command lines below pick them by name.
            AddItem(b.design, "Top", {PcbLayerMgr::kTop}, {}, false);
            AddItem(b.design, "Empty", {boardtest::Board::kInner}, {}, false);
        },
        options);
    ASSERT_NE(Open(path), nullptr);
    // The program's own printer: the stored setup, a PDF file beside the design by default.
    recording = false;
    // The design's own name and folder with another extension.
    const std::filesystem::path pdf = folders_.Root() / "beside.pdf";
    // The empty job must come first: after a job with a page the file would exist, and its absence
    // would prove nothing about this one.
    PrintFileDlg empty;
    EXPECT_FALSE(empty.PrintFromCommandLine("Empty"));
    EXPECT_NE(empty.GetFailureReason().find("nothing was drawn"), std::string::npos)
        << empty.GetFailureReason();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // A new dialog, so that its failure reason starts out empty.
    PrintFileDlg top;
    EXPECT_TRUE(top.PrintFromCommandLine("Top")) << top.GetFailureReason();
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace printtest
