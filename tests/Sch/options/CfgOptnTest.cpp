// The configure dialog over a new schematic: the checks of the typed values, the unit change
// that rewrites a typed size, the workspace that would cut placed objects, the title sheets it
// keeps and removes, and the settings written back and recorded as one macro command.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Sch/docobjects/SchTitleSheet.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/CfgOptn.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/EditControl.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchConfig.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/Sch/fixtures/TitleBlockFile.h"
#include "tests/support/MacroLineShell.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Dlg = ConfigureOptionsDlg;

// Each test gets its own new schematic, configuration, dialog scripts and message box answers. Run
// is the usual way through: it registers a script, opens the dialog, lets the script change it,
// presses OK or Cancel and returns the modal result. The test then compares the design, the sheets
// and the configuration with what they held before. Tests that need the dialog object after it has
// closed build their own, because the one in Run is a local.
class CfgOptnTest : public testing::Test {
protected:
    // Runs the prepared dialog; the script acts on it and answers whether to press OK. A
    // dialog that refuses OK is seen by whenRefused, then cancelled. The dialog's result.
    int32_t Run(const std::function<bool(Dlg&)>& script,
                const std::function<void(Dlg&)>& whenRefused = {}) {
        // The handler holds script and whenRefused by reference, so the registration is good only
        // until Run returns. A dialog run without Run needs its own On first, as in the title
        // sheet test.
        dialogs.On(Dlg::kTemplateId, [&](plat::Dialog& window) {
            auto& dialog = dynamic_cast<Dlg&>(window);
            if (!script(dialog)) {
                window.Click(plat::kIdCancel);
                return;
            }
            window.Click(plat::kIdOk);
            // A dialog that accepted OK is idle by now. Any other state means that it refused and
            // is still open, and without the Cancel below RunModal would not return. whenRefused
            // is called before that Cancel, so it sees the dialog as the refusal left it.
            if (dialog.RunState() != ADialog::kIdle) {
                if (whenRefused) {
                    whenRefused(dialog);
                }
                window.Click(plat::kIdCancel);
            }
        });
        Dlg dialog;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(dialog.Prepare());
        return dialog.RunModal();
    }

