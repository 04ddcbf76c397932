// Commands of the schematic viewer's main frame run in the program started headless on the
// example: select all takes the shown sheet, the hierarchy check tells its outcome, the focus
// switches between the view and the design manager panel, and recent and dropped files open
// their designs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Message.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/Window.h"
#include "tests/Sch/app/SchAppFixture.h"

namespace test {
namespace {

class SelvaneFrameCommands : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({ExampleSchematic().string()}), 1);
        InstallUnexpectedAssertionHandler();
    }
    void TearDown() override {
        Shut(*app_);
        app_.reset();
        SchAppTest::TearDown();
    }
    SchMainFrame& Frame() { return *app_->GetSchMainFrame(); }
    void Command(uint32_t id) {
        Frame().Send(plat::kMsgCommand, plat::PackCommand(id));
        app_->OnIdle(0);
    }
    // The focus window is the window or lies inside it.
    static bool FocusInside(const plat::Window* window) {
        for (const plat::Window* w = plat::FocusWindow(); w != nullptr; w = w->Parent()) {
            if (w == window) {
                return true;
            }
        }
        return false;
    }
    std::unique_ptr<SchApp> app_;
};

// Select All took every object of every sheet (347 on the example, whose first sheet has 193):
// only the shown sheet's visible objects are its.
TEST_F(SelvaneFrameCommands, SelectAllTookEverySheetItTakesTheShownSheetsVisibleObjects) {
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    auto* tool = dynamic_cast<SelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    for (int step = 0; step < 2; ++step) {
        Sheet* shown = design->GetSheetMgr()->GetCurrentSheet();
        ASSERT_NE(shown, nullptr);
        int32_t visible = 0;
        LocIter iter(shown->GetLocator());
        for (DrawObj* obj = iter.StartAll(); obj != nullptr; obj = iter.Next()) {
            visible += obj->IsVisible() != 0;
        }
        iter.Reset();
        ASSERT_GT(visible, 0);
        Command(32804);
        EXPECT_EQ(tool->GetSelectedCount(), visible) << "sheet " << shown->GetNumber();
        for (DrawObj* obj : tool->GetSelection()) {
            EXPECT_EQ(obj->GetLayer(), shown->GetNumber());
        }
        // The next sheet's own.
        Command(33004);
    }
}

// The example's hierarchy is sound: no box to close, the outcome in the prompt bar.
TEST_F(SelvaneFrameCommands, ASoundHierarchyIsToldInThePromptBar) {
    Command(32870);
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_EQ(Frame().GetPromptBar()->GetPrompt(), LoadResString(5706));
}

TEST_F(SelvaneFrameCommands, SwitchFocusGoesToTheShownPanelAndBackToTheViewsCentre) {
    AView* view = CurrentView;
    ASSERT_NE(view, nullptr);
    plat::SetFocus(view);
    // Without a shown panel the view keeps the focus.
    Command(32897);
    EXPECT_EQ(plat::FocusWindow(), view);
    Command(32896);
    SchDesignManagerView* panel = SchDesignPanels::Find(CurrentSchDesign());
    ASSERT_NE(panel, nullptr);
    plat::SetFocus(view);
    Command(32897);
    EXPECT_TRUE(FocusInside(panel));
    Command(32897);
    EXPECT_EQ(plat::FocusWindow(), view);
    const GenRect& shown = view->GetPort()->worldWindow;
    const AppPoint cursor = GetCursorWorldPos();
    const AppPoint centre((shown.left + shown.right) / 2, (shown.bottom + shown.top) / 2);
    // Where the cursor lands is on the grid nearest the centre.
    EXPECT_LE(std::abs(cursor.x - centre.x), (shown.right - shown.left) / 10);
    EXPECT_LE(std::abs(cursor.y - centre.y), (shown.top - shown.bottom) / 10);
}

// A design manager bar left floating off every monitor docks at the frame's left edge when
// it is shown again; one on a monitor stays where it floats.
TEST_F(SelvaneFrameCommands, AFloatingPanelOffEveryMonitorDocksWhenShown) {
    Command(32896);
    plat::DockPanel* bar = Frame().GetDesignManagerBar();
    ASSERT_NE(bar, nullptr);
    const plat::Rect screen = plat::ScreenBounds();
    const plat::Rect places[] = {
        {screen.left + 10, screen.top + 10, screen.left + 210, screen.top + 410},
        {screen.right + 500, screen.top + 10, screen.right + 700, screen.top + 410}};
    for (const plat::Rect& place : places) {
        bar->Float(place);
        Command(32896);
        ASSERT_FALSE(bar->IsVisible());
        Command(32896);
        ASSERT_TRUE(bar->IsVisible());
    }
    EXPECT_EQ(bar->Side(), plat::DockSide::Left);
    bar->Float(places[0]);
    Command(32896);
    Command(32896);
    EXPECT_TRUE(bar->IsFloating());
}

// A design opened goes to the recent files, whose first entry opens it again; a design file
// dropped on the window opens as File > Open opens it.
TEST_F(SelvaneFrameCommands, RecentAndDroppedFilesOpenTheirDesigns) {
    const plat::RecentFileList* recent = app_->GetRecentFileList();
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->Count(), 1u);
    EXPECT_EQ(std::filesystem::path(recent->Path(0)).filename(), "generated.sch");
    const size_t before = app_->CountDocuments();
    Command(57616);
    EXPECT_EQ(app_->CountDocuments(), before + 1);

    ASSERT_TRUE(Frame().AcceptsFiles());
    const std::string copy = folders_.WriteFile("dropped/d.sch", ReadFileText(ExampleSchematic())).string();
    Frame().OnDropFiles({copy});
    app_->OnIdle(0);
    EXPECT_EQ(app_->CountDocuments(), before + 2);
    EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
}  // namespace test
