// The view-part dialog in a headless schematic view: the natural order of the parts, the
// buttons that follow the chosen items, selecting on the current sheet only, the jump that
// changes sheets and centres the view after the dialog, highlighting parts and their nets, an
// unreadable item; and the keyboard and mouse sheet's pages.
#include "Sch/dialogs/ViewPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/dialogs/KeyboardMouseSheet.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionList.h"
#include "platform/framework/Input.h"
#include "platform/resources/VirtualKeys.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TabControl.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/Sch/hierarchy/HierFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using hiertest::HierBuilder;

// Runs the view-part dialog against a headless view holding symbols that each test places through
// the builder d. A test hands Run a script; the script plays the user's clicks inside RunModal and
// stores what it sees in the test's locals, which are checked after Run returns. Run then does the
// step that follows the dialog, so selection, current sheet and view position are compared once it
// is over. The keyboard and mouse tests at the end borrow the scene for its scripted dialogs and
// its backend's keys.
class PartScene : public schview::Scene {
public:
    PartScene() {
        view = AddView<Selvane>(480, 320);
        Open(view);
        const int32_t side = 1000 * hiertest::kMil;
        // A fixed starting window, 1000 to 2000 mil on both axes, gives the jump test a known
        // place to move away from.
        viewMgr.ZoomToRect(GenRect(side, side, 2 * side, 2 * side));
    }

    // -1 stands for no current sheet, so a comparison with a sheet number fails instead of reading
    // through null.
    int32_t CurrentSheet() {
        const Sheet* sheet = Sheets().GetCurrentSheet();
        return sheet != nullptr ? sheet->GetNumber() : -1;
    }
    // The design's select tool has to be a SelectTool: the cast gives null for another kind, and
    // the result is dereferenced at once.
    SelectTool& Tool() { return *dynamic_cast<SelectTool*>(doc.design->selectTool); }
    std::vector<DrawObj*> Selected() { return Tool().GetSelection().ToVector(); }

    static plat::ListBox& List(plat::Dialog& dialog) {
        return *dialog.GetControlAs<plat::ListBox>(ViewPart::kPartList);
    }
    // Keeps the list's own order, so a position in the result is also the index to click; Choose
    // relies on this.
    static std::vector<std::string> Lines(plat::Dialog& dialog) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < List(dialog).Count(); ++i) {
            lines.push_back(List(dialog).ItemText(i));
        }
        return lines;
    }
    static bool Enabled(plat::Dialog& dialog, uint32_t id) {
        return dialog.GetControl(id)->IsEnabled();
    }
    // Chooses the items of the texts alone, the user's clicks.
    static void Choose(plat::Dialog& dialog, const std::vector<std::string>& refs) {
        // A click toggles an item, and a part selected in the view is already chosen when the
        // dialog opens. Without clearing first, clicking such a part would take it out of the
        // choice.
        dialog.Click(ViewPart::kSelectNone);
        for (const std::string& ref : refs) {
            // A text found on several lines has each of them clicked; one that is not in the list
            // is passed over without a failure.
            const std::vector<std::string> lines = Lines(dialog);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lines[i] == ref) {
                    List(dialog).Click(static_cast<int32_t>(i));
                }
            }
        }
    }
    // Runs the dialog as the main frame does, with the script.
    int32_t Run(test::ScriptedDialogs::Script script) {
        // The script has to be registered before RunModal, which comes back once the script has
        // closed the dialog. A script must therefore end with a button that closes it.
        dialogs.On(ViewPart::kTemplateId, std::move(script));
        ViewPart dialog(nullptr);
        const int32_t result = dialog.RunModal();
        // Read while the dialog object still exists and before AfterRun acts, so it records the
        // request itself. AfterRun is called whatever the result was.
        jumped = dialog.JumpRequested();
        dialog.AfterRun();
        return result;
    }
    AppPoint Centre() {
        const GenRect& w = view->GetPort()->worldWindow;
        // The sum is made in 64 bits because two large int32 edges can overflow: 1,500,000,000 +
        // 2,000,000,000 is 3,500,000,000, beyond int32, while the half, 1,750,000,000, fits again.
        return AppPoint(static_cast<int32_t>((int64_t{w.left} + w.right) / 2),
                        static_cast<int32_t>((int64_t{w.bottom} + w.top) / 2));
    }

    // The base class is built before the members, so doc already exists when the builder binds to
    // it.
    HierBuilder d{doc};
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;
    Selvane* view = nullptr;
    // The answer of the latest Run; the next one overwrites it.
    bool jumped = false;
};

