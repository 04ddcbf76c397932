// The main window's rooms, design rules, net classes and custom reports commands on a new
// board, which has no room: its rooms command is disabled and opens nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/rulesdialogs/PcbDesignRulesSheet.h"
#include "Pcb/rulesdialogs/PcbNetClassDlg.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/optiondialogs/SelectLayerNameDlg.h"
#include "cmn/reports/CustomReports.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/rulesdialogs/RoomEditDlg.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectByAttrDlg.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/Pcb/rulesdialogs/RulesBoard.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

// Starts the whole application and checks which dialogs the main window's commands open. Commands
// are posted to the frame before Run, and the dialogs open while it runs, so the scripted answers
// must be registered beforehand and the list of opened dialogs is compared afterwards. Scripts
// given to On also act inside an open dialog, where they can check the highlight and the selection
// before it closes. Command order matters, because the runs are compared in the order they opened.
TEST_F(PcbAppTest, TheDesignRulesAndNetClassesCommandsOpenTheirDialogsAndTheDisabledRoomsNone) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    ScriptedDialogs dialogs;
    // Each is closed as it opens (the rooms dialog takes no Cancel).
    dialogs.Answer(RoomEditDlg::kTemplateId, plat::kIdOk);
    dialogs.Answer(PcbDesignRulesSheet::kBoardTemplateId, plat::kIdCancel);
    dialogs.Answer(PcbNetClassDlg::kBoardTemplateId, plat::kIdOk);
    PcbMainFrame& frame = *app.GetPcbMainFrame();
    // Four commands are queued but two dialogs are expected, so a command that opens nothing shows
    // up only as a missing entry in the list below.
    for (uint32_t command : {32812u, 32886u, 32887u, 32790u}) {
        frame.Post(plat::kMsgCommand, plat::PackCommand(command));
    }
    EXPECT_EQ(app.Run(backend_), 0);
    std::vector<uint32_t> opened;
    for (const ScriptedDialogs::Run& run : dialogs.Runs()) {
        opened.push_back(run.templateId);
    }
    // Compares the full list, so an extra dialog or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(opened, (std::vector<uint32_t>{PcbDesignRulesSheet::kBoardTemplateId,
                                             PcbNetClassDlg::kBoardTemplateId}));
    EXPECT_EQ(boxes_.Count(), 0u);
}

// The frame passes the custom reports command on; the application opens the board's custom
// reports dialog through the design's variants manager.
TEST_F(PcbAppTest, TheCustomReportsCommandOpensTheBoardsCustomReports) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    ScriptedDialogs dialogs;
    dialogs.Answer(CustomReportsDlg::kTemplateId, plat::kIdCancel);
    for (uint32_t command : {32946u, 32790u}) {
        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(command));
    }
    EXPECT_EQ(app.Run(backend_), 0);
    // Stops the test here when nothing opened, since front() on an empty vector is undefined.
    ASSERT_EQ(dialogs.Runs().size(), 1u);
    EXPECT_EQ(dialogs.Runs().front().templateId, CustomReportsDlg::kTemplateId);
    EXPECT_EQ(boxes_.Count(), 0u);
}

