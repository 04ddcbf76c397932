// The layer order dialog, scripted.
#include <gtest/gtest.h>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerOrderDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Runs the layer order dialog from scripted clicks and compares the order it hands back. Order
// registers the script, opens the dialog on the given names, and leaves the answer and the changed
// flag in the fixture for the test to check. The fixture makes its own design the current one
// while a test runs, so Restore has board layers to sort by.
class LayerOrderDlgTest : public testing::Test {
protected:
    LayerOrderDlgTest() {
        previous_ = CurrentDesign;
        CurrentDesign = &design_;
    }
    // The old design is put back while design_ still exists, so the global pointer does not
    // outlive what it points to.
    ~LayerOrderDlgTest() override { CurrentDesign = previous_; }
    // The order after the clicks and OK.
    std::vector<std::string> Order(std::vector<std::string> names, std::vector<uint32_t> clicks,
                                   int32_t startRow, uint32_t end = 1) {
        dialogs_.On(LayerOrderDlg::kTemplateId, [&](plat::Dialog& dialog) {
            auto& self = dynamic_cast<LayerOrderDlg&>(dialog);
            // The move buttons act on the selected row, so the caret is placed before the first
            // click.
            self.ListSetCurSel(LayerOrderDlg::kList, startRow);
            for (uint32_t id : clicks) {
                dialog.Click(id);
            }
            dialog.Click(end);
        });
        LayerOrderDlg dialog(names);
        answer = dialog.RunModal();
        changed = dialog.IsChanged();
        std::vector<std::string> order;
        dialog.GetOrder(order);
        return order;
    }

    test::ScopedBuiltResourceModule module_{"Brasca"};
    test::ScriptedDialogs dialogs_;
    PcbDesign design_;
    Design* previous_ = nullptr;
    int32_t answer = -1;
    bool changed = false;
};

TEST_F(LayerOrderDlgTest, MovingARowDownAndBackUpTracksTheCaret) {
    EXPECT_EQ(Order({"Top", "Board"}, {LayerOrderDlg::kMoveDown}, 0),
              (std::vector<std::string>{"Board", "Top"}));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(changed);
    // Down moves the caret with its row, so up brings the first order back.
    EXPECT_EQ(Order({"Top", "Board"}, {LayerOrderDlg::kMoveDown, LayerOrderDlg::kMoveUp}, 0),
              (std::vector<std::string>{"Top", "Board"}));
    EXPECT_TRUE(changed);
}

TEST_F(LayerOrderDlgTest, RestoreTakesLayerNumberOrderAndDropsUnknownNames) {
    // Top has a lower layer number than Board, and Nowhere, being no layer of the board, drops
    // out.
    EXPECT_EQ(Order({"Board", "Nowhere", "Top"}, {LayerOrderDlg::kRestore}, 0),
              (std::vector<std::string>{"Top", "Board"}));
}

TEST_F(LayerOrderDlgTest, CancelAnswersZeroAndKeepsTheNames) {
    // Button 2 cancels, and the move made before it does not show in the order returned.
    EXPECT_EQ(Order({"Top", "Board"}, {LayerOrderDlg::kMoveDown}, 0, 2),
              (std::vector<std::string>{"Top", "Board"}));
    EXPECT_EQ(answer, 0);
}

}  // namespace
