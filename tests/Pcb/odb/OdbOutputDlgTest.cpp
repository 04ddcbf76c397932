// The ODB++ output dialog on a generated board: its layer tree with check boxes, the property
// tree of the current record with its popups and their commands, the folder chooser and the
// run that hands the records to the job writer.
#include <gtest/gtest.h>

#include "Pcb/odb/ODBOutputDlg.h"
#include "Pcb/odb/PirelMacroRunner.h"
#include "platform/framework/FileDialog.h"
#include "platform/ipc/LocalSocket.h"
#include "tests/Pcb/odb/CamPlatformFixture.h"
#include "tests/Pcb/odb/OdbFixture.h"
#include "tests/support/ScriptedPopupMenus.h"

namespace odbtest {
namespace {

using plat::TreeHit;

// The folder chooser answers a folder of the test's.
class FolderAnswer : public plat::FileDialogPolicy {
public:
    // Takes effect on construction and keeps the policy it replaces, which the destructor puts
    // back. An object must therefore live until the dialog that asks for a folder has closed.
    explicit FolderAnswer(std::string folder)
        : folder_(std::move(folder)), previous_(plat::SetFileDialogPolicy(this)) {}
    ~FolderAnswer() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        // The request is kept so that a test can check how often the chooser was opened and
        // whether it asked for folders.
        asked.push_back(request);
        plat::FileDialogAnswer answer;
        answer.paths.push_back(folder_);
        return answer;
    }
    std::vector<plat::FileDialogRequest> asked;

private:
    std::string folder_;
    plat::FileDialogPolicy* previous_;
};

// The checks run inside a script that Open calls while the dialog is up, since the trees and the
// dialog's records are gone once it closes. The static helpers find controls and tree items by id
// or by text, and what the run leaves on the board or on disk is checked after Open returns.
class OdbOutputDlgTest : public GeneratedOdbBoard {
protected:
    // Runs the dialog with the script, then closes it.
    void Open(std::function<void(ODBOutputDlg&)> script) {
        // The script is registered before RunModal, which returns only when the dialog has closed.
        // A failed ASSERT in a script leaves just that script: Cancel is still clicked and the
        // test goes on after Open.
        OnRun<ODBOutputDlg>(ODBOutputDlg::kTemplateId, [script](ODBOutputDlg& dialog) {
            script(dialog);
            dialog.Click(plat::kIdCancel);
        });
        ODBOutputDlg dialog(Design(), &main);
        dialog.RunModal();
    }