    // Returns void so that ASSERT_NE can be used. A missing control ends this function and marks
    // the test as failed, but the calling script goes on.
    static void Type(Dlg& dialog, uint32_t id, const char* text) {
        auto* edit = dialog.GetControlAs<plat::EditControl>(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->UserSetText(text);
    }

    std::string LastMessage() const { return boxes.Count() > 0 ? boxes.Last().text : ""; }
    // Expected messages are loaded from the same string resources by id, so a test holds when
    // their wording changes.
    static std::string Text(uint32_t id) { return LoadResString(id); }

    test::NewSchematic doc;
    test::ScopedSchConfig installed;
    // An alias into installed, which must stay declared before it because members are initialised
    // in the order of their declaration.
    SchCfMgr& config = installed.config;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(CfgOptnTest, ThePercentageAndTheFactorAreChecked) {
    struct Case {
        const char* percentage;
        const char* factor;
        uint32_t message;  // 0: accepted
    };
    // The rows sit on both sides of each limit: 0 and 100 pass while -1 and 101 do not, and a
    // factor of 1.01 passes while 1 does not. A refused row has just one bad field, so the message
    // shows which check caught it.
    const Case cases[] = {
        {"100", "2", 0},
        {"0", "1.01", 0},
        {"101", "2", Dlg::kMsgNotPercentage},
        {"-1", "2", Dlg::kMsgNotPercentage},
        {"5a", "2", Dlg::kMsgNotWholeNumber},
        {"", "2", Dlg::kMsgNotWholeNumber},
        {"50", "1", Dlg::kMsgBadFactor},
        {"50", "x", Dlg::kMsgBadFactor},
    };
    for (const Case& c : cases) {
        // Boxes from the row before are dropped, so the count and the last text below belong to
        // this row.
        boxes.Clear();
        const int32_t result = Run([&](Dlg& dialog) {
            dialog.SetItemText(Dlg::kAutoPanEdit, c.percentage);
            dialog.SetItemText(Dlg::kZoomFactorEdit, c.factor);
            return true;
        });
        // A refused row ends with the Cancel pressed in Run, so its result is not a confirmed one.
        EXPECT_EQ(ADialog::IsConfirmed(result), c.message == 0) << c.percentage << " " << c.factor;
        if (c.message == 0) {
            EXPECT_EQ(boxes.Count(), 0u) << LastMessage();
            EXPECT_EQ(config.m_nOption7366, std::stoi(c.percentage));
            EXPECT_FLOAT_EQ(config.m_fZoomFactor, std::stof(c.factor));
        } else {
            // Fatal, because the next line reads the last box. The text is searched rather than
            // compared whole, so the box may hold more than the resource string.
            ASSERT_EQ(boxes.Count(), 1u) << c.percentage << " " << c.factor;
            EXPECT_NE(LastMessage().find(Text(c.message)), std::string::npos) << LastMessage();
        }
    }
}

TEST_F(CfgOptnTest, ChangingTheUnitRewritesATypedWidthInTheNewUnit) {
    std::string width;
    std::string height;
    int32_t stored = 0;
    // The script answers false, so the dialog is cancelled. The texts and the stored width
    // therefore have to be copied out while it is still open.
    Run([&](Dlg& dialog) {
        // Mil is chosen first, so that 1000 is read as mils whatever unit the dialog opened with.
        dialog.Click(Dlg::kUnitMilRadio);
        Type(dialog, Dlg::kWidthEdit, "1000");
        dialog.Click(Dlg::kUnitMmRadio);
        width = dialog.GetItemText(Dlg::kWidthEdit);
        height = dialog.GetItemText(Dlg::kHeightEdit);
        // The dialog keeps the typed width in internal units. Choosing mm must leave that at
        // MilsToUnits(1000) and change just the text shown.
        stored = dialog.workspaceWidth;
        EXPECT_EQ(dialog.IsButtonChecked(Dlg::kUnitMmRadio), 1);
        EXPECT_EQ(dialog.IsButtonChecked(Dlg::kUnitMilRadio), 0);
        return false;
    });
    EXPECT_EQ(stored, MilsToUnits(1000));
    // 1000 mil is 25.4 mm. The expected text comes from UnitsToCString, so the test does not
    // depend on its rounding or its unit sign.
    EXPECT_EQ(width, UnitsToCString(MilsToUnits(1000), kUnitMm, true));
    // The height was not typed, yet it too must be shown in mm, from the design's own value.
    EXPECT_EQ(height, UnitsToCString(doc.design->workspaceHeight, kUnitMm, true));
}

TEST_F(CfgOptnTest, AWorkspaceThatCutsPlacedObjectsIsRefusedAndChangesNothing) {
    // The resistor is placed at 4000 mil in both directions, so the width of 2000 typed below
    // would leave it outside the workspace.
    test::SchSheetBuilder(1).Resistor("R1", test::SchSheetBuilder::Mil(4000, 4000));
    const int32_t width = doc.design->workspaceWidth;
    const int32_t height = doc.design->workspaceHeight;
    bool stayedOpen = false;
    const int32_t result = Run(
        [&](Dlg& dialog) {
            dialog.Click(Dlg::kUnitMilRadio);
            Type(dialog, Dlg::kWidthEdit, "2000");
            return true;
        },
        [&](Dlg&) { stayedOpen = true; });
    // The result alone could also come from a dialog that closed without confirming. stayedOpen is
    // set only when the dialog was still running after OK, which proves the refusal.
    EXPECT_FALSE(ADialog::IsConfirmed(result));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(LastMessage().find(Text(Dlg::kMsgWorkspaceRefused)), std::string::npos);
    EXPECT_EQ(doc.design->workspaceWidth, width);
    // The sheets hold a workspace rectangle of their own beside the design's width and height, and
    // a refusal has to leave both alone. Its top is the larger y value, hence top minus bottom for
    // the height.
    const AppRect& area = doc.Sheets().GetWorkspace();
    EXPECT_EQ(area.right - area.left, width);
    EXPECT_EQ(area.top - area.bottom, height);
}

TEST_F(CfgOptnTest, OkWritesBackTheWorkspaceAndRecordsTheSettingsInOrder) {
    // Must exist before the dialog runs, since it collects the lines recorded on OK.
    test::MacroLineShell macro;
    // Only the width is typed below, so this height is expected again in the recorded size.
    const int32_t height = doc.design->workspaceHeight;
    const int32_t result = Run([&](Dlg& dialog) {
        dialog.Click(Dlg::kUnitMilRadio);
        Type(dialog, Dlg::kWidthEdit, "20000");
        dialog.SetItemText(Dlg::kAutoPanEdit, "40");
        return true;
    });
    ASSERT_TRUE(ADialog::IsConfirmed(result)) << LastMessage();
    EXPECT_EQ(doc.design->workspaceWidth, MilsToUnits(20000));
    EXPECT_EQ(doc.Sheets().GetWorkspace().right, MilsToUnits(20000));
    EXPECT_EQ(config.m_nOption7366, 40);
    // All the settings go into one line, not one line for each.
    ASSERT_EQ(macro.lines.size(), 1u);
    const std::string& line = macro.lines[0];
    // rfind with start position 0 can match only at the beginning, so this checks that the line
    // starts with the command and a blank.
    EXPECT_EQ(line.rfind(Text(Dlg::kMacroCommand) + " ", 0), 0u) << line;
    // The search for a key begins one past the place where the key before it was found. With a hit
    // at 30 the next search starts at 31, so a key that stands too early in the line is not found
    // and the test fails.
    size_t at = 0;
    for (uint32_t key : {7362, 7364, 7365, 7366, 7370, 7371, 7372, 7556, 7375, 7374, 7815, 7377,
                         7379, 7368, 7378}) {
        // The blank in front and the equals sign behind keep a key from matching inside a longer
        // name.
        const size_t found = line.find(" " + Text(key) + "=", at);
        // Fatal for a reason: npos + 1 wraps to 0, and the next search would start again at the
        // beginning of the line and lose the order.
        ASSERT_NE(found, std::string::npos) << key << " in " << line;
        at = found + 1;
    }
    EXPECT_NE(line.find(" " + Text(7366) + "=40"), std::string::npos) << line;
    EXPECT_NE(line.find(" " + Text(7372) + "=0"), std::string::npos) << line;
    // The size is recorded as width, blank, height in kUnitApp, although the dialog was showing
    // mils.
    const std::string size = UnitsToCString(MilsToUnits(20000), kUnitApp, true) + " " +
                             UnitsToCString(height, kUnitApp, true);
    EXPECT_NE(line.find(" " + Text(7556) + "=" + size), std::string::npos) << line;
}

TEST_F(CfgOptnTest, OkKeepsAnUnnamedTitleSheetAndRemovesOneChosenAway) {
    auto* unnamed = new TitleSheet();
    doc.Sheets().GetSheet(1)->SetTitleSheet(unnamed);
    // This dialog is prepared but not run, to look at the lists it fills. Index 0 stands for sheet
    // 1, since the sheets are numbered from 1.
    Dlg dialog;
    ASSERT_TRUE(dialog.Prepare());
    ASSERT_EQ(dialog.titleSheetNames.size(), 1u);
    EXPECT_EQ(dialog.titleSheetNames[0], Text(Dlg::kUnnamedTitleSheet));
    EXPECT_EQ(dialog.titleSheetNumbers[0], 1);

    // OK with nothing changed hands back the text that stands for an unnamed title sheet. It must
    // not be taken for a file name, so the very same object has to remain on the sheet.
    ASSERT_TRUE(ADialog::IsConfirmed(Run([](Dlg&) { return true; }))) << LastMessage();
    EXPECT_EQ(doc.Sheets().GetSheet(1)->GetTitleSheet(), unnamed);

    // Run is not used here because ChangedView is asked of the dialog after it has closed.
    dialogs.On(Dlg::kTemplateId, [](plat::Dialog& window) {
        auto& shown = dynamic_cast<Dlg&>(window);
        shown.titleSheetNames[0] = LoadResString(Dlg::kNoTitleSheet);
        window.Click(plat::kIdOk);
    });
    Dlg removing;
    ASSERT_TRUE(removing.Prepare());
    EXPECT_TRUE(ADialog::IsConfirmed(removing.RunModal()));
    EXPECT_EQ(doc.Sheets().GetSheet(1)->GetTitleSheet(), nullptr);
    EXPECT_TRUE(removing.ChangedView());
}

// Any other name than the two choices and the present title sheet's kept the sheet as it was:
// it names a title sheet file, looked for as named and then beside the design's title file.
TEST_F(CfgOptnTest, ANamedTitleSheetIsLoadedFromItsFileWhereItIsFound) {
    test::TempPath file(".sch");
    // The test keeps ownership of the line, and the block is written from a plain pointer to it.
    // It is the single member counted after loading.
    const std::unique_ptr<Line> line = test::LineSpanning(MilsToUnits(2000));
    ASSERT_TRUE(test::WriteTitleBlock(file, {line.get()}));
    const std::filesystem::path found(file.str());
    // The design's own title block comes from a file of that folder.
    auto* own = new SchTitleSheet();
    // The test writes no file of this name. Only its folder matters, as the second place to look
    // in.
    own->SetName((found.parent_path() / "design-title.sch").string());
    doc.design->SetTitleSheet(own);
    const std::string name = found.filename().string();
    // The full path is found as named, the bare name is found beside the design's title file, and
    // the third name is in neither place.
    const struct {
        std::string entry;
        std::string loaded;  // empty: the sheet keeps having none
    } cases[] = {
        {file.str(), file.str()},
        {name, file.str()},
        {"no-such-title.sch", ""},
    };
    for (const auto& c : cases) {
        // The sheet is emptied for each row, so a title sheet found afterwards was loaded by that
        // row.
        doc.Sheets().GetSheet(1)->SetTitleSheet(nullptr);
        boxes.Clear();
        const int32_t result = Run([&](Dlg& dialog) {
            dialog.titleSheetNames[0] = c.entry;
            return true;
        });
        // A sheet's title file that cannot be found does not refuse OK; the sheet just stays
        // without one. The design's own title file, tested at the end, is treated more strictly.
        EXPECT_TRUE(ADialog::IsConfirmed(result)) << c.entry << " " << LastMessage();
        const TitleSheet* title = doc.Sheets().GetSheet(1)->GetTitleSheet();
        if (c.loaded.empty()) {
            EXPECT_EQ(title, nullptr) << c.entry;
            continue;
        }
        ASSERT_NE(title, nullptr) << c.entry;
        // The name kept is the full path, even where the bare file name was entered.
        EXPECT_EQ(title->name, c.loaded);
        ASSERT_NE(title->GetTitleBlock(), nullptr);
        EXPECT_EQ(title->GetTitleBlock()->GetMembers().size(), 1u);
    }
    // The design's title file by its name alone, found in the folder of the present one.
    EXPECT_TRUE(ADialog::IsConfirmed(Run([&](Dlg& dialog) {
        dialog.titleFileName = name;
        return true;
    }))) << LastMessage();
    EXPECT_EQ(doc.design->GetTitleSheetFileName(), file.str());
    // One that is nowhere refuses OK and says so.
    boxes.Clear();
    EXPECT_FALSE(ADialog::IsConfirmed(Run([&](Dlg& dialog) {
        dialog.titleFileName = "no-such-title.sch";
        return true;
    })));
    EXPECT_NE(LastMessage().find("no-such-title.sch"), std::string::npos) << LastMessage();
    EXPECT_EQ(doc.design->GetTitleSheetFileName(), file.str());
}

TEST_F(CfgOptnTest, ATitleSheetOutsideASmallerWorkspaceRefusesItAndPutsTheOldOneBack) {
    // The refusal has to come out the same with the environment's option off and on.
    for (const bool environmentChecks : {false, true}) {
        test::ScopedSchEnvironment environment;
        environment.environment.SetOffersStyleOverride(environmentChecks);
        auto* title = new TitleSheet();
        title->SetName("Frame A");
        // Both sides of the frame, 8000 and 10000 mil, are longer than the width of 6000 typed
        // below, so the frame cannot fit.
        title->SetFrame(false, MilsToUnits(8000), MilsToUnits(10000), AppPoint(0, 0));
        doc.Sheets().GetSheet(1)->SetTitleSheet(title);
        const int32_t width = doc.design->workspaceWidth;
        boxes.Clear();
        const int32_t result = Run([](Dlg& dialog) {
            dialog.Click(Dlg::kUnitMilRadio);
            Type(dialog, Dlg::kWidthEdit, "6000");
            return true;
        });
        EXPECT_FALSE(ADialog::IsConfirmed(result)) << environmentChecks;
        ASSERT_EQ(boxes.Count(), 1u) << environmentChecks;
        // The message must name the title sheet that is in the way.
        EXPECT_NE(LastMessage().find("Frame A"), std::string::npos) << LastMessage();
        EXPECT_EQ(doc.design->workspaceWidth, width);
        EXPECT_EQ(doc.Sheets().GetWorkspace().right, width);
        EXPECT_EQ(doc.Sheets().GetSheet(1)->GetTitleSheet(), title);
    }
}

TEST_F(CfgOptnTest, AChangedJunctionOptionIsAppliedOnlyWhenTheUserAgrees) {
    for (const plat::MessageAnswer answer : {plat::MessageAnswer::No, plat::MessageAnswer::Yes}) {
        boxes.Clear();
        // The answer is queued before the dialog runs, because the question comes up while OK is
        // being handled.
        boxes.Queue(answer);
        // Each pass starts from false, so that the true set in the script is a change and leads to
        // the question.
        config.SetJunctionsAtPorts(false);
        const int32_t result = Run([](Dlg& dialog) {
            // The change is made on the dialog's working settings, not on the installed
            // configuration, which is what the last check reads.
            dialog.Working().SetJunctionsAtPorts(true);
            return true;
        });
        // OK goes through with either answer. No just leaves the junction option at its old value.
        EXPECT_TRUE(ADialog::IsConfirmed(result));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(LastMessage().find(Text(Dlg::kMsgApplyJunctions)), std::string::npos);
        EXPECT_EQ(config.GetJunctionsAtPorts(), answer == plat::MessageAnswer::Yes);
    }
}

}  // namespace
