// The board viewer on the bundled generated board, headless: its design manager lists every
// component once, choosing a component selects it in the board and centres the view on it,
// choosing a net highlights it on screen, and a pad of a component named J-1 is found by its
// key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Pcb/app/PcbApp.h"
#include "Pcb/designmgr/DMVComponentDrag.h"
#include "Pcb/designmgr/DMVComponentPadsList.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVNetNodesList.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/designmgr/PadKeys.h"
#include "Pcb/dialogs/PcbNetInfoDlg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/ModNet.h"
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
#include "platform/framework/ListView.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/ScriptedDialogs.h"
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

// Two components dragged from the list onto the board view: the view takes them as the board
// selection and moves them with the mouse, the panel's drag ends, and the release ends the
// move. A block that does not read is refused.
TEST_F(DesignManagerEndToEnd, ComponentsDraggedOntoTheBoardViewBecomeTheMovingSelection) {
    TestSurfaces surfaces(true);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    DesignPanels::Find(design)->ShowPage(0);
    DMVComponentsList& components = *DesignPanels::Find(design)->GetComponentsList();
    ASSERT_GE(components.GetRowCount(), 2);
    const std::set<DrawObj*> dragged = {
        design->netMgr->FindComponent(components.KeyOf(0).c_str()),
        design->netMgr->FindComponent(components.KeyOf(1).c_str())};
    components.ClickRow(0);
    components.CtrlClickRow(1);
    Pump();
    SelectTool* tool = SelectToolOf(design);
    tool->DeselectAll(false, false, nullptr);
    AView* board = CurrentView;
    ASSERT_NE(board, nullptr);

    plat::DataObject unreadable;
    unreadable.SetData(ComponentsDragFormat(), {0x05, 0x00, 0x02, 'R'});
    EXPECT_EQ(board->OnDragEnter(unreadable, plat::kMouseFlagLeft, {10, 10}),
              plat::kDropEffectNone);
    EXPECT_EQ(tool->GetSelectedCount(), 0);
    EXPECT_FALSE(components.GetDropSource()->cancelDrag);

    // The panel's bar is shown, so that its list takes the user's drag.
    app.GetPcbMainFrame()->GetDesignManagerBar()->Show(plat::kShow);
    Pump();
    ASSERT_TRUE(components.GetListWindow()->IsUsable());
    const plat::Rect client = board->ClientRect();
    const plat::Point over = board->ClientToScreen({client.Width() / 2, client.Height() / 2});
    backend_.MouseDown(plat::MouseButton::Left,
                       components.GetListWindow()->ClientToScreen({5, 5}));
    backend_.MouseMove(over);
    backend_.MouseUp(plat::MouseButton::Left, over);
    ASSERT_EQ(plat::DropTargetWindowOf(backend_.WindowAt(over)), board);
    components.GetListWindow()->BeginDrag(0);
    const std::vector<DrawObj*> selected = tool->GetSelection().ToVector();
    EXPECT_EQ(std::set<DrawObj*>(selected.begin(), selected.end()), dragged);
    EXPECT_TRUE(components.GetDropSource()->cancelDrag);
    EXPECT_EQ(tool->GetState(), SelectTool::kDragging);
    EXPECT_EQ(plat::CaptureWindow(), board);
    Pump();
    EXPECT_EQ(tool->GetState(), SelectTool::kIdle);
    EXPECT_EQ(plat::CaptureWindow(), nullptr);
}

