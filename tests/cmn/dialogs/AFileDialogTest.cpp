// The viewers' file dialog: the save dialog's name kept in step with the file type, the
// constructors by text and by resource id, and the hold it puts on a playback while it runs.
#include "cmn/dialogs/AFileDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cmn/dialogs/DialogHold.h"
#include "platform/framework/FileDialog.h"
#include "tests/support/ScopedResourceModule.h"

namespace {

const char* const kFilter =
    "Zentor 2002 ASCII Files (*.pcb)|*.pcb|Text (*.txt)|\t*.txt|All Files (*.*)|*.*||";

AFileDialog SaveDialog(int32_t filterIndex) {
    return AFileDialog(false, "pcb", "", AFileDialog::kOverwritePrompt, kFilter, "Save As",
                       nullptr, filterIndex);
}

TEST(AFileDialogTest, TheSaveNameFollowsTheFileType) {
    const struct {
        int32_t filterIndex;
        const char* name;
        bool atStart;
        const char* shown;
    } cases[] = {
        {1, "board.txt", true, "board.pcb"},         // another entry's extension: replaced
        {1, "board.des", true, "board.des.pcb"},     // no entry's extension: appended
        {1, "board.PCB", false, "board.PCB"},        // the entry's own, in any case
        {2, "board.pcb", false, "board.txt"},        // blanks and tabs before the pattern
        {3, "board.des", true, "board.des"},         // ".*" never changes the name
        {1, "", true, ".pcb"},                       // no name yet: the bare extension
        {1, "", false, ""},                          // an empty typed name stays empty
        {2, "dir.v1/board", true, "dir.v1/board.txt"},  // the dot of a folder is none
        {9, "board.des", true, "board.des"},         // an index past the entries
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.filterIndex));
        const AFileDialog dialog = SaveDialog(c.filterIndex);
        EXPECT_EQ(dialog.MatchNameToFilter(c.name, c.atStart), c.shown);
    }
    const AFileDialog dialog = SaveDialog(2);
    EXPECT_EQ(dialog.CurrentFilterExtension(), ".txt");
    EXPECT_TRUE(dialog.IsFilterExtension(".TXT"));
    EXPECT_FALSE(dialog.IsFilterExtension(""));
    EXPECT_FALSE(dialog.IsFilterExtension(".des"));
}

// Answers as a user who switches the file type once before choosing; notes the recorder's
// hold while the dialog runs.
class SwitchingUser : public plat::FileDialogPolicy {
public:
    SwitchingUser() : previous_(plat::SetFileDialogPolicy(this)) {}
    ~SwitchingUser() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        proposed = request.fileName;
        heldDuringRun = GetDialogHoldRecorder() != nullptr &&
                        GetDialogHoldRecorder()->IsDialogHoldSet();
        if (!request.typeChanged) {
            return std::nullopt;
        }
        shownAfterSwitch = request.typeChanged("board.pcb", 2);
        plat::FileDialogAnswer answer;
        answer.paths = {"/tmp/" + shownAfterSwitch};
        answer.filterIndex = 2;
        return answer;
    }
    std::string proposed;
    std::string shownAfterSwitch;
    bool heldDuringRun = false;

private:
    plat::FileDialogPolicy* previous_;
};

class PlayingRecorder : public DialogHoldRecorder {
public:
    PlayingRecorder() : previous_(SetDialogHoldRecorder(this)) {}
    ~PlayingRecorder() override { SetDialogHoldRecorder(previous_); }
    bool IsPlayingBack() const override { return true; }
    bool TickDelay() override { return false; }
    bool IsDialogHoldSet() const override { return hold; }
    void SetDialogHold(bool on) override { hold = on; }
    bool hold = false;

private:
    DialogHoldRecorder* previous_;
};

TEST(AFileDialogTest, ARunMatchesTheProposedNameFollowsTypeChangesAndHoldsAPlayback) {
    SwitchingUser user;
    PlayingRecorder recorder;
    AFileDialog dialog(false, "pcb", "board.des", 0, kFilter, "Save As");
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(user.proposed, "board.des.pcb");
    EXPECT_EQ(user.shownAfterSwitch, "board.txt");
    EXPECT_EQ(dialog.GetPathName(), "/tmp/board.txt");
    EXPECT_EQ(dialog.Request().filterIndex, 2);
    EXPECT_TRUE(user.heldDuringRun);
    EXPECT_FALSE(recorder.hold);

    // An open dialog leaves the names alone: the user cancels it.
    AFileDialog open(true, "pcb", "board.des", 0, kFilter, "Open");
    EXPECT_EQ(open.DoModal(), 2);
    EXPECT_EQ(user.proposed, "board.des");
    EXPECT_TRUE(open.GetPaths().empty());
}

TEST(AFileDialogTest, ResourceIdsGiveExtensionFilterAndTitle) {
    test::ScopedResourceModule strings(
        "STRINGTABLE\n"
        "61440 \"Open\"\n"
        "61441 \"Save As\"\n"
        "7001 \"lib\"\n"
        "7002 \"Libraries (*.lib)|*.lib|All Files (*.*)|*.*||\"\n"
        "7003 \"Export the library\"\n"
        "END\n");
    const AFileDialog titled(false, 7001, "parts", 0, 7002, 7003);
    EXPECT_EQ(titled.Request().defaultExtension, "lib");
    ASSERT_EQ(titled.Request().filters.size(), 2u);
    EXPECT_EQ(titled.Request().filters[0].second, "*.lib");
    EXPECT_EQ(titled.Request().title, "Export the library");
    EXPECT_FALSE(titled.Request().mustExist);
    // Title 0 is no title: the dialog takes the default one of its kind.
    const AFileDialog open(true, 7001, "", 0, 7002, 0);
    EXPECT_EQ(open.Request().title, "Open");
    EXPECT_TRUE(open.Request().mustExist);
    EXPECT_EQ(AFileDialog(false, 7001, "", 0, 7002, 0).Request().title, "Save As");
}

}  // namespace
