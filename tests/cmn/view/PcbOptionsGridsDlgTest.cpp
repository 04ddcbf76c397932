// The grid options dialog on the board viewer's own template: the grids and settings shown,
// grids added and deleted, what the current tool refuses on OK, and what OK writes back.
#include "cmn/view/PcbOptionsGridsDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Dlg = PcbOptionsGridsDlg;
using Grid = GridMngr::Grid;

// One mil in database units. A millimetre is 100000 of them, so 0.5mm typed as an origin is
// expected back as 50000, and 12 mil as 12 * 2540 = 30480.
constexpr int32_t kMil = 2540;

// Only the workspace that typed origins are checked against.
class WorkspaceLayers : public LayerMgr {
public:
    explicit WorkspaceLayers(const AppRect& space) {
        workspace = space;
        layersReady = true;
    }
};

class PcbOptionsGridsDlgTest : public dlgtest::DialogTest {
protected:
    // The members are already built when this body runs, so the design can be given its layers and
    // its grids filled here. The former config manager is read before the test's own replaces it,
    // because the destructor has to put it back.
    PcbOptionsGridsDlgTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        design.layerMgr = &layers;
        // 100 mil (from Init), 50 mil and the two-step grid 25 75 mil.
        grids().Init(true);
        grids().FindOrAddGrid(Grid{50 * kMil}, nullptr, nullptr);
        grids().FindOrAddGrid(Grid{25 * kMil, 75 * kMil}, nullptr, nullptr);
    }
    // This body runs before the members are destroyed. The design lets go of the layers, which the
    // fixture holds by value, and the global config pointer stops naming a member that is about to
    // die.
    ~PcbOptionsGridsDlgTest() override {
        design.layerMgr = nullptr;
        SetConfigMgr(previousConfig_);
    }

    GridMngr& grids() { return *design.gridMngr; }
    // The position is looked up where it is needed and not kept across an added or deleted grid,
    // since the order differs from that of adding: the dialog lists 25 75 first although it was
    // added last. A missing grid fails the test but does not stop it, because a function that
    // returns a value cannot use the ASSERT macros.
    int32_t IndexOf(const Grid& grid) {
        int32_t index = -1;
        EXPECT_TRUE(grids().FindGrid(grid, index));
        return index;
    }
    static std::vector<std::string> ListItems(Dlg& d) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < d.ListGetCount(Dlg::kGridListId); ++i) {
            std::string text;
            d.ListGetTextString(Dlg::kGridListId, i, text);
            items.push_back(text);
        }
        return items;
    }
    // The click goes to the list box itself, so the dialog reacts as it does to a user's choice,
    // for example by copying the entry into the grid text.
    static void SelectInList(Dlg& d, int32_t index) {
        d.GetControlAs<plat::ListBox>(Dlg::kGridListId)->Click(index);
    }
    // Runs the dialog for a tool that accepts what it is told; answers the dialog's result.
    int32_t Run(std::function<void(Dlg&)> script, bool severalSteps = true, bool oddSteps = true) {
        Dlg dialog(&grids(), severalSteps, oddSteps);
        // The script is registered first because RunModal returns only once the dialog has closed.
        // Each script therefore has to end with a click that closes it: OK gives the result 1,
        // Cancel gives 0.
        OnRun<Dlg>(Dlg::kTemplateId, std::move(script));
        return dialog.RunModal();
    }

    ConfigMgr config;
    // The workspace runs from 0 to 1000 mil on both axes, so a typed origin of 2000 or -1 falls
    // outside it. It is declared before the design and so outlives it.
    WorkspaceLayers layers{AppRect(AppRect::kCorners, 0, 0, 1000 * kMil, 1000 * kMil)};
    Design design;
    // Takes the design's address, so it must stay declared after the design: it is then built
    // later and destroyed earlier.
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    test::ScriptedMessageBoxes boxes;

private:
    ConfigMgr* previousConfig_;
};

