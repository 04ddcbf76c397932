// The text properties dialog: modeless beside the view over the selected texts (through the
// selection tool's Properties command and the program's text hooks), modal over the prototype
// of new texts; what it shows, its two layouts and their settings, and how it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/select/ModText.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/Window.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;
using Dlg = ModifyTextDlg;

// The program's text hooks, in before the scene's environment wraps them.
class InstalledTextHooks {
public:
    // SetTextHooks returns the hooks it replaces, and these become the next in the chain. The
    // member hooks is declared before previous_, so it is already constructed when its address is
    // handed over here.
    InstalledTextHooks() : previous_(SetTextHooks(&hooks)) { hooks.SetNext(previous_); }
    // The body runs before the members are destroyed, so the global pointer has left hooks by the
    // time that object ends.
    ~InstalledTextHooks() { SetTextHooks(previous_); }
    // A copy would put the previous hooks back a second time, so copying is ruled out.
    InstalledTextHooks(const InstalledTextHooks&) = delete;
    InstalledTextHooks& operator=(const InstalledTextHooks&) = delete;
    SelectionTextHooks hooks;

private:
    TextHooks* previous_;
};

// A settings file of its own, in the program's section.
class Settings {
public:
    Settings() {
        EXPECT_TRUE(file.OpenIn("Ombrix", "Brasca", config_.Folder("prog").string(),
                                config_.Folder("cwd").string(), true));
        file.SetSection("Brasca");
        // The global settings pointer is swapped after the file is open and its section chosen,
        // and the destructor puts the old pointer back.
        previous_ = TheIniFile;
        TheIniFile = &file;
    }
    ~Settings() { TheIniFile = previous_; }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    std::string Get(uint32_t key) const {
        char value[64] = {};
        // The default is an empty string, so a key that was never written and a key with an empty
        // value read the same.
        file.GetStringById(key, value, sizeof value, "");
        return value;
    }
    IniFile file;

private:
    test::ScopedTempConfig config_;
    IniFile* previous_ = nullptr;
};

// The order of the members matters: the settings and the hooks exist before the scene is built,
// and the scene is destroyed before either of them goes.
class TextProperties : public testing::Test {
protected:
    // The layouts are shared by all dialogs of the process, so they are saved and the layout state
    // is reset here and again at the end. Otherwise one test's window positions would reach the
    // next. The screen size is set so that centring has known numbers.
    TextProperties() {
        plat::SetScreenSize(1280, 1024);
        savedLayouts_ = TextDialog::SharedLayouts();
        Dlg::SharedLayoutState() = Dlg::LayoutState{};
    }
    ~TextProperties() override {
        TextDialog::SharedLayouts() = savedLayouts_;
        Dlg::SharedLayoutState() = Dlg::LayoutState{};
    }

    // All texts read AB at y = 1000 mil on layer 1. A test varies just x, rotation, flipped state
    // and justification, which decides the fields that the texts have in common.
    MorvelText* AddText(double xMil, int32_t rotation, uint8_t flipped, int32_t justification) {
        auto* text = new MorvelText(0);
        text->SetText("AB");
        text->SetLocation(AppPoint(Mil(xMil), Mil(1000)));
        text->SetRotation(rotation);
        text->SetFlipped(flipped);
        text->SetJustification(justification, true);
        text->SetLayer(1);
        // The bounds follow the string, place and rotation, so they are refreshed after these are
        // set and before the text joins the board.
        text->UpdateBounds();
        EXPECT_TRUE(scene.Nets().AddObject(text));
        return text;
    }
    // Selects the texts and opens their properties; the open dialog.
    Dlg* OpenOver(const std::vector<MorvelText*>& texts) {
        // An empty list adds nothing, and the properties then open over the selection as it
        // stands.
        for (MorvelText* text : texts) {
            EXPECT_TRUE(scene.Tool().AddToSelection(text, false, nullptr));
        }
        scene.Tool().UpdateSelectionFrame();
        scene.Tool().Properties();
        // The cast gives null when no dialog is open or it is of another type, so callers check
        // the result before they use it.
        return dynamic_cast<Dlg*>(scene.Tool().GetDialog());
    }

    Settings settings;
    InstalledTextHooks texts;
    SelectScene scene;
    test::ScriptedDialogs dialogs;

private:
    TextDialog::Layouts savedLayouts_;
};

