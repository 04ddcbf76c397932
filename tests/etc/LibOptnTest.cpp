// The library options dialog run through scripts: adding paths from the file dialog, the
// buttons that move and remove entries, and what OK and Cancel do to the open-library table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cmn/shell/LibraryTable.h"
#include "etc/LibFile.h"
#include "etc/LibOptn.h"
#include "etc/LibraryFiles.h"
#include "platform/framework/FileDialog.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Dlg = LibraryOptionsDlg;

// Answers every file dialog with the paths, in order.
class ChosenPaths : public plat::FileDialogPolicy {
public:
    // Installs itself as the file dialog policy and remembers the one before, which the destructor
    // puts back. The object must therefore live until the dialog's script has finished.
    explicit ChosenPaths(std::vector<std::string> paths)
        : paths_(std::move(paths)), previous_(plat::SetFileDialogPolicy(this)) {}
    ~ChosenPaths() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        // Kept so that a test can check how the dialog asked; a later request replaces an earlier
        // one.
        asked = request;
        return plat::FileDialogAnswer{paths_, 1};
    }
    plat::FileDialogRequest asked;

private:
    std::vector<std::string> paths_;
    plat::FileDialogPolicy* previous_;
};

// The library table is shared by the whole process, so it is emptied both before and after each
// test. Otherwise entries of one test would show up in the next one's list.
class LibOptnTest : public dlgtest::DialogTest {
protected:
    LibOptnTest() : DialogTest(dlgtest::ShippedResources()) { LibraryTable::CloseAll(); }
    ~LibOptnTest() override {
        LibraryTable::CloseAll();
        std::filesystem::remove_all(folder_);
    }

    // Runs the dialog with the script; its result.
    int32_t Run(std::function<void(Dlg&)> script) {
        // The script has to be registered before RunModal, which carries it out. Each script ends
        // by clicking 1 (OK) or 2 (Cancel), because the dialog would otherwise stay open.
        OnRun<Dlg>(Dlg::kTemplateId, std::move(script));
        Dlg dialog;
        return dialog.RunModal();
    }
    // Reads the rows as shown, which are file names without their folders. PathAt gives the full
    // path of a row.
    static std::vector<std::string> Listed(Dlg& d) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < d.ListGetCount(Dlg::kList); ++i) {
            std::string text;
            d.ListGetTextString(Dlg::kList, i, text);
            names.push_back(text);
        }
        return names;
    }
    std::string Path(const std::string& name) {
        // The folder is made on first use, so tests with invented paths leave nothing on the disk.
        std::filesystem::create_directories(folder_);
        return (folder_ / name).string();
    }

    test::ScriptedMessageBoxes boxes;

private:
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("libopt-" + std::to_string(::getpid()));
};

TEST_F(LibOptnTest, AddingSelectsAListedPathAndTakesOtherCaseAsAnotherFile) {
    LibraryTable::Add("/libs/Parts.lib", nullptr);
    // One path for each case: the first is listed already and adds no row, the second differs only
    // in case and gets its own, the third lies in another folder. One row becomes three.
    ChosenPaths chosen({"/libs/Parts.lib", "/libs/parts.lib", "/other/more.lib"});
    Run([&](Dlg& d) {
        EXPECT_EQ(Listed(d), std::vector<std::string>{"Parts.lib"});
        d.Click(Dlg::kAdd);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"Parts.lib", "parts.lib", "more.lib"}));
        EXPECT_EQ(d.PathAt(1), "/libs/parts.lib") << "kept as given";
        EXPECT_EQ(d.ListGetCurSel(Dlg::kList), 2) << "the last path looked at";
        EXPECT_EQ(d.GetItemText(Dlg::kFolder), "/other/");
        d.Click(2);
    });
    EXPECT_TRUE(chosen.asked.multiSelect);
    EXPECT_EQ(LibraryTable::Count(), 1) << "Cancel keeps the table";
}

TEST_F(LibOptnTest, TheHundredAndFirstLibraryIsRefused) {
    // Fills every slot, so the next new path has nowhere to go.
    for (int32_t i = 0; i < Dlg::kSlots; ++i) {
        LibraryTable::Add("/libs/l" + std::to_string(i) + ".lib", nullptr);
    }
    // The first path is already listed and needs no slot, so it passes quietly. Only the second is
    // refused, which is why exactly one message is expected.
    ChosenPaths chosen({"/libs/l5.lib", "/libs/extra.lib"});
    Run([&](Dlg& d) {
        d.Click(Dlg::kAdd);
        EXPECT_EQ(d.ListGetCount(Dlg::kList), Dlg::kSlots);
        d.Click(2);
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].caption.find("5754"), std::string::npos);
}

TEST_F(LibOptnTest, MovingAndRemovingFollowTheSelection) {
    for (const char* path : {"/a/one.lib", "/a/two.lib", "/a/three.lib"}) {
        LibraryTable::Add(path, nullptr);
    }
    Run([&](Dlg& d) {
        EXPECT_FALSE(d.IsItemEnabled(Dlg::kUp)) << "entry 0";
        EXPECT_TRUE(d.IsItemEnabled(Dlg::kDown));
        // Selects row 2, the last of three, and brings the buttons into line with it.
        d.RefreshLibraryList(2);
        EXPECT_FALSE(d.IsItemEnabled(Dlg::kDown)) << "the last entry";
        // Swaps rows 2 and 1. The selection moves to 1 with the entry, so a second click would
        // carry the same library further up.
        d.Click(Dlg::kUp);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"one.lib", "three.lib", "two.lib"}));
        EXPECT_EQ(d.ListGetCurSel(Dlg::kList), 1);
        d.RefreshLibraryList(0);
        // With row 0 gone, the selection stays at index 0 and now marks "three.lib", which has
        // moved up.
        d.Click(Dlg::kRemove);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"three.lib", "two.lib"}));
        EXPECT_EQ(d.ListGetCurSel(Dlg::kList), 0);
        d.Click(2);
    });
}

TEST_F(LibOptnTest, OkOpensTheListInOrderAndStaysAtAPathThatDoesNotOpen) {
    // Only the folder exists at this point; the library file itself is created by OK.
    const std::string made = Path("made.lib");
    LibraryTable::Add("/no/such/folder/lost.lib", nullptr);
    ChosenPaths chosen({made});
    bool stayed = false;
    // The first OK meets the missing folder; removing it lets the second open the rest.
    Run([&](Dlg& d) {
        d.Click(Dlg::kAdd);
        // The new path sits in row 1 and is moved above the one that cannot open. The first OK
        // therefore meets a good path before the bad one.
        d.RefreshLibraryList(1);
        d.Click(Dlg::kUp);
        d.Click(1);
        // Read inside the script, since the dialog has ended by the time Run returns.
        stayed = d.IsRunningModal();
        // The lost path is in row 1 after the move; once it is removed, the second OK can finish.
        d.RefreshLibraryList(1);
        d.Click(Dlg::kRemove);
        d.Click(1);
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("/no/such/folder/lost.lib"), std::string::npos);
    ASSERT_EQ(LibraryTable::Count(), 1);
    EXPECT_EQ(LibraryTable::At(0), made);
    ASSERT_NE(LibraryFileAt(0), nullptr);
    EXPECT_TRUE(LibraryFileAt(0)->IsOpen()) << "a missing file is created";
    EXPECT_TRUE(LibraryTable::IsChanged());
}

}  // namespace