std::string Upper(const Symbol* symbol) {
    char buffer[32] = {};
    symbol->GetName(buffer, sizeof buffer, 0);
    std::string text = buffer;
    for (char& c : text) {
        // toupper is defined for unsigned char values and EOF, so a negative char has to be cast
        // first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The parts are placed as U10, U9, r1 so that neither placing order nor plain text order gives the
// expected list. As text "U10" sorts before "U9", since '1' is less than '9'; by number 9 comes
// before 10.
TEST(ViewPart, ListsPartsNaturallyInUpperCaseAndFollowsTheChosenItems) {
    PartScene s;
    Symbol* u10 = s.d.Place(s.d.Link("U10", {"1", "2"}, 2), 1, {}, 1);
    Symbol* u9 = s.d.Place(s.d.Link("U9", {"1", "2"}, 2), 1, {}, 1);
    Symbol* r1 = s.d.Place(s.d.Normal("r1"), 1);
    ASSERT_TRUE(u10 && u9 && r1);
    // The part already selected in the view comes up chosen.
    r1->SetSelected(true);
    ASSERT_TRUE(s.Tool().Select(r1, nullptr));

    std::vector<std::string> lines;
    struct Step {
        const char* what;
        bool jump;
        bool others;
    };
    std::vector<Step> seen;
    const auto note = [&](plat::Dialog& dialog, const char* what) {
        seen.push_back({what, PartScene::Enabled(dialog, ViewPart::kJump),
                        PartScene::Enabled(dialog, ViewPart::kHighlightNets)});
    };
    s.Run([&](plat::Dialog& dialog) {
        lines = PartScene::Lines(dialog);
        note(dialog, "opened on R1");
        PartScene::Choose(dialog, {Upper(u9), "R1"});
        note(dialog, "two chosen");
        PartScene::List(dialog).Click(0);
        note(dialog, "one chosen");
        dialog.Click(ViewPart::kSelectNone);
        note(dialog, "none");
        dialog.Click(ViewPart::kSelectAll);
        note(dialog, "all three");
        dialog.Click(2);
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"R1", Upper(u9), Upper(u10)}));
    EXPECT_LT(Upper(u9).size(), Upper(u10).size()) << "U9 before U10 by number, not by text";
    // First is the jump button, which needs exactly one chosen part; second is the net highlight
    // button, which needs at least one. The steps have 1, 2, 1, 0 and 3 parts chosen, so jump is
    // on at the first and third, and highlighting is off at the fourth alone.
    const std::vector<std::pair<bool, bool>> expected = {
        {true, true}, {false, true}, {true, true}, {false, false}, {false, true}};
    ASSERT_EQ(lines.front(), "R1");
    // The loop indexes expected by the position in seen, so the sizes must agree before it starts.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].jump, expected[i].first) << seen[i].what;
        EXPECT_EQ(seen[i].others, expected[i].second) << seen[i].what;
    }
}

