// Hierarchy navigation in a headless window: pushing down from module pins and symbols, popping
// up from link pins and symbols through the pickers, the messages when nothing matches, and the
// target pin's sheet made current with the view centred on the pin.
#include "Sch/hierarchy/HierNavigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/hierarchy/HierNames.h"
#include "Sch/hierarchy/HierTree.h"
#include "Sch/hierarchy/ModuleSymbolPickDlg.h"
#include "Sch/hierarchy/PinPickDlg.h"
#include "Sch/objects/Junction.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/Selvane.h"
#include "platform/framework/ListBox.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/Sch/hierarchy/HierFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using hiertest::HierBuilder;
using hiertest::HierDesign;

// A hierarchical design in a 480 by 320 pixel schematic view of a headless main frame, zoomed in
// so that centring on a pin moves the window.
class NavScene : public schview::Scene {
public:
    static constexpr int32_t kWidth = 480;
    static constexpr int32_t kHeight = 320;

    NavScene() {
        view = AddView<Selvane>(kWidth, kHeight);
        Open(view);
        const int32_t side = 1000 * hiertest::kMil;
        // The zoom square runs from 1000 to 2000 mil on both axes. It comes after Open, since the
        // view must belong to the frame before the view manager can zoom it.
        viewMgr.ZoomToRect(GenRect(side, side, 2 * side, 2 * side));
    }

    // Answers -1 when no sheet is current, a value that equals none of the sheet numbers the tests
    // expect, so a lost current sheet shows up as a plain mismatch.
    int32_t CurrentSheet() {
        const Sheet* sheet = Sheets().GetCurrentSheet();
        return sheet != nullptr ? sheet->GetNumber() : -1;
    }
    AppPoint Centre() {
        // The two edges are added in 64 bits and halved before the cast back, so a window far from
        // the origin can't overflow the sum.
        const GenRect& w = view->GetPort()->worldWindow;
        return AppPoint(static_cast<int32_t>((int64_t{w.left} + w.right) / 2),
                        static_cast<int32_t>((int64_t{w.bottom} + w.top) / 2));
    }
    // The view shows the pin's sheet, centred on its connection end.
    void ExpectShown(const Pin* pin, const std::string& what) {
        // A fatal assertion in a helper returns from the helper alone. The calling test goes on,
        // but the pin is not dereferenced here.
        ASSERT_NE(pin, nullptr) << what;
        EXPECT_EQ(CurrentSheet(), pin->GetLayer()) << what;
        // The window snaps to whole pixels.
        const GenRect& w = view->GetPort()->worldWindow;
        // One pixel in world units, rounded up by the added 1: a window 4800 units wide over 480
        // pixels gives 10 + 1 = 11. The same tolerance serves both axes, which relies on x and y
        // having one scale.
        const int32_t pixel = (w.right - w.left) / kWidth + 1;
        const AppPoint centre = Centre();
        EXPECT_NEAR(centre.x, pin->GetEndPoint().x, pixel) << what;
        EXPECT_NEAR(centre.y, pin->GetEndPoint().y, pixel) << what;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& r : boxes.Shown()) {
            texts.push_back(r.text);
        }
        return texts;
    }
    // Copies the lines in display order, so a test can compare a picker's whole offer at once. The
    // id must be that of a list box in the dialog, because the cast result is used directly.
    static std::vector<std::string> Lines(plat::Dialog& dialog, uint32_t list) {
        auto& box = *dynamic_cast<plat::ListBox*>(dialog.GetControl(list));
        std::vector<std::string> lines;
        for (int32_t i = 0; i < box.Count(); ++i) {
            lines.push_back(box.ItemText(i));
        }
        return lines;
    }
    static void Choose(plat::Dialog& dialog, uint32_t list, int32_t line) {
        dynamic_cast<plat::ListBox*>(dialog.GetControl(list))->Click(line);
        dialog.Click(1);
    }

    // These members are initialised before the constructor body runs, so the scripted boxes and
    // dialogs are already in place when the view is opened. The builder works on the base scene's
    // document, which exists by then.
    HierBuilder d{doc};
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;
    Selvane* view = nullptr;
};

const std::string& NoLinkPin() {
    static const std::string text = LoadResString(HierNavigator::kNoLinkPin);
    return text;
}