// In the viewer the net class and room dialogs highlight through the board's highlight tool and
// select through its selection tool, and the rules page chooses owners in the select-by-attribute
// and layer-name dialogs.
TEST_F(PcbAppTest, TheRulesDialogsHighlightSelectAndChooseThroughTheViewer) {
    // Goes two levels up from the test data: a data folder of /r/tests/data gives
    // /r/examples/generated.pcb.
    const auto example = std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() /
                         "examples" / "generated.pcb";
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({example.string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    // The board has to contain this class with at least one net that has a head object, because
    // the highlight is read from that head later.
    NetClass* power = design->netClassMgr->FindClass("POWER");
    ASSERT_NE(power, nullptr);
    ASSERT_FALSE(power->GetNets().empty());
    Net* powerNet = design->netMgr->GetNet(power->GetNets().front());
    ASSERT_NE(powerNet, nullptr);
    ASSERT_NE(powerNet->GetHead(), nullptr);
    // Gives the board at least one per-layer rule, so the layer-name dialog has a row to choose.
    rulestest::SetLayerRules(powerNet->GetLayerRules(), "TOP", {{"Width", "25mil"}});
    // The example's room, as the room manager lists it.
    ASSERT_NE(design->roomMgr, nullptr);
    Room* room = design->roomMgr->FindByName("Room1");
    ASSERT_NE(room, nullptr);

    ScriptedDialogs dialogs;
    dialogs.On(PcbNetClassDlg::kBoardTemplateId, [&](plat::Dialog& d) {
        // Chooses the first row, while the check below looks at a net of POWER; the test therefore
        // relies on POWER heading the list.
        d.GetControlAs<plat::ListBox>(NetClassDlg::kClassList)->Click(0);
        EXPECT_TRUE(d.Click(NetClassDlg::kHighlight));
        // Checked while the dialog is still open, straight after the button.
        EXPECT_NE(powerNet->GetHead()->GetHighlight(), 0);
        EXPECT_TRUE(d.Click(NetClassDlg::kSelect));
        SelectTool* tool = CurrentSelectTool();
        // A failed ASSERT returns from this script only and not from the test, so the closing
        // click below would be skipped.
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(tool->GetSelection().IsEmpty());
        d.Click(plat::kIdOk);
    });
    dialogs.On(RoomEditDlg::kTemplateId, [&](plat::Dialog& d) {
        // Relies on Room1 being the first row, as the highlight is read from that room.
        d.GetControlAs<plat::ListBox>(RoomEditDlg::kRooms)->Click(0);
        EXPECT_TRUE(d.Click(RoomEditDlg::kHighlightRooms));
        EXPECT_NE(room->GetHighlight(), 0);
        d.Click(plat::kIdOk);
    });
    dialogs.On(PcbDesignRulesSheet::kBoardTemplateId, [&](plat::Dialog& d) {
        ASSERT_TRUE(rulestest::ChooseTab(d, 4));
        // The cast to a reference throws if the sheet is of another type, while the cast to a
        // pointer gives null, which the next line catches.
        auto* page = dynamic_cast<RulesPage*>(dynamic_cast<PcbDesignRulesSheet&>(d).GetCurrentPage());
        ASSERT_NE(page, nullptr);
        // Calls the page's handler directly instead of clicking. The dialogs it opens run nested
        // inside this script, so their answers must be registered before Run.
        page->OnControlCommand(RulesPage::kSelectByRule, 0, 0);
        page->OnControlCommand(RulesPage::kSelectByLayerRule, 0, 0);
        d.Click(plat::kIdCancel);
    });
    // Serves both openings of this dialog, one from each command above.
    dialogs.Answer(SelectByAttrDlg::kTemplateId, plat::kIdCancel);
    // Confirms a layer, as the per-layer command goes on to the attribute dialog only with a layer
    // chosen.
    dialogs.On(SelectLayerNameDlg::kTemplateId, [](plat::Dialog& d) {
        d.GetControlAs<plat::ListBox>(SelectLayerNameDlg::kList)->Click(0);
        d.Click(plat::kIdOk);
    });
    PcbMainFrame& frame = *app.GetPcbMainFrame();
    for (uint32_t command : {32887u, 32812u, 32886u, 32790u}) {
        frame.Post(plat::kMsgCommand, plat::PackCommand(command));
    }
    EXPECT_EQ(app.Run(backend_), 0);
    std::vector<uint32_t> opened;
    for (const ScriptedDialogs::Run& run : dialogs.Runs()) {
        opened.push_back(run.templateId);
    }
    // Three commands give six entries. The sheet is listed before the dialogs nested in it: the
    // rule command adds one attribute dialog, then the per-layer command adds the layer-name
    // dialog and a second attribute dialog.
    EXPECT_EQ(opened, (std::vector<uint32_t>{PcbNetClassDlg::kBoardTemplateId,
                                             RoomEditDlg::kTemplateId,
                                             PcbDesignRulesSheet::kBoardTemplateId,
                                             SelectByAttrDlg::kTemplateId,
                                             SelectLayerNameDlg::kTemplateId,
                                             SelectByAttrDlg::kTemplateId}));
}

}  // namespace
}  // namespace test
