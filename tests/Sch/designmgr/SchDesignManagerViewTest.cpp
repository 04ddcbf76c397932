// The schematic design manager panel: its layout and pages, the main frame's page commands,
// the zoom, highlight and select modes on a page switch and under the tool that turns them
// off, what the panel collects narrowed to the sheet shown, the button bar's dim percentage,
// buttons and prompts, and the utilities the lists call.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/designmgr/DMVButtonsDialog.h"
#include "platform/framework/ToolBar.h"
#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DMVPageView.h"
#include "Sch/designmgr/DMVPartsList.h"
#include "Sch/designmgr/DMVPartsListView.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DMVSheetsList.h"
#include "Sch/designmgr/DesignManagerView.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesignHooks.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/view/DesignPanelHooks.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/Tool.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListView.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::ScriptedMessageBoxes;

// Schematics whose panels go first when they go, as the program makes them.
class PanelDesignHooks : public SchDesignHooks {
public:
    // A design that is not a SchDesign fails the cast and reaches Drop as null.
    void DropDesignPanels(Design* design) override {
        SchDesignPanels::Drop(dynamic_cast<SchDesign*>(design));
    }
};

// Puts its hooks in place while it is built and the earlier ones back when it goes. As the first
// base of PanelScene it is built before the Scene and destroyed after it, so the scene's design is
// made and dropped with the hooks standing.
struct HooksFirst {
    HooksFirst() : previous(SetDesignHooks(&hooks)) {}
    ~HooksFirst() { SetDesignHooks(previous); }
    // Declared ahead of previous, because members are built in this order and the initializer of
    // previous already hands out the address of hooks.
    PanelDesignHooks hooks;
    DesignHooks* previous;
};

// A tool that is nothing but its kind number, which is enough for tests of code that asks the
// current tool for its kind.
class KindTool : public Tool {
public:
    explicit KindTool(int32_t toolKind) { kind = toolKind; }
};

// A list that answers the collecting kinds with the objects it is given.
class ObjectsList : public DMVListControl, public DMVRequestHandler {
public:
    // The column methods are stubs: one fixed column, column 0 as the key, and changes to either
    // are dropped.
    ObjectsList() : DMVListControl(DMVListOptions::Schematic()) {}
    ColumnDefs GetColumnDefs() override { return {{"Name", 60}}; }
    void SetColumnDefs(const ColumnDefs&) override {}
    int32_t GetKeyColumn() override { return 0; }
    void SetKeyColumn(int32_t) override {}
    void HandleRequest(DMVRequest& request) override {
        auto* collect = dynamic_cast<DMVCollectRequest*>(&request);
        // A list without objects passes the request on to the base handler, as it does with kinds
        // above kShowObjects. On a page where one list was given objects, the other lists
        // therefore add nothing to the collection.
        if (collect != nullptr && request.kind <= DMVRequest::kShowObjects && !objects.empty()) {
            collect->objects->insert(collect->objects->end(), objects.begin(), objects.end());
            // Counts answered requests, so a test can tell that a list was not asked from the fact
            // that this stayed at 0.
            ++collected;
            return;
        }
        DMVRequestHandler::HandleRequest(request);
    }
    std::vector<DrawObj*> objects;
    int32_t collected = 0;
};

class ObjectsPage : public DMVPageView {
public:
    // SetRow takes over each list, so the raw pointer is stored first: once list is moved from,
    // lists[row] is the way to reach it. The rows are numbered upwards from 6, which gives the
    // list at index 2 the number 8.
    ObjectsPage(DesignManagerView* panel, SchDesign* design) : DMVPageView(panel, design) {
        for (int32_t row = 0; row < kRowCount; ++row) {
            auto list = std::make_unique<ObjectsList>();
            lists[row] = list.get();
            SetRow(row, std::move(list), lists[row], 6 + row);
        }
    }
    ObjectsList* lists[kRowCount] = {};
};

