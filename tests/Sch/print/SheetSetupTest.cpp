// The sheet print setup dialog over a design of three sheets: what Apply stores and refuses
// (region order, lengths, the custom scale), the pick request OK and Cancel clear, the pick
// that parks the values in the setup sheet and the reopening on it, and the region tool that
// stores the confirmed rectangle there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchPrintRegionTool.h"
#include "Sch/print/SchPrintSetupDlg.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "platform/framework/MessageQueue.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using SetupDlg = SchPrintSetupDlg;

constexpr int32_t kMilUnits = 2540;

class SheetSetupTest : public dlgtest::DialogTest {
protected:
    SheetSetupTest() : DialogTest(dlgtest::ShippedResources("Selvane")) {
        EXPECT_TRUE(doc.Sheets().AddSheet(test::NewSheet(2, "Power", *doc.design)));
        EXPECT_TRUE(doc.Sheets().AddSheet(test::NewSheet(3, "Logic", *doc.design)));
    }
    SchPrintMgr& Mgr() { return *GetSchPrintMgr(doc.design.get()); }
    Sheet& Named(const char* name) { return *doc.Sheets().FindSheetByName(name); }

    // Runs the dialog on the script; it is closed with Cancel unless the script ended it.
    void Run(const std::function<void(SetupDlg&)>& script, bool onSetupSheet = false) {
        OnRun<SetupDlg>(SetupDlg::kTemplateId, [&script](SetupDlg& d) {
            script(d);
            if (d.IsRunningModal()) {
                d.Click(plat::kIdCancel);
            }
        });
        SetupDlg dialog(onSetupSheet);
        dialog.RunModal();
    }
    // Chooses the sheet, types the region and presses Apply.
    static void ApplyRegion(SetupDlg& d, int32_t item, bool whole, const char* x1, const char* y1,
                            const char* x2, const char* y2) {
        d.ListSetCurSel(SetupDlg::kSheets, item);
        d.Click(SetupDlg::kSheets);
        d.CheckButton(SetupDlg::kWholeSheet, whole);
        d.SetItemText(SetupDlg::kRegionX1, x1);
        d.SetItemText(SetupDlg::kRegionY1, y1);
        d.SetItemText(SetupDlg::kRegionX2, x2);
        d.SetItemText(SetupDlg::kRegionY2, y2);
        d.Click(SetupDlg::kApply);
    }
    std::vector<int32_t> Region(const Sheet& s) {
        return {s.printX1, s.printY1, s.printX2, s.printY2};
    }

    test::NewSchematic doc;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(SheetSetupTest, TheListHoldsTheSheetsButTheMultiLayerSheet) {
    std::vector<std::string> items;
    Run([&](SetupDlg& d) {
        for (int32_t i = 0; i < d.ListGetCount(SetupDlg::kSheets); ++i) {
            std::string text;
            d.ListGetTextString(SetupDlg::kSheets, i, text);
            items.push_back(text);
        }
    });
    EXPECT_EQ(items, (std::vector<std::string>{"Sheet1", "Power", "Logic"}));
}

TEST_F(SheetSetupTest, ApplyReadsLengthsInMilsUnlessTheyCarryAUnit) {
    Run([&](SetupDlg& d) { ApplyRegion(d, 1, false, "100", "2.54mm", "1000", "2in"); });
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Region(Named("Power")),
              (std::vector<int32_t>{100 * kMilUnits, 254000, 1000 * kMilUnits, 5080000}));
    EXPECT_EQ(Named("Power").printOption2, 0);
    EXPECT_EQ(Region(Named("Logic")), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(SheetSetupTest, CornersOutOfOrderAreRefusedUnlessTheWholeSheetPrints) {
    Sheet& power = Named("Power");
    power.printX2 = 7;
    Run([&](SetupDlg& d) { ApplyRegion(d, 1, false, "500", "0", "100", "300"); });
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(SetupDlg::kMsgRegionOrder));
    EXPECT_EQ(power.printX2, 7);
    // With the whole sheet printing, x1 becomes 0 and x2 stays; an unreadable corner is 0.
    boxes.Clear();
    Run([&](SetupDlg& d) { ApplyRegion(d, 1, true, "500", "x", "100", "300"); });
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Region(power), (std::vector<int32_t>{0, 0, 100 * kMilUnits, 300 * kMilUnits}));
    EXPECT_EQ(power.printOption2, 1);
}

