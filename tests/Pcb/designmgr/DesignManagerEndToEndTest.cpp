// The board viewer on the bundled generated board, headless: its design manager lists every
// component once, choosing a component selects it in the board and centres the view on it,
// choosing a net highlights it on screen, and a pad of a component named J-1 is found by its
// key.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Pcb/app/PcbApp.h"
#include "Pcb/designmgr/DMVComponentPadsList.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVNetNodesList.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/designmgr/PadKeys.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/DockPanel.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/cmn/fixtures/ViewFixtures.h"

namespace test {
namespace {

std::filesystem::path GeneratedBoard() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

class DesignManagerEndToEnd : public PcbAppTest {
protected:
    void Pump() { plat::TheMessageQueue().Pump(); }
};

TEST_F(DesignManagerEndToEnd, ListChooseCentreHighlightAndFindAPadOfJ1) {
    TestSurfaces surfaces(true);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    DesignManagerView* view = DesignPanels::Find(design);
    ASSERT_NE(view, nullptr);
    // The panel sits in the main frame's design manager bar.
    EXPECT_EQ(app.GetPcbMainFrame()->GetDesignManagerBar()->Content(), view);

    // Every component once.
    DMVComponentsList& components = *view->GetComponentsList();
    std::multiset<std::string> listed;
    for (const DMVRow& row : components.GetRows()) {
        listed.insert(row[0]);
    }
    std::multiset<std::string> board;
    for (DrawObj* c = design->netMgr->FirstComponent(); c != nullptr;
         c = design->netMgr->NextComponent()) {
        board.insert(c->GetNameString());
    }
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(listed, board);

    // Choosing a component with cross-select on selects it; centring puts it mid-view.
    view->ShowPage(0);
    view->SetCrossSelect(true);
    // The component nearest the middle of the fitted view, so that centring is not held back
    // at the edge of the workspace.
    const GenRect fitted = CurrentView->GetPort()->worldWindow;
    const double midX = (fitted.left + fitted.right) / 2.0;
    const double midY = (fitted.bottom + fitted.top) / 2.0;
    int32_t row = -1;
    double nearest = 0;
    for (int32_t i = 0; i < components.GetRowCount(); ++i) {
        DrawObj* c =
            design->netMgr->FindComponent(components.GetRows()[static_cast<size_t>(i)][0].c_str());
        AppPoint p;
        if (c != nullptr && c->GetReferencePoint(p)) {
            const double d = std::abs(p.x - midX) + std::abs(p.y - midY);
            if (row < 0 || d < nearest) {
                row = i;
                nearest = d;
            }
        }
    }
    ASSERT_GE(row, 0);
    const std::string refDes = components.GetRows()[static_cast<size_t>(row)][0];
    auto* chosen = dynamic_cast<Pattern*>(design->netMgr->FindComponent(refDes.c_str()));
    ASSERT_NE(chosen, nullptr);
    components.ClickRow(row);
    Pump();
    EXPECT_EQ(SelectToolOf(design)->GetSelection().ToVector(), std::vector<DrawObj*>{chosen});
    AppPoint at;
    ASSERT_TRUE(chosen->GetReferencePoint(at));
    // Zoomed in about another place first, so that centring has room to pan.
    {
        const GenRect whole = CurrentView->GetPort()->worldWindow;
        const int32_t side = (whole.right - whole.left) / 10;
        const int32_t cx = whole.left + (whole.right - whole.left) / 4;
        const int32_t cy = whole.bottom + (whole.top - whole.bottom) / 4;
        TheViewMgr->ZoomToRect(GenRect{cx - side, cy - side, cx + side, cy + side});
        Pump();
    }
    ASSERT_TRUE(components.RunCommand(34009));
    const GenRect window = CurrentView->GetPort()->worldWindow;
    EXPECT_NEAR((window.left + window.right) / 2.0, at.x, (window.right - window.left) / 50.0);
    EXPECT_NEAR((window.bottom + window.top) / 2.0, at.y, (window.top - window.bottom) / 50.0);
    // Its pads follow in the pads list, keyed by designator and pin.
    DMVComponentPadsList& pads = *view->GetPadsList();
    ASSERT_GT(pads.GetRowCount(), 0);
    EXPECT_EQ(pads.GetRows()[0][0].rfind(refDes + "-", 0), 0u);
    view->SetCrossSelect(false);

    // Choosing a net and highlighting it shows its pads in the highlight colour.
    view->ShowPage(1);
    DMVNetsList& nets = *view->GetNetsList();
    ASSERT_GT(nets.GetRowCount(), 0);
    int32_t netRow = -1;
    PadVia* netPad = nullptr;
    for (int32_t i = 0; i < nets.GetRowCount() && netPad == nullptr; ++i) {
        auto* net = dynamic_cast<PcbNet*>(
            design->netMgr->FindNet(nets.GetRows()[static_cast<size_t>(i)][0].c_str()));
        for (PadVia* pad = net != nullptr ? net->FirstPad() : nullptr; pad != nullptr;
             pad = net->NextPad()) {
            if (CurrentView->GetPort()->worldWindow.ContainsPoint(pad->location)) {
                netPad = pad;
                netRow = i;
                break;
            }
        }
    }
    ASSERT_NE(netPad, nullptr);
    AppPoint device = netPad->location;
    ASSERT_TRUE(CurrentView->GetPort()->WorldToDevice(device));
    auto* raster = static_cast<plat::RasterDc*>(surfaces.Of(*CurrentView));
    // The pixels about the pad's centre showing a colour.
    const auto countOf = [&](plat::Colour colour) {
        int32_t n = 0;
        for (int32_t dx = -2; dx <= 2; ++dx) {
            for (int32_t dy = -2; dy <= 2; ++dy) {
                n += (raster->GetPixel(device.x + dx, device.y + dy) & 0xFFFFFF) ==
                     (colour & 0xFFFFFF);
            }
        }
        return n;
    };
    const plat::Colour highlight = TheDisplayMgr->PaletteColor(HighlightTool::CurrentCode());
    CurrentView->InvalidateArea(nullptr, true);
    Pump();
    const int32_t before = countOf(highlight);
    nets.ClickRow(netRow);
    Pump();
    ASSERT_TRUE(nets.RunCommand(34016));
    ASSERT_EQ(netPad->GetHighlight(), HighlightTool::CurrentCode());
    CurrentView->InvalidateArea(nullptr, true);
    Pump();
    EXPECT_GT(countOf(highlight), before);

    // A component renamed J-1: its pads' keys split at the second '-'.
    ASSERT_TRUE(design->netMgr->RenameComponent(chosen, "J-1"));
    view->RefreshLists();
    ASSERT_FALSE(chosen->Pads().empty());
    const std::string key = PadKeyOf(chosen->Pads().front());
    ASSERT_EQ(key.rfind("J-1-", 0), 0u) << key;
    EXPECT_EQ(pads.FindPadByKey(key), chosen->Pads().front());
    EXPECT_EQ(view->GetNetNodesList()->FindPadByKey(key), chosen->Pads().front());

    // A second board shows its own panel in the bar; activating the first board's view brings
    // the first board's panel back.
    plat::DockPanel* bar = app.GetPcbMainFrame()->GetDesignManagerBar();
    AView* firstView = CurrentView;
    const std::filesystem::path copy = std::filesystem::path(SettingsFolder()) / "second.pcb";
    std::filesystem::copy_file(GeneratedBoard(), copy);
    auto* second = dynamic_cast<PcbDesign*>(app.OpenDocumentFile(copy.string()));
    ASSERT_NE(second, nullptr);
    Pump();
    DesignManagerView* secondView = DesignPanels::Find(second);
    ASSERT_NE(secondView, nullptr);
    ASSERT_NE(secondView, view);
    EXPECT_EQ(bar->Content(), secondView);
    EXPECT_FALSE(view->IsVisible());
    ASSERT_TRUE(TheContextMgr.ActivateView(firstView));
    EXPECT_EQ(bar->Content(), view);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(secondView->IsVisible());
}

}  // namespace
}  // namespace test
