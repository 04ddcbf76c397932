// The wire sheet: what the wire page shows for one wire, for a template of several and for the
// options of new wires, the widths it refuses, the net tab, and the sheet run from the wires.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/dialogs/WirePropertyPage.h"
#include "Sch/dialogs/WirePropertySheet.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CurText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/EditControl.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using WirePage = WirePropertyPage;

// Opens the wire property sheet on wires built in memory and checks its controls while it is open.
// Most tests make a wire with SheetWire and pass it to Run, whose check works on the live sheet;
// the wire's stored values are compared after Run has closed it. Lengths are in units of 2540 to
// the mil, so the widths 25400, 38100 and 50800 are 10, 15 and 20 mil. The replacement tool hooks
// and page makers are installed globally, and each test that sets one puts the former back.
class WireSheetSelection : public SchToolHooks {
public:
    void GetSelection(std::vector<DrawObj*>& out) override { out = objects; }
    // Plain pointers that own nothing: the wires belong to the test and must live as long as the
    // hooks are in use.
    std::vector<DrawObj*> objects;
};

// Makers whose net page cannot be made.
class WithoutNetPage : public SchPageMakers {
public:
    // Null says that the net page cannot be made; the other pages still come from the base class.
    std::unique_ptr<MorvelPropertyPage> MakeNetPage(MorvelPropertySheet*, Net*, bool) override {
        return nullptr;
    }
};

// Gives a level wire from (100, 200) to (300, 200) mil, the coordinates that the options test
// reads back. The net number need not exist in the design: tests pass 0 and 99 as well.
std::unique_ptr<Wire> SheetWire(int32_t width, int32_t net) {
    std::unique_ptr<Wire> wire(Wire::WireFromPoints(ObjKind::kWire, AppPoint(100 * schtest::kMil, 200 * schtest::kMil),
                                                    AppPoint(300 * schtest::kMil, 200 * schtest::kMil), 0, width));
    wire->SetNetIndex(net);
    return wire;
}

// Expected texts go through the same formatting call with fixed arguments, so the tests do not
// spell out how a length looks.
std::string WireSheetLength(int32_t value) {
    return UnitsToCString(value, 5, true);
}

class WireSheetTest : public testing::Test {
protected:
    WireSheetTest() {
        // Remembered pages outlive a sheet, so without this a sheet could open on the page left by
        // an earlier test.
        MorvelPropertySheet::ForgetRememberedPages();
        scene.netlist.MakeNet(5, "CLK");
        scene.netlist.MakeNet(6, "DATA");
    }

    // Runs the sheet on the template; the check sees it open, then it is closed with Cancel.
    void Run(Wire& prototype, bool multi, const std::function<void(WirePropertySheet&)>& check) {
        // Counts the script's calls. If the sheet never opened, the expectations inside check
        // would not run and the test would pass unnoticed.
        int runs = 0;
        // The script refers to locals of this call, so it is good for this RunModal alone; each
        // Run registers its own.
        dialogs.On(WirePropertySheet::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            check(dynamic_cast<WirePropertySheet&>(d));
            d.Click(plat::kIdCancel);
        });
        // The sheet works on the caller's wire itself, not on a copy, so what a page stores can be
        // read from the wire afterwards.
        WirePropertySheet sheet(nullptr, &prototype, multi);
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_EQ(runs, 1);
    }

    schtest::Scene scene;
    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScriptedDialogs dialogs;
};

TEST_F(WireSheetTest, WithTheMultiFlagTheWidthPicksItsRadioButton) {
    struct Case {
        int32_t width;
        uint32_t checked;
        bool widthEnabled;
    };
    // 10 mil matches the narrow button and 15 mil the wide one. 20 mil matches neither, so it
    // falls to the user width, the one case where the edit is open.
    for (const Case& c : {Case{25400, WirePage::kNarrow, false}, Case{38100, WirePage::kWide, false},
                          Case{50800, WirePage::kUserWidth, true}}) {
        auto wire = SheetWire(c.width, 5);
        Run(*wire, true, [&](WirePropertySheet& s) {
            WirePage& page = *s.GetWirePage();
            for (const uint32_t id : {WirePage::kWide, WirePage::kNarrow, WirePage::kUserWidth}) {
                EXPECT_EQ(page.IsButtonChecked(id), id == c.checked ? 1 : 0) << c.width << " " << id;
                // The radio buttons show the width but cannot be clicked, even the one that is
                // set.
                EXPECT_FALSE(page.IsItemEnabled(id)) << id;
            }
            EXPECT_EQ(page.IsItemEnabled(WirePage::kWidth), c.widthEnabled) << c.width;
            EXPECT_EQ(page.GetItemText(WirePage::kWidth), WireSheetLength(c.width));
            EXPECT_EQ(page.GetItemText(WirePage::kNetName), "CLK");
            EXPECT_TRUE(s.IsTabEnabled(WirePropertySheet::kNetTab));
        });
    }
}