// The pad sheet of the panel gives the pads of the chosen rows another style, once the box
// that asks is confirmed; removing a node takes its pad off the net and its row goes.
TEST_F(DesignManagerEndToEnd, PadsGetTheChosenStyleAndRemovedNodesLeaveTheirNet) {
    TestSurfaces surfaces(true);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    DesignManagerView* view = DesignPanels::Find(design);
    ASSERT_NE(view, nullptr);
    ASSERT_GE(design->GetPadStyles().GetCount(), 2);

    // A component with two pads of one style.
    DMVComponentsList& components = *view->GetComponentsList();
    DMVComponentPadsList& pads = *view->GetPadsList();
    Pattern* chosen = nullptr;
    for (int32_t i = 0; i < components.GetRowCount() && chosen == nullptr; ++i) {
        auto* c = dynamic_cast<Pattern*>(design->netMgr->FindComponent(components.KeyOf(i).c_str()));
        if (c != nullptr && c->Pads().size() >= 2 &&
            c->Pads()[0]->GetStyleIndex() == c->Pads()[1]->GetStyleIndex()) {
            chosen = c;
            components.ClickRow(i);
        }
    }
    ASSERT_NE(chosen, nullptr);
    Pump();
    PadVia* first = chosen->Pads()[0];
    PadVia* second = chosen->Pads()[1];
    const uint16_t before = first->GetStyleIndex();
    const uint16_t wanted = before == 0 ? 1 : 0;
    pads.ClickRow(pads.FindRow(PadKeyOf(first)));
    pads.CtrlClickRow(pads.FindRow(PadKeyOf(second)));
    struct ChoosingSheet : BoardObjectHooks {
        uint16_t style = 0;
        int32_t runs = 0;
        bool RunFreePadSheet(PadVia* prototype, bool, int32_t, plat::Window*) override {
            ++runs;
            prototype->SetStyleIndex(style);
            return true;
        }
    } sheet;
    sheet.style = wanted;
    BoardObjectHooks* previous = SetBoardObjectHooks(&sheet);
    boxes_.Queue(plat::MessageAnswer::Cancel);
    ASSERT_TRUE(pads.RunCommand(34041));
    EXPECT_EQ(first->GetStyleIndex(), before);
    ASSERT_TRUE(pads.RunCommand(34041));
    SetBoardObjectHooks(previous);
    EXPECT_EQ(sheet.runs, 2);
    EXPECT_EQ(first->GetStyleIndex(), wanted);
    EXPECT_EQ(second->GetStyleIndex(), wanted);
    Pump();
    const DMVRow& row = pads.GetRows()[static_cast<size_t>(pads.FindRow(PadKeyOf(first)))];
    EXPECT_NE(std::find(row.begin(), row.end(), PadStyleName(first)), row.end());

    // A node of a net of several nodes leaves it.
    view->ShowPage(1);
    DMVNetsList& nets = *view->GetNetsList();
    DMVNetNodesList& nodes = *view->GetNetNodesList();
    PcbNet* net = nullptr;
    for (int32_t i = 0; i < nets.GetRowCount() && net == nullptr; ++i) {
        auto* n = dynamic_cast<PcbNet*>(design->netMgr->FindNet(nets.KeyOf(i).c_str()));
        int32_t count = 0;
        for (PadVia* p = n != nullptr ? n->FirstPad() : nullptr; p != nullptr; p = n->NextPad()) {
            ++count;
        }
        if (count >= 3) {
            net = n;
            nets.ClickRow(i);
        }
    }
    ASSERT_NE(net, nullptr);
    Pump();
    ASSERT_GT(nodes.GetRowCount(), 1);
    const std::string key = nodes.KeyOf(0);
    PadVia* node = nodes.FindPadByKey(key);
    ASSERT_NE(node, nullptr);
    nodes.ClickRow(0);
    ASSERT_TRUE(nodes.RunCommand(34065));
    Pump();
    EXPECT_EQ(node->GetNetIndex(), 0);
    EXPECT_LT(nodes.FindRow(key), 0);
}

// The net dialogs open from the nets list: the net information of the one selected net on
// 34058, modify net on 34045 and on a double click.
TEST_F(DesignManagerEndToEnd, TheNetDialogsOpenFromTheNetsList) {
    TestSurfaces surfaces(true);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
    DesignManagerView* view = DesignPanels::Find(CurrentPcbDesign());
    ASSERT_NE(view, nullptr);
    view->ShowPage(1);
    DMVNetsList& nets = *view->GetNetsList();
    ASSERT_GT(nets.GetRowCount(), 0);
    const std::string name = nets.KeyOf(0);
    ScriptedDialogs dialogs;
    std::string shownName;
    dialogs.On(PcbNetInfoDlg::kTemplateId, [&](plat::Dialog& d) {
        shownName = d.ItemText(PcbNetInfoDlg::kName);
        d.EndDialog(plat::kIdOk);
    });
    dialogs.Answer(ModifyNetDlg::kTemplateId, plat::kIdCancel);
    nets.ClickRow(0);
    Pump();
    ASSERT_TRUE(nets.RunCommand(34058));
    ASSERT_TRUE(nets.RunCommand(34045));
    nets.DoubleClickRow(0);
    ASSERT_EQ(dialogs.Count(), 3u);
    EXPECT_EQ(dialogs.Runs()[0].templateId, PcbNetInfoDlg::kTemplateId);
    EXPECT_NE(shownName.find(name), std::string::npos) << shownName;
    EXPECT_EQ(dialogs.Runs()[1].templateId, ModifyNetDlg::kTemplateId);
    EXPECT_EQ(dialogs.Runs()[2].templateId, ModifyNetDlg::kTemplateId);
}

}  // namespace
}  // namespace test
