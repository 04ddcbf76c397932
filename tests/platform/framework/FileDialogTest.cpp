// The framework's file dialog without a user: a save dialog takes the name it proposes.
#include "platform/framework/FileDialog.h"

#include <gtest/gtest.h>

namespace {

// Filter index 2 differs from the first filter, so a test can tell that the answer carries the
// request's value back.
plat::FileDialogRequest SaveRequest(const std::string& folder, const std::string& name) {
    plat::FileDialogRequest request;
    request.open = false;
    request.title = "Save As";
    request.initialFolder = folder;
    request.fileName = name;
    request.filterIndex = 2;
    return request;
}

TEST(FileDialogTest, HeadlessSaveTakesTheProposedNameInItsFolder) {
    // A separator is added between folder and name when the folder lacks one, an empty folder adds
    // nothing, and a name that is already a full path ignores the folder.
    const struct {
        std::string folder;
        std::string name;
        std::string path;
    } cases[] = {{"/data/boards", "board.DSN", "/data/boards/board.DSN"},
                 {"/data/boards/", "board.DSN", "/data/boards/board.DSN"},
                 {"", "board.DSN", "board.DSN"},
                 {"/elsewhere", "/data/boards/board.DSN", "/data/boards/board.DSN"}};
    for (const auto& c : cases) {
        // Capturing starts before the call because the dialog reports its title and chosen path on
        // stderr while it runs.
        testing::internal::CaptureStderr();
        const auto answer = plat::RunFileDialog(SaveRequest(c.folder, c.name));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Save As: " + c.path + "\n");
        ASSERT_TRUE(answer.has_value()) << c.name;
        ASSERT_EQ(answer->paths.size(), 1u);
        EXPECT_EQ(answer->paths[0], c.path);
        EXPECT_EQ(answer->filterIndex, 2);
    }
}

TEST(FileDialogTest, HeadlessWithoutAProposedNameOrToOpenIsCancelled) {
    EXPECT_FALSE(plat::RunFileDialog(SaveRequest("/data", "")).has_value());
    // A wildcard pattern counts as no proposed name.
    EXPECT_FALSE(plat::RunFileDialog(SaveRequest("/data", "*.*")).has_value());
    // The name here would do for saving, so the open flag alone causes the cancel.
    plat::FileDialogRequest open = SaveRequest("/data", "board.pcb");
    open.open = true;
    EXPECT_FALSE(plat::RunFileDialog(open).has_value());
}

}  // namespace