TEST_F(WireSheetTest, WiresOfDifferentWidthsAndNetsShowNoWidthAndNoNet) {
    auto a = SheetWire(25400, 5);
    auto b = SheetWire(25400, 5);
    auto c = SheetWire(50800, 6);
    // All three labels have the same state, so the unknown state expected below comes from the
    // widths, not from labels that differ.
    a->SetLabelShown(1);
    b->SetLabelShown(1);
    c->SetLabelShown(1);
    // The merged template is a new wire that the test owns; the three sources stay with their own
    // pointers.
    std::unique_ptr<Wire> merged(Wire::MergeIntoTemplate({a.get(), b.get(), c.get()}));
    ASSERT_NE(merged, nullptr);
    Run(*merged, true, [&](WirePropertySheet& s) {
        WirePage& page = *s.GetWirePage();
        EXPECT_EQ(page.GetItemText(WirePage::kWidth), "");
        // The label state is unknown once the widths differ.
        EXPECT_EQ(page.IsButtonChecked(WirePage::kLabelShown), 2);
        for (const uint32_t id : {WirePage::kWide, WirePage::kNarrow, WirePage::kUserWidth}) {
            EXPECT_EQ(page.IsButtonChecked(id), 0) << id;
        }
        // Nets 5 and 6 differ, so there is no single net to name or to open a tab for.
        EXPECT_FALSE(page.IsItemEnabled(WirePage::kNetName));
        EXPECT_TRUE(s.IsTabDisabled(WirePropertySheet::kNetTab));
        EXPECT_EQ(page.GetItemText(WirePage::kLabelStyle), "(WireStyle)");
    });
}

TEST_F(WireSheetTest, TheLabelStateShowsAndComesBackAsItWas) {
    struct Case {
        uint8_t shown;
        int32_t state;
    };
    // The third case stores the mixed mark, which the check box shows as its third state, 2.
    // Leaving the page must turn 2 back into the mark; otherwise looking at wires with differing
    // labels would give them one state.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{Wire::kLabelMixed, 2}}) {
        auto wire = SheetWire(25400, 5);
        wire->SetLabelShown(c.shown);
        Run(*wire, true, [&](WirePropertySheet& s) {
            WirePage& page = *s.GetWirePage();
            EXPECT_EQ(page.IsButtonChecked(WirePage::kLabelShown), c.state) << int(c.shown);
            // Called directly because Run ends with Cancel; this is the step that stores the page
            // into the wire.
            EXPECT_TRUE(page.OnLeavePage());
        });
        EXPECT_EQ(wire->GetLabelShown(), c.shown);
        EXPECT_EQ(wire->GetWidth(), 25400);
    }
}

TEST_F(WireSheetTest, ATypedWidthAboveZeroAndUpTo100MilIsTaken) {
    struct Case {
        const char* text;
        bool taken;
        int32_t width;
    };
    // The width must be above 0 and at most 100 mil. "100" is the upper limit itself and gives 100
    // × 2540 = 254000, while "100.1" is just past it. Text that is no number is refused like a
    // number out of range.
    for (const Case& c : {Case{"0", false, 25400}, Case{"-5", false, 25400},
                          Case{"100.1", false, 25400}, Case{"abc", false, 25400},
                          Case{"100", true, 254000}, Case{"12", true, 12 * schtest::kMil}}) {
        auto wire = SheetWire(25400, 5);
        Run(*wire, true, [&](WirePropertySheet& s) {
            WirePage& page = *s.GetWirePage();
            // Made inside the check, so each case starts with no messages counted.
            test::ScriptedMessageBoxes boxes;
            page.SetItemText(WirePage::kWidth, c.text);
            // Marks the edit as changed, the state that typing by the user would leave.
            page.SetEditModified(WirePage::kWidth, true);
            EXPECT_EQ(page.OnLeavePage(), c.taken) << c.text;
            ASSERT_EQ(boxes.Shown().size(), c.taken ? 0u : 1u) << c.text;
            if (!c.taken) {
                EXPECT_EQ(boxes.Shown().front().text, LoadResString(WirePage::kInvalidWidth));
                // The focus goes back to the refused field so that it can be corrected.
                EXPECT_TRUE(page.ItemHasFocus(WirePage::kWidth));
                // OK through the sheet is refused as well: the sheet stays open.
                s.Click(plat::kIdOk);
                EXPECT_TRUE(s.Exists());
            }
        });
        // An accepted width is stored when the page is left, and the Cancel that ends Run does not
        // take it back: "12" gives 12 × 2540 = 30480. A refused one leaves the 25400 the wire
        // began with.
        EXPECT_EQ(wire->GetWidth(), c.width) << c.text;
    }
}