// A panel of two pages of such lists.
class ObjectsPanel : public DesignManagerView {
public:
    ObjectsPanel(plat::Window* parent, SchDesign* design) : design_(design) {
        // The panel's own window has to exist before the loop, which creates the pages as its
        // children. Each page starts below the button bar, and Layout runs once both pages are
        // added.
        EXPECT_TRUE(CreatePanel(parent, {0, 0, 300, 600}, "Objects"));
        for (ObjectsPage*& page : pages) {
            auto made = std::make_unique<ObjectsPage>(this, design);
            EXPECT_TRUE(made->CreatePage(this, {0, kButtonsHeight, 300, 600}));
            // AddPage takes the page over and returns it by a base pointer. The cast back is sound
            // because the object handed in was made as an ObjectsPage on the lines above.
            page = static_cast<ObjectsPage*>(AddPage(std::move(made)));
        }
        Layout();
    }
    SchDesign* GetDesign() const override { return design_; }
    // The bottom list of the page answers with the objects.
    void Give(int32_t page, std::vector<DrawObj*> objects) {
        // Replaces what the page was given before. The list holds plain pointers, so the objects
        // must outlive their use by the panel; the lines from PanelScene::LineOn belong to the
        // scene.
        pages[page]->lists[2]->objects = std::move(objects);
    }
    ObjectsPage* pages[2] = {};

private:
    SchDesign* design_;
};

// A schematic with two further sheets, an open view and a current tool of the kind the panel's
// select mode asks for. It owns the lines the tests draw, and its destructor takes everything down
// in an order that leaves no pointer to a dead line or tool.
class PanelScene : public HooksFirst, public schview::Scene {
public:
    PanelScene() : Scene(true) {
        AddSheet(2, "Two");
        AddSheet(3, "Three");
        view = OpenView();
        Activate(view);
        design().SetCurrentTool(&selectLike, 1);
    }
    ~PanelScene() {
        // selectLike is a member and dies before the Scene base that holds the design, so the
        // design is given its own select tool back first.
        design().SetCurrentTool(design().selectTool, 1);
        SchDesignPanels::Drop(&design());
        // The selection may still hold lines a test selected. It is emptied while they exist, and
        // the lines are freed after that.
        if (SelectTool* select = SelectToolOf(&design())) {
            select->DeselectAll(false, false, nullptr);
        }
        objects.clear();
    }
    SchDesign& design() { return *doc.design; }
    // A line on the sheet, the panel's objects' stand-in.
    DrawObj* LineOn(int16_t sheet, int32_t x) {
        // The line runs from x to x + 100000, so lines made at 0 and 4000000 lie far apart and a
        // zoom to one leaves the other out. The pointer returned stays good when the vector grows,
        // since the vector moves its owners and not the lines.
        objects.emplace_back(Line::LineFromCoords(x, 0, x + 100000, 100000, 1000, 0));
        objects.back()->SetLayer(sheet);
        return objects.back().get();
    }
    // Returned by value, so a window kept from before a page switch is not changed by the zoom
    // that follows.
    GenRect World() const { return CurrentPort->worldWindow; }

    Selvane* view = nullptr;
    KindTool selectLike{DesignManagerView::kSelectToolKind};
    std::vector<std::unique_ptr<DrawObj>> objects;
};

class SchPanel : public ::testing::Test {
protected:
    PanelScene scene;
};

