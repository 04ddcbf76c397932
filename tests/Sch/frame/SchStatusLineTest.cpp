// The schematic status line on its own bar template in a headless main frame, over a new
// schematic with sheets "Sheet1" (1) and "Power" (5) shown in the order 0, 5, 1: the sheet
// list and what it sends, the spin's steps and their macro lines, the sheet area, and the
// width list's two fixed entries.
#include "Sch/frame/SchStatusLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cmn/macros/Macro.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "platform/framework/Application.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/UpDown.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using SL = SchStatusLine;
// Length units in one mil: a width of 12 mil is 12 * 2540 = 30480.
constexpr int32_t kStatusMil = 2540;

// The defaulted comparison lets whole lists of messages be compared at once, including the text
// carried as data.
struct Sent {
    uint32_t id;
    uint64_t first;
    int64_t second;
    std::string data;
    bool operator==(const Sent&) const = default;
};

// The main frame, writing down the messages of the status line.
class RecordingFrame : public AMainFrame {
public:
    RecordingFrame() : AMainFrame('s') {}
    // Takes every id between the two bounds, so it relies on the status line's messages lying in
    // one range. The data is copied because the message holds it only by pointer. Recorded
    // messages stop here and do not reach the base class, so the design stays as the test set it.
    int64_t HandleMessage(const plat::Message& m) override {
        if (m.id >= StatusLine::kMsgMoveCursor && m.id <= SL::kMsgStepSheet) {
            std::string data;
            if (m.data != nullptr) {
                data.assign(m.data->begin(), m.data->end());
            }
            sent.push_back({m.id, m.first, m.second, data});
            return 0;
        }
        return AMainFrame::HandleMessage(m);
    }
    std::vector<Sent> sent;
};

// Macro lines go to the macro writer, as while the recorder records a macro.
class RecordingShell : public ShellHooks {
public:
    bool IsMacroRecording() override { return true; }
    // The global qualifier is needed: without it the name would find this member again and recurse
    // without end. The same holds for the next method.
    void MacroWriteCommand(const std::string& text) override { ::MacroWriteCommand(text); }
    void MacroEndLine() override { ::MacroEndLine(); }
};

// A tool in state 3 is what makes the status line hold back its messages in these tests.
class BusyTool : public Tool {
public:
    BusyTool() {
        kind = kNullKind;
        SetState(3);
    }
};

class SchStatusLineTest : public testing::Test {
protected:
    // The surfaces, configuration and environment are installed before the frame and the line are
    // created. Sheet 5 is added and then moved to position 1, which turns the order 0, 1, 5 into
    // 0, 5, 1. Failures are reported with EXPECT, because the fatal assertions return and cannot
    // be used in a constructor.
    SchStatusLineTest() {
        plat::TheMessageQueue().Reset();
        previousSurfaces_ = plat::SetWindowSurfaces(&surfaces);
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        TheEnvironment = &environment;
        environment.SetLineWidthList({5 * kStatusMil});
        environment.SetCurrentLineWidth(5 * kStatusMil);
        SheetMgr& sheets = s.Sheets();
        EXPECT_TRUE(sheets.AddSheet(test::NewSheet(5, "Power", *s.design)));
        EXPECT_TRUE(sheets.MoveSheet(5, 1));
        EXPECT_TRUE(sheets.SetCurrentSheet(1, false));
        frame.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&frame);
        EXPECT_TRUE(line.Create(frame, SL::kTemplateId, plat::DockSide::Bottom, SL::kBarId, "", 0,
                                false));
        sheetBox = line.GetControlAs<plat::ComboBox>(SL::kLayerBoxId);
        widthBox = line.GetControlAs<plat::ComboBox>(SL::kWidthId);
        // One idle pass brings the fields in line with the design before a test starts.
        Idle();
    }
    // The frame is destroyed while the environment and the configuration are still in place. Focus
    // and queue are cleared last, so that neither refers to windows of this test when the next one
    // begins.
    ~SchStatusLineTest() override {
        frame.Destroy();
        app.SetMainFrame(nullptr);
        TheEnvironment = nullptr;
        SetConfigMgr(previousConfig_);
        plat::SetWindowSurfaces(previousSurfaces_);
        plat::SetFocus(nullptr);
        plat::TheMessageQueue().Reset();
    }

    static std::vector<std::string> Items(const plat::ComboBox& box) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < box.Count(); ++i) {
            items.push_back(box.ItemText(i));
        }
        return items;
    }
    // The pass in which the fields of the line catch up with the design; a change of the current
    // sheet shows only after it.
    void Idle() { frame.UpdateCommandUi(); }
    // Delivers the posted messages, then hands over the record and leaves it empty, so each call
    // gives only what came since the last one.
    std::vector<Sent> Pumped() {
        plat::TheMessageQueue().Pump();
        return std::exchange(frame.sent, {});
    }
    // Runs the step with a busy tool as the design's current tool.
    template <class Step>
    void WhileToolBusy(Step step) {
        // The tool lives on the stack while the design holds a pointer to it, so it must be out of
        // the design again before this method returns. If there was no tool before, it is taken
        // out without a replacement.
        BusyTool busy;
        const int32_t previousId = s.design->GetCurrentToolId();
        Tool* previous = s.design->SetCurrentTool(&busy, 1);
        step();
        if (previous != nullptr) {
            s.design->SetCurrentTool(previous, previousId);
        } else {
            s.design->TakeCurrentTool();
        }
    }

    test::NewSchematic s;
    plat::HeadlessBackend backend;
    plat::Application app;
    dlgtest::RecordingSurfaces surfaces;
    ConfigMgr config;
    Environment environment;
    RecordingFrame frame;
    SchStatusLine line;
    plat::ComboBox* sheetBox = nullptr;
    plat::ComboBox* widthBox = nullptr;