TEST(HierNavigator, PushingDownFromAModulePinShowsTheLinkPinOfItsDesignator) {
    NavScene s;
    s.d.Sheet(2, "CPU");
    Symbol* module = s.d.Place(s.d.Module("M1", "CPU", {"A", "B"}), 1);
    // The link lists its pins in the opposite order and in lower case. Matching by position would
    // lead from module pin 1 to "a"; matching the designator without case leads to index 0, "b".
    Symbol* link = s.d.Place(s.d.Link("CPU", {"b", "a"}), 2);
    ASSERT_EQ(s.CurrentSheet(), 1);
    EXPECT_TRUE(HierNavigator::PushDown(module->Pins()[1]));
    s.ExpectShown(link->Pins()[0], "pin B goes to b");
    EXPECT_EQ(s.boxes.Count(), 0u);
}

TEST(HierNavigator, PushingDownWhereNoLinkLeadsShows5718AndStays) {
    NavScene s;
    Symbol* plain = s.d.Place(s.d.Normal("R1", {"1", "2"}), 1);
    Symbol* module = s.d.Place(s.d.Module("M1", "CPU", {"A"}), 1);
    s.d.Sheet(2, "CPU");
    s.d.Place(s.d.Link("CPU", {"Z"}), 2);
    // A symbol whose component is gone (a damaged design) leads nowhere either.
    Symbol orphan(999);
    auto* orphanPin = new Pin(Pin::kDefaultLength, AppPoint(0, 0), 0, 1, 0, 0, 0, 0, 1, 1, nullptr,
                              nullptr);
    orphan.AddPin(orphanPin);
    // Taken once the design is complete, so a difference seen in the loop can only come from a
    // PushDown.
    const AppPoint before = s.Centre();
    struct Case {
        const char* name;
        Pin* pin;
    };
    const Case cases[] = {
        {"a pin of a non-module symbol", plain->Pins()[0]},
        {"a module pin no link pin matches", module->Pins()[0]},
        {"a pin of a symbol without its component", orphanPin},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below demands exactly one message per refused
        // pin and not a growing list.
        s.boxes.Clear();
        EXPECT_FALSE(HierNavigator::PushDown(c.pin)) << c.name;
        EXPECT_EQ(s.Shown(), std::vector<std::string>{NoLinkPin()}) << c.name;
        EXPECT_EQ(s.CurrentSheet(), 1) << c.name;
        EXPECT_EQ(s.Centre().x, before.x) << c.name;
    }
}

TEST(HierNavigator, PushingDownFromASymbolAlwaysAsksForThePin) {
    NavScene s;
    s.d.Sheet(2, "CPU");
    Symbol* module = s.d.Place(s.d.Module("M1", "CPU", {"A"}), 1);
    Symbol* link = s.d.Place(s.d.Link("CPU", {"A"}), 2);
    // Unscripted, the picker takes its default answer: the first pin.
    EXPECT_TRUE(HierNavigator::PushDown(module));
    // The module has one pin and still gets the picker, unlike popping up from a link symbol with
    // one pin, which goes straight on.
    ASSERT_EQ(s.dialogs.Count(), 1u);
    EXPECT_EQ(s.dialogs.Runs()[0].templateId, PinPickDlg::kTemplateId);
    s.ExpectShown(link->Pins()[0], "default answer");

    // The first push left sheet 2 current. Without going back to sheet 1, the last check could not
    // tell a cancelled push from a completed one.
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(1, false));
    std::vector<std::string> offered;
    s.dialogs.On(PinPickDlg::kTemplateId, [&](plat::Dialog& dialog) {
        offered = NavScene::Lines(dialog, PinPickDlg::kList);
        dialog.Click(2);
    });
    // Cancelling still answers true. False is kept for a push that has nothing to follow, such as
    // a pin without a match, so a caller can't read true as "the view moved".
    EXPECT_TRUE(HierNavigator::PushDown(module));
    EXPECT_EQ(offered, std::vector<std::string>{"A"});
    EXPECT_EQ(s.CurrentSheet(), 1) << "cancelled";
}