TEST_F(SheetSetupTest, ACustomScaleOutsideTheRangeIsRefusedOnlyWhenCustomIsChecked) {
    const struct {
        uint32_t button;
        const char* scale;
        uint32_t message;  // 0: stored
        double stored;
        int32_t code;
    } cases[] = {
        {SetupDlg::kCustom, "25", SetupDlg::kMsgScaleRange, 3.0, 4},
        {SetupDlg::kCustom, "", SetupDlg::kMsgUnreadable, 3.0, 4},
        {SetupDlg::kCustom, "2.5", 0, 2.5, SetupDlg::kCodeCustom},
        {SetupDlg::kPageSizeButtons[0], "25", 0, 1.0, 0},
        {SetupDlg::kFit, "abc", 0, 1.0, SetupDlg::kCodeFit},
    };
    Sheet& logic = Named("Logic");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        logic.printScale = 3.0;
        logic.printMode = 4;
        boxes.Clear();
        Run([&](SetupDlg& d) {
            d.ListSetCurSel(SetupDlg::kSheets, 2);
            d.Click(SetupDlg::kSheets);
            d.Click(c.button);
            d.SetItemText(SetupDlg::kScale, c.scale);
            d.Click(SetupDlg::kApply);
        });
        if (c.message != 0) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, LoadResString(c.message));
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
        }
        EXPECT_DOUBLE_EQ(logic.printScale, c.stored);
        EXPECT_EQ(logic.printMode, c.code);
    }
}

TEST_F(SheetSetupTest, OkAndCancelClearAPickRequest) {
    for (uint32_t button : {plat::kIdOk, plat::kIdCancel}) {
        Mgr().regionPickRequested = 1;
        Run([button](SetupDlg& d) { d.Click(button); });
        EXPECT_EQ(Mgr().regionPickRequested, 0) << button;
    }
}

TEST_F(SheetSetupTest, APickParksTheValuesInTheSetupSheetUntilApplyStoresThem) {
    // The pick: values that are not checked, the sheet's name, the request set.
    Run([&](SetupDlg& d) {
        d.ListSetCurSel(SetupDlg::kSheets, 2);
        d.Click(SetupDlg::kSheets);
        d.Click(SetupDlg::kPageSizeButtons[3]);
        d.Click(SetupDlg::kWholeSheet);
        d.SetItemText(SetupDlg::kRegionX1, "bad");
        d.SetItemText(SetupDlg::kOffsetX, "10");
        d.Click(SetupDlg::kPickRegion);
        EXPECT_FALSE(d.IsRunningModal());
    });
    EXPECT_EQ(Mgr().regionPickRequested, 1);
    ASSERT_NE(Mgr().setupSheet, nullptr);
    std::string name;
    EXPECT_TRUE(Mgr().GetSetupSheetName(name));
    EXPECT_EQ(name, "Logic");
    Sheet& setup = *Mgr().setupSheet;
    EXPECT_EQ(setup.printMode, 3);
    EXPECT_EQ(setup.printX1, 0);
    EXPECT_EQ(setup.printOffsetX, 10 * kMilUnits);

    // As the region tool leaves it (its own test below).
    setup.printX1 = 100 * kMilUnits;
    setup.printY1 = 200 * kMilUnits;
    setup.printX2 = 300 * kMilUnits;
    setup.printY2 = 400 * kMilUnits;

    // Reopened on the setup sheet: its sheet's item and the picked corners; the sheet itself
    // takes them only through Apply.
    std::string caret;
    std::string x1;
    Run(
        [&](SetupDlg& d) {
            caret = d.ListGetCaretTextString(SetupDlg::kSheets);
            x1 = d.GetItemText(SetupDlg::kRegionX1);
            EXPECT_EQ(Region(Named("Logic")), (std::vector<int32_t>{0, 0, 0, 0}));
            d.Click(SetupDlg::kApply);
        },
        true);
    EXPECT_EQ(caret, "Logic");
    EXPECT_EQ(x1, "100.0mil");
    EXPECT_EQ(Region(Named("Logic")), Region(setup));
    EXPECT_EQ(Named("Logic").printMode, 3);
}

// The tool over a view of the design: it starts from the setup sheet's region and stores the
// rectangle only when it is confirmed; either way it ends and asks for the print command.
TEST(SchPrintRegionToolTest, AConfirmedRectangleBecomesTheSetupSheetsRegion) {
    schview::Scene scene;
    test::ScopedResourceModule resources(test::ShippedResources("Selvane"));
    test::ScriptedMessageBoxes boxes;
    scene.OpenView();
    SchPrintMgr& mgr = *GetSchPrintMgr(scene.doc.design.get());
    Sheet& setup = *mgr.GetSetupSheet();
    setup.printX1 = 1000;
    SchPrintRegionTool tool;
    EXPECT_EQ(tool.GetKind(), SchPrintRegionTool::kKind);
    tool.SetStartRect();
    EXPECT_EQ(tool.GetX1(), 1000);
    for (plat::MessageAnswer answer : {plat::MessageAnswer::Cancel, plat::MessageAnswer::Ok}) {
        boxes.Clear();
        boxes.Queue(answer);
        SchPrintRegionTool pick;
        EXPECT_TRUE(pick.IsActive());
        pick.SetRect(300 * kMilUnits, 400 * kMilUnits, 100 * kMilUnits, 200 * kMilUnits);
        EXPECT_TRUE(pick.OnRButtonUp(AppPoint(0, 0), true));
        EXPECT_FALSE(pick.IsActive());
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find("(100.0, 200.0) to (300.0, 400.0)"),
                  std::string::npos)
            << boxes.Shown()[0].text;
        // Confirmed, the region is stored and said so.
        EXPECT_EQ(boxes.Count(), answer == plat::MessageAnswer::Ok ? 2u : 1u);
        EXPECT_EQ(setup.printX1, answer == plat::MessageAnswer::Ok ? 100 * kMilUnits : 1000);
    }
    EXPECT_EQ(setup.printY2, 400 * kMilUnits);
}

}  // namespace