private:
    plat::WindowSurfaces* previousSurfaces_;
    ConfigMgr* previousConfig_;
};

// Sheet 0 is left out of the list, so the order 0, 5, 1 gives "Power" and "Sheet1". The current
// sheet 1 is therefore entry 1.
TEST_F(SchStatusLineTest, TheSheetListFollowsTheDisplayOrderAndSelectsTheCurrentSheet) {
    ASSERT_NE(sheetBox, nullptr);
    ASSERT_EQ(s.Order(3), (std::vector<int>{0, 5, 1}));
    line.FillSheetList(sheetBox);
    EXPECT_EQ(Items(*sheetBox), (std::vector<std::string>{"Power", "Sheet1"}));
    EXPECT_EQ(sheetBox->CurSel(), 1);

    // Without a current sheet the list is filled and nothing is selected.
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(5, false));
    // Removing the sheet that was just made current leaves the design without one.
    ASSERT_TRUE(s.Sheets().RemoveSheet(5));
    ASSERT_EQ(s.Sheets().GetCurrentSheet(), nullptr);
    test::AssertRecorder asserts;
    line.FillSheetList(sheetBox);
    EXPECT_EQ(Items(*sheetBox), (std::vector<std::string>{"Sheet1"}));
    EXPECT_EQ(sheetBox->CurSel(), -1);
}

TEST_F(SchStatusLineTest, TheSheetFieldShowsTheCurrentSheetAgainOnceLeft) {
    line.FillSheetList(sheetBox);
    // No sheet has this name. The typed text is dropped once the focus has left the field and an
    // idle pass has run.
    sheetBox->TypeText("Nowhere");
    plat::SetFocus(nullptr);
    Idle();
    EXPECT_EQ(sheetBox->Text(), "Sheet1");
    // Another command made a sheet current: the field follows it.
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(5, false));
    Idle();
    EXPECT_EQ(sheetBox->Text(), "Power");
    // A sheet the list does not hold yet: the list is filled again.
    ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(7, "Clocks", *s.design)));
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(7, false));
    Idle();
    EXPECT_EQ(Items(*sheetBox), (std::vector<std::string>{"Power", "Sheet1", "Clocks"}));
    EXPECT_EQ(sheetBox->Text(), "Clocks");
}