TEST(HierNavigator, PoppingUpFromALinkPinOfTwoModulesAsksWhichOne) {
    NavScene s;
    s.d.Sheet(2, "CPU");
    Symbol* first = s.d.Place(s.d.Module("M1", "CPU", {"a", "b"}), 1);
    // The second module sits on sheet 3 and spells its reference in lower case. Both modules must
    // be offered, so references are compared without case and across sheets.
    Symbol* second = s.d.Place(s.d.Module("M2", "cpu", {"a", "b"}), 3);
    Symbol* link = s.d.Place(s.d.Link("CPU", {"A", "B"}), 2);
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(2, false));
    std::vector<std::string> offered;
    s.dialogs.On(ModuleSymbolPickDlg::kTemplateId, [&](plat::Dialog& dialog) {
        offered = NavScene::Lines(dialog, ModuleSymbolPickDlg::kList);
        NavScene::Choose(dialog, ModuleSymbolPickDlg::kList, 1);
    });
    EXPECT_TRUE(HierNavigator::PopUp(link->Pins()[1]));
    EXPECT_EQ(offered, (std::vector<std::string>{"M1", "M2"}));
    s.ExpectShown(second->Pins()[1], "the second module's pin b");

    // Cancelled, nothing moves.
    s.dialogs.On(ModuleSymbolPickDlg::kTemplateId, [](plat::Dialog& dialog) { dialog.Click(2); });
    EXPECT_TRUE(HierNavigator::PopUp(link->Pins()[0]));
    EXPECT_EQ(s.CurrentSheet(), 3);
    // M1 is on sheet 1. Had the picker fallen back to its first line instead of cancelling, the
    // view would have landed there.
    EXPECT_NE(s.CurrentSheet(), first->GetLayer());
}

TEST(HierNavigator, PoppingUpFromAOnePinLinkSymbolAsksNothing) {
    NavScene s;
    s.d.Sheet(2, "CPU");
    Symbol* module = s.d.Place(s.d.Module("M1", "CPU", {"A"}), 1);
    Symbol* link = s.d.Place(s.d.Link("CPU", {"A"}), 2);
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(2, false));
    EXPECT_TRUE(HierNavigator::PopUp(link));
    // One pin leaves nothing to ask in the pin picker, and one matching module leaves nothing to
    // ask in the module picker, so neither dialog runs.
    EXPECT_EQ(s.dialogs.Count(), 0u);
    s.ExpectShown(module->Pins()[0], "the module's pin");
}

TEST(HierNavigator, PoppingUpWithoutAModuleShows5719) {
    NavScene s;
    Symbol* link = s.d.Place(s.d.Link("CPU", {"A"}), 2);
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(2, false));
    EXPECT_FALSE(HierNavigator::PopUp(link->Pins()[0]));
    EXPECT_EQ(s.Shown(), std::vector<std::string>{LoadResString(HierNavigator::kNoModuleSymbol)});
    EXPECT_EQ(s.CurrentSheet(), 2);
}

TEST(HierNavigator, OnlyPinsAndSymbolsNavigate) {
    NavScene s;
    Junction dot(AppPoint(0, 0));
    EXPECT_FALSE(HierNavigator::PushDown(&dot));
    EXPECT_FALSE(HierNavigator::PopUp(&dot));
    EXPECT_FALSE(HierNavigator::PopUp(nullptr));
    // Created only here, so the single count belongs to PushDown(nullptr) and not to the calls
    // above it.
    test::AssertRecorder asserts;
    EXPECT_FALSE(HierNavigator::PushDown(nullptr));
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST(HierTreeLookups, ALinkSymbolIsMatchedWithoutItsPartSuffix) {
    HierDesign d;
    Symbol* module = d.Place(d.Module("M1", "U5", {"1", "2"}), 1);
    d.Place(d.Module("M2", "U6", {"1", "2"}), 1);
    // One link component of two parts, placed twice below. Its pins are shared out, designator 1
    // to part 1 and designator 2 to part 2, so each symbol carries one pin.
    CmpInst* link = d.Link("U5", {"1", "2"}, 2);
    d.Place(link, 2, {}, 1);
    Symbol* second = d.Place(link, 2, {}, 2);
    ASSERT_EQ(hier::SymbolName(*second), "U5:2");
    std::vector<Symbol*> modules;
    ASSERT_TRUE(HierTree::CollectModuleSymbols(*second, modules));
    // "U5:2" loses its suffix and becomes "U5", which is the reference M1 carries. M2 refers to U6
    // and has to stay out of the list.
    EXPECT_EQ(modules, std::vector<Symbol*>{module});
    // The link pin of designator 2 belongs to the second part.
    EXPECT_EQ(HierTree::FindLinkPin(*module->Pins()[1]), second->Pins()[0]);
    EXPECT_EQ(HierTree::FindModulePin(*second->Pins()[0], *module), module->Pins()[1]);
    // A module symbol's pin is no link pin.
    EXPECT_EQ(HierTree::FindModulePin(*module->Pins()[0], *module), nullptr);
}

}  // namespace