TEST_F(SchPanel, TitledBarOnTopAndStoredPageOutOfRangeStartsOnTheParts) {
    // With two pages the valid values are 0 and 1. The 5 makes the panel start on page 0, and the
    // stored value is expected to be put right to 0 as well.
    scene.display.SetPanelValue(5);
    // Row heights of the parts page: sheets 300, parts 100, pins a height that is none.
    scene.display.SetListSetting(11, 300);
    scene.display.SetListSetting(6, 100);
    scene.display.SetListSetting(7, -5);
    SchDesignManagerView* panel = SchDesignPanels::Refresh(&scene.design(), &scene.frame);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsCreated());
    EXPECT_EQ(panel->Text(), "Design Manager View");
    EXPECT_EQ(SchDesignManagerView::kWindowId, 666u);
    EXPECT_EQ(panel->PageCount(), 2);
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_EQ(scene.display.GetPanelValue(), 0);
    EXPECT_EQ(scene.design().designManagerView, panel);

    // The bar takes the full width and the top 40 of the 500, and the pages fill the rest from 40
    // down to 500.
    panel->SetRect({0, 0, 240, 500});
    const plat::Rect bar = panel->GetButtonsDialog()->GetRect();
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.Height(), 40);
    EXPECT_EQ(bar.Width(), 240);
    EXPECT_EQ(panel->GetPage(0)->GetRect().top, 40);
    EXPECT_EQ(panel->GetPage(1)->GetRect().bottom, 500);
    EXPECT_TRUE(panel->GetPage(0)->IsVisible());
    EXPECT_FALSE(panel->GetPage(1)->IsVisible());
    const int32_t sheetsRow = panel->GetPage(0)->GetList(0)->GetRect().Height();
    const int32_t partsRow = panel->GetPage(0)->GetList(1)->GetRect().Height();
    const int32_t pinsRow = panel->GetPage(0)->GetList(2)->GetRect().Height();
    // The settings 300 and 100 ask for rows of three to one. If 460 is shared out as 300, 100 and
    // 150 of 550, the two rows come to about 250 and 83; 3 * 83 is 249, and the tolerance of 3
    // absorbs such rounding.
    EXPECT_NEAR(sheetsRow, 3 * partsRow, 3);
    // The bottom row takes what is left: at least its share, the default's 150 against 100.
    EXPECT_GE(pinsRow, 150 * partsRow / 100);
    // The page gives the focus back to the list that had it last.
    DMVPageView* page = panel->GetPage(0);
    // No list has lost the focus yet, so the page names its first one. The kill-focus message sent
    // next makes the middle list the one remembered.
    EXPECT_EQ(page->GetFocusChild(), page->GetList(0));
    page->GetList(1)->GetListWindow()->Send(plat::kMsgKillFocus);
    EXPECT_EQ(page->GetFocusChild(), page->GetList(1));
    // The pages' lists answer the identify kinds.
    EXPECT_NE(panel->FindList(2), nullptr);
    EXPECT_NE(panel->FindList(7), nullptr);
    EXPECT_EQ(panel->FindList(9), nullptr);
}

TEST_F(SchPanel, FrameCommandsChangeNothingOnThePageTheyShow) {
    SchDesignManagerView* panel = SchDesignPanels::Refresh(&scene.design(), &scene.frame);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->RunFrameCommand(DesignManagerView::kCmdPartsPage));
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_TRUE(panel->RunFrameCommand(DesignManagerView::kCmdNetsPage));
    EXPECT_EQ(panel->CurrentPage(), 1);
    EXPECT_EQ(scene.display.GetPanelValue(), 1);
    // Asking for the page already shown still counts as handled, and the page stays. A toggle
    // between the pages would fail here.
    EXPECT_TRUE(panel->RunFrameCommand(DesignManagerView::kCmdNetsPage));
    EXPECT_EQ(panel->CurrentPage(), 1);
    EXPECT_TRUE(panel->RunFrameCommand(DesignManagerView::kCmdPartsPage));
    EXPECT_EQ(panel->CurrentPage(), 0);
    // The mode commands toggle the stored modes.
    panel->RunFrameCommand(DesignManagerView::kCmdSelectMode);
    EXPECT_TRUE(scene.display.GetThirdPanelSwitch());
    panel->RunFrameCommand(DesignManagerView::kCmdHighlightMode);
    EXPECT_TRUE(scene.display.IsDimming());
    // An id that is none of the panel's commands is reported as not handled.
    EXPECT_FALSE(panel->RunFrameCommand(32897));
}

TEST_F(SchPanel, PageSwitchZoomsOrMovesTheHighlightAsTheModesSay) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    DrawObj* first = scene.LineOn(1, 0);
    DrawObj* second = scene.LineOn(1, 4000000);
    panel.Give(0, {first});
    panel.Give(1, {second});
    panel.ShowPage(0);

    // Zoom off, highlight on: the highlight moves to the new page's objects, no zoom.
    scene.display.SetEmphasis(true, false);
    // Set by hand because page 0 was shown before the highlight was turned on. The switch must
    // then replace first by second, which a highlight left alone would not do.
    panel.HighlightedObjects() = {first};
    const GenRect before = scene.World();
    panel.ShowPage(1);
    EXPECT_EQ(panel.HighlightedObjects(), std::vector<DrawObj*>{second});
    EXPECT_EQ(scene.World().left, before.left);

    // Both on: only the zoom, to the new page's objects.
    scene.display.SetPanelSwitch(true);
    // Holds an object of the page being left, so finding it unchanged after the switch shows that
    // the highlight step did not run while zoom was on.
    panel.HighlightedObjects() = {second};
    panel.ShowPage(0);
    EXPECT_EQ(panel.HighlightedObjects(), std::vector<DrawObj*>{second});
    // The window must reach left to the line at 0 and end short of the one at 4000000: it shows
    // the new page's object and not both.
    EXPECT_LE(scene.World().left, first->GetBounds().left);
    EXPECT_LT(scene.World().right, second->GetBounds().left);
    EXPECT_EQ(scene.display.GetPanelValue(), 0);
}

