// The main frame's tool switch and the command-state questions on the current design.
#include <gtest/gtest.h>

#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

// One list for the tools and the hooks, so that the order of events between them can be checked.
struct ToolLog {
    std::vector<std::string> events;
};

// A tool that logs its prompt, its exit and its deletion under its own name. It holds the log by
// reference, so the log must outlive every such tool.
class LoggedTool : public Tool {
public:
    LoggedTool(const char* name, int32_t toolKind, ToolLog& log) : name_(name), log_(log) {
        kind = toolKind;
    }
    ~LoggedTool() override { log_.events.push_back(name_ + " deleted"); }
    // The base class still has to do its own exit work, so the call is passed on after logging.
    void Exit() override {
        log_.events.push_back(name_ + " exit");
        Tool::Exit();
    }
    void ShowPrompt() override { log_.events.push_back(name_ + " prompt"); }

private:
    std::string name_;
    ToolLog& log_;
};

// Answers for the neighbours the frame asks, and a record of what it told them.
class FrameNeighbours : public MainFrameHooks, public DesignHooks {
public:
    FrameNeighbours()
        : previousFrame_(SetMainFrameHooks(this)), previousDesign_(SetDesignHooks(this)) {}
    ~FrameNeighbours() override {
        SetMainFrameHooks(previousFrame_);
        SetDesignHooks(previousDesign_);
    }
    bool CanUndo(Design*) override { return undo; }
    int32_t CountNets(Design*) override { return nets; }
    bool IsSelectToolBusy(Tool*) override { return busy; }
    bool RunSelectPopupCommand(Tool*, uint32_t itemId) override {
        popupItems.push_back(itemId);
        return true;
    }
    // Writes to the same log as the tools, to show that text is placed before the text tool exits.
    // The pointer is null until the fixture sets it, which must happen before a text tool is left.
    void CommitPendingText(Tool*) override { log->events.push_back("text placed"); }
    void GetSelection(Tool*, std::vector<DrawObj*>& out) override { out = selection; }
    // The manager is made with new here and deleted by the hook below. These hooks must therefore
    // be in place both when a design asks for its manager and when it gives it back.
    ObserverMgr* CreateObserverMgr(Design*) override { return new ObserverMgr(); }
    void DeleteObserverMgr(ObserverMgr* mgr) override { delete mgr; }

    bool undo = false;
    int32_t nets = 0;
    bool busy = false;
    std::vector<uint32_t> popupItems;
    std::vector<DrawObj*> selection;
    ToolLog* log = nullptr;

private:
    MainFrameHooks* previousFrame_;
    DesignHooks* previousDesign_;
};

// Counts only the notifications that carry false, the kind a tool switch sends.
class SelectionWatcher : public Observer {
public:
    void OnAllObjectSelectionChanged(bool flag) override { seen += flag ? 0 : 1; }
    int32_t seen = 0;
};

// The order of the members matters: they are destroyed in reverse, so the scene with its designs
// and tools goes first, while the log they write to and the hooks they call still exist.
class AMainFrameToolTest : public testing::Test {
protected:
    void SetUp() override {
        neighbours_.log = &log_;
        ASSERT_TRUE(scene_.CreateFrame());
        scene_.frame->Show(plat::kShowNormal);
        design_ = scene_.Open("/designs/board.pcb");
        ASSERT_EQ(CurrentDesign, design_);
    }

    FrameNeighbours neighbours_;
    ToolLog log_;
    test::ShellScene scene_;
    test::ShellDesign* design_ = nullptr;
};

