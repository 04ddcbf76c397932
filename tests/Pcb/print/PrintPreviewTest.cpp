// The print preview and the print-region tool in the headless board viewer: a page for every
// tile (also an empty one), the item names and page numbers in the status text, closing back to
// the board view, and a region dragged with the mouse in the view that the next print uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPreviewView.h"
#include "Pcb/print/PcbPrintDlg.h"
#include "Pcb/print/PcbPrintRegionTool.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/DialogBar.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"
#include "platform/graphics/RasterDc.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Pcb/print/PrintFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace printtest {
namespace {

using boardtest::Mil;

void WriteLine(FileObj& s, int32_t layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Line line(Mil(10), Line::kPenContinuous);
    line.SetPoints(AppPoint(Mil(x0), Mil(y0)), AppPoint(Mil(x1), Mil(y1)), Mil(10));
    line.SetLayer(static_cast<int16_t>(layer));
    line.Write(&s);
}

// Top (fitted, one line) and Silk at scale 2 over three columns of letter-sized tiles, the
// middle one empty; Bottom is not marked.
class PrintPreviewTest : public PrintAppTest {
protected:
    void SetUp() override {
        PrintAppTest::SetUp();
        makePrinter = [this] { return pages.Make(); };
        boardtest::BoardFileOptions options;
        options.objects = [](FileObj& s) {
            WriteLine(s, PcbLayerMgr::kTop, 1000, 1000, 2000, 1000);
            WriteLine(s, PcbLayerMgr::kTop, 6000, 6000, 7000, 6000);
            WriteLine(s, PcbLayerMgr::kTopSilk, 500, 500, 600, 500);
            WriteLine(s, PcbLayerMgr::kTopSilk, 9400, 500, 9500, 500);
        };
        const std::string path = WriteBoard(
            "preview.pcb",
            [](boardtest::Board& b) {
                AddItem(b.design, "Top", {PcbLayerMgr::kTop}, {})->fitToPage = 1;
                AddItem(b.design, "Silk", {PcbLayerMgr::kTopSilk}, {})->scale = 2.0;
                AddItem(b.design, "Bottom", {PcbLayerMgr::kBottom}, {}, false);
            },
            options);
        ASSERT_NE(Open(path), nullptr);
    }
    PcbPrintMgr& Mgr() { return *CurrentPcbDesign()->GetPrintMgr(); }
    // The view pixel of a board point.
    plat::Point Pixel(int32_t xMil, int32_t yMil) {
        AppPoint p(Mil(xMil), Mil(yMil));
        EXPECT_TRUE(CurrentPort->WorldToDevice(p));
        return {p.x, p.y};
    }
    void Mouse(uint32_t message, uint64_t flags, plat::Point at) {
        CurrentView->Send(message, flags, plat::PackPoint(at.x, at.y));
    }