TEST_F(SchPanel, UnderToolThirtyFiveZoomAndHighlightActAsOff) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    DrawObj* far = scene.LineOn(1, 8000000);
    panel.Give(1, {far});
    panel.ShowPage(0);
    scene.display.SetPanelSwitch(true);
    scene.display.SetEmphasis(true, false);
    KindTool panelTool(SchDisplayMgr::kPanelToolKind);
    scene.design().SetCurrentTool(&panelTool, 1);
    panel.HighlightedObjects() = {far};
    const GenRect before = scene.World();
    panel.ShowPage(1);
    EXPECT_EQ(scene.World().left, before.left);
    // The list was not even asked for its objects, so the modes are dropped before collecting and
    // not merely without a visible effect.
    EXPECT_EQ(panel.pages[1]->lists[2]->collected, 0);
    // The stored modes take effect again under another tool.
    scene.design().SetCurrentTool(&scene.selectLike, 1);
    // Page 1 is already shown, so page 0 goes in between to make the next call a real switch. One
    // answer in all is then expected from page 1, although zoom and highlight are both on.
    panel.ShowPage(0);
    panel.ShowPage(1);
    EXPECT_EQ(panel.pages[1]->lists[2]->collected, 1);
}

TEST_F(SchPanel, SelectModeSelectsTheCollectedObjectsOnlyWithTheSelectButtonEnabled) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    DrawObj* line = scene.LineOn(1, 0);
    panel.Give(0, {line});
    panel.ShowPage(0);
    KindTool other(7);
    scene.design().SetCurrentTool(&other, 1);
    // Brings the bar in line with the tool just set before its select button is asked about.
    panel.GetButtonsDialog()->UpdateButtons();
    EXPECT_FALSE(panel.GetButtonsDialog()->IsSelectEnabled());
    // The mode is switched on here but stays without effect while the button is disabled. It
    // becomes active further down without being set a second time.
    panel.SetSelectMode(true);
    EXPECT_FALSE(panel.IsSelectModeActive());
    EXPECT_FALSE(line->IsSelected());

    scene.design().SetCurrentTool(&scene.selectLike, 1);
    panel.GetButtonsDialog()->UpdateButtons();
    EXPECT_TRUE(panel.IsSelectModeActive());
    // Stands in for a click in one of the page's lists, the point at which select mode collects
    // the objects and selects them.
    panel.OnListSelectionChanged();
    EXPECT_TRUE(line->IsSelected());
}

TEST_F(SchPanel, CollectingNarrowsToTheShownSheetOrSwitchesToTheOnlyOne) {
    DrawObj* onTwo = scene.LineOn(2, 0);
    DrawObj* alsoTwo = scene.LineOn(2, 1000);
    DrawObj* onThree = scene.LineOn(3, 0);
    // None of the lines lies on sheet 1, so the first two cases start from a shown sheet that
    // holds no object. The cases run in order, each on the sheet the one before it left shown.
    scene.Sheets().SetCurrentSheet(1, false);

    std::vector<DrawObj*> spread = {onTwo, onThree};
    // The objects lie on sheets 2 and 3 and none on the shown sheet 1. No single sheet offers
    // itself, so the list is emptied and the view stays where it is.
    SchDesignManagerView::NarrowToShownSheet(&scene.design(), spread);
    EXPECT_TRUE(spread.empty());
    EXPECT_EQ(scene.Sheets().GetCurrentLayerNumber(), 1);

    std::vector<DrawObj*> one = {alsoTwo, onTwo};
    // Both objects are on sheet 2, so that sheet is shown and both are kept in the order they were
    // given.
    SchDesignManagerView::NarrowToShownSheet(&scene.design(), one);
    EXPECT_EQ(scene.Sheets().GetCurrentLayerNumber(), 2);
    EXPECT_EQ(one, (std::vector<DrawObj*>{alsoTwo, onTwo}));

    std::vector<DrawObj*> mixed = {onThree, onTwo};
    // Sheet 2 is shown since the case before. It holds one of the two objects, so the other is
    // dropped and no sheet is switched.
    SchDesignManagerView::NarrowToShownSheet(&scene.design(), mixed);
    EXPECT_EQ(mixed, std::vector<DrawObj*>{onTwo});
}

