// The print dialogs scripted over a board with four items (one unnamed): the setup's checks of
// names and scales, the output dialog's line width, its check of the items' variants, and the
// order buttons, which move items and keep each selection on its own item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintDlg.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/Control.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/print/PrintFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace printtest {
namespace {

// Runs the print dialogs without a user: a script registered under a dialog's template id types,
// clicks and reads controls while RunModal is running, so it has to be registered first. SetUp
// writes a board with four print items to disk and opens it, and the tests then look at the items
// through the design's print manager. Message boxes pile up in the fixture's boxes_, which Boxes
// reads and empties.
class PrintDialogsTest : public PrintAppTest {
protected:
    void SetUp() override {
        PrintAppTest::SetUp();
        const std::string path = WriteBoard("dialogs.pcb", [](boardtest::Board& b) {
            // The last argument is the item's selection: Top, the unnamed item and Silk start
            // selected, Bottom does not.
            AddItem(b.design, "Top", {PcbLayerMgr::kTop}, {}, true);
            AddItem(b.design, "", {PcbLayerMgr::kTop}, {}, true);
            AddItem(b.design, "Bottom", {PcbLayerMgr::kBottom}, {}, false);
            AddItem(b.design, "Silk", {PcbLayerMgr::kTopSilk}, {}, true);
        });
        // A fatal failure in SetUp keeps the test body from running, so Mgr is not reached without
        // an open design.
        ASSERT_NE(Open(path), nullptr);
    }
    PcbPrintMgr& Mgr() { return *CurrentPcbDesign()->GetPrintMgr(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (PrintItem* item : Mgr().Items()) {
            // A selected item gets a star after its name, so the selected unnamed item shows as a
            // bare star.
            names.push_back(item->GetNameString() +
                            (item->GetFlag(PrintItem::kSelected) ? "*" : ""));
        }
        return names;
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts = BoxTexts();
        // Emptied on reading, so a call returns just the boxes raised since the one before; the
        // loop over refused entries relies on this.
        boxes_.Clear();
        return texts;
    }

    test::ScriptedDialogs dialogs_;
};

TEST_F(PrintDialogsTest, TheSetupRefusesATakenNameAScaleOutOfRangeAndAScaleThatIsNoPlainNumber) {
    struct Case {
        const char* name;
        const char* scale;
        uint32_t message;
    } cases[] = {
        {"Bottom", "1", PcbPrintDlg::kMsgNameTaken},
        {"New", "20.01", PcbPrintDlg::kMsgScaleRange},
        {"New", "1e1", PcbPrintDlg::kMsgNotPlainNumber},
        {"New", "0.05", PcbPrintDlg::kMsgScaleRange},
    };
    // 20.01 and 0.05 lie just outside the two ends of the range. 1e1 is 10, well inside it, so it
    // is refused for its notation and gets a different message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Holding c by reference is sound because RunModal below runs the script within the same
        // pass of the loop.
        dialogs_.On(PcbPrintDlg::kTemplateId, [&c](plat::Dialog& d) {
            d.TypeInto(PcbPrintDlg::kName, c.name);
            d.TypeInto(PcbPrintDlg::kScale, c.scale);
            d.Click(PcbPrintDlg::kAdd);
        });
        PcbPrintDlg setup;
        setup.RunModal();
        EXPECT_EQ(Boxes(), (std::vector<std::string>{LoadResString(c.message)}));
        // Still the four items from SetUp, the unnamed one included: a refused Add leaves nothing
        // behind.
        EXPECT_EQ(Mgr().Items().size(), 4u);
    }
    // A scale at the top of the range is taken.
    dialogs_.On(PcbPrintDlg::kTemplateId, [](plat::Dialog& d) {
        d.TypeInto(PcbPrintDlg::kName, "New");
        d.TypeInto(PcbPrintDlg::kScale, "20");
        d.Click(PcbPrintDlg::kAdd);
    });
    PcbPrintDlg setup;
    setup.RunModal();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_NE(Mgr().FindItemNoCase("New"), nullptr);
    EXPECT_DOUBLE_EQ(Mgr().FindItemNoCase("New")->scale, 20.0);
}

TEST_F(PrintDialogsTest, AStoredLineWidthOutsideOneToAHundredShowsAsOne) {
    // The first pair fixes the element type for the bare braces after it. 150 shows as 1, not 100:
    // a value out of range is replaced, not clamped to the nearer end.
    for (const auto& [stored, shown] : {std::pair{150, "1"}, {0, "1"}, {7, "7"}, {100, "100"}}) {
        TheEnvironment->SetMinPrintedLineWidth(stored);
        std::string text;
        dialogs_.On(PrintFileDlg::kTemplateId, [&text](plat::Dialog& d) {
            // Read before EndDialog, while the control still holds its text; cancelling then
            // leaves without printing.
            text = d.ItemText(PrintFileDlg::kLineWidthEdit);
            d.EndDialog(plat::kIdCancel);
        });
        PrintFileDlg dialog;
        dialog.RunModal();
        EXPECT_EQ(text, shown) << stored;
    }
}

TEST_F(PrintDialogsTest, ItemsNamingUnknownVariantsGiveOneMessageNamingEach) {
    // The title holds the name of the variant an item prints, and this board has neither Proto nor
    // Final.
    Mgr().FindItemNoCase("Top")->SetTitle("Proto");
    Mgr().FindItemNoCase("Silk")->SetTitle("Final");
    dialogs_.On(PrintFileDlg::kTemplateId, [](plat::Dialog& d) {
        d.Click(PrintFileDlg::kPrint);
        d.Click(PrintFileDlg::kClose);
    });
    PrintFileDlg dialog;
    dialog.RunModal();
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    // The lines follow item order, as item name, arrow, variant name. Bottom stands between the
    // two but has no title set here, so it gets no line.
    EXPECT_NE(boxes[0].find(":\nTop -> Proto\nSilk -> Final"), std::string::npos) << boxes[0];
}

TEST_F(PrintDialogsTest, TheOrderButtonsMoveTheCaretItemAndEachSelectionStaysWithItsItem) {
    std::vector<std::string> listed;
    std::vector<bool> enabled;
    dialogs_.On(PrintFileDlg::kTemplateId, [&](plat::Dialog& d) {
        auto* list = d.GetControlAs<plat::ListBox>(PrintFileDlg::kItems);
        // A failed ASSERT in here returns from the script alone; the comparisons after RunModal
        // still run and fail on the short vectors.
        ASSERT_NE(list, nullptr);
        // The unnamed item is not listed; Top and Silk are marked.
        ASSERT_EQ(list->Count(), 3);
        EXPECT_TRUE(list->IsSelected(0));
        EXPECT_FALSE(list->IsSelected(1));
        EXPECT_TRUE(list->IsSelected(2));
        // These ask the control afresh on each call, so they give the state after the latest
        // click.
        auto up = [&d] { return d.GetControl(PrintFileDlg::kMoveUp)->IsEnabled(); };
        auto down = [&d] { return d.GetControl(PrintFileDlg::kMoveDown)->IsEnabled(); };
        // Two selected: nothing moves.
        enabled.push_back(up() || down());
        // Top unselected with the caret on it: only down.
        list->Click(0);
        enabled.push_back(up());
        enabled.push_back(down());
        d.Click(PrintFileDlg::kMoveDown);
        for (int32_t i = 0; i < list->Count(); ++i) {
            listed.push_back(list->ItemText(i) + (list->IsSelected(i) ? "*" : ""));
        }
        // The caret moves along with Top, from row 0 to row 1, so the next click moves Top again
        // and not Bottom.
        EXPECT_EQ(list->CaretIndex(), 1);
        d.Click(PrintFileDlg::kMoveDown);  // Top to the end: the last cannot go further
        enabled.push_back(down());
        d.Click(PrintFileDlg::kClose);
    });
    PrintFileDlg dialog;
    dialog.RunModal();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false}));
    // Taken after the first move: Top has changed places with Bottom and is still unselected, and
    // Silk keeps its mark.
    EXPECT_EQ(listed, (std::vector<std::string>{"Bottom", "Top", "Silk*"}));
    // Stored into the items, renumbered in list order; the unnamed one follows them with its
    // selection.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bottom", "Silk*", "Top", "*"}));
}

}  // namespace
}  // namespace printtest
