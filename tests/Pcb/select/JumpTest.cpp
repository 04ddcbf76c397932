// The jump dialogs on a board view: a typed location (its errors, the relative grid's origin,
// the view moving only for a point out of sight, the cursor and the macro line), and the text
// search (one match at a time over the layers, the wrap question, case and tildes, the layer
// made current, the view and search restored by Cancel, the cursor and macro of a jump).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/JumpDlg.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

class Jump : public testing::Test {
protected:
    void SetUp() override { JumpTextDlg::Search() = {}; }
    void TearDown() override { JumpTextDlg::Search() = {}; }

    MorvelText* AddText(int16_t layer, const char* text, double xMil, double yMil) {
        auto* t = new MorvelText(0);
        t->SetText(text);
        t->SetLocation(AppPoint(Mil(xMil), Mil(yMil)));
        t->SetLayer(layer);
        t->UpdateBounds();
        EXPECT_TRUE(scene.board.Layer(layer).GetLocator()->Insert(t));
        return t;
    }
    int32_t RunLocation(const std::function<void(plat::Dialog&)>& script) {
        test::ScriptedDialogs dialogs;
        dialogs.On(JumpLocationDlg::kTemplateId, script);
        JumpLocationDlg dialog(nullptr);
        return dialog.RunModal();
    }
    int32_t RunText(const std::function<void(JumpTextDlg&, plat::Dialog&)>& script,
                    bool includeDisabled = false) {
        test::ScriptedDialogs dialogs;
        JumpTextDlg dialog(includeDisabled, nullptr);
        dialogs.On(JumpTextDlg::kTemplateId, [&](plat::Dialog& d) { script(dialog, d); });
        return dialog.RunModal();
    }
    GenRect Window() { return scene.Port().worldWindow; }

    SelectScene scene;
};