    test::ScriptedDialogs dialogs_;
    RecordedPages pages{plat::DeviceCaps{850, 1100, 100, 100}};
};

TEST_F(PrintPreviewTest, EveryTileIsAPageAndTheStatusNamesTheItemsOfThePagesShown) {
    AView* view = CurrentView;
    APort* screenPort = CurrentPort;
    DisplayMgr* screenDisplay = TheDisplayMgr;
    // Closing the preview opens the print dialog again: the second run closes it.
    int32_t runs = 0;
    dialogs_.On(PrintFileDlg::kTemplateId, [&runs](plat::Dialog& d) {
        d.Click(++runs == 1 ? PrintFileDlg::kPreview : PrintFileDlg::kClose);
    });
    PrintFileDlg dialog;
    EXPECT_EQ(dialog.RunModal(), 1099);
    PcbPreviewView* preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    std::vector<std::string> names;
    for (const PcbPreviewView::Page& page : preview->Pages()) {
        names.push_back(page.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Silk", "Silk", "Silk"}));
    EXPECT_EQ(preview->GetMaxPage(), 4);
    EXPECT_EQ(TheDisplayMgr, static_cast<DisplayMgr*>(ThePrintDisplayMgr));
    EXPECT_FALSE(view->IsVisible());

    struct Shown {
        int32_t page, count;
        const char* text;
    } shown[] = {
        {1, 2, "Top\\Silk: Page 1 and 2 of 4"},
        {2, 2, "Silk: Page 2 and 3 of 4"},
        {4, 2, "Silk: Page 4 of 4"},
        {1, 1, "Top: Page 1 of 4"},
    };
    for (const Shown& s : shown) {
        preview->OnDisplayPageNumber(s.page, s.count);
        EXPECT_EQ(preview->GetPageText(), s.text);
    }

    // Painted: grey ground, white pages, and the page's lines in the print colours.
    preview->SetTwoPages(true);
    const plat::Rect client = preview->ClientRect();
    auto dc = plat::RasterDc::Create(client.Width(), client.Height(), 0x000000);
    preview->PaintPages(dc.get(), client);
    const plat::Rect first = preview->PageRect(0);
    const plat::Rect second = preview->PageRect(1);
    EXPECT_EQ(dc->GetPixel(1, 1), 0x808080u);
    EXPECT_EQ(dc->GetPixel(first.right + 1, first.top + 1), 0x808080u);
    EXPECT_EQ(dc->GetPixel(second.left + 2, second.top + 2), 0xFFFFFFu);
    int32_t inked = 0;
    for (int32_t y = first.top + 1; y < first.bottom - 1; ++y) {
        for (int32_t x = first.left + 1; x < first.right - 1; ++x) {
            inked += dc->GetPixel(x, y) != 0xFFFFFF;
        }
    }
    EXPECT_GT(inked, 0);

    preview->Send(plat::kMsgCommand, plat::PackCommand(PreviewView::kCmdClose));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(PcbPreviewView::Current(), nullptr);
    EXPECT_EQ(CurrentPort, screenPort);
    EXPECT_EQ(TheDisplayMgr, screenDisplay);
    EXPECT_TRUE(view->IsVisible());
}

TEST_F(PrintPreviewTest, ThePreviewHadNoBarAndNoKeysItsBarAndKeysNowPageAndClose) {
    int32_t runs = 0;
    dialogs_.On(PrintFileDlg::kTemplateId, [&runs](plat::Dialog& d) {
        d.Click(++runs % 2 == 1 ? PrintFileDlg::kPreview : PrintFileDlg::kClose);
    });
    PcbMainFrame* frame = ThePcbMainFrame();
    ASSERT_NE(frame, nullptr);
    AView* view = CurrentView;
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    PcbPreviewView* preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    // The bar of the preview stands in the frame while the frame's own bars are hidden.
    plat::DialogBar* bar = preview->GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->Frame(), frame);
    EXPECT_FALSE(frame->FindBar(PcbMainFrame::kMainToolBar)->IsVisible());
    const auto button = [bar](uint32_t id) {
        auto* found = bar->GetControlAs<plat::ButtonControl>(id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    };
    for (uint32_t id : {PreviewView::kCmdPrint, PreviewView::kCmdNext, PreviewView::kCmdPrevious,
                        PreviewView::kCmdPageCount, PreviewView::kCmdClose}) {
        ASSERT_NE(button(id), nullptr);
    }
    // The bar's buttons follow the pages at idle: nothing before the first page.
    frame->UpdateCommandUi();
    EXPECT_FALSE(button(PreviewView::kCmdPrevious)->IsEnabled());
    EXPECT_TRUE(button(PreviewView::kCmdNext)->IsEnabled());
    button(PreviewView::kCmdNext)->Click();
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    frame->UpdateCommandUi();
    EXPECT_TRUE(button(PreviewView::kCmdPrevious)->IsEnabled());
    // The keys page: Page Down, End, Page Up and Home.
    const auto key = [&preview](int32_t code) {
        preview->Send(plat::kMsgKeyDown, static_cast<uint64_t>(code), 0);
    };
    key(plat::kKeyPageDown);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    key(plat::kKeyEnd);
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    frame->UpdateCommandUi();
    EXPECT_FALSE(button(PreviewView::kCmdNext)->IsEnabled());
    key(plat::kKeyPageUp);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    key(plat::kKeyHome);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(preview->GetPageText(), "Top: Page 1 of 4");

    // Close on the bar goes back to the print dialog, and the bar goes with the preview.
    button(PreviewView::kCmdClose)->Click();
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(PcbPreviewView::Current(), nullptr);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_TRUE(frame->FindBar(PcbMainFrame::kMainToolBar)->IsVisible());
    EXPECT_TRUE(view->IsVisible());

    // Esc closes it as well.
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    key(plat::kKeyEscape);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(PcbPreviewView::Current(), nullptr);
    EXPECT_TRUE(view->IsVisible());
}

// In two-page display the bar's page-count button still offered "Two Page".
TEST_F(PrintPreviewTest, ThePageCountButtonKeptTwoPageInTwoPageDisplayItOffersTheOtherCount) {
    dialogs_.On(PrintFileDlg::kTemplateId, [](plat::Dialog& d) { d.Click(PrintFileDlg::kPreview); });
    PcbMainFrame* frame = ThePcbMainFrame();
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    PcbPreviewView* preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetBar(), nullptr);
    auto* button = preview->GetBar()->GetControlAs<plat::ButtonControl>(PreviewView::kCmdPageCount);
    ASSERT_NE(button, nullptr);
    for (const auto& [pages, label] : {std::pair{1, "&Two Page"}, std::pair{2, "&One Page"},
                                       std::pair{1, "&Two Page"}}) {
        frame->UpdateCommandUi();
        EXPECT_EQ(preview->GetPagesShown(), pages);
        EXPECT_EQ(button->Text(), label);
        button->Click();
    }
}

// Painted again on the window's surface with two pages, the ground and the paper were still
// clipped to the page drawn before: the old page stayed behind the new ones.
TEST_F(PrintPreviewTest, ARepaintKeptThePreviousPagesClipItCoversTheWholeWindow) {
    dialogs_.On(PrintFileDlg::kTemplateId, [](plat::Dialog& d) { d.Click(PrintFileDlg::kPreview); });
    ThePcbMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32774));
    PcbPreviewView* preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    const plat::Rect client = preview->ClientRect();
    auto dc = plat::RasterDc::Create(client.Width(), client.Height(), 0x000000);
    preview->PaintPages(dc.get(), client);
    const plat::Rect single = preview->PageRect(0);
    preview->SetTwoPages(true);
    preview->PaintPages(dc.get(), client);
    // The first page's paper corner as it lay alone is ground now, outside both pages shown.
    const plat::Point corner{single.left + 3, single.top + 3};
    for (int32_t slot : {0, 1}) {
        ASSERT_FALSE(preview->PageRect(slot).Contains(corner)) << slot;
    }
    EXPECT_EQ(dc->GetPixel(corner.x, corner.y), 0x808080u);
    preview->Send(plat::kMsgCommand, plat::PackCommand(PcbPreviewView::kCmdExit));
}