TEST(ViewPart, OkSelectsOnlyTheChosenPartsOfTheCurrentSheet) {
    PartScene s;
    Symbol* here = s.d.Place(s.d.Normal("R1"), 1);
    Symbol* there = s.d.Place(s.d.Normal("R2"), 2);
    Symbol* unchosen = s.d.Place(s.d.Normal("R3"), 1);
    // The result depends on the current sheet, so it is fixed after the parts are placed on both
    // sheets.
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(1, false));
    EXPECT_EQ(s.Run([](plat::Dialog& dialog) {
        PartScene::Choose(dialog, {"R1", "R2"});
        dialog.Click(1);
    }), 1);
    // The whole selection is compared: R2 is chosen but lies on sheet 2, and R3 is on sheet 1 but
    // not chosen.
    EXPECT_EQ(s.Selected(), std::vector<DrawObj*>{here});
    EXPECT_FALSE(there->IsSelected());
    EXPECT_FALSE(unchosen->IsSelected());
    EXPECT_FALSE(s.jumped);

    // The select button takes every chosen part, whatever its sheet, and the dialog stays.
    std::vector<std::string> chosenAfter;
    s.Run([&](plat::Dialog& dialog) {
        PartScene::Choose(dialog, {"R2", "R3"});
        dialog.Click(ViewPart::kSelectChosen);
        // Read while the dialog is still open, to show that the button leaves the choice in the
        // list as it was.
        for (int32_t i : PartScene::List(dialog).SelectedItems()) {
            chosenAfter.push_back(PartScene::List(dialog).ItemText(i));
        }
        dialog.Click(2);
    });
    EXPECT_EQ(chosenAfter, (std::vector<std::string>{"R2", "R3"}));
    // Cancel keeps the chosen parts of the current sheet selected as OK does.
    EXPECT_EQ(s.Selected(), std::vector<DrawObj*>{unchosen});
}