TEST_F(TextProperties, TheSelectedTextsShowTheirCommonValuesBesideTheViewUntilClosed) {
    MorvelText* a = AddText(1000, 0, 0, 9);
    MorvelText* b = AddText(2000, 900, 1, 9);
    // The two texts share string, y and justification, and differ in x (1000 and 2000 mil),
    // rotation and flipped state. The checks below follow this split: shared values are shown,
    // differing ones are blank.
    Dlg* dialog = OpenOver({a, b});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->RunState(), ADialog::kRunningModeless);
    EXPECT_EQ(dialog->GetTextCount(), 2);
    EXPECT_EQ(dialog->Text(), LoadResString(Dlg::kSelectionTitle));
    EXPECT_EQ(dialog->ItemText(Dlg::kString), "AB");
    // Different rotations and flipped states: no rotation, an indeterminate box.
    EXPECT_EQ(dialog->ItemText(Dlg::kRotation), "");
    EXPECT_EQ(dialog->IsButtonChecked(Dlg::kFlipped), 2);
    EXPECT_EQ(dialog->ItemText(Dlg::kX), "");
    EXPECT_NE(dialog->ItemText(Dlg::kY), "");
    // Justification 9 is shown by button 1906, which is checked but disabled like the style: the
    // dialog displays these values without offering to change them.
    EXPECT_EQ(dialog->IsButtonChecked(1906), 1);
    EXPECT_FALSE(dialog->IsItemEnabled(1906));
    EXPECT_FALSE(dialog->IsItemEnabled(Dlg::kStyle));
    EXPECT_NE(dialog->ComboGetCurSelText(Dlg::kStyle), "");
    EXPECT_FALSE(dialog->GetControl(plat::kIdOk)->IsShown());
    EXPECT_FALSE(dialog->GetControl(Dlg::kRotate)->IsShown());
    EXPECT_EQ(dialog->ItemText(plat::kIdCancel), LoadResString(25092));
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kTextDialogInside);
    // A second request brings the same dialog forward.
    scene.Tool().Properties();
    EXPECT_EQ(scene.Tool().GetDialog(), dialog);
    // The scripted dialogs saw nothing, which agrees with the modeless state checked above.
    EXPECT_EQ(dialogs.Count(), 0u);

    dialog->Click(plat::kIdCancel);
    // Closing leaves work in the message queue. The tool's dialog pointer and state are looked at
    // after that work has run.
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(scene.Tool().GetDialog(), nullptr);
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
    // The layouts went to the settings; the texts are as they were.
    EXPECT_EQ(settings.Get(Dlg::kExpandedKey), LoadResString(7006));
    EXPECT_EQ(settings.Get(Dlg::kNotMeasuredKey), LoadResString(7006));
    EXPECT_NE(settings.Get(Dlg::kCompactKeys[0]), "");
    EXPECT_EQ(a->GetRotation(), 0);
    EXPECT_EQ(b->GetRotation(), 900);
    EXPECT_EQ(scene.Tool().GetSelectedCount(), 2);
}

TEST_F(TextProperties, OkClosesAsCancelDoesAndTheToolsEndClosesTheDialog) {
    MorvelText* a = AddText(1000, 450, 0, 0);
    Dlg* dialog = OpenOver({a});
    ASSERT_NE(dialog, nullptr);
    // With one text there is nothing to disagree, so the rotation is filled in and the box is
    // plainly unchecked, not indeterminate as with mixed texts.
    EXPECT_NE(dialog->ItemText(Dlg::kRotation), "");
    EXPECT_EQ(dialog->IsButtonChecked(Dlg::kFlipped), 0);
    // OK is hidden in the modeless dialog, so its command is sent to the window instead of
    // clicked.
    dialog->Send(plat::kMsgCommand, plat::PackCommand(plat::kIdOk));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(scene.Tool().GetDialog(), nullptr);
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);

    // No text is passed: the one from the first opening is still selected and the dialog opens
    // over it again.
    ASSERT_NE(OpenOver({}), nullptr);
    // The tool's cancel in the dialog's state deselects and ends the dialog.
    scene.Tool().Cancel();
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(scene.Tool().GetDialog(), nullptr);
    EXPECT_EQ(scene.Tool().GetSelectedCount(), 0);
}

TEST_F(TextProperties, ThePrototypeRunsModallyWithItsJustificationAndStyle) {
    struct Case {
        int32_t justification;
        int32_t style;
        std::vector<uint32_t> checked;
        bool styleShown;
    };
    // Justification 0 shows as button 1905 and 9 as 1906. The codes 3, 7 and 12 fall back to 1905,
    // while -1 checks no button at all. Style 77 leaves the style box without a selection.
    const Case cases[] = {{3, 0, {1905}, true},   {7, 0, {1905}, true},  {-1, 0, {}, true},
                          {9, 0, {1906}, true},   {12, 0, {1905}, true}, {0, 77, {1905}, false}};
    for (const Case& c : cases) {
        MorvelText prototype(c.style);
        prototype.SetText("X");
        {
            // Codes 3, 7 and above 10 are no justification of their own.
            test::AssertRecorder asserts;
            // Setting such a code raises assertions, which the recorder takes in for this block
            // alone.
            prototype.SetJustification(c.justification, true);
        }
        std::vector<uint32_t> checked;
        std::string style;
        std::string title;
        // The handler runs while the dialog is modal, so it must close the dialog itself before
        // RunTextDialog can return. It copies what it sees into locals, because the dialog is gone
        // when the checks run.
        dialogs.On(TextDialog::kTemplateId, [&](plat::Dialog& d) {
            auto& dialog = dynamic_cast<Dlg&>(d);
            // Every button in the range is asked, so a second checked button would show up in the
            // list as well.
            for (uint32_t id = Dlg::kFirstJustification; id <= Dlg::kLastJustification; ++id) {
                if (dialog.IsButtonChecked(id) == 1) {
                    checked.push_back(id);
                }
            }
            style = dialog.ComboGetCurSelText(Dlg::kStyle);
            title = d.Text();
            EXPECT_FALSE(dialog.IsItemEnabled(Dlg::kX));
            d.Click(plat::kIdCancel);
        });
        // Closing the defaults' dialog answers 1, as the prototype is the one shown.
        EXPECT_EQ(GetTextHooks().RunTextDialog(&prototype, false), 1);
        EXPECT_EQ(checked, c.checked) << c.justification;
        EXPECT_EQ(!style.empty(), c.styleShown) << c.style;
        EXPECT_EQ(title, LoadResString(Dlg::kDefaultsTitle));
        // The fallback is one of display: the prototype keeps the code it was given, for example
        // 12, although button 1905 was shown.
        EXPECT_EQ(prototype.GetJustification(), c.justification);
    }
}

