// The schematic viewer started headless on the example, its design manager shown: the lists
// follow what the program changes (a net renamed in place, a pin taken off its net, a sheet
// named anew), and the frame's undo takes each change back, the lists following again.
#include <gtest/gtest.h>

#include <string>

#include "Sch/designmgr/DMVPartsListView.h"
#include "Sch/designmgr/DMVSchNetNodesList.h"
#include "Sch/designmgr/DMVSheetsList.h"
#include "Sch/designmgr/DMVSchNetsList.h"
#include "Sch/designmgr/DMVSchNetsListView.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/Message.h"
#include "tests/Sch/app/SchAppFixture.h"

namespace test {
namespace {

// Drives the design manager's lists against a running application. SetUp opens the example, shows
// the panel by command and keeps pointers to its nets and nodes lists. A test then changes the
// design through a list or a manager, lets an idle pass run, and compares the rows with what they
// were before. Undo goes through the main frame and is followed by the same idle pass, so the
// lists are read only after the application has had its turn.
class SelvaneDesignManager : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({ExampleSchematic().string()}), 1);
        InstallUnexpectedAssertionHandler();
        Command(kDesignManager);
        // The panel is looked up only after the command has shown it. If the lookup fails, the
        // assertion leaves SetUp before the null pointer is used, and the test body is skipped.
        panel_ = SchDesignPanels::Find(CurrentSchDesign());
        ASSERT_NE(panel_, nullptr);
        nets_ = panel_->GetNetsPage()->GetNetsList();
        nodes_ = panel_->GetNetsPage()->GetNetNodesList();
    }
    void TearDown() override {
        Shut(*app_);
        app_.reset();
        SchAppTest::TearDown();
    }
    void Command(uint32_t id) {
        app_->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(id));
        app_->OnIdle(0);
    }
    void Undo() {
        // A failed assertion here leaves only this helper, and the calling test runs on. OnUndo
        // must return true even with nothing to undo, since one test below calls it in that state.
        ASSERT_TRUE(app_->GetSchMainFrame()->OnUndo());
        app_->OnIdle(0);
    }
    void ShowNodesOf(const std::string& net) {
        nets_->SelectRowsByKey({net});
        // Selecting the row is followed by an explicit OnClick, as a user's click would do both.
        nets_->OnClick();
        app_->OnIdle(0);
    }
    static SchNetMgr& Nets() { return *CurrentSchDesign()->GetSchNetMgr(); }
    // The nets list's node count of the net.
    std::string NodeCount(const std::string& net) {
        const int32_t row = nets_->FindRow(net);
        const DMVListControl::ColumnDefs columns = nets_->GetColumnDefs();
        for (size_t c = 0; row >= 0 && c < columns.size(); ++c) {
            // The column is found by its heading, so the test does not depend on column order.
            if (columns[c].first == DMVSchList::Text(dmvstr::kNodes)) {
                return nets_->GetRows()[static_cast<size_t>(row)][c];
            }
        }
        return "<none>";
    }

    static constexpr uint32_t kDesignManager = 32896;
    std::unique_ptr<SchApp> app_;
    // Borrowed pointers: the fixture never deletes them, and they must not be used once TearDown
    // has shut the application.
    SchDesignManagerView* panel_ = nullptr;
    DMVSchNetsList* nets_ = nullptr;
    DMVSchNetNodesList* nodes_ = nullptr;
};

TEST_F(SelvaneDesignManager, ANetRenamedInPlaceMovesItsRowAndUndoMovesItBack) {
    ASSERT_GE(nets_->FindRow("QN"), 0);
    const int32_t rows = nets_->GetRowCount();
    ASSERT_TRUE(nets_->RenameRow(nets_->FindRow("QN"), "CLOCK"));
    app_->OnIdle(0);
    EXPECT_LT(nets_->FindRow("QN"), 0);
    EXPECT_GE(nets_->FindRow("CLOCK"), 0);
    // An unchanged row count shows that the row was renamed, not added beside the old one.
    EXPECT_EQ(nets_->GetRowCount(), rows);
    // Asks the net manager as well, so a change to the list's text alone would not pass.
    EXPECT_NE(Nets().FindNet("CLOCK"), nullptr);

    Undo();
    EXPECT_GE(nets_->FindRow("QN"), 0);
    EXPECT_LT(nets_->FindRow("CLOCK"), 0);
    EXPECT_EQ(nets_->GetRowCount(), rows);
    EXPECT_EQ(Nets().FindNet("CLOCK"), nullptr);
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(SelvaneDesignManager, APinTakenOffItsNetLeavesTheNodesListAndUndoBringsItBack) {
    ShowNodesOf("RESET_N");
    const int32_t rows = nodes_->GetRowCount();
    // More than one node is needed so that the net still has some after the removal.
    ASSERT_GT(rows, 1);
    // The pin is remembered by key, because row 0 can belong to another pin after the removal.
    const std::string pin = nodes_->KeyOf(0);
    const std::string nodeCount = NodeCount("RESET_N");
    // Ties the two lists together: with 4 rows shown the count must read "4", then "3" after the
    // removal and "4" again after the undo.
    ASSERT_EQ(nodeCount, std::to_string(rows));
    nodes_->SelectRowsByKey({pin});
    nodes_->RunCommand(DMVSchNetNodesList::kRemoveFromNets);
    app_->OnIdle(0);
    EXPECT_EQ(nodes_->GetRowCount(), rows - 1);
    EXPECT_LT(nodes_->FindRow(pin), 0);
    // The nets list's row of the net counts one node less.
    EXPECT_EQ(NodeCount("RESET_N"), std::to_string(rows - 1));

    Undo();
    EXPECT_EQ(nodes_->GetRowCount(), rows);
    EXPECT_GE(nodes_->FindRow(pin), 0);
    EXPECT_EQ(NodeCount("RESET_N"), nodeCount);
    EXPECT_EQ(boxes_.Count(), 0u);
}

// Nothing left to undo: the frame beeps and changes nothing.
TEST_F(SelvaneDesignManager, UndoWithNothingToUndoChangesNothing) {
    const int32_t rows = nets_->GetRowCount();
    Undo();
    EXPECT_EQ(nets_->GetRowCount(), rows);
    EXPECT_EQ(boxes_.Count(), 0u);
}

// The sheet manager names a sheet anew: the sheets list's row follows at once.
TEST_F(SelvaneDesignManager, ASheetGivenANewNameMovesItsRowInTheSheetsList) {
    DMVSheetsList* sheets = panel_->GetPartsPage()->GetSheetsList();
    SheetMgr* manager = CurrentSchDesign()->GetSheetMgr();
    Sheet* sheet = manager->GetSheet(2);
    ASSERT_NE(sheet, nullptr);
    // Copied before the rename, as the sheet no longer gives its old name afterwards.
    const std::string old = sheet->GetNameString();
    ASSERT_GE(sheets->FindRow(old), 0);
    const int32_t rows = sheets->GetRowCount();
    // The rename goes to the sheet manager and not through the list, so the list has to follow a
    // change it did not start.
    ASSERT_TRUE(manager->RenameSheet(sheet, "POWER"));
    app_->OnIdle(0);
    EXPECT_LT(sheets->FindRow(old), 0);
    EXPECT_GE(sheets->FindRow("POWER"), 0);
    EXPECT_EQ(sheets->GetRowCount(), rows);
}

}  // namespace
}  // namespace test