TEST_F(SchStatusLineTest, ChoosingASheetSendsItsNameUnlessAToolIsBusy) {
    sheetBox->DropDown();
    sheetBox->Choose(0);
    // Read without pumping, since the choice is sent directly and not posted. The busy case below
    // does pump, so that a posted message would be noticed too.
    EXPECT_EQ(frame.sent, (std::vector<Sent>{{SL::kMsgChooseSheet, 0, 0, "Power"}}));
    frame.sent.clear();
    WhileToolBusy([&] {
        sheetBox->DropDown();
        sheetBox->Choose(1);
    });
    EXPECT_TRUE(Pumped().empty());
}

TEST_F(SchStatusLineTest, TheSheetAreaOpensTheSheetsDialogUnlessAToolIsBusy) {
    plat::Control* area = line.GetControl(SL::kLayerSwatchId);
    // Unlike the sheet choice, this message is posted, so it shows up only after the queue is
    // pumped.
    area->Send(plat::kMsgLeftUp);
    EXPECT_EQ(Pumped(), (std::vector<Sent>{{SL::kMsgSheetsDialog, 0, 0, ""}}));
    WhileToolBusy([&] { area->Send(plat::kMsgLeftUp); });
    EXPECT_TRUE(Pumped().empty());
}

// A step of 1 posts 1 and writes string 7038; a step of -1 posts 0 and writes 7037. The temporary
// file takes the macro lines and vanishes when closed.
TEST_F(SchStatusLineTest, SpinStepsPostTheDirectionAndWriteOneMacroLineEach) {
    RecordingShell shell;
    ShellHooks* previous = SetShellHooks(&shell);
    std::FILE* macro = std::tmpfile();
    ASSERT_NE(macro, nullptr);
    SetMacroWriteStream(macro);
    auto* spin = line.GetControlAs<plat::UpDown>(SL::kLayerSpinId);
    spin->Step(1);
    spin->Step(-1);
    // The stream and the hooks are detached before the checks, as both point to things that end
    // with this test.
    SetMacroWriteStream(nullptr);
    SetShellHooks(previous);
    EXPECT_EQ(Pumped(), (std::vector<Sent>{{SL::kMsgStepSheet, 1, 0, ""},
                                           {SL::kMsgStepSheet, 0, 0, ""}}));
    // A stream just written to must be repositioned before it can be read.
    std::rewind(macro);
    char text[128] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, macro);
    std::fclose(macro);
    EXPECT_EQ(std::string(text, length),
              LoadResString(7038) + ";\n" + LoadResString(7037) + ";\n");
}

// With mil as the display unit, the environment's one width of 5 mil appears as "5.0" behind the
// two fixed entries.
TEST_F(SchStatusLineTest, TheWidthListStartsWithTwoFixedWidths) {
    config.m_nDisplayUnits = kUnitMil;
    widthBox->DropDown();
    EXPECT_EQ(Items(*widthBox), (std::vector<std::string>{LoadResString(15510),
                                                          LoadResString(15511), "5.0"}));
    widthBox->AddString("12");
    widthBox->AddString("wide");
    struct Case {
        int32_t entry;
        int64_t width;
    };
    // The fixed entries are 10 mil (25400) and 30 mil (76200). The two strings added by hand are
    // entries 3 and 4: "12" is converted like a listed width to 30480, and "wide", which is no
    // number, gives 0.
    const Case cases[] = {{0, 25400}, {1, 76200}, {2, 5 * kStatusMil}, {3, 30480}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        widthBox->SetCurSel(c.entry);
        // The notification is raised by hand after the selection is set, standing in for a user
        // who closes the list with a choice.
        widthBox->Notify(plat::kNotifyComboSelEndOk);
        EXPECT_EQ(Pumped(), (std::vector<Sent>{{StatusLine::kMsgChosenWidth, 0, c.width, ""}}));
    }
}

TEST_F(SchStatusLineTest, TheSheetAreaIsPaintedWhite) {
    // Painting goes to the recording surfaces, so the brush is looked up among the recorded lines
    // wherever it occurs in them.
    line.Refresh();
    const auto& lines = surfaces.dc.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetBrush solid 0xffffff"), lines.end());
}

}  // namespace
