// The output location dialogs and the technology template choice: tokens in a location text,
// the folder proposed for several rows, the default location's folder, and which files count
// as technology templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cmn/optiondialogs/LocationEditDlg.h"
#include "cmn/optiondialogs/OptionsAutoConfigureDlg.h"
#include "cmn/optiondialogs/OptionsOuputPathDlg.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/ListView.h"
#include "platform/storage/CompoundStorage.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Answers every file or folder dialog with one path.
class OnePath : public plat::FileDialogPolicy {
public:
    // The policy is installed while previous_ is initialised. path_ is declared before previous_,
    // so the path is already in place by then. The destructor puts the earlier policy back, so
    // objects of this class have to end in the reverse order of their creation.
    explicit OnePath(std::string path) : path_(std::move(path)), previous_(plat::SetFileDialogPolicy(this)) {}
    ~OnePath() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        // Keeps the latest request, so a test can check after the run what the dialog was asked
        // for.
        asked = request;
        return plat::FileDialogAnswer{{path_}, 1};
    }
    plat::FileDialogRequest asked;

private:
    std::string path_;
    plat::FileDialogPolicy* previous_;
};

class OutputChoicesTest : public dlgtest::DialogTest {
protected:
    // The open dialog's title comes with the program's part.
    OutputChoicesTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {}

    // Runs the location edit with the text typed and OK pressed once; whether it ended.
    bool EditEnds(const std::string& typed, const LocationMap& names) {
        // Whether OK was accepted shows in IsRunningModal() right after the click. A refused text
        // leaves the dialog running, so the script presses button 2 to let RunModal() return.
        bool ended = false;
        scripts.On(LocationEditDlg::kTemplateId, [&](plat::Dialog& dialog) {
            dialog.GetControl(LocationEditDlg::kText)->SetText(typed);
            dialog.Click(1);
            ended = !dialog.IsRunningModal();
            if (!ended) {
                dialog.Click(2);
            }
        });
        LocationEditDlg edit;
        edit.names = names;
        edit.RunModal();
        return ended;
    }

    test::ScriptedMessageBoxes boxes;
    test::ScopedTempConfig folders;
};

TEST_F(OutputChoicesTest, ALocationTextMayNameOnlyKnownLocations) {
    // The cases hold pointers to the two maps, so both maps are declared ahead of the table. The
    // first case shows that names match without regard to case. "<Drill>" is refused against a
    // filled map but accepted against an empty one, and a "<" with no closing ">" does not count
    // as a name.
    const LocationMap names = {{"<OutputFolder>", "/out"}, {"<Gerber>", "/out/gerber"}};
    struct Case {
        const char* typed;
        const LocationMap* map;
        bool ends;
    };
    const LocationMap none;
    const Case cases[] = {
        {"<outputfolder>/cam", &names, true},
        {"<OutputFolder>/<Gerber>", &names, true},
        {"<OutputFolder>/<Drill>", &names, false},
        {"<Drill>", &none, true},
        {"/out/<unclosed", &names, true},
        {"  ", &names, true},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        EXPECT_EQ(EditEnds(c.typed, *c.map), c.ends) << c.typed;
        // An accepted text shows no message and a refused one exactly one, which must name the
        // unknown location. Without the Clear() above, the count would carry over from the
        // previous case.
        EXPECT_EQ(boxes.Count(), c.ends ? 0u : 1u) << c.typed;
        if (!c.ends) {
            EXPECT_NE(boxes.Last().text.find("<Drill>"), std::string::npos) << boxes.Last().text;
        }
    }
}

TEST_F(OutputChoicesTest, EditingSeveralRowsProposesTheirFolderOnlyWhenTheyShareIt) {
    // "/Out/x" and "/out/X" differ only in case and count as the same folder. The proposal takes
    // the spelling of the first selected row in list order, hence "/out/X" although <A> was
    // selected first. <A> and <C> do not share a folder, so the proposal is empty.
    LocationMap locations = {{"<A>", "/Out/x"}, {"<B>", "/out/X"}, {"<C>", "/other"}};
    struct Case {
        std::vector<std::string> names;
        std::string proposed;
    };
    // The rows come in reverse name order: the first selected row of <A> and <B> is <B>'s.
    const Case cases[] = {{{"<A>", "<B>"}, "/out/X"}, {{"<A>", "<C>"}, ""}, {{"<C>"}, "/other"}};
    for (const Case& c : cases) {
        // Starts with a text that no case expects, so an empty proposal can be told from a script
        // that did not run.
        std::string proposed = "unset";
        OnRun<OptionsOuputPathDlg>(OptionsOuputPathDlg::kTemplateId, [&](OptionsOuputPathDlg& dialog) {
            auto& list = *dynamic_cast<plat::ListView*>(dialog.GetControl(OptionsOuputPathDlg::kList));
            // Rows come in reverse name order.
            ASSERT_EQ(list.ItemText(0, 0), "<C>");
            for (const std::string& name : c.names) {
                list.SetSelected(list.FindItem(-1, name, true), true);
            }
            // Read while the dialog is still running with its rows selected; button 2 then closes
            // it without accepting.
            proposed = dialog.ProposedFolder();
            dialog.Click(2);
        });
        OptionsOuputPathDlg(locations).RunModal();
        EXPECT_EQ(proposed, c.proposed);
    }
}

