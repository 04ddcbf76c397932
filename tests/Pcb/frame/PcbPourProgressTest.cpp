// The copper pours in the program as it starts: their clearances come from the board's rules,
// and a refill shows its progress in a cancel dialog whose Cancel stops it.
#include "Pcb/frame/PcbPourProgress.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/rules/PcbPourRuleChecker.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Prompt.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace test {
namespace {

// Clicks Cancel in the fill's dialog when the fill lets its first waiting message through.
class CancelWhenAsked : public plat::MessageHandler {
public:
    // The destructor must hand the same id back: a handler still registered after its lifetime
    // would be called on a destroyed object.
    CancelWhenAsked() : id_(plat::TheMessageQueue().Register(this)) {}
    ~CancelWhenAsked() override { plat::TheMessageQueue().Unregister(id_); }
    // Post only queues the message. HandleMessage runs once something pumps the queue, so a
    // message posted before a refill arrives in the middle of it.
    void PostOnce() { plat::TheMessageQueue().Post(id_, plat::kMsgFirstPrivate); }
    int64_t HandleMessage(const plat::Message&) override {
        // The progress is looked up when the message arrives. A progress of another type, or one
        // without a dialog, gives null and leaves sawDialog false.
        auto* progress = dynamic_cast<PcbPourProgress*>(&GetPourProgress());
        CancelDlg* dialog = progress != nullptr ? progress->GetDialog() : nullptr;
        sawDialog = dialog != nullptr && dialog->Exists();
        if (sawDialog) {
            dialog->Click(plat::kIdCancel);
        }
        return 0;
    }
    bool sawDialog = false;

private:
    plat::WindowId id_;
};

class PcbPourProgressTest : public PcbAppTest {
protected:
    void TearDown() override {
        app_.CloseAllDocuments();
        app_.ExitInstance(0);
        PcbAppTest::TearDown();
    }
    // Starts the program on the example board and returns the first pour in layer order, or null
    // when the board has none.
    CopperPour* FirstPour() {
        const auto board = std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() /
                           "examples" / "generated.pcb";
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and this
        // function returns a pointer.
        EXPECT_EQ(app_.InitInstance({board.string()}), 1);
        CopperPour* found = nullptr;
        for (Layer* layer : CurrentPcbDesign()->GetPcbLayerMgr()->GetLayers()) {
            if (layer == nullptr || layer->GetLocator() == nullptr) {
                continue;
            }
            // The walk goes on after a match, here and in the later layers, so the null test is
            // what keeps the first pour.
            layer->GetLocator()->GetTree().ForEachObject([&found](DrawObj* obj) {
                if (found == nullptr && obj->GetKind() == ObjKind::kCopperPour) {
                    found = static_cast<CopperPour*>(obj);
                }
            });
        }
        return found;
    }

    PcbApp app_{SettingsFolder()};
};

TEST_F(PcbPourProgressTest, TheProgramInstallsTheBoardsPourRulesAndTheFramesProgress) {
    ASSERT_EQ(app_.InitInstance({}), 1);
    EXPECT_NE(dynamic_cast<PcbPourRuleChecker*>(&GetPourRuleChecker()), nullptr);
    EXPECT_NE(dynamic_cast<PcbPourProgress*>(&GetPourProgress()), nullptr);
}

TEST_F(PcbPourProgressTest, ARefillShowsItsProgressAndCancelStopsIt) {
    CopperPour* pour = FirstPour();
    ASSERT_NE(pour, nullptr);
    // Taken before any fill, as the text that the prompt must return to at the end.
    const std::string ready = [] {
        char text[256] = "";
        CurrentPromptBar->GetText(text, sizeof text);
        return std::string(text);
    }();

    CancelWhenAsked user;
    // Repour runs the whole fill before it returns, so the message must be waiting beforehand. One
    // message is posted, so the second refill runs uncancelled although the handler is still
    // registered.
    user.PostOnce();
    EXPECT_FALSE(pour->Repour(false, false));
    EXPECT_TRUE(user.sawDialog);
    EXPECT_EQ(pour->GetFillStatus(), CopperPour::kFillCancelled);
    EXPECT_FALSE(pour->HasFill());

    // Uncancelled, the fill completes; the dialog is gone and the prompt is back.
    EXPECT_TRUE(pour->Repour(false, false));
    EXPECT_TRUE(pour->HasFill());
    EXPECT_EQ(dynamic_cast<PcbPourProgress&>(GetPourProgress()).GetDialog(), nullptr);
    char text[256] = "";
    CurrentPromptBar->GetText(text, sizeof text);
    // Compares contents, since one side is a std::string.
    EXPECT_EQ(text, ready);
    EXPECT_TRUE(app_.GetPcbMainFrame()->IsEnabled());
}

}  // namespace
}  // namespace test