    static plat::TreeView& LayerTree(ODBOutputDlg& dialog) {
        return *dialog.GetControlAs<plat::TreeView>(ODBOutputDlg::kLayerTree);
    }
    static plat::TreeView& PropertyTree(ODBOutputDlg& dialog) {
        return *dialog.GetControlAs<plat::TreeView>(ODBOutputDlg::kPropertyTree);
    }
    // The layer item of the record's name.
    static plat::TreeItem LayerItem(ODBOutputDlg& dialog, const std::string& name) {
        plat::TreeView& tree = LayerTree(dialog);
        // Group 0 holds the board layers and group 1 the drill layers; the first item with exactly
        // this text is taken.
        for (int32_t group = 0; group < 2; ++group) {
            for (plat::TreeItem item : tree.ChildrenOf(dialog.GroupItem(group))) {
                if (tree.ItemText(item) == name) {
                    return item;
                }
            }
        }
        return plat::kTreeNone;
    }
    // Lists the direct children in tree order, without their own children. With kTreeNone as
    // parent it lists the top items.
    static std::vector<std::string> Texts(const plat::TreeView& tree, plat::TreeItem parent) {
        std::vector<std::string> texts;
        for (plat::TreeItem item : tree.ChildrenOf(parent)) {
            texts.push_back(tree.ItemText(item));
        }
        return texts;
    }
    // Looks among the direct children only and gives kTreeNone when no text matches.
    static plat::TreeItem Child(const plat::TreeView& tree, plat::TreeItem parent,
                                const std::string& text) {
        for (plat::TreeItem item : tree.ChildrenOf(parent)) {
            if (tree.ItemText(item) == text) {
                return item;
            }
        }
        return plat::kTreeNone;
    }
    static std::string Help(ODBOutputDlg& dialog) {
        return dialog.GetItemText(ODBOutputDlg::kHelpLine);
    }
};

TEST_F(OdbOutputDlgTest, TheLayerTreeHoldsTheBoardLayersThenTheDrillLayers) {
    Open([&](ODBOutputDlg& dialog) {
        plat::TreeView& tree = LayerTree(dialog);
        EXPECT_EQ(std::vector<std::string>{"All Layers"}, Texts(tree, plat::kTreeNone));
        EXPECT_EQ((std::vector<std::string>{"Board Layers", "Drill Layers"}),
                  Texts(tree, dialog.RootItem()));
        const std::vector<std::string> board = Texts(tree, dialog.GroupItem(0));
        EXPECT_EQ("Top", board.front());
        // One of the generated board's records is the drill record, which has its own group, so
        // the board group holds one less than all.
        EXPECT_EQ(Odb().GetLayers().size() - 1, board.size());
        EXPECT_EQ(std::vector<std::string>{"Drill Top-Bottom"}, Texts(tree, dialog.GroupItem(1)));
        EXPECT_TRUE(tree.IsChecked(dialog.RootItem()));
        EXPECT_TRUE(tree.IsChecked(LayerItem(dialog, "Top")));
        EXPECT_EQ(LoadResString(ODBOutputDlg::kHelpNowhere), Help(dialog));
        tree.ClickPart(dialog.GroupItem(1), TreeHit::Label, false);
        EXPECT_EQ(LoadResString(ODBOutputDlg::kHelpDrillGroup), Help(dialog));
        // A group stands for no single record, so a click on it changes the help line but leaves
        // no current record.
        EXPECT_EQ(nullptr, dialog.GetCurrentRecord());
    });
}

TEST_F(OdbOutputDlgTest, APlaneRecordShowsItsTypeAndSettings) {
    Open([&](ODBOutputDlg& dialog) {
        // The click on the label makes the record current and fills the property tree, so it has
        // to come before any look at that tree.
        LayerTree(dialog).ClickPart(LayerItem(dialog, "GndPlane"), TreeHit::Label, false);
        ASSERT_NE(nullptr, dialog.GetCurrentRecord());
        EXPECT_EQ(LoadResString(ODBOutputDlg::kHelpLayer), Help(dialog));
        const plat::TreeView& tree = PropertyTree(dialog);
        const plat::TreeItem top = tree.ChildrenOf(plat::kTreeNone).at(0);
        EXPECT_EQ("GndPlane", tree.ItemText(top));
        EXPECT_EQ((std::vector<std::string>{"Included Layers", "Properties", "Settings"}),
                  Texts(tree, top));
        EXPECT_EQ((std::vector<std::string>{"Type=PowerGround", "Polarity=Positive"}),
                  Texts(tree, dialog.PropertiesItem()));
        // The order of these rows matters beyond the display: the popup commands for single
        // settings count along it.
        EXPECT_EQ((std::vector<std::string>{"Pads=True", "Vias=True", "Refdes=False", "Type=False",
                                            "Value=False", "Title=False", "NoMtHoleCu=False"}),
                  Texts(tree, dialog.SettingsItem()));
    });
}

TEST_F(OdbOutputDlgTest, ADrillRecordShowsItsRangeAndHolesAndHasNoPopup) {
    // Declared before Open so that it is in place for the whole run and can still be read after
    // the dialog has closed.
    test::ScriptedPopupMenus popups;
    Open([&](ODBOutputDlg& dialog) {
        LayerTree(dialog).ClickPart(LayerItem(dialog, "Drill Top-Bottom"), TreeHit::Icon, false);
        plat::TreeView& tree = PropertyTree(dialog);
        const plat::TreeItem top = tree.ChildrenOf(plat::kTreeNone).at(0);
        // A drill record has a layer range in place of the included layers, and no settings group.
        EXPECT_EQ((std::vector<std::string>{"Layer Range", "Properties"}), Texts(tree, top));
        EXPECT_EQ((std::vector<std::string>{"Start Layer=Top", "End Layer=Bottom"}),
                  Texts(tree, Child(tree, top, "Layer Range")));
        EXPECT_EQ((std::vector<std::string>{"Type=Drill", "Polarity=Positive", "Plated Holes=True",
                                            "Non-plated Holes=True"}),
                  Texts(tree, dialog.PropertiesItem()));
        // The true in ClickPart asks for the popup, as in the popup test below. On these three
        // items it must bring up no menu, which the last line of the test checks.
        for (plat::TreeItem item :
             {top, Child(tree, top, "Layer Range"), dialog.PropertiesItem()}) {
            tree.ClickPart(item, TreeHit::Label, true);
        }
        tree.ClickPart(top, TreeHit::Label, false);
        EXPECT_EQ(LoadResString(ODBOutputDlg::kHelpDrillSettings), Help(dialog));
    });
    EXPECT_TRUE(popups.ShownMenus().empty());
}

TEST_F(OdbOutputDlgTest, PopupsIncludeLayersAndSetTheSettings) {
    // Each queued command answers one menu, in the order the menus come up, so the five commands
    // here must match the five popup clicks in the script.
    test::ScriptedPopupMenus popups;
    PcbLayerMgr& layers = *Design().GetPcbLayerMgr();
    const int32_t bottom = layers.FindByName("Bottom")->GetNumber();
    const int32_t silk = layers.FindByName("Top Silk")->GetNumber();
    // The command for including a layer is the first include id plus the layer's number, not its
    // place in the menu.
    popups.Queue(ODBOutputDlg::kIncludeFirst + static_cast<uint32_t>(bottom));
    popups.Queue(ODBOutputDlg::kIncludeFirst + static_cast<uint32_t>(silk));
    popups.Queue(ODBOutputDlg::kAllSettingsTrue);
    // Each setting has two commands, True and then False. Vias is setting 1, so 2 * 1 + 1 is its
    // False, and it turns off again what the command before turned on.
    popups.Queue(ODBOutputDlg::kSettingFirst + 2 * 1 + 1);
    popups.Queue(ODBOutputDlg::kRemoveIncluded);
    Open([&](ODBOutputDlg& dialog) {
        LayerTree(dialog).ClickPart(LayerItem(dialog, "Top"), TreeHit::Label, false);
        plat::TreeView& tree = PropertyTree(dialog);
        tree.ClickPart(dialog.IncludedItem(), TreeHit::Label, true);
        tree.ClickPart(dialog.IncludedItem(), TreeHit::Label, true);
        EXPECT_EQ((std::vector<std::string>{"Bottom", "Top Silk"}),
                  Texts(tree, dialog.IncludedItem()));
        tree.ClickPart(dialog.SettingsItem(), TreeHit::Label, true);
        tree.ClickPart(tree.ChildrenOf(dialog.SettingsItem()).at(1), TreeHit::Label, true);
        EXPECT_EQ((std::vector<std::string>{"Pads=True", "Vias=False", "Refdes=True", "Type=True",
                                            "Value=True", "Title=True", "NoMtHoleCu=True"}),
                  Texts(tree, dialog.SettingsItem()));
        // The first included row is "Bottom", so the removal leaves "Top Silk". The children are
        // asked for anew because the list was filled by the popups above.
        tree.ClickPart(tree.ChildrenOf(dialog.IncludedItem()).at(0), TreeHit::Label, true);
        EXPECT_EQ(std::vector<std::string>{"Top Silk"}, Texts(tree, dialog.IncludedItem()));
        // This refers to the dialog's own record, so it has to be read while the dialog is open.
        const ODBLayer& record = *dialog.GetCurrentRecord();
        EXPECT_EQ(std::vector<std::string>{"Top Silk"}, record.GetIncludedLayers());
        EXPECT_FALSE(record.vias);
        EXPECT_TRUE(record.noMountingHoleCopper);
    });
    ASSERT_EQ(5u, popups.ShownMenus().size());
    // Every board layer but Top, with its number, then the removal; the second time without
    // the layer included the first time.
    const std::vector<std::string>& first = popups.ShownMenus()[0].texts;
    EXPECT_EQ(std::find(first.begin(), first.end(), "Top"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "Bottom"), first.end());
    EXPECT_EQ("&Remove All Included Layers", first.back());
    // A separator stands between the layers and the removal command.
    EXPECT_EQ("-", first[first.size() - 2]);
    const std::vector<std::string>& second = popups.ShownMenus()[1].texts;
    EXPECT_EQ(std::find(second.begin(), second.end(), "Bottom"), second.end());
    // "Bottom" is the one entry that has gone; the separator and the removal are still there.
    EXPECT_EQ(first.size() - 1, second.size());
    EXPECT_EQ((std::vector<std::string>{"&True", "&False"}), popups.ShownMenus()[3].texts);
    // The dialog's records are its own until Output.
    EXPECT_TRUE(Odb().GetLayers().front()->GetIncludedLayers().empty());
}

TEST_F(OdbOutputDlgTest, OutputNeedsAFolderThenHandsTheRecordsOverAndWritesTheJob) {
    // With no folder set, Output starts out disabled, and the click on it below must write
    // nothing.
    Odb().SetOutputFolder("");
    FolderAnswer folder(Job());
    Design().SetPathName((Folder() / "board.pcb").string());
    // Cleared so that the check after the run shows that Output itself marked the board as
    // modified.
    Design().SetModifiedFlag(false);
    Open([&](ODBOutputDlg& dialog) {
        EXPECT_FALSE(dialog.IsItemEnabled(ODBOutputDlg::kOutput));
        dialog.Click(ODBOutputDlg::kOutput);
        EXPECT_FALSE(std::filesystem::exists(JobFolder()));
        dialog.Click(ODBOutputDlg::kBrowse);
        EXPECT_EQ(Job(), dialog.GetItemText(ODBOutputDlg::kFolderText));
        ASSERT_TRUE(dialog.IsItemEnabled(ODBOutputDlg::kOutput));
        // Unchecking the root unchecks every layer; Top alone is checked again.
        plat::TreeView& tree = LayerTree(dialog);
        // The root is checked at the start, so one click on its box clears it, and the groups and
        // layers have to follow.
        tree.ClickPart(dialog.RootItem(), TreeHit::CheckBox, false);
        for (int32_t group = 0; group < 2; ++group) {
            EXPECT_FALSE(tree.IsChecked(dialog.GroupItem(group)));
            for (plat::TreeItem item : tree.ChildrenOf(dialog.GroupItem(group))) {
                EXPECT_FALSE(tree.IsChecked(item)) << tree.ItemText(item);
            }
        }
        EXPECT_FALSE(tree.IsChecked(dialog.RootItem()));
        tree.ClickPart(LayerItem(dialog, "Top"), TreeHit::CheckBox, false);
        // The choice is about viewing the log, not writing it: the log file is still expected at
        // the end, named after board.pcb.
        dialog.CheckButton(ODBOutputDlg::kViewLog, false);
        dialog.Click(ODBOutputDlg::kOutput);
    });
    // The chooser was opened once, by Browse; the click on the disabled Output didn't ask for a
    // folder.
    ASSERT_EQ(1u, folder.asked.size());
    EXPECT_TRUE(folder.asked[0].folders);
    EXPECT_TRUE(Design().IsModified());
    // The folder is kept with a closing separator, though the dialog shows it as the chooser gave
    // it.
    EXPECT_EQ(Job() + "/", Odb().GetOutputFolder());
    const odbtest::Job job = ReadJob(Job());
    EXPECT_EQ(std::vector<std::string>(), job.problems);
    // Of all the records handed over, the one left checked is the one written.
    ASSERT_EQ(1u, job.matrix.size());
    EXPECT_EQ("top", job.matrix[0].name);
    EXPECT_TRUE(std::filesystem::exists(JobFolder() / "board.log"));
}

TEST_F(OdbOutputDlgTest, TheMacroOfTheRunGetsTheJobFolderWithItsSeparator) {
    CamPlatform platform;
    std::string problem;
    // Listening on the runner's socket name makes the platform look as if it were running. The
    // descriptor must stay open until Open returns, so it is held in a local of the test.
    const plat::UniqueFd running =
        plat::ListenLocal(platform.runtime + "/" + PirelMacroRunner::kPlatformSocket, &problem);
    ASSERT_TRUE(running) << problem;
    FolderAnswer folder(Job());
    Design().SetPathName((Folder() / "board.pcb").string());
    Open([&](ODBOutputDlg& dialog) {
        dialog.Click(ODBOutputDlg::kBrowse);
        dialog.CheckButton(ODBOutputDlg::kViewLog, false);
        dialog.CheckButton(ODBOutputDlg::kRunMacro, true);
        dialog.Click(ODBOutputDlg::kOutput);
    });
    EXPECT_TRUE(std::filesystem::exists(JobFolder() / "matrix" / "matrix"));
    // The macro opens the job by its folder in quotes, with the separator at the end, exactly as
    // the output folder is stored.
    EXPECT_EQ("Sub Main\n  OpenJob 0, \"" + Job() + "/\"\nEnd Sub\n",
              CamPlatform::Read(platform.Macro()));
}

}  // namespace
}  // namespace odbtest