TEST_F(SchPanel, DimPercentIsTrimmedStoredAndShownInEveryBar) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    // A second panel of the same design, whose bar must follow a percentage entered in the first.
    SchDesignManagerView* registered = SchDesignPanels::Refresh(&scene.design(), &scene.frame);
    ASSERT_NE(registered, nullptr);
    DMVButtonsDialog* bar = panel.GetButtonsDialog();
    ASSERT_NE(bar->GetDimEdit(), nullptr);
    // Three characters are enough for 100, the largest percentage accepted.
    EXPECT_EQ(bar->GetDimEdit()->Limit(), 3u);
    ScriptedMessageBoxes boxes;

    bar->GetDimEdit()->SetText(" 75 ");
    bar->OnDimEditKillFocus();
    EXPECT_EQ(scene.display.GetDimPercentage(), 75);
    EXPECT_EQ(registered->GetButtonsDialog()->GetDimEdit()->Text(), "75");
    // The bar the text was entered in keeps it with its blanks, while the other bar shows the
    // stored number as 75.
    EXPECT_EQ(bar->GetDimEdit()->Text(), " 75 ");
    EXPECT_TRUE(scene.display.IsModified());

    // An empty field counts as 0 and brings up no message.
    bar->GetDimEdit()->SetText("");
    bar->OnDimEditKillFocus();
    EXPECT_EQ(scene.display.GetDimPercentage(), 0);
    EXPECT_EQ(boxes.Count(), 0u);

    // A known good value that each refused entry must leave stored and bring back into the field.
    scene.display.SetDimPercentage(40);
    // One past the upper end, one below zero, and one that starts as a number but has a letter
    // after it.
    for (const char* bad : {"101", "-5", "7a"}) {
        SCOPED_TRACE(bad);
        boxes.Clear();
        bar->GetDimEdit()->SetText(bad);
        bar->OnDimEditKillFocus();
        EXPECT_EQ(scene.display.GetDimPercentage(), 40);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, LoadResString(dmvstr::kBadDimPercent));
        EXPECT_EQ(bar->GetDimEdit()->Text(), "40");
        // The restored text is selected from 0 to 2, the whole of 40, so the next typing replaces
        // it.
        EXPECT_EQ(bar->GetDimEdit()->SelectionStart(), 0);
        EXPECT_EQ(bar->GetDimEdit()->SelectionEnd(), 2);
    }
}

// Counts the view manager's redraws of a design with a panel.
class RedrawCounter : public DesignPanelHooks {
public:
    // Installs itself while it is built, so a test makes it after its panels and counts from
    // there. While it stands, ClearEmphasised does nothing but count.
    RedrawCounter() : previous_(SetDesignPanelHooks(this)) {}
    ~RedrawCounter() override { SetDesignPanelHooks(previous_); }
    bool HasPanel(const SchDesign&) override { return true; }
    void ClearEmphasised(const SchDesign&) override { ++redraws; }
    int32_t redraws = 0;

private:
    DesignPanelHooks* previous_;
};

TEST_F(SchPanel, AValidDimPercentRedrawsOnceWithHighlightOnAndNotAtAllWithItOff) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    SchDesignPanels::Refresh(&scene.design(), &scene.frame);
    DMVButtonsDialog* bar = panel.GetButtonsDialog();
    RedrawCounter counter;
    bar->GetDimEdit()->SetText("60");
    bar->OnDimEditKillFocus();
    // The value was valid and stored, but with the highlight off nothing on the sheet is dimmed by
    // it.
    EXPECT_EQ(counter.redraws, 0);
    scene.display.SetEmphasis(true, false);
    bar->GetDimEdit()->SetText("70");
    bar->OnDimEditKillFocus();
    // Two bars show the percentage, the panel's and that of the registered one, yet one entry must
    // cause a single redraw.
    EXPECT_EQ(counter.redraws, 1);
    EXPECT_EQ(scene.display.GetDimPercentage(), 70);
}