// The menus and keys acted on the board hidden behind the preview; while it shows, the frame
// takes its exit alone, and the preview its own commands.
TEST_F(PrintPreviewTest, WhileThePreviewShowsTheFrameTakesOnlyItsExit) {
    int32_t runs = 0;
    dialogs_.On(PrintFileDlg::kTemplateId, [&runs](plat::Dialog& d) {
        d.Click(++runs == 1 ? PrintFileDlg::kPreview : PrintFileDlg::kClose);
    });
    PcbMainFrame* frame = ThePcbMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    ASSERT_NE(PcbPreviewView::Current(), nullptr);
    // Open, Close, Print, Zoom Extents, Layers, the main toolbar, Select All, a recent file,
    // New Window, Help Topics and Using Help, then the exit and the preview's own.
    const uint32_t refused[] = {32769, 32770, 32774, 32818, 32883, 32827,
                                32796, 57616, 57648, 32928, 57668};
    for (uint32_t id : refused) {
        EXPECT_FALSE(frame->IsCommandAllowed(id)) << id;
    }
    for (uint32_t id : {32790u, PreviewView::kCmdNext, PreviewView::kCmdClose}) {
        EXPECT_TRUE(frame->IsCommandAllowed(id)) << id;
    }
    // A refused command does nothing: the preview stays and no dialog opens.
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    frame->Send(plat::kMsgCommand, plat::PackCommand(32770));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(runs, 1);
    PcbPreviewView* preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);

    preview->Send(plat::kMsgCommand, plat::PackCommand(PreviewView::kCmdClose));
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(PcbPreviewView::Current(), nullptr);
    for (uint32_t id : {32769u, 32770u, 32774u, 32818u}) {
        EXPECT_TRUE(frame->IsCommandAllowed(id)) << id;
    }
}

TEST_F(PrintPreviewTest, ClosingTheBoardsWindowWhileThePreviewShowsClosesThePreviewToo) {
    dialogs_.On(PrintFileDlg::kTemplateId, [](plat::Dialog& d) { d.Click(PrintFileDlg::kPreview); });
    PcbMainFrame* frame = ThePcbMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    PcbPreviewView* preview = PcbPreviewView::Current();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetFrame(), nullptr);
    preview->GetFrame()->Send(plat::kMsgClose);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(PcbPreviewView::Current(), nullptr);
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_TRUE(frame->FindBar(PcbMainFrame::kMainToolBar)->IsVisible());
}

