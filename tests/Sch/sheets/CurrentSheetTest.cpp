// Switching the current sheet with the view that shows it (the rectangle kept per sheet, the
// first showing of a sheet, a refused switch that changes nothing) and the sheets dialog (its
// list, the marked current sheet, opening by double click and by the open button).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/CurSheetPage.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/sheets/SheetsPropertySheet.h"
#include "cmn/database/Locator.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using schview::Scene;
using test::SchSheetBuilder;

const GenRect& Window(Selvane* view) {
    return view->GetPort()->worldWindow;
}

// What a refused switch must leave alone.
struct SheetState {
    int32_t current;
    std::vector<bool> visible;
    GenRect window;
    bool operator==(const SheetState& o) const {
        return current == o.current && visible == o.visible && window.left == o.window.left &&
               window.bottom == o.window.bottom && window.right == o.window.right &&
               window.top == o.window.top;
    }
};

SheetState StateOf(Scene& scene, Selvane* view) {
    SheetState state{scene.Sheets().GetCurrentLayerNumber(), {}, Window(view)};
    for (const Layer* layer : scene.Sheets().GetLayers()) {
        state.visible.push_back(static_cast<const Sheet*>(layer)->IsVisible());
    }
    return state;
}

TEST(CurrentSheet, AnEmptySheetShowsTheWorkspaceFirstAndASheetShownBeforeItsRectangle) {
    Scene scene;
    scene.AddSheet(2, "Empty");
    scene.AddSheet(3, "Wired");
    SchSheetBuilder(3).WireFrom(SchSheetBuilder::Mil(2000, 1000), SchSheetBuilder::Mil(6000, 3000));
    Selvane* view = scene.OpenView();
    const AppRect space = scene.Sheets().GetWorkspace();
    scene.viewMgr.ZoomToRect(GenRect(100000, 100000, 900000, 500000));
    const GenRect onOne = Window(view);

    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(2, true));
    EXPECT_EQ(view->GetShownSheet(), 2);
    // The view is twice as wide as high: the whole height shows, and more than the width.
    EXPECT_NEAR(Window(view).bottom, space.bottom, 2);
    EXPECT_NEAR(Window(view).top, space.top, 2);
    EXPECT_LE(Window(view).left, space.left);
    EXPECT_GE(Window(view).right, space.right);
    EXPECT_EQ(view->GetSheetRect(1).left, onOne.left);
    EXPECT_EQ(view->GetSheetRect(1).top, onOne.top);

    // A sheet with objects shows them the first time: its extent, the wire's width included.
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(3, true));
    const AppRect extent = scene.Sheets().GetSheet(3)->GetLocator()->GetExtent();
    EXPECT_NEAR(extent.bottom, SchSheetBuilder::Mil(0, 1000).y, SchSheetBuilder::Mil(0, 20).y);
    EXPECT_NEAR(Window(view).bottom, extent.bottom, 2);
    EXPECT_NEAR(Window(view).top, extent.top, 2);
    EXPECT_LE(Window(view).left, extent.left);
    EXPECT_GE(Window(view).right, extent.right);

    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(1, true));
    EXPECT_NEAR(Window(view).left, onOne.left, 2);
    EXPECT_NEAR(Window(view).bottom, onOne.bottom, 2);
    EXPECT_NEAR(Window(view).right, onOne.right, 2);
    EXPECT_NEAR(Window(view).top, onOne.top, 2);

    // Switching to the sheet the view shows keeps the window and the kept rectangles.
    scene.viewMgr.ZoomToRect(GenRect(200000, 200000, 600000, 400000));
    const GenRect zoomed = Window(view);
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(1, true));
    EXPECT_EQ(Window(view).left, zoomed.left);
    EXPECT_EQ(view->GetSheetRect(1).left, onOne.left);
}

TEST(CurrentSheet, ARefusedSwitchChangesNothing) {
    Scene scene;
    scene.AddSheet(2, "Two");
    // A user sheet named like the fixed sheet: a lookup by name finds sheet 0 first.
    scene.AddSheet(3, "MultiLayerSheet");
    Selvane* view = scene.OpenView();
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(2, true));
    const SheetState before = StateOf(scene, view);
    for (int32_t number : {0, 4, 1000, -1}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(scene.Sheets().SetCurrentSheet(number, true));
        EXPECT_TRUE(StateOf(scene, view) == before);
        EXPECT_EQ(view->GetShownSheet(), 2);
        EXPECT_TRUE(view->GetSheetRect(2).IsZero());
    }
    Sheet* found = scene.Sheets().FindSheetByName("MultiLayerSheet");
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(scene.Sheets().SetCurrentSheet(found->GetNumber(), true));
    EXPECT_TRUE(scene.Sheets().GetSheet(2)->IsVisible());
}