TEST_F(SchPanel, ButtonsFollowThePageAndModesAndSelectNeedsTheSelectionTool) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    panel.ShowPage(0);
    DMVButtonsDialog* bar = panel.GetButtonsDialog();
    EXPECT_TRUE(bar->IsChecked(DMVButtonsDialog::kCmdPartsPage));
    EXPECT_TRUE(bar->RunCommand(DMVButtonsDialog::kCmdNetsPage));
    EXPECT_EQ(panel.CurrentPage(), 1);
    EXPECT_TRUE(bar->IsChecked(DMVButtonsDialog::kCmdNetsPage));
    EXPECT_FALSE(bar->IsChecked(DMVButtonsDialog::kCmdPartsPage));
    bar->RunCommand(DMVButtonsDialog::kCmdZoom);
    EXPECT_TRUE(scene.display.PanelSwitchQuery());
    EXPECT_TRUE(bar->IsChecked(DMVButtonsDialog::kCmdZoom));
    // The tool bar's button shows the mode, with its image from the bar's strip.
    plat::ToolBar* tools = bar->GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_NE(tools->ImagePath().find("selvane-design-manager-toolbar.png"), std::string::npos);
    const int32_t zoom = tools->ButtonIndex(DMVButtonsDialog::kCmdZoom);
    ASSERT_GE(zoom, 0);
    // The tool bar's buttons are compared after this call, which carries the modes and the shown
    // page over to them.
    bar->UpdateButtons();
    EXPECT_EQ(tools->ButtonAt(static_cast<size_t>(zoom)).check, 1);
    EXPECT_EQ(tools->ButtonAt(static_cast<size_t>(tools->ButtonIndex(DMVButtonsDialog::kCmdNetsPage))).check, 1);
    // A press runs the button's command.
    EXPECT_TRUE(tools->Press(DMVButtonsDialog::kCmdZoom));
    EXPECT_FALSE(scene.display.PanelSwitchQuery());
    // The press before turned zoom off again, and this turns it back on.
    bar->RunCommand(DMVButtonsDialog::kCmdZoom);

    KindTool other(12);
    scene.design().SetCurrentTool(&other, 1);
    EXPECT_FALSE(bar->IsButtonEnabled(DMVButtonsDialog::kCmdSelect));
    EXPECT_FALSE(bar->IsSelectEnabled());
    // Running the command of a disabled button must leave the stored select mode off, just as a
    // click on it would.
    bar->RunCommand(DMVButtonsDialog::kCmdSelect);
    EXPECT_FALSE(scene.display.GetThirdPanelSwitch());
    scene.design().SetCurrentTool(&scene.selectLike, 1);
    EXPECT_TRUE(bar->IsButtonEnabled(DMVButtonsDialog::kCmdSelect));
    bar->RunCommand(DMVButtonsDialog::kCmdSelect);
    EXPECT_TRUE(scene.display.GetThirdPanelSwitch());

    // Escape leaves the bar open.
    bar->Send(plat::kMsgCommand, plat::PackCommand(plat::kIdCancel));
    EXPECT_TRUE(bar->Exists());
}