TEST_F(PrintPreviewTest, ARegionDraggedInTheViewIsWhatTheNextPrintCovers) {
    // The drag snaps to the grid: 100 mil, on which the dragged corners lie.
    GridMngr* grids = CurrentDesign->gridMngr;
    int32_t grid = -1;
    ASSERT_TRUE(grids->FindOrAddGrid(GridMngr::Grid{Mil(100)}, &grid, nullptr));
    grids->SetAbsoluteGrid(grid);
    grids->SetRelativeGrid(grid);
    int32_t runs = 0;
    dialogs_.On(PrintFileDlg::kTemplateId, [&runs](plat::Dialog& d) {
        if (++runs == 1) {
            d.Click(PrintFileDlg::kSetup);
        } else {
            // The setup the dialog opens again at once is posted: it runs first.
            plat::TheMessageQueue().Pump();
            d.Click(PrintFileDlg::kPrint);
        }
    });
    std::string shownRegion;
    int32_t setups = 0;
    dialogs_.On(PcbPrintDlg::kTemplateId, [&](plat::Dialog& d) {
        auto* list = d.GetControlAs<plat::ListBox>(PcbPrintDlg::kItems);
        ASSERT_NE(list, nullptr);
        if (++setups == 1) {
            list->Click(list->FindStringExact(-1, "Top"));
            // A region is picked only for an item that does not print its whole extents.
            d.Click(PcbPrintDlg::kWholeExtents);
            d.Click(PcbPrintDlg::kPickRegion);
            return;
        }
        // Back from the pick: the work item shows the region; modify stores it in Top.
        shownRegion =
            d.ItemText(PcbPrintDlg::kRegionLeft) + " " + d.ItemText(PcbPrintDlg::kRegionRight);
        d.Click(PcbPrintDlg::kModify);
        d.Click(plat::kIdOk);
    });
    PcbMainFrame* frame = ThePcbMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Send(plat::kMsgCommand, plat::PackCommand(32774));
    ASSERT_NE(CurrentDesign->GetCurrentTool(), nullptr);
    ASSERT_EQ(CurrentDesign->GetCurrentTool()->GetKind(), PcbPrintRegionTool::kKind);

    // Around the first line only, then a right click inside; the confirmation is answered Yes.
    boxes_.Queue(plat::MessageAnswer::Yes);
    Mouse(plat::kMsgLeftDown, plat::kMouseFlagLeft, Pixel(800, 800));
    Mouse(plat::kMsgMouseMove, plat::kMouseFlagLeft, Pixel(1500, 1100));
    Mouse(plat::kMsgMouseMove, plat::kMouseFlagLeft, Pixel(2200, 1200));
    Mouse(plat::kMsgLeftUp, 0, Pixel(2200, 1200));
    Mouse(plat::kMsgRightDown, plat::kMouseFlagRight, Pixel(1500, 1000));
    Mouse(plat::kMsgRightUp, 0, Pixel(1500, 1000));
    ASSERT_GE(boxes_.Count(), 2u);
    EXPECT_NE(BoxTexts()[0].find("Print the region"), std::string::npos);
    plat::TheMessageQueue().Pump();

    EXPECT_EQ(setups, 2);
    EXPECT_EQ(runs, 2);
    // The tool the pick replaced is back.
    EXPECT_NE(CurrentDesign->GetCurrentTool()->GetKind(), PcbPrintRegionTool::kKind);
    PrintItem* top = Mgr().FindItemNoCase("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->wholeExtents, 0);
    // Within a few view pixels of what was dragged.
    const int32_t slack = Mil(150);
    EXPECT_NEAR(top->region.left, Mil(800), slack);
    EXPECT_NEAR(top->region.bottom, Mil(800), slack);
    EXPECT_NEAR(top->region.right, Mil(2200), slack);
    EXPECT_NEAR(top->region.top, Mil(1200), slack);
    EXPECT_FALSE(shownRegion.empty());
    GenRect extents;
    Mgr().GetExtents(*top, extents);
    EXPECT_EQ(extents,
              GenRect(top->region.left, top->region.bottom, top->region.right, top->region.top));
    // The print ran over the region.
    EXPECT_GE(pages.Count("EndPage"), 1u);
}

}  // namespace
}  // namespace printtest