TEST_F(WireSheetTest, TheOptionsOfNewWiresOnlyShowWithASingleCloseButton) {
    // 38100 would set the wide button under the multi flag, so finding no button set shows that
    // the flag decides. Net 0 has no name to show.
    auto wire = SheetWire(38100, 0);
    Run(*wire, false, [&](WirePropertySheet& s) {
        WirePage& page = *s.GetWirePage();
        EXPECT_EQ(s.Text(), LoadResString(WirePropertySheet::kTitle));
        EXPECT_FALSE(s.GetControl(plat::kIdOk)->IsVisible());
        // With OK hidden, the cancel button is the one left to close the sheet, and it carries a
        // different text.
        EXPECT_EQ(page.GetItemText(plat::kIdCancel), LoadResString(25092));
        // Without the multi flag no radio button is set; the width only shows as text.
        for (const uint32_t id : {WirePage::kWide, WirePage::kNarrow, WirePage::kUserWidth}) {
            EXPECT_EQ(page.IsButtonChecked(id), 0) << id;
        }
        EXPECT_EQ(page.GetItemText(WirePage::kWidth), WireSheetLength(38100));
        EXPECT_TRUE(s.GetControlAs<plat::EditControl>(WirePage::kWidth)->IsReadOnly());
        EXPECT_FALSE(s.GetControl(WirePage::kStyleButton)->IsVisible());
        EXPECT_FALSE(page.IsItemEnabled(WirePage::kLabelShown));
        EXPECT_EQ(page.GetItemText(WirePage::kFirstX), WireSheetLength(100 * schtest::kMil));
        EXPECT_EQ(page.GetItemText(WirePage::kFirstY), WireSheetLength(200 * schtest::kMil));
        EXPECT_EQ(page.GetItemText(WirePage::kSecondX), WireSheetLength(300 * schtest::kMil));
        EXPECT_EQ(page.GetItemText(WirePage::kSecondY), WireSheetLength(200 * schtest::kMil));
        EXPECT_EQ(page.GetItemText(WirePage::kNetName), "");
    });
}

TEST_F(WireSheetTest, TheWidthButtonsShowTheirWidthOrOpenTheEdit) {
    struct Case {
        uint32_t button;
        bool widthEnabled;
        std::string text;
    };
    // The wire starts at 50800, so the first two cases show that a button replaces the text with
    // its own width, and the third that the user button opens the edit on the wire's width.
    for (const Case& c : {Case{WirePage::kWide, false, WireSheetLength(38100)},
                          Case{WirePage::kNarrow, false, WireSheetLength(25400)},
                          Case{WirePage::kUserWidth, true, WireSheetLength(50800)}}) {
        auto wire = SheetWire(50800, 5);
        Run(*wire, true, [&](WirePropertySheet& s) {
            WirePage& page = *s.GetWirePage();
            EXPECT_TRUE(page.OnControlCommand(c.button, 0, 0));
            EXPECT_EQ(page.IsItemEnabled(WirePage::kWidth), c.widthEnabled) << c.button;
            EXPECT_EQ(page.GetItemText(WirePage::kWidth), c.text) << c.button;
            // True means that the page handled the command; the net name is no button, so its
            // command is left to others.
            EXPECT_FALSE(page.OnControlCommand(WirePage::kNetName, 0, 0));
        });
    }
}