TEST_F(SchPanel, PointingAtTwoButtonsAndLeavingRestoresTheEarlierPrompt) {
    ObjectsPanel panel(&scene.frame, &scene.design());
    DMVButtonsDialog* bar = panel.GetButtonsDialog();
    Prompt prompt;
    Prompt* previous = CurrentPromptBar;
    // The global points at a local object until it is put back at the end of the prompt checks,
    // before prompt goes out of scope.
    CurrentPromptBar = &prompt;
    prompt.StoreText("Pick a point");
    EXPECT_EQ(bar->SetMessageString(DMVButtonsDialog::kCmdZoom), DMVButtonsDialog::kCmdZoom);
    // No pop comes between the two messages. The text saved by the first must survive the second,
    // or the pop below would bring back the zoom button's prompt.
    bar->SetMessageString(DMVButtonsDialog::kCmdHighlight);
    char shown[256] = {};
    prompt.GetText(shown, sizeof shown);
    // The resource text holds more than the prompt: what is shown ends at its first line break.
    // Without a break, find gives npos and substr keeps the whole text.
    EXPECT_EQ(std::string(shown),
              LoadResString(DMVButtonsDialog::kCmdHighlight).substr(
                  0, LoadResString(DMVButtonsDialog::kCmdHighlight).find('\n')));
    EXPECT_EQ(bar->PopMessageString(), 1);
    prompt.GetText(shown, sizeof shown);
    EXPECT_EQ(std::string(shown), "Pick a point");
    // The saved text was used up by the first pop, so a second one reports that there was nothing
    // to restore.
    EXPECT_EQ(bar->PopMessageString(), 0);
    EXPECT_EQ(bar->SetMessageString(0), 0u);
    CurrentPromptBar = previous;

    std::string tip;
    EXPECT_TRUE(DMVButtonsDialog::ToolTipText(DMVButtonsDialog::kCmdZoom, tip));
    EXPECT_EQ(tip, "Zoom Mode");
}

TEST_F(SchPanel, UtilitiesAnswerForEmptyListsAndSkipDesignsWithoutAPanel) {
    EXPECT_TRUE(DMVNetClassesHaveNoNets({}));
    EXPECT_TRUE(DMVNetClassesHaveNoNets({LoadResString(dmvstr::kAllNets)}));
    std::vector<DMVListControl*> lists;
    // The design exists but has no panel yet, so nothing is collected. Once Refresh has made the
    // panel, its one list answering kind 2 is found.
    DMVCollectFromAllDesigns(2, lists);
    EXPECT_TRUE(lists.empty());
    SchDesignPanels::Refresh(&scene.design(), &scene.frame);
    DMVCollectFromAllDesigns(2, lists);
    EXPECT_EQ(lists.size(), 1u);
    // Properties of nothing keep the selection as it is.
    DrawObj* line = scene.LineOn(1, 0);
    DMVSelectObjects({line});
    // The line selected just before is the probe: a call that changed the selection before looking
    // at its empty list would lose it.
    DMVShowObjectProperties({});
    EXPECT_TRUE(line->IsSelected());
    DMVDeselectObjects({line});
    EXPECT_FALSE(line->IsSelected());
}

}  // namespace

// The viewer as it ships, headless, on the bundled generated schematic: the user's clicks on
// the panel's lists and the frame's mode commands.

namespace test {
namespace {

// Runs the whole application and drives it through list clicks and frame commands, so the tests
// cover the wiring between frame, panel and view that the scenes above set up by hand.
class SchPanelProgram : public SchAppTest {
protected:
    // Sends the command as a message to the main frame, so its routing to the panel is tested too.
    void Command(SchApp& app, uint32_t id) {
        app.GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(id));
    }
    static std::set<std::string> SheetsOf(const DMVListControl& parts) {
        std::set<std::string> sheets;
        for (const DMVRow& row : parts.GetRows()) {
            // The last column of a parts row names the sheet, and the set folds the many parts of
            // one sheet into one entry.
            sheets.insert(row.back());
        }
        return sheets;
    }
};

TEST_F(SchPanelProgram, ChosenSheetsListTheirPartsAndTheModesSelectAndZoomToThem) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({ExampleSchematic().string()}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    SchDesignManagerView* panel = SchDesignPanels::Find(design);
    ASSERT_NE(panel, nullptr);
    plat::DockPanel* bar = app.GetSchMainFrame()->GetDesignManagerBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Content(), panel);
    if (!bar->IsVisible()) {
        Command(app, 32896);
    }
    ASSERT_TRUE(bar->IsVisible());
    // The page the panel opens on comes from a stored setting, so the parts page is asked for
    // outright.
    Command(app, DesignManagerView::kCmdPartsPage);
    ASSERT_EQ(panel->CurrentPage(), 0);
    DMVSheetsList& sheets = *panel->GetPartsPage()->GetSheetsList();
    DMVPartsList& parts = *panel->GetPartsPage()->GetPartsList();
    DMVComponentPinsList& pins = *panel->GetPartsPage()->GetPinsList();
    // The clicks below use rows 1 and 2, so there must be at least three.
    ASSERT_GE(sheets.GetRowCount(), 3);

