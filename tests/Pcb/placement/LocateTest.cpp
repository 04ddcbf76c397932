// The locate walk: the names offered and preselected, the named components handed over one
// by one and put down where the user clicks, and the ways the walk ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/placement/PlacementCommands.h"
#include "cmn/optiondialogs/SelectStringsDlg.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/placement/PlacementScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using placementtest::PlacementScene;

std::vector<std::string> Items(plat::Dialog& dialog, bool selectedOnly) {
    auto& list = *dynamic_cast<plat::ListBox*>(dialog.GetControl(SelectStringsDlg::kList));
    std::vector<std::string> texts;
    if (selectedOnly) {
        for (int32_t index : list.SelectedItems()) {
            texts.push_back(list.ItemText(index));
        }
    } else {
        for (int32_t i = 0; i < list.Count(); ++i) {
            texts.push_back(list.ItemText(i));
        }
    }
    return texts;
}

class LocateScene : public PlacementScene {
public:
    LocateScene() {
        plat::CurrentResourceModule()->SetString(55791, "Place %s");
        u1 = AddComponent("R1", 1000, 1000);
        AddComponent("c4", 1000, 3000);
        u2 = AddComponent("U2", 2000, 1000);
        u3 = AddComponent("U3", 3000, 1000);
        u2->SetFixed(DrawObj::kFixed);
    }
    // The dialog chooses the names (none: it confirms what it holds), or is cancelled.
    void Choose(std::vector<std::string> names, bool cancel = false) {
        dialogs.On(SelectStringsDlg::kTemplateId, [this, names, cancel](plat::Dialog& dialog) {
            offered = Items(dialog, false);
            preselected = Items(dialog, true);
            if (cancel) {
                dialog.Click(2);
                return;
            }
            auto& list = *dynamic_cast<plat::ListBox*>(dialog.GetControl(SelectStringsDlg::kList));
            list.SelectRange(0, list.Count() - 1, false);
            for (const std::string& name : names) {
                for (int32_t i = 0; i < list.Count(); ++i) {
                    if (list.ItemText(i) == name) {
                        list.SetSel(i, true);
                    }
                }
            }
            if (names.empty()) {
                dynamic_cast<ADialog&>(dialog).EndModal(1);
            } else {
                dialog.Click(1);
            }
        });
    }
    test::ScriptedDialogs dialogs;
    placementtest::ToolFrame frame;
    std::vector<std::string> offered;
    std::vector<std::string> preselected;
    Pattern* u1 = nullptr;
    Pattern* u2 = nullptr;
    Pattern* u3 = nullptr;
};

TEST(Locate, OffersUnfixedComponentsInUpperCaseAndHandsThemOverInTurn) {
    LocateScene scene;
    scene.Choose({"R1", "U3"});
    ASSERT_TRUE(CanLocateComponents());
    ASSERT_TRUE(RunLocateComponents());
    // The fixed one is not offered; names are offered in upper case.
    EXPECT_EQ(scene.offered, (std::vector<std::string>{"C4", "R1", "U3"}));
    EXPECT_EQ(scene.Tool().GetLocateNames(), (std::vector<std::string>{"R1", "U3"}));
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kLocateWaiting);
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{scene.u1});
    EXPECT_EQ(scene.shell.prompts.back(), LoadResString(SelectTool::kPromptLocate));
    // A press and a release put the located component down there and hand the next one over.
    scene.Click(500, 500);
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{scene.u3});
    EXPECT_EQ(scene.Tool().GetLocateIndex(), 1);
    auto* placed = dynamic_cast<Pattern*>(scene.Nets().FindComponent("R1"));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetOrigin(), AppPoint(placementtest::Mil(500), placementtest::Mil(500)));
    // After the last one the dialog comes again; cancelled, the walk ends idle.
    scene.Choose({}, true);
    scene.Click(500, 500);
    EXPECT_EQ(scene.dialogs.Count(), 2U);
    EXPECT_EQ(scene.Tool().GetState(), 0);
    EXPECT_EQ(scene.shell.prompts.back(), LoadResString(SelectTool::kPromptIdle));
    EXPECT_TRUE(scene.Tool().GetLocateNames().empty());
}

TEST(Locate, APreselectedFixedComponentAndAnEmptyChoice) {
    LocateScene scene;
    scene.SelectOnly({scene.u2, scene.u3});
    scene.Choose({});
    test::AssertRecorder asserts;
    // The preselection does not test the fixed state (the list can show only what it offers).
    std::vector<std::string> preselected;
    scene.Tool().CollectSelectedNames(preselected);
    EXPECT_EQ(preselected, (std::vector<std::string>{"U2", "U3"}));
    ASSERT_TRUE(RunLocateComponents());
    EXPECT_EQ(scene.preselected, (std::vector<std::string>{"U3"}));
    // The confirmed preselection is the choice: U2 is located although it is fixed.
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{scene.u2});

    // Nothing chosen at all: an internal error, and nothing is located.
    scene.Tool().DeselectAll(false, true, nullptr);
    scene.Tool().SetState(0);
    scene.Choose({});
    ASSERT_TRUE(RunLocateComponents());
    EXPECT_TRUE(asserts.Raised("cmn/SelTool"));
    EXPECT_TRUE(scene.Selected().empty());
    EXPECT_EQ(scene.Tool().GetState(), 0);
}

}  // namespace