TEST(ViewPart, JumpingToAPartOfAnotherSheetShowsItAfterTheDialog) {
    PartScene s;
    s.d.Place(s.d.Normal("R1"), 1);
    Symbol* far = s.d.Place(s.d.Normal("U7"), 2);
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(1, false));
    AppPoint centreDuringRun;
    const int32_t result = s.Run([&](plat::Dialog& dialog) {
        // Taken before the jump button is clicked, as the position to compare with afterwards.
        centreDuringRun = s.Centre();
        PartScene::Choose(dialog, {"U7"});
        // This button closes the dialog itself with the result of OK, so the script needs no
        // further click.
        dialog.Click(ViewPart::kJump);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(s.jumped);
    EXPECT_EQ(s.CurrentSheet(), 2);
    const GenRect& w = s.view->GetPort()->worldWindow;
    // World units per pixel of the 480 pixel wide view, plus one for the division rounding down. A
    // window 1,000,000 units wide gives 2083 + 1 = 2084, the distance by which the centre may miss
    // the part's origin.
    const int32_t pixel = (w.right - w.left) / 480 + 1;
    EXPECT_NEAR(s.Centre().x, far->GetOrigin().x, pixel);
    EXPECT_NEAR(s.Centre().y, far->GetOrigin().y, pixel);
    EXPECT_NE(centreDuringRun.x, s.Centre().x) << "the view moves once the dialog is gone";
}

TEST(ViewPart, HighlightsPartsAndTheNetsOfTheirPins) {
    PartScene s;
    const int32_t net = s.d.Net("CLK");
    Symbol* wired = s.d.Place(s.d.Normal("U1", {"1", "2"}), 1, {net, hiertest::kOpen});
    Symbol* partner = s.d.Place(s.d.Normal("U2"), 1, {net});
    Symbol* open = s.d.Place(s.d.Normal("U3", {"1"}), 1, {hiertest::kOpen});
    // Each call opens a new dialog, chooses one part, presses one button and cancels. The checks
    // that follow therefore see what outlasts the dialog.
    const auto run = [&](const char* ref, uint32_t button) {
        s.Run([&](plat::Dialog& dialog) {
            PartScene::Choose(dialog, {ref});
            dialog.Click(button);
            dialog.Click(2);
        });
    };
    run("U3", ViewPart::kHighlightNets);
    EXPECT_EQ(open->GetHighlight(), 0);
    EXPECT_EQ(open->Pins()[0]->GetHighlight(), 0);
    EXPECT_EQ(partner->Pins()[0]->GetHighlight(), 0) << "a part without nets changes nothing";

    run("U1", ViewPart::kHighlightNets);
    EXPECT_NE(partner->Pins()[0]->GetHighlight(), 0) << "the net of U1's pin 1";
    // U1's pin 2 and U3's pin are both open. Being open must not count as a net that they share.
    EXPECT_EQ(open->Pins()[0]->GetHighlight(), 0);
    run("U1", ViewPart::kUnhighlightNets);
    EXPECT_EQ(partner->Pins()[0]->GetHighlight(), 0);

    run("U1", ViewPart::kHighlightParts);
    EXPECT_NE(wired->GetHighlightColor(0), 0);
    // U2 is on the same net as U1, but highlighting parts does not spread along nets.
    EXPECT_EQ(partner->GetHighlightColor(0), 0);
    run("U1", ViewPart::kUnhighlightParts);
    EXPECT_EQ(wired->GetHighlightColor(0), 0);
}

TEST(ViewPart, AnUnreadableItemGives5095WithTheFocusOnTheList) {
    PartScene s;
    Symbol* part = s.d.Place(s.d.Normal("U1"), 1);
    bool listFocused = false;
    s.Run([&](plat::Dialog& dialog) {
        plat::ListBox& list = PartScene::List(dialog);
        // An empty line plays the item that cannot be read as a part.
        list.AddString("");
        for (int32_t i = 0; i < list.Count(); ++i) {
            list.Click(i);
        }
        // The focus is moved off the list first; otherwise finding it there later would prove
        // nothing.
        dialog.FocusControl(ViewPart::kSelectAll);
        dialog.Click(ViewPart::kHighlightParts);
        listFocused = list.HasFocus();
        dialog.Click(2);
    });
    ASSERT_EQ(s.boxes.Count(), 1u);
    EXPECT_EQ(s.boxes.Shown()[0].text, LoadResString(ViewPart::kUnreadableItem));
    EXPECT_TRUE(listFocused);
    // U1 was chosen and readable too, yet it stays unhighlighted.
    EXPECT_EQ(part->GetHighlightColor(0), 0) << "the operation stops";
}

// Makers that can make the mouse page only.
class MouseOnly : public SchPageMakers {
public:
    // Null says that the page cannot be made. The mouse page still comes from the base class.
    std::unique_ptr<MorvelPropertyPage> MakeKeyboardPage(MorvelPropertySheet*) override {
        return nullptr;
    }
};

TEST(KeyboardMouseSheet, ShowsTheKeyboardThenTheMousePageAndLeavesOutOneThatCannotBeMade) {
    PartScene s;
    std::vector<std::vector<std::string>> tabs;
    // One script serves both runs and adds one list of titles for each, so tabs ends with two
    // entries in run order.
    s.dialogs.On(KeyboardMouseSheet::kTemplateId, [&](plat::Dialog& dialog) {
        auto* control = dialog.GetControlAs<plat::TabControl>(MorvelPropertySheet::kTabControlId);
        ASSERT_NE(control, nullptr);
        std::vector<std::string> titles;
        for (int32_t i = 0; i < control->Count(); ++i) {
            titles.push_back(control->Title(i));
        }
        tabs.push_back(titles);
        dialog.Click(2);
    });
    KeyboardMouseSheet(nullptr).RunModal();
    MouseOnly mouseOnly;
    SchPageMakers* previous = SetSchPageMakers(&mouseOnly);
    KeyboardMouseSheet(nullptr).RunModal();
    // The makers are a global setting and mouseOnly is a local, so the former ones have to be back
    // before the test ends.
    SetSchPageMakers(previous);
    const std::vector<std::vector<std::string>> expected = {
        {LoadResString(7651), LoadResString(7652)}, {LoadResString(7652)}};
    EXPECT_EQ(tabs, expected);
    // The missing page is left out without a message.
    EXPECT_EQ(s.boxes.Count(), 0u);
}

TEST(KeyboardMouseSheet, ModifierKeyStateReadsCtrlAsBit0AndShiftAsBit1) {
    PartScene s;
    EXPECT_EQ(ModifierKeyState(), 0);
    s.backend.KeyDown(plat::kKeyShift);
    // The bits add up: Shift alone is 2, Ctrl with it 2 + 1 = 3, and Ctrl alone 1.
    EXPECT_EQ(ModifierKeyState(), 2);
    s.backend.KeyDown(plat::kKeyControl);
    EXPECT_EQ(ModifierKeyState(), 3);
    s.backend.KeyUp(plat::kKeyShift);
    EXPECT_EQ(ModifierKeyState(), 1);
    s.backend.KeyUp(plat::kKeyControl);
}

}  // namespace