TEST_F(PcbOptionsGridsDlgTest, ShowsTheGridsAndSettingsAndCancelKeepsThem) {
    // Each role gets a different grid, 100 for absolute, 25 75 for relative and 50 for vias, so a
    // control that showed the wrong role's grid would fail the checks below.
    grids().SetAbsoluteGrid(IndexOf(Grid{100 * kMil}));
    grids().SetRelativeGrid(IndexOf(Grid{25 * kMil, 75 * kMil}));
    grids().SetViaGrid(IndexOf(Grid{50 * kMil}));
    grids().SetOrigin(AppPoint(10 * kMil, 20 * kMil));
    grids().SetDotted(false);
    grids().SetGridOption(1);
    GridMngr before;
    grids().CopyTo(before);

    const int32_t result = Run([&](Dlg& d) {
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"25.0 75.0", "50.0", "100.0"}));
        int32_t caret = -1;
        EXPECT_TRUE(d.ListGetCaret(Dlg::kGridListId, &caret));
        // Entry 2 is 100.0, the absolute grid, because the design is in absolute mode. Switching
        // to relative mode moves the caret to entry 0, the relative grid 25 75.
        EXPECT_EQ(caret, 2);
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "100.0");
        EXPECT_EQ(d.IsButtonChecked(Dlg::kAbsoluteId), 1);
        EXPECT_FALSE(d.IsItemEnabled(Dlg::kPromptOriginId));
        EXPECT_TRUE(d.IsItemEnabled(Dlg::kOriginXId));
        EXPECT_EQ(d.GetItemText(Dlg::kOriginXId), "10.0mil");
        EXPECT_EQ(d.GetItemText(Dlg::kOriginYId), "20.0mil");
        EXPECT_EQ(d.IsButtonChecked(Dlg::kVisibleId), 1);
        // SetDotted(false) above is what the lines button stands for.
        EXPECT_EQ(d.IsButtonChecked(Dlg::kLinesId), 1);
        EXPECT_EQ(d.IsButtonChecked(Dlg::kOption1Id), 1);
        EXPECT_EQ(d.ComboGetCurSelText(Dlg::kViaGridId), "50.0");
        EXPECT_EQ(d.ComboGetCount(Dlg::kViaGridId), 3);

        // The mode buttons only move the list's selection; the grid text stays.
        d.Click(Dlg::kRelativeId);
        EXPECT_TRUE(d.ListGetCaret(Dlg::kGridListId, &caret));
        EXPECT_EQ(caret, 0);
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "100.0");
        EXPECT_TRUE(d.IsItemEnabled(Dlg::kPromptOriginId));
        // Hiding the grid disables dots and lines.
        d.Click(Dlg::kVisibleId);
        EXPECT_FALSE(d.IsItemEnabled(Dlg::kDotsId));
        d.Click(Dlg::kPromptOriginId);
        EXPECT_FALSE(d.IsItemEnabled(Dlg::kOriginXId));
        // By now the script has switched to relative mode, hidden the grid and asked for an origin
        // prompt. Cancel must drop all of it, which the checks after the run read from the
        // design's own grids.
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(grids().IsAbsoluteMode());
    EXPECT_TRUE(grids().IsVisible());
    EXPECT_EQ(grids().GetGridCount(), before.GetGridCount());
    EXPECT_FALSE(design.IsModified());
}

TEST_F(PcbOptionsGridsDlgTest, AddingRefusesBadTextsAndKeepsOneOfEachGrid) {
    // The text is made of digits only, so its length is the one thing that can be refused.
    const std::string tooLong(200, '1');
    const int32_t result = Run([&](Dlg& d) {
        struct Case {
            std::string text;
            std::string shown;  // the message's text, "" for none
        };
        const Case refused[] = {
            {"abc", "The grid is not valid: a value is not a length."},
            {"0", "The grid is not valid: every step must be at least one database unit."},
            {tooLong, "The grid is not valid: the text is too long."},
            {"100", ""},  // already there
        };
        for (const Case& c : refused) {
            // The trace is cut to ten characters to keep the 200 digits out of a failure report.
            SCOPED_TRACE(c.text.substr(0, 10));
            // Clearing for each case makes the count and the last text belong to this case alone.
            boxes.Clear();
            d.SetItemText(Dlg::kGridTextId, c.text.c_str());
            d.Click(Dlg::kAddId);
            EXPECT_EQ(ListItems(d).size(), 3u);
            EXPECT_EQ(boxes.Count(), c.shown.empty() ? 0u : 1u);
            // The count is tested again because a failed EXPECT does not stop the script, and
            // Last() needs a box to answer with.
            if (!c.shown.empty() && boxes.Count() == 1) {
                EXPECT_EQ(boxes.Last().text, c.shown);
            }
        }
        // Neither a refused text nor a grid that is already listed counts as a change, although
        // the text box was filled and Add clicked four times.
        EXPECT_FALSE(d.IsChanged());

        d.TypeInto(Dlg::kGridTextId, "40");
        d.Click(Dlg::kAddId);
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"25.0 75.0", "40.0", "50.0", "100.0"}));
        EXPECT_EQ(d.ListGetCaretTextString(Dlg::kGridListId), "40.0");
        // The text box keeps what was typed, 40, while the list shows the same grid formatted as
        // 40.0.
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "40");
        EXPECT_EQ(d.ComboGetCount(Dlg::kViaGridId), 4);
        EXPECT_TRUE(d.IsChanged());
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(grids().GetGridCount(), 4);
    // Adding also selects the new grid, and in absolute mode the selected grid becomes the
    // absolute one on OK. It is compared by value, so the test does not depend on its position.
    EXPECT_EQ(*grids().GetGrid(grids().GetAbsoluteGrid()), Grid{40 * kMil});
    EXPECT_TRUE(design.IsModified());
}

