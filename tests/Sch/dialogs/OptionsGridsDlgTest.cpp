// The schematic grid options on their own template: what the viewer keeps out of reach,
// adding grids (a grid already there is not added again), choosing the active grid, and what
// OK, a double-click and Cancel leave in the design.
#include "Sch/dialogs/OptionsGridsDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "platform/framework/Control.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Dlg = OptionsGridsDlg;
using Grid = GridMngr::Grid;

// Grid distances are whole numbers with 2540 to the mil, so 50 * kMil is 127000 and the list shows
// it as "50.0".
constexpr int32_t kMil = 2540;

// A layer manager that is ready at once: it fills the inherited workspace and ready flag itself,
// so no layers have to be loaded before a dialog can ask for the extent.
class WorkspaceLayers : public LayerMgr {
public:
    explicit WorkspaceLayers(const AppRect& space) {
        workspace = space;
        layersReady = true;
    }
};

// Each test opens the dialog on two known grids, 50 and 100 mil with 100 active. The members exist
// before the constructor body runs, so the body can hook the config and layers into globals and
// design; the destructor undoes both before the members go.
class OptionsGridsDlgTest : public dlgtest::DialogTest {
protected:
    OptionsGridsDlgTest() : DialogTest(dlgtest::ShippedResources("Selvane")) {
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        design.layerMgr = &layers;
        // 100 mil (from Init) and 50 mil, the absolute grid 100 mil.
        grids().Init(true);
        // The list runs in ascending order, so 50 mil takes index 0 and moves the 100 mil grid to
        // index 1, which the next call makes active.
        grids().FindOrAddGrid(Grid{50 * kMil}, nullptr, nullptr);
        grids().SetAbsoluteGrid(1);
        // Nothing of this setup may still be pending when a dialog opens: the first test expects
        // IsModified() to be false on grids and design after Cancel.
        grids().RedrawIfChanged();
    }
    ~OptionsGridsDlgTest() override {
        // The design must let go of the layers here, as they are a member of the fixture and not
        // the design's own.
        design.layerMgr = nullptr;
        SetConfigMgr(previousConfig_);
    }

    GridMngr& grids() { return *design.gridMngr; }
    // Looks the index up afresh at each call, because adding a smaller grid shifts the indexes of
    // the larger ones.
    Grid AbsoluteGrid() { return *grids().GetGrid(grids().GetAbsoluteGrid()); }
    static std::vector<std::string> ListItems(Dlg& d) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < d.ListGetCount(Dlg::kGridListId); ++i) {
            std::string text;
            d.ListGetTextString(Dlg::kGridListId, i, text);
            items.push_back(text);
        }
        return items;
    }
    static int32_t Caret(Dlg& d) {
        // Stays -1 if the list reports no caret, which no valid row can equal.
        int32_t caret = -1;
        d.ListGetCaret(Dlg::kGridListId, &caret);
        return caret;
    }
    static plat::ListBox& List(Dlg& d) { return *d.GetControlAs<plat::ListBox>(Dlg::kGridListId); }
    // The script is registered first and runs inside RunModal, so it has to close the dialog
    // itself. The result is 1 after OK or a double-click and 0 after Cancel.
    int32_t Run(std::function<void(Dlg&)> script, bool freeOrigin = false) {
        Dlg dialog(&grids(), nullptr, freeOrigin);
        OnRun<Dlg>(Dlg::kTemplateId, std::move(script));
        return dialog.RunModal();
    }

    ConfigMgr config;
    WorkspaceLayers layers{AppRect(AppRect::kCorners, 0, 0, 1000 * kMil, 1000 * kMil)};
    Design design;
    // Holds the address of the design, so it must be declared after it and is destroyed before it.
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    test::ScriptedMessageBoxes boxes;

private:
    ConfigMgr* previousConfig_;
};