// Runs the sheets dialog with the script on its page; the dialog is cancelled after the
// script unless the script answers that it ended the dialog. The dialog's end code.
int32_t RunSheetsDialog(const std::function<bool(plat::ListView&, CurSheetPage&)>& script) {
    test::ScriptedDialogs dialogs;
    dialogs.On(SheetsPropertySheet::kTemplateId, [&script](plat::Dialog& dialog) {
        auto& sheet = dynamic_cast<SheetsPropertySheet&>(dialog);
        auto* page = dynamic_cast<CurSheetPage*>(sheet.GetCurrentPage());
        auto* list = dialog.GetControlAs<plat::ListView>(CurSheetPage::kSheetList);
        ASSERT_TRUE(page != nullptr && list != nullptr);
        if (!script(*list, *page)) {
            dialog.Click(2);
        }
    });
    SheetsPropertySheet sheet;
    const int32_t result = sheet.RunModal();
    MorvelPropertySheet::ForgetRememberedPages();
    return result;
}

std::vector<std::string> Rows(const plat::ListView& list) {
    std::vector<std::string> rows;
    for (int32_t i = 0; i < list.Count(); ++i) {
        rows.push_back(list.ItemText(i, 0) + "|" + list.ItemText(i, 1));
    }
    return rows;
}

TEST(SheetsDialog, ListsTheSheetsInDisplayOrderNamingUnnamedOnesAndMarkingTheCurrent) {
    Scene scene;
    scene.AddSheet(7, "");
    scene.AddSheet(3, "Power");
    ASSERT_TRUE(scene.Sheets().MoveSheet(3, 1));
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(7, false));
    RunSheetsDialog([](plat::ListView& list, CurSheetPage& page) {
        EXPECT_EQ(Rows(list), (std::vector<std::string>{" Power|01", " Sheet1|02", "*Sheet7|03"}));
        EXPECT_EQ(list.SelectedItems(), (std::vector<int32_t>{2}));
        EXPECT_EQ(page.SelectedSheetNumber(), 7);
        EXPECT_TRUE(page.IsItemEnabled(CurSheetPage::kOpen));
        EXPECT_FALSE(page.IsItemEnabled(CurSheetPage::kMoveDown));
        EXPECT_TRUE(page.IsItemEnabled(CurSheetPage::kMoveUp));
        // Nothing selected: nothing to open.
        list.SetSelected(2, false);
        page.OnControlCommand(CurSheetPage::kSheetList, plat::kNotifyListViewItemChanged, 2);
        EXPECT_EQ(page.SelectedSheetNumber(), -1);
        EXPECT_FALSE(page.IsItemEnabled(CurSheetPage::kOpen));
        return false;
    });
    // The name it was listed by is the sheet's now.
    EXPECT_STREQ(scene.Sheets().GetSheet(7)->NameText(), "Sheet7");
}

TEST(SheetsDialog, DoubleClickingASheetMakesItCurrentClosesTheDialogAndMarksTheDesign) {
    Scene scene;
    scene.AddSheet(2, "Two");
    scene.AddSheet(3, "Three");
    Selvane* view = scene.OpenView();
    scene.doc.design->SetModifiedFlag(false);
    scene.shell.recording = true;
    const int32_t result = RunSheetsDialog([](plat::ListView& list, CurSheetPage& page) {
        list.SetSelected(0, false);
        list.SetSelected(2, true);
        page.OnControlCommand(CurSheetPage::kSheetList, plat::kNotifyListViewItemActivate, 2);
        return true;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(scene.Sheets().GetCurrentLayerNumber(), 3);
    EXPECT_EQ(view->GetShownSheet(), 3);
    EXPECT_TRUE(scene.Sheets().GetSheet(3)->IsVisible());
    EXPECT_FALSE(scene.Sheets().GetSheet(1)->IsVisible());
    EXPECT_TRUE(scene.doc.design->IsModified());
    EXPECT_EQ(scene.shell.macro, "CurrentSheet\n");
}

TEST(SheetsDialog, TheOpenButtonOpensOnlyASingleSelection) {
    Scene scene;
    scene.AddSheet(2, "Two");
    scene.OpenView();
    RunSheetsDialog([](plat::ListView& list, CurSheetPage& page) {
        list.SetSelected(1, true);
        page.OnControlCommand(CurSheetPage::kOpen, 0, 0);
        EXPECT_EQ(CurrentSchDesign()->GetSheetMgr()->GetCurrentLayerNumber(), 1);
        list.SetSelected(0, false);
        page.OnControlCommand(CurSheetPage::kOpen, 0, 0);
        EXPECT_EQ(CurrentSchDesign()->GetSheetMgr()->GetCurrentLayerNumber(), 2);
        // The list is filled again with the new sheet marked.
        EXPECT_EQ(list.ItemText(1, 0), "*Two");
        EXPECT_EQ(list.ItemText(0, 0), " Sheet1");
        return false;
    });
}

}  // namespace