TEST_F(PcbOptionsGridsDlgTest, DeletingTheLastGridIsRefused) {
    grids().DeleteGrid(IndexOf(Grid{50 * kMil}));
    // Only the 100 mil grid is left after this, so the single delete in the dialog meets the limit
    // at once.
    grids().DeleteGrid(IndexOf(Grid{25 * kMil, 75 * kMil}));
    Run([&](Dlg& d) {
        d.Click(Dlg::kDeleteId);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, "The last grid cannot be deleted.");
        EXPECT_EQ(ListItems(d).size(), 1u);
        EXPECT_FALSE(d.IsChanged());
        d.Click(plat::kIdCancel);
    });
}

TEST_F(PcbOptionsGridsDlgTest, SelectingAndDeletingGridsReachTheDesignOnOk) {
    Run([&](Dlg& d) {
        SelectInList(d, 1);  // 50 as the absolute grid
        EXPECT_EQ(d.GetItemText(Dlg::kGridTextId), "50.0");
        // The list is 25 75, 50, 100 here, so entry 0 is the two-step grid. Deleting it moves 50
        // from entry 1 to the top, and 50 is then the absolute grid that OK writes back.
        SelectInList(d, 0);
        d.Click(Dlg::kDeleteId);  // the two-step grid goes
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"50.0", "100.0"}));
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(grids().GetGridCount(), 2);
    EXPECT_EQ(*grids().GetGrid(grids().GetAbsoluteGrid()), Grid{50 * kMil});
    EXPECT_TRUE(design.IsModified());
}