TEST_F(WireSheetTest, AWireOnANetTheDesignLacksShowsNoName) {
    // The fixture makes nets 5 and 6 only, so 99 is a number without a net.
    auto wire = SheetWire(25400, 99);
    Run(*wire, true, [&](WirePropertySheet& s) {
        WirePage& page = *s.GetWirePage();
        EXPECT_TRUE(page.IsItemEnabled(WirePage::kNetName));
        EXPECT_EQ(page.GetItemText(WirePage::kNetName), "");
        // Unlike wires on different nets, this one has a single net number, so the tab stays open
        // to it even though no name is found.
        EXPECT_TRUE(s.IsTabEnabled(WirePropertySheet::kNetTab));
        // The net page shows; coming back fills the wire page again.
        ASSERT_TRUE(s.SelectTab(WirePropertySheet::kNetTab));
        // Selecting a tab and showing its page are separate steps; the second brings the page up.
        s.ShowCurrentPage();
        ASSERT_TRUE(s.SelectTab(0));
        s.ShowCurrentPage();
        EXPECT_EQ(page.GetItemText(WirePage::kNetName), "");
    });
}

TEST_F(WireSheetTest, TheStyleButtonShowsTheLabelStyleAndLeavesTheCurrentStyleAsItWas) {
    scene.AddStyle("Plain", 50 * schtest::kMil, 5 * schtest::kMil);
    scene.AddStyle("(WireStyle)", 60 * schtest::kMil, 6 * schtest::kMil);
    StyleMgr& styles = scene.design.GetTextStyles();
    // The current style is made different from the label's, so that the dialog's name and the
    // later check tell the two apart.
    ASSERT_TRUE(styles.SetCurrentByName("Plain"));
    std::string seen;
    // The text dialog opens from within the running wire sheet, so its script has to be registered
    // before Run starts.
    dialogs.On(CurTextDlg::kTemplateId, [&](plat::Dialog& d) {
        seen = dynamic_cast<CurTextDlg&>(d).currentName;
        d.Click(plat::kIdCancel);
    });
    auto wire = SheetWire(25400, 5);
    Run(*wire, true, [&](WirePropertySheet& s) {
        EXPECT_TRUE(s.GetWirePage()->OnControlCommand(WirePage::kStyleButton, 0, 0));
    });
    EXPECT_EQ(seen, "(WireStyle)");
    ASSERT_NE(styles.GetCurrent(), nullptr);
    // The button makes the label's style current for the dialog, and the former one has to be
    // current again after it closes, here by Cancel.
    EXPECT_EQ(styles.GetCurrent()->GetNameString(), "Plain");
}

TEST_F(WireSheetTest, ANetPageThatCannotBeMadeIsReportedAndLeftOut) {
    WithoutNetPage makers;
    SchPageMakers* previous = SetSchPageMakers(&makers);
    // Must exist before Run: the message appears while the sheet is being opened, earlier than the
    // check.
    test::ScriptedMessageBoxes boxes;
    auto wire = SheetWire(25400, 5);
    Run(*wire, true, [&](WirePropertySheet& s) {
        EXPECT_EQ(s.GetPageCount(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown().front().text, LoadResString(WirePropertySheet::kCannotOpen));
    });
    // The installed makers are a local of this test, so the former ones go back before it ends.
    SetSchPageMakers(previous);
}

TEST_F(WireSheetTest, EditingTheSelectedWiresRunsTheSheetAndTheViewerChangesNothing) {
    WireSheetSelection selection;
    SchToolHooks* previous = SetSchToolHooks(&selection);
    auto a = SheetWire(25400, 5);
    auto b = SheetWire(38100, 5);
    selection.objects = {a.get(), b.get()};
    // Registered directly instead of through Run, because EditProperties builds its own sheet from
    // the selection.
    dialogs.On(WirePropertySheet::kTemplateId, [](plat::Dialog& d) {
        auto& page = *dynamic_cast<WirePropertySheet&>(d).GetWirePage();
        // 10 and 15 mil differ, so the width is empty; both wires are on net 5, so its name still
        // shows.
        EXPECT_EQ(page.GetItemText(WirePage::kWidth), "");
        EXPECT_EQ(page.GetItemText(WirePage::kNetName), "CLK");
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(a->EditProperties(true, nullptr, 0), nullptr);
    // Two selected wires share one sheet instead of opening one each.
    EXPECT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(a->GetWidth(), 25400);
    EXPECT_EQ(b->GetWidth(), 38100);
    // The former hooks return while selection and the wires it points to still exist.
    SetSchToolHooks(previous);
}

}  // namespace