// Goes from select to text, to route and back to select. The old tool is exited and deleted before
// the new one prompts, except the select tool, which belongs to the design and is used again. Only
// leaving the text tool places pending text. Each switch tells the observers once, hence 3.
TEST_F(AMainFrameToolTest, SwitchingToolsDeletesTheOldToolButNeverTheSelectTool) {
    SelectionWatcher watcher;
    design_->GetObserverMgr()->AddObserver(&watcher);
    auto* text = new LoggedTool("text", Tool::kTextKind, log_);
    scene_.frame->SetTool(text, 32900);
    EXPECT_EQ(design_->GetCurrentTool(), text);
    EXPECT_EQ(design_->GetCurrentToolId(), 32900);
    EXPECT_EQ(scene_.frame->GetCurrentToolCommand(), 32900);
    EXPECT_EQ(watcher.seen, 1);

    scene_.frame->SetTool(new LoggedTool("route", 20, log_), 32901);
    scene_.frame->SetTool(design_->selectTool, test::ShellDesign::kSelectCommand);
    EXPECT_EQ(design_->GetCurrentTool(), design_->selectTool);
    EXPECT_EQ(log_.events,
              (std::vector<std::string>{"text prompt", "text placed", "text exit", "text deleted",
                                        "route prompt", "route exit", "route deleted"}));
    EXPECT_EQ(watcher.seen, 3);
    // The watcher is local while the design lives until the fixture goes, so it must be removed or
    // the manager would keep a dangling pointer.
    design_->GetObserverMgr()->RemoveObserver(&watcher);

    // Two bad calls, one without a tool and one with command 0, give exactly two reports.
    test::AssertRecorder asserts;
    scene_.frame->SetTool(nullptr, 32900);
    scene_.frame->SetTool(design_->selectTool, 0);
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(AMainFrameToolTest, ClosingADesignEndsItsCurrentTool) {
    scene_.frame->SetTool(new LoggedTool("measure", 30, log_), 32902);
    // Drops the prompt logged when the tool was set, so the first event left is caused by the
    // close.
    log_.events.clear();
    design_->OnCloseDocument();
    EXPECT_EQ(log_.events.front(), "measure exit");
}

// A design closed behind the current one (at exit, or after new opened another) ended the
// current design's tool instead and left its own undeleted.
TEST_F(AMainFrameToolTest, ADesignClosedBehindAnotherEndsItsOwnTool) {
    // The tool is set while design_ is current and so belongs to it. The second design then gets a
    // text tool of its own, which must still be current there after design_ closes; no event of
    // that tool may show up in the log.
    scene_.frame->SetTool(new LoggedTool("measure", 30, log_), 32902);
    test::ShellDesign* other = scene_.Open("/designs/other.pcb");
    ASSERT_EQ(CurrentDesign, other);
    auto* text = new LoggedTool("text", Tool::kTextKind, log_);
    scene_.frame->SetTool(text, 32900);
    log_.events.clear();
    design_->OnCloseDocument();
    EXPECT_EQ(log_.events, (std::vector<std::string>{"measure exit", "measure deleted"}));
    EXPECT_EQ(other->GetCurrentTool(), text);
    EXPECT_EQ(CurrentDesign, other);
}

// The questions are static and work on the current design, with the hooks supplying the undo
// state, the net count and the selection. The test changes one answer at a time and checks which
// questions follow it.
TEST_F(AMainFrameToolTest, CommandStatesFollowTheSelectToolAndTheDesign) {
    EXPECT_TRUE(AMainFrame::IsSelectToolCurrent());
    EXPECT_TRUE(AMainFrame::IsSelectToolIdle());
    EXPECT_TRUE(AMainFrame::IsSelectToolWaiting());
    EXPECT_FALSE(AMainFrame::HasSelection());
    // An empty selection counts as all components and all tables.
    EXPECT_TRUE(AMainFrame::SelectionIsAllComponents());
    EXPECT_TRUE(AMainFrame::SelectionIsAllTables());
    EXPECT_FALSE(AMainFrame::CanUndo());
    EXPECT_FALSE(AMainFrame::HasNets());
    neighbours_.undo = true;
    neighbours_.nets = 2;
    EXPECT_TRUE(AMainFrame::CanUndo());
    EXPECT_TRUE(AMainFrame::HasNets());

    test::BoxObj component({}, 10, ObjKind::kPattern);
    test::BoxObj symbol({}, 10, ObjKind::kSymbol);
    test::BoxObj text({}, 10, ObjKind::kText);
    test::BoxObj table({}, 10, ObjKind::kDrawTable);
    // Patterns and symbols both count as components. A single object of another kind, such as the
    // text below, makes the answer false.
    neighbours_.selection = {&component, &symbol};
    EXPECT_TRUE(AMainFrame::HasSelection());
    EXPECT_TRUE(AMainFrame::SelectionIsAllComponents());
    EXPECT_FALSE(AMainFrame::SelectionIsAllTables());
    neighbours_.selection = {&component, &text};
    EXPECT_FALSE(AMainFrame::SelectionIsAllComponents());
    neighbours_.selection = {&component};
    // The selection alone would pass, being one component, but a busy select tool makes the
    // component question answer false. The table question just below ignores this and stays true.
    neighbours_.busy = true;
    EXPECT_FALSE(AMainFrame::IsSelectToolIdle());
    EXPECT_FALSE(AMainFrame::SelectionIsAllComponents());
    neighbours_.selection = {&table};
    EXPECT_TRUE(AMainFrame::SelectionIsAllTables());

    // With another tool current nothing is selected through the select tool.
    scene_.frame->SetTool(new LoggedTool("route", 20, log_), 32901);
    EXPECT_FALSE(AMainFrame::IsSelectToolCurrent());
    EXPECT_FALSE(AMainFrame::HasSelection());
    EXPECT_TRUE(AMainFrame::SelectionIsAllTables());

    // The undo and net answers are still positive here, so the false results come from the missing
    // design. The pointer is put back at the end for the tear-down.
    CurrentDesign = nullptr;
    neighbours_.selection.clear();
    EXPECT_FALSE(AMainFrame::CanUndo());
    EXPECT_FALSE(AMainFrame::HasNets());
    EXPECT_FALSE(AMainFrame::HasPendingEcos());
    EXPECT_FALSE(AMainFrame::HasTables());
    EXPECT_TRUE(AMainFrame::SelectionIsAllTables());
    CurrentDesign = design_;
}

// A diagram counts as a table. The object gets its layer first and is then put into that same
// layer's index, which is where the question looks.
TEST_F(AMainFrameToolTest, TablesAreFoundInTheLayersSpatialIndex) {
    EXPECT_FALSE(AMainFrame::HasTables());
    auto* table = new test::BoxObj({1000, 1000}, 10, ObjKind::kDiagram);
    table->SetLayer(1);
    design_->layerMgr->GetLayer(1)->GetLocator()->Insert(table);
    EXPECT_TRUE(AMainFrame::HasTables());
}

// With one view there is no other one to ask, although layer 1 is current in it. A second child
// frame with a view on the same design turns the answer to true.
TEST_F(AMainFrameToolTest, ALayerIsCurrentInAnotherViewOnlyWhenThereIsOne) {
    ASSERT_TRUE(design_->layerMgr->SetCurrentLayer(1));
    EXPECT_FALSE(scene_.frame->IsLayerCurrentInOtherView(1));
    plat::ChildFrame* second = scene_.frame->AddChildFrame(
        std::make_unique<test::ShellChildFrame>(), plat::Rect{0, 0, 200, 100});
    ASSERT_NE(second->AddView(std::make_unique<test::ShellView>(), design_), nullptr);
    EXPECT_TRUE(scene_.frame->IsLayerCurrentInOtherView(1));

    test::AssertRecorder asserts;
    // A layer number the design does not have is reported and answered with false.
    EXPECT_FALSE(scene_.frame->IsLayerCurrentInOtherView(1000));
    EXPECT_TRUE(asserts.Raised("cmn/AMainFrame"));
}

// The item number reaches the select tool's hook unchanged, and the hook's true comes back as the
// answer.
TEST_F(AMainFrameToolTest, PopupItemsGoToTheSelectTool) {
    EXPECT_TRUE(SelectToolPopupCommand(2040));
    EXPECT_EQ(neighbours_.popupItems, (std::vector<uint32_t>{2040}));
}

// The design being saved is not the current one, and afterwards the other must still be current.
// With a context pushed the save is refused and reported, so a caller that asks before closing has
// to be ready for false.
TEST_F(AMainFrameToolTest, SavingAModifiedDesignRefusesWhileAContextIsPushed) {
    test::ShellDesign* other = scene_.Open("/designs/other.pcb");
    ASSERT_EQ(CurrentDesign, other);
    design_->SetModifiedFlag(true);
    EXPECT_TRUE(design_->SaveModified());
    EXPECT_EQ(CurrentDesign, other);

    TheContextMgr.PushContext(CurrentView);
    test::AssertRecorder asserts;
    EXPECT_FALSE(design_->SaveModified());
    EXPECT_TRUE(asserts.Raised("cmn/ADesign"));
    // The context manager is global, so the push is undone here to keep it from reaching the
    // tear-down and later tests.
    TheContextMgr.PopContext();
}

}  // namespace