TEST_F(PcbOptionsGridsDlgTest, OkRefusesGridsTheToolCannotUse) {
    struct Case {
        const char* name;
        bool severalSteps;
        bool oddSteps;
        // Runs before the dialog opens and is called without a test, so each row must supply one,
        // even an empty lambda. The edit below may be null.
        std::function<void()> setUp;     // on the design's grids
        std::function<void(Dlg&)> edit;  // in the dialog
        const char* message;
    };
    auto relativeTwoStep = [this] {
        grids().SetRelativeGrid(IndexOf(Grid{25 * kMil, 75 * kMil}));
        grids().SetAbsoluteMode(false);
    };
    // Odd refers to database units, not mils: 2540 + 1 = 2541. Whole mils are even because 2540
    // is.
    const Grid odd{kMil + 1};
    auto oddGrid = [this, odd] { grids().FindOrAddGrid(odd, nullptr, nullptr); };
    const Case cases[] = {
        {"relative grid of two steps", false, true, relativeTwoStep, nullptr,
         "The current tool works only with grids of one step.\nChoose a grid of one step."},
        {"switched to a relative grid of two steps", false, true,
         [this] {
             // The design stays in absolute mode here, so the two-step grid matters only after the
             // click in the dialog. The check on OK must go by the mode chosen there, not by the
             // one the design still has.
             grids().SetRelativeGrid(IndexOf(Grid{25 * kMil, 75 * kMil}));
         },
         [](Dlg& d) { d.Click(Dlg::kRelativeId); },
         "The current tool works only with grids of one step.\nChoose a grid of one step."},
        {"via grid of two steps", false, true,
         [this] {
             grids().SetViaGrid(IndexOf(Grid{25 * kMil, 75 * kMil}));
         },
         nullptr,
         "The current tool works only with a via grid of one step.\nChoose a via grid of one "
         "step."},
        {"odd absolute grid", true, false,
         [&] {
             // The odd grid has to be added before its index can be looked up.
             oddGrid();
             grids().SetAbsoluteGrid(IndexOf(odd));
         },
         nullptr,
         "The current tool works only with grids of even steps.\nChoose a grid whose steps are "
         "even."},
        {"odd origin typed", true, false, [] {},
         [](Dlg& d) {
             d.Click(Dlg::kRelativeId);
             // The origin is refused for its odd value, 3, and not for its form. The grids in use
             // are all even in this case, so no other check can raise the message.
             d.SetItemText(Dlg::kOriginXId, "3app");
         },
         "The current tool works only with an origin of even coordinates.\nType an origin whose "
         "coordinates are even."},
        {"odd via grid", true, false,
         [&] {
             oddGrid();
             grids().SetViaGrid(IndexOf(odd));
         },
         nullptr,
         "The current tool works only with a via grid of even steps.\nChoose a via grid whose "
         "steps are even."},
    };
    GridMngr initial;
    grids().CopyTo(initial);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same grids and modes. Without the copy, an odd grid or a
        // relative mode set by one case would carry over into the next and could raise the wrong
        // message.
        initial.CopyTo(grids());
        c.setUp();
        boxes.Clear();
        const int32_t result = Run(
            [&](Dlg& d) {
                if (c.edit) {
                    c.edit(d);
                }
                d.Click(plat::kIdOk);
                // A refused OK leaves the dialog open, so it is still running here and the script
                // needs Cancel to end it. That is why the result is 0.
                EXPECT_EQ(d.RunState(), ADialog::kRunningModal);
                d.Click(plat::kIdCancel);
            },
            c.severalSteps, c.oddSteps);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, c.message);
    }
}

TEST_F(PcbOptionsGridsDlgTest, OkTakesTheSettingsAndAnOriginInsideTheWorkspace) {
    Run([&](Dlg& d) {
        d.Click(Dlg::kRelativeId);
        d.Click(Dlg::kLinesId);
        d.Click(Dlg::kOption0Id);
        // A bare number is read as mils and a unit overrides that: 12 gives 30480 units and 0.5mm
        // gives 50000.
        d.SetItemText(Dlg::kOriginXId, "12");
        d.SetItemText(Dlg::kOriginYId, "0.5mm");
        d.Click(plat::kIdOk);
    });
    EXPECT_FALSE(grids().IsAbsoluteMode());
    EXPECT_FALSE(grids().IsDotted());
    EXPECT_EQ(grids().GetGridOption(), 0);
    EXPECT_EQ(grids().GetRelativeOrigin(), AppPoint(12 * kMil, 50000));
    EXPECT_TRUE(design.IsModified());

    // Outside the workspace, or half typed, the origin stays without a word.
    for (const char* x : {"2000", "-1", ""}) {
        // 2000 lies beyond the 1000 mil workspace, -1 lies below its start and an empty text is no
        // length. OK still closes the dialog, and the origin from the first run stays on both
        // axes.
        Run([&](Dlg& d) {
            d.SetItemText(Dlg::kOriginXId, x);
            d.Click(plat::kIdOk);
        });
        EXPECT_EQ(grids().GetRelativeOrigin(), AppPoint(12 * kMil, 50000)) << x;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(PcbOptionsGridsDlgTest, PromptForOriginLeavesTheDesignWaitingForTheClick) {
    // Without a view the cursor module reports that it has none to switch.
    test::AssertRecorder noView;
    Run([&](Dlg& d) {
        // Relative mode comes first because the prompt button is disabled in absolute mode.
        d.Click(Dlg::kRelativeId);
        d.Click(Dlg::kPromptOriginId);
        d.Click(plat::kIdOk);
    });
    EXPECT_TRUE(grids().IsPickingOrigin());
    EXPECT_TRUE(grids().IsPromptForOrigin());
    // The relative grid comes into force with the click.
    EXPECT_TRUE(grids().IsAbsoluteMode());
    // While the origin is being picked, the grids take the button release themselves and answer
    // true.
    EXPECT_TRUE(grids().PickLeftUp(AppPoint()));
}

}  // namespace