TEST_F(OptionsGridsDlgTest, OnlyAddingAndChoosingGridsIsInReachAndCancelKeepsTheDesign) {
    const int32_t result = Run([&](Dlg& d) {
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"50.0", "100.0"}));
        EXPECT_EQ(Caret(d), 1);
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "100.0");
        for (uint32_t id : {Dlg::kGridTextId, Dlg::kGridListId, Dlg::kAddId}) {
            ASSERT_NE(d.GetControlAs<plat::Control>(id), nullptr) << id;
            EXPECT_TRUE(d.GetControlAs<plat::Control>(id)->IsVisible()) << id;
            EXPECT_TRUE(d.IsItemEnabled(id)) << id;
        }
        for (uint32_t id : {Dlg::kDeleteId, Dlg::kAbsoluteId, Dlg::kRelativeId,
                            Dlg::kPromptOriginId, Dlg::kOriginXId, Dlg::kOriginYId, 4730u, 4731u,
                            4732u, 4733u}) {
            ASSERT_NE(d.GetControlAs<plat::Control>(id), nullptr) << id;
            EXPECT_FALSE(d.GetControlAs<plat::Control>(id)->IsVisible()) << id;
        }
        // Disabled is checked apart from hidden: the last three ids are not in the hidden list
        // above, so for them only the enabled state is tested.
        for (uint32_t id : {Dlg::kDeleteId, Dlg::kAbsoluteId, Dlg::kRelativeId,
                            Dlg::kPromptOriginId, Dlg::kVisibleId, Dlg::kDotsId, Dlg::kLinesId}) {
            EXPECT_FALSE(d.IsItemEnabled(id)) << id;
        }
        EXPECT_TRUE(d.GetControlAs<plat::EditControl>(Dlg::kOriginXId)->IsReadOnly());
        // Another grid chosen, then Cancel.
        List(d).Click(0);
        // The choice reaches the edit field at once, while the checks after the run show that the
        // design still has 100 mil active.
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "50.0");
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(AbsoluteGrid(), Grid{100 * kMil});
    EXPECT_FALSE(grids().IsModified());
    EXPECT_FALSE(design.IsModified());
}

TEST_F(OptionsGridsDlgTest, AGridAlreadyThereIsNotAddedAgainAndANewOneBecomesActive) {
    const int32_t result = Run([&](Dlg& d) {
        // With the caret on 50 mil, the later check for caret 0 shows that adding the existing 100
        // mil grid does not move the choice to it either.
        List(d).Click(0);
        d.TypeInto(Dlg::kGridTextId, "100");
        d.Click(Dlg::kAddId);
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"50.0", "100.0"}));
        EXPECT_EQ(Caret(d), 0);
        EXPECT_EQ(boxes.Count(), 0u);

        d.TypeInto(Dlg::kGridTextId, "40");
        d.Click(Dlg::kAddId);
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"40.0", "50.0", "100.0"}));
        // Row 0 is now the new 40 mil grid, which sorts in front of 50, and the field keeps "40"
        // as typed instead of the list's "40.0".
        EXPECT_EQ(Caret(d), 0);
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "40");
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(grids().GetGridCount(), 3);
    EXPECT_EQ(AbsoluteGrid(), Grid{40 * kMil});
    EXPECT_TRUE(grids().IsModified());
    EXPECT_TRUE(design.IsModified());
}

TEST_F(OptionsGridsDlgTest, OkWithoutAChangeLeavesTheDesignUnmarked) {
    // An origin other than zero, so that an OK which reset or rewrote it would show in the last
    // check.
    grids().SetOrigin(AppPoint(10 * kMil, 20 * kMil));
    grids().RedrawIfChanged();
    EXPECT_EQ(Run([](Dlg& d) { d.Click(plat::kIdOk); }), 1);
    EXPECT_FALSE(design.IsModified());
    EXPECT_EQ(grids().GetRelativeOrigin(), AppPoint(10 * kMil, 20 * kMil));
}

TEST_F(OptionsGridsDlgTest, ADoubleClickAppliesLikeOk) {
    EXPECT_EQ(Run([](Dlg& d) { List(d).DoubleClick(0); }), 1);
    EXPECT_EQ(AbsoluteGrid(), Grid{50 * kMil});
    EXPECT_TRUE(design.IsModified());

    // With the free origin the grid is taken and the design is not marked.
    design.SetModifiedFlag(false);
    // Row 1 is the 100 mil grid; the run before left 50 mil active, so this is a real change of
    // grid.
    EXPECT_EQ(Run([](Dlg& d) { List(d).DoubleClick(1); }, true), 1);
    EXPECT_EQ(AbsoluteGrid(), Grid{100 * kMil});
    EXPECT_FALSE(design.IsModified());
}

TEST_F(OptionsGridsDlgTest, APromptedRelativeOriginStartsAPickOnEveryOk) {
    grids().SetAbsoluteMode(false);
    grids().SetPromptForOrigin(true);
    // Without a view the cursor module reports that it has none to switch.
    test::AssertRecorder noView;
    for (int run = 0; run < 2; ++run) {
        // Each round starts in relative mode, whatever the previous OK left behind.
        grids().SetAbsoluteMode(false);
        Run([](Dlg& d) { d.Click(plat::kIdOk); });
        EXPECT_TRUE(grids().IsPickingOrigin()) << run;
    }
}

}  // namespace