TEST_F(TextProperties, TheLayoutButtonSwitchesLayoutsThatKeepTheWindowsLeftAndTop) {
    MorvelText prototype(0);
    std::vector<plat::Rect> rects;
    std::vector<std::string> captions;
    dialogs.On(TextDialog::kTemplateId, [&](plat::Dialog& d) {
        for (int i = 0; i < 3; ++i) {
            rects.push_back(d.ScreenRect());
            captions.push_back(d.ItemText(Dlg::kLayoutButton));
            // Three looks need two clicks, so the third look is at the first layout again and can
            // be compared with the first rectangle.
            if (i < 2) {
                d.Click(Dlg::kLayoutButton);
            }
        }
        d.Click(plat::kIdCancel);
    });
    GetTextHooks().RunTextDialog(&prototype, false);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[2], rects[0]);
    EXPECT_EQ(rects[1].left, rects[0].left);
    EXPECT_EQ(rects[1].top, rects[0].top);
    // Compact first, then expanded, which is taller.
    EXPECT_GT(rects[1].Height(), rects[0].Height());
    EXPECT_EQ(captions[0], LoadResString(55765));
    EXPECT_EQ(captions[1], LoadResString(55764));
    // Two switches end where they began, so the shared state remembers the compact layout.
    EXPECT_FALSE(Dlg::SharedLayoutState().expanded);
}

TEST_F(TextProperties, StoredLayoutsReplaceOnlyTheEdgesAndFlagsThatAreThere) {
    TextDialog::SharedLayouts().full = {10, 20, 310, 220};
    Dlg::SharedLayoutState().expanded = true;
    Dlg::SharedLayoutState().notMeasured = false;
    // The left edge is a plain number and changes from 10 to 15. The right edge, 3x, is not read
    // as 3 and stays 310. Top and bottom have no stored value and keep 20 and 220.
    settings.file.WriteStringById(Dlg::kExpandedKeys[0], "15");
    settings.file.WriteStringById(Dlg::kExpandedKeys[2], "3x");
    // An empty flag counts as absent and leaves expanded as it was, while the word yes below turns
    // notMeasured on.
    settings.file.WriteStringById(Dlg::kExpandedKey, "");
    settings.file.WriteStringById(Dlg::kNotMeasuredKey, "yes");
    Dlg::LoadLayout(&settings.file);
    EXPECT_EQ(TextDialog::SharedLayouts().full, (plat::Rect{15, 20, 310, 220}));
    EXPECT_TRUE(Dlg::SharedLayoutState().expanded);
    EXPECT_TRUE(Dlg::SharedLayoutState().notMeasured);
}

TEST_F(TextProperties, AWindowRestoredOffTheScreenOpensCentredOnIt) {
    Dlg::SharedLayoutState().notMeasured = false;
    // The compact layout comes first by default and takes its rectangle from middle. This one is
    // 300 by 80 and lies wholly beyond the 1280 by 1024 screen.
    TextDialog::SharedLayouts().middle = {5000, 5000, 5300, 5080};
    MorvelText prototype(0);
    plat::Rect placed;
    dialogs.On(TextDialog::kTemplateId, [&](plat::Dialog& d) {
        placed = d.ScreenRect();
        d.Click(plat::kIdCancel);
    });
    GetTextHooks().RunTextDialog(&prototype, false);
    const plat::Rect screen = plat::ScreenBounds();
    EXPECT_EQ(placed.Width(), 300);
    // On this screen the window starts 490 from the left, (1280 - 300) / 2, and 472 from the top,
    // (1024 - 80) / 2: the size is kept and the position is replaced.
    EXPECT_EQ(placed.left, screen.left + (screen.Width() - 300) / 2);
    EXPECT_EQ(placed.top, screen.top + (screen.Height() - 80) / 2);
}

}  // namespace
