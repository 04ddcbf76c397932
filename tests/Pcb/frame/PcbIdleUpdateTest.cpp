// The board frame's idle update on the example board: one look at the program for all the
// items of a pass, and no pass while nothing that the items read changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pcb/frame/PcbMainFrame.h"
#include "cmn/database/DataChangeCount.h"
#include "platform/framework/Clipboard.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace test {
namespace {

// A system clipboard that counts how often it is asked what it holds; it holds nothing.
class CountingClipboard : public plat::ClipboardService {
public:
    bool Open(plat::WindowId) override { return true; }
    bool Close() override { return true; }
    bool Empty() override { return false; }
    bool HasFormat(uint32_t) override {
        ++asked;
        return false;
    }
    bool GetData(uint32_t, std::vector<uint8_t>&) override { return false; }
    bool SetData(uint32_t, std::vector<uint8_t>) override { return false; }
    int32_t asked = 0;
};

class PcbIdleUpdateTest : public PcbAppTest {
protected:
    void TearDown() override {
        plat::SetClipboardService(previous_);
        app_.CloseAllDocuments();
        app_.ExitInstance(0);
        PcbAppTest::TearDown();
    }
    PcbApp app_{SettingsFolder()};
    CountingClipboard clipboard_;
    plat::ClipboardService* previous_ = nullptr;
};

TEST_F(PcbIdleUpdateTest, TheClipboardIsAskedOncePerPassAndNotWhenNothingChanged) {
    const std::filesystem::path board =
        std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
        "generated.pcb";
    ASSERT_EQ(app_.InitInstance({board.string()}), 1);
    plat::TheMessageQueue().Pump();
    previous_ = plat::SetClipboardService(&clipboard_);
    PcbMainFrame& frame = *app_.GetPcbMainFrame();
    // The design's format and the metafile, for every menu item and button of the pass.
    frame.UpdateCommandUi();
    EXPECT_EQ(clipboard_.asked, 2);
    frame.UpdateCommandUiIfChanged();
    EXPECT_EQ(clipboard_.asked, 2);
    // A change to the design's data that came without a message.
    DataChangeCount::Note();
    frame.UpdateCommandUiIfChanged();
    EXPECT_EQ(clipboard_.asked, 4);
}

}  // namespace
}  // namespace test
