// The main window's rooms, design rules and net classes commands on a new board, which has no
// room: its rooms command is disabled and opens nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Pcb/rulesdialogs/PcbDesignRulesSheet.h"
#include "Pcb/rulesdialogs/PcbNetClassDlg.h"
#include "cmn/rulesdialogs/RoomEditDlg.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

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
    for (uint32_t command : {32812u, 32886u, 32887u, 32790u}) {
        frame.Post(plat::kMsgCommand, plat::PackCommand(command));
    }
    EXPECT_EQ(app.Run(backend_), 0);
    std::vector<uint32_t> opened;
    for (const ScriptedDialogs::Run& run : dialogs.Runs()) {
        opened.push_back(run.templateId);
    }
    EXPECT_EQ(opened, (std::vector<uint32_t>{PcbDesignRulesSheet::kBoardTemplateId,
                                             PcbNetClassDlg::kBoardTemplateId}));
    EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
}  // namespace test