namespace {

// The frame's window without its bars.
class BareFrame : public SchMainFrame {
protected:
    int64_t OnCreate() override { return AMainFrame::OnCreate(); }
};

// The print command's round trip: the sheet setup asks for a pick, the region tool takes over
// the view on that sheet, and the confirmed rectangle brings back the output dialog, which
// opens the setup on the setup sheet with the picked corners; only Apply stores them.
TEST(SchPrintRegionPick, AConfirmedPickReopensBothDialogsOnTheSheetBeingSetUp) {
    schview::Scene scene;
    test::ScopedResourceModule resources(test::ShippedResources("Selvane"));
    test::ScopedSchEnvironment environment;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
    ASSERT_NE(scene.AddSheet(2, "Power"), nullptr);
    ASSERT_NE(scene.AddSheet(3, "Logic"), nullptr);
    scene.OpenView();
    BareFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, {0, 0, 800, 600}, false));
    // The print command is enabled only where the program has its clipboard.
    Clipboard clipboard;
    ASSERT_TRUE(clipboard.Init(2173));
    Clipboard* previousClipboard = SetTheClipboard(&clipboard);

    int32_t outputs = 0;
    dialogs.On(SchPrintOutputDlg::kTemplateId, [&](plat::Dialog& d) {
        if (++outputs == 1) {
            d.Click(SchPrintOutputDlg::kSheetSetup);
        } else {
            // The setup the dialog opens again at once is posted: it runs first.
            plat::TheMessageQueue().Pump();
            d.Click(plat::kIdCancel);
        }
    });
    int32_t setups = 0;
    std::string caret;
    std::vector<std::string> corners;
    dialogs.On(SetupDlg::kTemplateId, [&](plat::Dialog& d) {
        auto& setup = dynamic_cast<SetupDlg&>(d);
        if (++setups == 1) {
            setup.ListSetCurSel(SetupDlg::kSheets, 2);
            setup.Click(SetupDlg::kSheets);
            setup.Click(SetupDlg::kWholeSheet);
            setup.Click(SetupDlg::kPickRegion);
            return;
        }
        caret = setup.ListGetCaretTextString(SetupDlg::kSheets);
        for (uint32_t id : {SetupDlg::kRegionX1, SetupDlg::kRegionY1, SetupDlg::kRegionX2, SetupDlg::kRegionY2}) {
            corners.push_back(setup.GetItemText(id));
        }
        EXPECT_EQ(scene.Sheets().GetSheet(3)->printX2, 0);
        setup.Click(SetupDlg::kApply);
        setup.Click(plat::kIdOk);
    });
    frame.Send(plat::kMsgCommand, plat::PackCommand(SchPrintRegionTool::kCmdPrint));
    EXPECT_EQ(outputs, 1);
    ASSERT_NE(CurrentDesign->GetCurrentTool(), nullptr);
    ASSERT_EQ(CurrentDesign->GetCurrentTool()->GetKind(), SchPrintRegionTool::kKind);
    EXPECT_EQ(scene.Sheets().GetCurrentSheet()->GetNumber(), 3);

    auto* tool = static_cast<SchPrintRegionTool*>(CurrentDesign->GetCurrentTool());
    boxes.Queue(plat::MessageAnswer::Ok);
    tool->SetRect(100 * kMilUnits, 200 * kMilUnits, 300 * kMilUnits, 400 * kMilUnits);
    EXPECT_TRUE(tool->OnRButtonUp(AppPoint(0, 0), true));
    plat::TheMessageQueue().Pump();

    EXPECT_EQ(outputs, 2);
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(caret, "Logic");
    EXPECT_EQ(corners, (std::vector<std::string>{"100.0mil", "200.0mil", "300.0mil", "400.0mil"}));
    EXPECT_NE(CurrentDesign->GetCurrentTool()->GetKind(), SchPrintRegionTool::kKind);
    const Sheet& logic = *scene.Sheets().GetSheet(3);
    EXPECT_EQ(logic.printX1, 100 * kMilUnits);
    EXPECT_EQ(logic.printY2, 400 * kMilUnits);
    EXPECT_EQ(logic.printOption2, 0);
    EXPECT_EQ(GetSchPrintMgr(scene.doc.design.get())->regionPickRequested, 0);
    frame.Destroy();
    SetTheClipboard(previousClipboard);
}

}  // namespace