TEST_F(Jump, ALocationInTheWorkspaceMovesTheCursorAndTheViewOnlyWhenOutOfSight) {
    test::ScriptedMessageBoxes boxes;
    const GenRect before = Window();
    RunLocation([&](plat::Dialog& d) {
        d.Click(plat::kIdOk);  // both fields empty
        EXPECT_TRUE(d.IsRunningModal());
        d.TypeInto(JumpLocationDlg::kX, "1000");
        d.TypeInto(JumpLocationDlg::kY, "lots");
        d.Click(plat::kIdOk);
        EXPECT_TRUE(d.IsRunningModal());
        d.TypeInto(JumpLocationDlg::kY, "70000");
        d.Click(plat::kIdOk);
        EXPECT_TRUE(d.IsRunningModal());
        d.TypeInto(JumpLocationDlg::kY, "2000");
        scene.shell.recording = true;
        d.Click(plat::kIdOk);
        EXPECT_FALSE(d.IsRunningModal());
    });
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, LoadResString(5026));
    EXPECT_EQ(boxes.Shown()[1].text, LoadResString(5026));
    EXPECT_EQ(boxes.Shown()[2].text, LoadResString(5027));
    EXPECT_EQ(GetCursorWorldPos(), AppPoint(Mil(1000), Mil(2000)));
    EXPECT_EQ(Window(), before);  // in sight: the view stays
    EXPECT_EQ(scene.shell.macro, LoadResString(7070) + " " + LoadResString(7072) +
                                     UnitsToCString(Mil(1000), 4, true) + "," +
                                     UnitsToCString(Mil(2000), 4, true) + "\n");

    // Relative to the relative grid's origin; out of sight, the view centres on the point.
    scene.board.design.gridMngr->SetOrigin(AppPoint(Mil(5000), Mil(0)));
    scene.board.design.gridMngr->SetAbsoluteMode(false);
    boxes.Clear();
    RunLocation([&](plat::Dialog& d) {
        d.TypeInto(JumpLocationDlg::kX, "500");
        d.TypeInto(JumpLocationDlg::kY, "500");
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(boxes.Count(), 0u);
    const AppPoint far(Mil(5500), Mil(500));
    EXPECT_EQ(GetCursorWorldPos(), far);
    const GenRect after = Window();
    EXPECT_NE(after, before);
    EXPECT_NEAR((after.left + after.right) / 2, far.x, Mil(20));
}

TEST_F(Jump, TheTextSearchGoesMatchByMatchOverTheLayersAndAsksAtTheEnd) {
    auto& layers = *scene.board.design.GetPcbLayerMgr();
    // All layers are searched by layer number.
    const int32_t a = layers.NumberAtPosition(1);
    const int32_t b = layers.NumberAtPosition(2);
    const int16_t top = static_cast<int16_t>(std::min(a, b));
    const int16_t bottom = static_cast<int16_t>(std::max(a, b));
    MorvelText* first = AddText(top, "R1~2", 500, 500);
    MorvelText* second = AddText(bottom, "r12", 9000, 9000);
    AddText(top, "C3", 700, 700);
    ASSERT_TRUE(layers.SetCurrentLayer(top));
    test::ScriptedMessageBoxes boxes({plat::MessageAnswer::Yes, plat::MessageAnswer::No});
    const GenRect before = Window();
    RunText([&](JumpTextDlg& dialog, plat::Dialog& d) {
        EXPECT_FALSE(d.GetControl(plat::kIdOk)->IsEnabled());
        EXPECT_EQ(d.ItemText(JumpTextDlg::kFind), LoadResString(2019));
        d.TypeInto(JumpTextDlg::kText, "R12");  // the tilde of the first one does not count
        d.Click(JumpTextDlg::kFind);
        EXPECT_EQ(dialog.CurrentText(), first);
        EXPECT_TRUE(d.GetControl(plat::kIdOk)->IsEnabled());
        EXPECT_EQ(d.ItemText(JumpTextDlg::kFind), LoadResString(2020));
        d.Click(JumpTextDlg::kFind);
        EXPECT_EQ(dialog.CurrentText(), second);
        EXPECT_EQ(layers.GetCurrentLayerNumber(), bottom);
        EXPECT_NE(Window(), before);  // out of sight: centred
        // Past the last layer: the wrap question, Yes goes round to the first match again.
        d.Click(JumpTextDlg::kFind);
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(dialog.CurrentText(), first);
        // Case now counts: the first no longer matches, the second neither; No gives up.
        d.Click(JumpTextDlg::kMatchCase);
        d.TypeInto(JumpTextDlg::kText, "r12");
        d.Click(JumpTextDlg::kFind);
        EXPECT_EQ(dialog.CurrentText(), second);
        d.Click(JumpTextDlg::kFind);
        ASSERT_EQ(boxes.Count(), 2u);
        std::string question = LoadResString(5057);
        question.replace(question.find("%s"), 2, "r12");
        EXPECT_EQ(boxes.Last().text, question);
        EXPECT_EQ(dialog.CurrentText(), second);
        d.Click(plat::kIdCancel);
    });
    // Cancel: the view and the search of the time the dialog opened.
    EXPECT_EQ(Window(), before);
    EXPECT_EQ(JumpTextDlg::Search().text, "");
    EXPECT_TRUE(JumpTextDlg::Search().allLayers);
    EXPECT_FALSE(JumpTextDlg::Search().matchCase);
}

TEST_F(Jump, NothingFoundSaysSoAndAJumpPutsTheCursorOnTheMatchAndKeepsTheSearch) {
    auto& layers = *scene.board.design.GetPcbLayerMgr();
    const int16_t top = static_cast<int16_t>(layers.NumberAtPosition(1));
    const int16_t inner = static_cast<int16_t>(layers.NumberAtPosition(3));
    AddText(inner, "U7", 1200, 800);
    ASSERT_TRUE(layers.SetCurrentLayer(top));
    test::ScriptedMessageBoxes boxes;
    RunText([&](JumpTextDlg& dialog, plat::Dialog& d) {
        // The current layer only: not there.
        d.Click(JumpTextDlg::kAllLayers);
        d.TypeInto(JumpTextDlg::kText, "u7");
        d.Click(JumpTextDlg::kFind);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, LoadResString(5055));
        EXPECT_FALSE(d.GetControl(plat::kIdOk)->IsEnabled());
        d.Click(JumpTextDlg::kAllLayers);
        d.Click(JumpTextDlg::kFind);
        EXPECT_EQ(boxes.Count(), 1u);
        ASSERT_NE(dialog.CurrentText(), nullptr);
        scene.shell.recording = true;
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(GetCursorWorldPos(), AppPoint(Mil(1200), Mil(800)));
    EXPECT_EQ(layers.GetCurrentLayerNumber(), inner);
    EXPECT_EQ(JumpTextDlg::Search().text, "u7");
    EXPECT_EQ(scene.shell.macro, LoadResString(7200) + " " + LoadResString(7201) + "u7 " +
                                     LoadResString(7202) + UnitsToCString(Mil(1200), 4, false) +
                                     " " + UnitsToCString(Mil(800), 4, false) + "\n");
    // The next dialog starts with the kept search text.
    RunText([&](JumpTextDlg&, plat::Dialog& d) {
        EXPECT_EQ(d.ItemText(JumpTextDlg::kText), "u7");
        d.Click(plat::kIdCancel);
    });
}

TEST_F(Jump, DisabledLayersAreSearchedOnlyWhenAsked) {
    auto& layers = *scene.board.design.GetPcbLayerMgr();
    const int16_t inner = static_cast<int16_t>(layers.NumberAtPosition(3));
    MorvelText* hidden = AddText(inner, "TP1", 300, 300);
    layers.GetPcbLayer(inner)->SetEnabled(false);
    test::ScriptedMessageBoxes boxes;
    for (const bool include : {false, true}) {
        RunText(
            [&](JumpTextDlg& dialog, plat::Dialog& d) {
                d.TypeInto(JumpTextDlg::kText, "TP1");
                d.Click(JumpTextDlg::kFind);
                EXPECT_EQ(dialog.CurrentText(), include ? hidden : nullptr);
                d.Click(plat::kIdCancel);
            },
            include);
    }
    EXPECT_EQ(boxes.Count(), 1u);
}

}  // namespace