    // Two sheets chosen: their parts, all of them and no other.
    sheets.ClickRow(1);
    sheets.CtrlClickRow(2);
    const std::vector<std::string> chosen = sheets.GetSelectedKeys();
    ASSERT_EQ(chosen.size(), 2u);
    // The list knows sheets by name and a part knows its sheet by layer number, so the chosen
    // names are turned into numbers before counting.
    std::set<int32_t> numbers;
    for (const std::string& name : chosen) {
        numbers.insert(design->GetSheetMgr()->FindSheetByName(name.c_str())->GetNumber());
    }
    int32_t expected = 0;
    SchNetMgr* nets = design->GetSchNetMgr();
    // The walk keeps its position in the net manager, so the loop body must not start another one.
    for (DrawObj* part = nets->FirstComponent(); part != nullptr; part = nets->NextComponent()) {
        expected += numbers.count(part->GetLayer()) != 0 ? 1 : 0;
    }
    // Without parts on the chosen sheets the comparison below would pass as 0 against 0.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(parts.GetRowCount(), expected);
    EXPECT_EQ(SheetsOf(parts), std::set<std::string>(chosen.begin(), chosen.end()));

    // One part chosen: its pins.
    parts.ClickRow(0);
    const std::string part = parts.GetSelectedKeys().front();
    // A part's key may carry a suffix after a colon, while pins are listed under the component. A
    // key such as U1:2 gives U1, and its pins must begin with U1-. With no colon the whole key is
    // used.
    const std::string component = part.substr(0, part.find(':'));
    ASSERT_GT(pins.GetRowCount(), 0);
    for (const DMVRow& row : pins.GetRows()) {
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a test of the prefix.
        EXPECT_EQ(row[0].rfind(component + "-", 0), 0u) << row[0];
    }

    // Select mode: the chosen parts (two of the current sheet's) become the design selection.
    const std::string current = design->GetSheetMgr()->GetCurrentSheet()->NameText();
    // Collecting narrows to the shown sheet, so two parts picked from different sheets could not
    // both be expected in the selection. Both rows are therefore taken from the current one.
    std::vector<int32_t> here;
    for (int32_t row = 0; row < parts.GetRowCount(); ++row) {
        if (parts.GetRows()[static_cast<size_t>(row)].back() == current) {
            here.push_back(row);
        }
    }
    ASSERT_GE(here.size(), 2u);
    Command(app, DesignManagerView::kCmdSelectMode);
    parts.ClickRow(here[0]);
    parts.CtrlClickRow(here[1]);
    std::vector<DrawObj*> picked;
    // The qualified name calls the base class's version directly, whatever SchDesignManagerView
    // adds to it.
    panel->DesignManagerView::CollectObjects(DMVRequest::kSelectObjects, picked);
    ASSERT_EQ(picked.size(), 2u);
    for (DrawObj* object : picked) {
        EXPECT_TRUE(object->IsSelected());
    }

    // Zoom mode: the view shows them, and little else.
    parts.ClickRow(here[0]);
    std::vector<DrawObj*> shown;
    panel->CollectObjects(DMVRequest::kShowObjects, shown);
    ASSERT_EQ(shown.size(), 1u);
    const GenRect before = CurrentPort->worldWindow;
    Command(app, DesignManagerView::kCmdZoomMode);
    const GenRect after = CurrentPort->worldWindow;
    const AppRect& box = shown.front()->GetBounds();
    // World coordinates grow upwards, so the window holds the part when its bottom is at or below
    // the part's and its top at or above it.
    EXPECT_LE(after.left, box.left);
    EXPECT_GE(after.right, box.right);
    EXPECT_LE(after.bottom, box.bottom);
    EXPECT_GE(after.top, box.top);
    // A window that already showed the whole sheet would pass the four checks above, so it must
    // also have become narrower.
    EXPECT_LT(after.right - after.left, before.right - before.left);
    Shut(app);
}

}  // namespace
}  // namespace test