TEST_F(OutputChoicesTest, EditAndTheDefaultFolderChangeTheRowsAndOkKeepsThem) {
    LocationMap locations = {{"<A>", "/a"}, {"<B>", "/b"}};
    // The picked path ends in a slash on purpose: the location stored further down must come out
    // without it.
    OnePath browser("/picked/folder/");
    // Registered before the outer dialog runs, because this edit dialog opens from inside the
    // outer script when it clicks kEdit. The typed text has blanks at both ends and a closing
    // backslash, and the stored value must have lost all three.
    scripts.On(LocationEditDlg::kTemplateId, [](plat::Dialog& dialog) {
        dialog.GetControl(LocationEditDlg::kText)->SetText(" <OutputFolder>/cam\\ ");
        dialog.Click(1);
    });
    OnRun<OptionsOuputPathDlg>(OptionsOuputPathDlg::kTemplateId, [](OptionsOuputPathDlg& dialog) {
        // Edit has nothing to work on until a row is selected, so it starts disabled and is
        // enabled by the click on <A> below.
        EXPECT_FALSE(dialog.GetControl(OptionsOuputPathDlg::kEdit)->IsEnabled());
        dialog.Click(OptionsOuputPathDlg::kDefaultFolder);
        auto& list = *dynamic_cast<plat::ListView*>(dialog.GetControl(OptionsOuputPathDlg::kList));
        // Choosing the default folder adds an <OutputFolder> row to the two given ones. That row
        // is made before <A> is edited to a text that refers to it.
        ASSERT_EQ(list.Count(), 3);
        list.Click(list.FindItem(-1, "<A>", true));
        EXPECT_TRUE(dialog.GetControl(OptionsOuputPathDlg::kEdit)->IsEnabled());
        dialog.Click(OptionsOuputPathDlg::kEdit);
        dialog.Click(1);
    });
    // The dialog works on the caller's map, and OK leaves the changed rows there. The reference to
    // <OutputFolder> is stored as typed and not expanded to the picked folder.
    EXPECT_EQ(OptionsOuputPathDlg(locations).RunModal(), 1);
    EXPECT_EQ(locations.at("<OutputFolder>"), "/picked/folder");
    EXPECT_EQ(locations.at("<A>"), "<OutputFolder>/cam");
    // The key was entered as "<B>", so finding it as "<b>" shows that the map ignores case. The
    // value shows that a row nobody edited survives OK.
    EXPECT_EQ(locations.at("<b>"), "/b");
}

TEST_F(OutputChoicesTest, OnlyACompoundFileOfTheTemplateClassIsATemplate) {
    // Has the right extension but the wrong content, so a check of the name alone would wrongly
    // accept it.
    const std::string plain = folders.WriteFile("plain.dtp", "not a compound file").string();
    // Makes a real compound file whose class id varies in the first byte only. The file made with
    // 0x00 is thus a valid compound file that differs from the accepted one in a single byte, and
    // must still be refused.
    const auto compound = [this](const std::string& name, uint8_t firstByte) {
        const std::string path = (folders.Root() / name).string();
        std::shared_ptr<plat::Storage> root;
        EXPECT_FALSE(plat::StorageFailed(plat::CreateCompoundFile(
            path, plat::kStorageReadWrite | plat::kStorageCreate, &root)));
        plat::ClassId id = {firstByte, 0x3B, 0xB3, 0x17, 0x95, 0x9C, 0xD0, 0x11,
                            0xBE, 0xE5, 0x00, 0x00, 0x92, 0x90, 0x06, 0x30};
        EXPECT_FALSE(plat::StorageFailed(root->SetClassId(id)));
        return path;
    };
    const std::string good = compound("good.dtp", 0x0F);
    const std::string other = compound("other.dtp", 0x00);
    EXPECT_TRUE(OptionsAutoConfigureDlg::IsTemplateFile(good));
    EXPECT_FALSE(OptionsAutoConfigureDlg::IsTemplateFile(other));
    EXPECT_FALSE(OptionsAutoConfigureDlg::IsTemplateFile(plain));
    EXPECT_FALSE(OptionsAutoConfigureDlg::IsTemplateFile((folders.Root() / "none.dtp").string()));

    struct Case {
        std::string path;
        size_t boxes;
        bool kept;
    };
    // A path that does not exist and a file that is no compound file both bring up one message and
    // are not taken over. The good file is taken without a message.
    const Case cases[] = {{(folders.Root() / "none.dtp").string(), 1, false},
                          {plain, 1, false},
                          {good, 0, true}};
    for (const Case& c : cases) {
        boxes.Clear();
        // Lives for one pass of the loop, so the next case installs its own answer after this one
        // has been withdrawn.
        OnePath chooser(c.path);
        std::string shown;
        OnRun<OptionsAutoConfigureDlg>(OptionsAutoConfigureDlg::kTemplateId,
                                       [&](OptionsAutoConfigureDlg& dialog) {
                                           dialog.Click(OptionsAutoConfigureDlg::kBrowse);
                                           // The label is read between Browse and OK, while the
                                           // dialog still runs.
                                           shown = dialog.GetControl(
                                               OptionsAutoConfigureDlg::kPathText)->Text();
                                           dialog.Click(1);
                                       });
        OptionsAutoConfigureDlg dialog;
        dialog.RunModal();
        EXPECT_EQ(boxes.Count(), c.boxes) << c.path;
        // OK is pressed in the refused cases as well, so this also shows that a refused path does
        // not slip through when the dialog closes.
        EXPECT_EQ(dialog.templatePath == c.path, c.kept) << c.path;
        EXPECT_EQ(chooser.asked.defaultExtension, "dtp");
        if (c.kept) {
            // The label shows the path shortened to at most 35 characters, but its end stays
            // whole: "good.dtp" is the last 8 characters. templatePath holds the full path, as
            // checked above.
            EXPECT_LE(shown.size(), 35u);
            EXPECT_EQ(shown.substr(shown.size() - 8), "good.dtp");
        }
    }
}

}  // namespace
