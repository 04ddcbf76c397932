// The selection mask dialog over the environment's first mask block, and the read-only bus,
// pin and line dialogs, run headless with scripted dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sch/app/SchEnvironment.h"
#include "Sch/dialogs/ModifyBusDlg.h"
#include "Sch/dialogs/ModifyPinDlg.h"
#include "Sch/dialogs/SchModifyLineDlg.h"
#include "Sch/dialogs/SchSelectionMaskDlg.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"

namespace seldialogs {

using test::SchSheetBuilder;

// Answers false for a missing control as well as for a disabled one, as Shown does for a missing
// or hidden one.
bool Enabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

bool Shown(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsShown();
}

// Gives 0 for clear, 1 for checked and 2 for indeterminate; -1 means there is no button with that
// id, so a missing one fails every comparison with a real state.
int32_t State(const plat::Dialog& d, uint32_t id) {
    const auto* button = d.GetControlAs<plat::ButtonControl>(id);
    return button != nullptr ? button->Check() : -1;
}

// An id that is missing or is not an edit control also gives false, so a true result proves that
// the field exists.
bool ReadOnly(const plat::Dialog& d, uint32_t id) {
    const auto* edit = d.GetControlAs<plat::EditControl>(id);
    return edit != nullptr && edit->IsReadOnly();
}

// Copies the entries in list order. A missing list and an empty one both give an empty vector.
std::vector<std::string> Lines(const plat::Dialog& d, uint32_t id) {
    std::vector<std::string> lines;
    if (const auto* list = d.GetControlAs<plat::ListBox>(id)) {
        for (int32_t i = 0; i < list->Count(); ++i) {
            lines.push_back(list->ItemText(i));
        }
    }
    return lines;
}

// The form every property dialog of the viewer takes: a centred Close and no OK.
void ExpectCloseOnly(const plat::Dialog& d) {
    // These checks are not fatal, so a dialog of the wrong form is reported and the script still
    // goes on to its other checks and to closing the dialog.
    EXPECT_FALSE(Shown(d, plat::kIdOk));
    EXPECT_EQ(d.ItemText(plat::kIdCancel), LoadResString(25092));
}

// ---------------------------------------------------------------------------------------------
// The selection mask dialog

class Recorder : public ShellHooks {
public:
    // Reports that a macro is being recorded, the state in which the dialog's OK has something to
    // write.
    bool IsMacroRecording() override { return true; }
    // Starts a new entry in lines, and the parameters that follow are added to it. One dialog
    // command therefore ends up as one string.
    void MacroWriteCommand(const std::string& text) override { lines.push_back(text); }
    void MacroWriteParam(const std::string& name, const std::string& value) override {
        // Writes to the last line, so a command has to come first: back() on an empty vector is
        // undefined. A parameter "a" with value "b" adds " a=b".
        lines.back() += " " + name + "=" + value;
        ++params;
    }
    void MacroEndLine() override { ++ends; }
    std::vector<std::string> lines;
    int params = 0;
    int ends = 0;
};

// The dialog edits the selection mask of the scoped environment. Tests prepare it through Env(),
// drive the dialog with a script and then read the same environment back.
class MaskDialog : public testing::Test {
protected:
    Environment& Env() { return environment.environment; }
    // Runs the dialog; the script plays the user and ends it.
    int32_t Run(const std::function<void(plat::Dialog&)>& script) {
        // Unlike the Run of the property dialogs further down, this one does not close the dialog.
        // Each script has to click OK or Cancel itself.
        dialogs.On(SchSelectionMaskDlg::kTemplateId, script);
        SchSelectionMaskDlg dialog(nullptr);
        return dialog.RunModal();
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScopedSchEnvironment environment;
    test::ScriptedDialogs dialogs;
};

TEST_F(MaskDialog, NoneThenOkClearsEveryKindAndMakesLayersPickableButLayerZero) {
    // Layers 0 and 7 both start at 0. After OK layer 7 is back at 1 and layer 0 is still 0, which
    // shows that OK resets the layers but leaves out layer 0.
    Env().SetBlockLayer(0, 0);
    Env().SetBlockLayer(7, 0);
    Env().SetBlockMask(2);
    Run([](plat::Dialog& d) {
        // The stored mask 2 shows as the second mode button; clicking the first one later makes OK
        // store 1.
        EXPECT_EQ(State(d, SchSelectionMaskDlg::kBlockMode2), 1);
        d.Click(SchSelectionMaskDlg::kNone);
        for (const auto& row : SchSelectionMaskDlg::kRows) {
            EXPECT_EQ(State(d, row.box), 0) << row.box;
        }
        d.Click(SchSelectionMaskDlg::kBlockMode1);
        d.Click(plat::kIdOk);
    });
    // Goes over every kind of the environment, not only those with a box in kRows. ASSERT stops at
    // the first wrong kind, so one fault does not fill the log.
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        ASSERT_EQ(Env().GetBlockMode(kind), 0) << kind;
    }
    EXPECT_EQ(Env().GetBlockLayer(0), 0);
    // Starts at 1 because layer 0 is the exception checked just above.
    for (int32_t layer = 1; layer < Environment::kLayerCount; ++layer) {
        ASSERT_EQ(Env().GetBlockLayer(layer), 1) << layer;
    }
    EXPECT_EQ(Env().GetBlockMask(), 1);
    EXPECT_TRUE(environment.environment.IsModified());
}

TEST_F(MaskDialog, AllThenOkSetsEveryKindToTwo) {
    // The three kinds start at 1, 0 and 0, so the test shows that All raises both the filtered and
    // the cleared state to 2.
    Env().SetBlockMode(ObjKind::kArc, 1);
    Env().SetBlockMode(ObjKind::kWire, 0);
    Env().SetBlockMode(3, 0);
    Run([](plat::Dialog& d) {
        EXPECT_EQ(State(d, 4463), 2) << "the arc's filtered value shows indeterminate";
        // This control is enabled while the arc's mode is 1. Once All has moved the arc to 2, it
        // is disabled again.
        EXPECT_TRUE(Enabled(d, 4177));
        EXPECT_EQ(State(d, 4477), 0);
        d.Click(SchSelectionMaskDlg::kAll);
        EXPECT_FALSE(Enabled(d, 4177));
        d.Click(plat::kIdOk);
    });
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        ASSERT_EQ(Env().GetBlockMode(kind), 2) << kind;
    }
}

TEST_F(MaskDialog, CancelAfterChangesWritesNothing) {
    // An OK would set this layer back to 1, so finding 0 at the end shows that Cancel skips the
    // layer reset too.
    Env().SetBlockLayer(7, 0);
    Run([](plat::Dialog& d) {
        d.Click(SchSelectionMaskDlg::kNone);
        d.Click(4463);
        d.Click(SchSelectionMaskDlg::kBlockMode2);
        d.Click(plat::kIdCancel);
    });
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        // No test step gave the kinds a value in the environment, so 2 is their starting mode. The
        // clicks changed only the dialog's own block.
        ASSERT_EQ(Env().GetBlockMode(kind), 2) << kind;
    }
    EXPECT_EQ(Env().GetBlockLayer(7), 0);
    EXPECT_EQ(Env().GetBlockMask(), 0);
    // The SetBlockLayer call above does not mark the environment as modified, so this flag tells
    // whether the dialog wrote anything.
    EXPECT_FALSE(environment.environment.IsModified());
}

TEST_F(MaskDialog, OnlyTheArcAndAttributeTakeTheFilteredValueAndOnlyTheArcShowsAFilter) {
    std::vector<std::set<int32_t>> seen(SchSelectionMaskDlg::kRows.size());
    std::vector<bool> filterShown(SchSelectionMaskDlg::kRows.size());
    // Built here and not through the fixture's Run, because the script has to read the dialog's
    // working block after each click.
    SchSelectionMaskDlg dialog(nullptr);
    dialogs.On(SchSelectionMaskDlg::kTemplateId, [&](plat::Dialog& d) {
        for (size_t i = 0; i < SchSelectionMaskDlg::kRows.size(); ++i) {
            const auto& row = SchSelectionMaskDlg::kRows[i];
            // Three clicks go round every state a box has.
            for (int click = 0; click < 3; ++click) {
                d.Click(row.box);
                // Collected as a set, since only the values reached matter and not their order. A
                // box with two states that starts at 2 gives 0, 2, 0 and so {0, 2}; one with three
                // states gives {0, 1, 2}.
                seen[i].insert(dialog.GetBlock().kinds[row.kind]);
                // The filter control is looked at only while the kind is at 1. Rows without a
                // filter, or that do not reach 1, keep the initial false.
                if (row.filter != 0 && dialog.GetBlock().kinds[row.kind] == 1) {
                    filterShown[i] = Shown(d, row.filter) && Enabled(d, row.filter);
                }
            }
        }
        d.Click(plat::kIdCancel);
    });
    dialog.RunModal();
    for (size_t i = 0; i < SchSelectionMaskDlg::kRows.size(); ++i) {
        const auto& row = SchSelectionMaskDlg::kRows[i];
        const bool filtered = row.kind == ObjKind::kArc || row.kind == ObjKind::kAttr;
        EXPECT_EQ(seen[i], filtered ? (std::set<int32_t>{0, 1, 2}) : (std::set<int32_t>{0, 2}))
            << row.box;
        // The attribute reaches 1 as well, but no filter control is shown and enabled for it, so
        // only the arc expects true.
        EXPECT_EQ(filterShown[i], row.kind == ObjKind::kArc) << row.box;
    }
}

TEST_F(MaskDialog, OkRecordsTheBlockModeAndEveryKindInOneMacroLine) {
    Recorder recorder;
    ShellHooks* previous = SetShellHooks(&recorder);
    Env().SetBlockMode(ObjKind::kArc, 1);
    Run([](plat::Dialog& d) {
        d.Click(4477);  // wires: 2 to 0
        d.Click(plat::kIdOk);
    });
    // Restored before the first ASSERT, which could otherwise leave the test with the hooks
    // pointing at a destroyed recorder.
    SetShellHooks(previous);
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.ends, 1);
    // One parameter for the block mode and one for each kind, whether or not the user changed it.
    EXPECT_EQ(recorder.params, 1 + Environment::kKindCount);
    const std::string& line = recorder.lines[0];
    // The value after this prefix is the kind, a space and its mode: "0 2" is kind 0 at mode 2.
    const std::string kind = " " + LoadResString(7582) + "=";
    // rfind with position 0 can match only at the start, so this tests that the line begins with
    // the command, the block mode 0 and then kind 0.
    EXPECT_EQ(line.rfind(LoadResString(7580) + " " + LoadResString(7581) + "=0" + kind + "0 2", 0),
              0u)
        << line;
    // The "=" that ends the prefix anchors the number, so "7 1" cannot match the tail of a kind
    // such as 17. The 1 is the arc's mode set before the dialog ran, and the 0 for kind 44 is the
    // wire box clicked in it.
    EXPECT_NE(line.find(kind + "7 1"), std::string::npos) << line;
    EXPECT_NE(line.find(kind + "44 0"), std::string::npos) << line;
    EXPECT_NE(line.find(kind + "78 2"), std::string::npos) << line;
}

// ---------------------------------------------------------------------------------------------
// The bus, pin and line dialogs

class PropertyDialogs : public testing::Test {
protected:
    // Runs the dialog, the script seeing it open; answers the result of Close.
    template <class Dialog>
    int32_t Run(Dialog& dialog, const std::function<void(plat::Dialog&)>& script,
                uint32_t close = plat::kIdCancel) {
        // Set by the script and checked after RunModal, so a dialog that did not open cannot pass
        // with its checks skipped.
        bool ran = false;
        dialogs.On(Dialog::kTemplateId, [&](plat::Dialog& d) {
            ran = true;
            script(d);
            // A script may end the dialog itself, as the one for new pins does. In that case the
            // closing click is left out and the script's own result is returned.
            if (d.IsRunningModal()) {
                d.Click(close);
            }
        });
        const int32_t result = dialog.RunModal();
        EXPECT_TRUE(ran);
        return result;
    }

    test::ScopedSchEnvironment environment;
    test::NewSchematic doc;
    test::ScriptedDialogs dialogs;
};

TEST_F(PropertyDialogs, ABusWithoutABusNetShowsAnEmptyDisabledNameAndNoLists) {
    std::unique_ptr<Wire> bus(Wire::WireFromPoints(ObjKind::kBus, SchSheetBuilder::Mil(0, 0),
                                                   SchSheetBuilder::Mil(1000, 0), 1, 0));
    // With -1 the bus has no net, so the dialog has no name, member nets or sheets to show.
    bus->SetNetIndex(-1);
    ModifyBusDlg dialog(bus.get(), nullptr);
    EXPECT_EQ(Run(dialog, [](plat::Dialog& d) {
                  ExpectCloseOnly(d);
                  EXPECT_FALSE(Enabled(d, ModifyBusDlg::kName));
                  EXPECT_EQ(d.ItemText(ModifyBusDlg::kName), "");
                  EXPECT_TRUE(Lines(d, ModifyBusDlg::kNets).empty());
                  EXPECT_TRUE(Lines(d, ModifyBusDlg::kSheets).empty());
                  // The box is disabled but still shows its state: the bus has its label shown,
                  // and the check after the run finds that unchanged.
                  EXPECT_EQ(State(d, ModifyBusDlg::kLabelShown), 1);
                  EXPECT_FALSE(Enabled(d, ModifyBusDlg::kLabelShown));
                  EXPECT_FALSE(Shown(d, ModifyBusDlg::kTextStyleButton));
                  EXPECT_EQ(d.ItemText(ModifyBusDlg::kTextStyleName), LoadResString(2895));
              }),
              0);
    EXPECT_EQ(bus->GetLabelShown(), 1);
}

TEST_F(PropertyDialogs, ABusListsItsMemberNetsUpperCasedAndTheirSheetOnce) {
    SchSheetBuilder builder;
    Wire* bus = builder.Bus(SchSheetBuilder::Mil(1000, 1000), SchSheetBuilder::Mil(3000, 1000));
    ASSERT_NE(bus, nullptr);
    // The entries below are tied to the bus by this net index, so the test stops here if the bus
    // got none.
    ASSERT_GT(bus->GetNetIndex(), 0);
    const int32_t data = SchSheetBuilder::NetId("data0");
    const int32_t clock = SchSheetBuilder::NetId("clk");
    ASSERT_TRUE(data > 0 && clock > 0);
    // Both entries lie on the bus, at 1500 and 2500 on a line from 1000 to 3000, and each joins
    // one member net to it.
    ASSERT_NE(builder.Entry(SchSheetBuilder::Mil(1500, 1000), 900, bus->GetNetIndex(), data),
              nullptr);
    ASSERT_NE(builder.Entry(SchSheetBuilder::Mil(2500, 1000), 900, bus->GetNetIndex(), clock),
              nullptr);
    ModifyBusDlg dialog(bus, nullptr);
    Run(dialog, [&](plat::Dialog& d) {
        // The "?" stands in for a missing name, so a bus without one fails the comparison and does
        // not match an empty field by chance.
        EXPECT_EQ(d.ItemText(ModifyBusDlg::kName), bus->GetNetNameString().value_or("?"));
        EXPECT_TRUE(ReadOnly(d, ModifyBusDlg::kName));
        // The nets were named in lower case. They are listed in the order in which they were made,
        // since sorting by name would put CLK first.
        EXPECT_EQ(Lines(d, ModifyBusDlg::kNets), (std::vector<std::string>{"DATA0", "CLK"}));
        // Both member nets are on the same sheet, so it would appear twice if the list were not
        // freed of duplicates.
        EXPECT_EQ(Lines(d, ModifyBusDlg::kSheets).size(), 1u);
    });
}

// The length is in the database's units, so callers multiply mils by kMil first. The pin number is
// 3 unless a test changes it.
std::unique_ptr<Pin> MakePin(int32_t length) {
    auto pin = std::make_unique<Pin>(length, 0, 0, 0, 0, 1, 1);
    pin->SetPinNumber(3);
    return pin;
}

TEST_F(PropertyDialogs, APinShowsItsLengthPreset) {
    struct Case {
        int32_t mils;
        uint32_t preset;
    };
    // A length of 400 mils has no button of its own and so checks kLengthOther; the other three
    // each check their own preset.
    for (const Case& c : {Case{100, ModifyPinDlg::kLength100}, Case{300, ModifyPinDlg::kLength300},
                          Case{500, ModifyPinDlg::kLength500},
                          Case{400, ModifyPinDlg::kLengthOther}}) {
        auto pin = MakePin(c.mils * SchSheetBuilder::kMil);
        ModifyPinDlg dialog(pin.get(), true, nullptr);
        Run(dialog, [&](plat::Dialog& d) {
            for (const uint32_t id : {ModifyPinDlg::kLength100, ModifyPinDlg::kLength300,
                                      ModifyPinDlg::kLength500, ModifyPinDlg::kLengthOther}) {
                EXPECT_EQ(State(d, id), id == c.preset ? 1 : 0) << c.mils << " " << id;
                EXPECT_FALSE(Enabled(d, id));
            }
            // The expected text is formatted in the configured display unit, so the check holds
            // whichever unit is set.
            EXPECT_EQ(d.ItemText(ModifyPinDlg::kLength),
                      UnitsToCString(c.mils * SchSheetBuilder::kMil, ConfiguredDisplayUnit(), true));
            EXPECT_EQ(d.ItemText(ModifyPinDlg::kNumber), "3");
        });
    }
}

TEST_F(PropertyDialogs, MergedPinsWithDifferentTextsShowTheDifferingText) {
    auto first = MakePin(300 * SchSheetBuilder::kMil);
    auto second = MakePin(500 * SchSheetBuilder::kMil);
    // The two pins are made to differ in length, designator, number and first style, so the merged
    // pin has no common value for any of them.
    first->SetDefaultDesignator("A1");
    second->SetDefaultDesignator("B2");
    second->SetPinNumber(4);
    second->SetStyles(1, 0, 0, 0);
    // The merge returns a new pin that the caller owns; the two source pins stay with their own
    // pointers.
    std::unique_ptr<Pin> merged(Pin::MergeIntoTemplate({first.get(), second.get()}));
    ASSERT_NE(merged, nullptr);
    ModifyPinDlg dialog(merged.get(), true, nullptr);
    Run(dialog, [](plat::Dialog& d) {
        ExpectCloseOnly(d);
        EXPECT_EQ(d.Text(), LoadResString(ModifyPinDlg::kSelectionCaption));
        EXPECT_EQ(d.ItemText(ModifyPinDlg::kStoredText), LoadResString(55784));
        // Differing lengths and numbers cannot be shown.
        EXPECT_FALSE(Enabled(d, ModifyPinDlg::kLength));
        EXPECT_FALSE(Enabled(d, ModifyPinDlg::kNumber));
        for (const uint32_t id : {ModifyPinDlg::kLength100, ModifyPinDlg::kLength300,
                                  ModifyPinDlg::kLength500, ModifyPinDlg::kLengthOther}) {
            // No preset is checked, not even kLengthOther. That one stands for a known length
            // without a button, such as 400 mils, and not for lengths that differ.
            EXPECT_EQ(State(d, id), 0) << id;
        }
        for (const uint32_t id : {ModifyPinDlg::kStoredText, ModifyPinDlg::kName}) {
            EXPECT_TRUE(ReadOnly(d, id)) << id;
        }
        for (const uint32_t id : {ModifyPinDlg::kOutsideStyle, ModifyPinDlg::kInsideStyle,
                                  ModifyPinDlg::kShowName, ModifyPinDlg::kShowDesignator,
                                  ModifyPinDlg::kNameStyle, ModifyPinDlg::kDesignatorStyle}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
        }
        EXPECT_FALSE(Shown(d, ModifyPinDlg::kTextStyleButton));
    });
}

TEST_F(PropertyDialogs, ThePinForNewPinsHasItsOwnCaptionAndNoStoredText) {
    auto pin = MakePin(300 * SchSheetBuilder::kMil);
    pin->SetDefaultDesignator("A1");
    // The false selects the form for new pins. It changes the caption and leaves the stored text
    // empty, although the pin has the designator A1.
    ModifyPinDlg dialog(pin.get(), false, nullptr);
    // OK is hidden, but Enter still ends the dialog with 0.
    EXPECT_EQ(Run(dialog,
                  [](plat::Dialog& d) {
                      EXPECT_EQ(d.Text(), LoadResString(ModifyPinDlg::kDefaultsCaption));
                      EXPECT_FALSE(Enabled(d, ModifyPinDlg::kStoredText));
                      EXPECT_EQ(d.ItemText(ModifyPinDlg::kStoredText), "");
                      EXPECT_EQ(State(d, ModifyPinDlg::kShowName), 1);
                      EXPECT_EQ(State(d, ModifyPinDlg::kShowDesignator), 1);
                      // Ends the dialog with kIdOk from inside the script, so Run finds it no
                      // longer modal, skips its click and returns kIdOk.
                      d.EndDialog(plat::kIdOk);
                  }),
              plat::kIdOk);
    // The dialog ended with the OK id, and still neither the length nor the designator of the pin
    // was changed.
    EXPECT_EQ(pin->GetLength(), 300 * SchSheetBuilder::kMil);
    EXPECT_STREQ(pin->GetDefaultDesignator(), "A1");
}

// Two lines merged: where they differ the template holds -1 or style 3.
std::unique_ptr<SchLine> MergedLines(int32_t width1, int32_t style1, int32_t width2,
                                     int32_t style2) {
    SchLine first(width1, style1);
    SchLine second(width2, style2);
    for (SchLine* line : {&first, &second}) {
        // From (0, 0) to (300, 400) the line is 500 mils long, the length that the preset test
        // passes to its dialog.
        line->SetPoints(SchSheetBuilder::Mil(0, 0), SchSheetBuilder::Mil(300, 400), 0);
    }
    // The two source lines end with this function, so the result has to be a separate object,
    // which the caller owns.
    return std::unique_ptr<SchLine>(SchLine::MergeIntoTemplate({&first, &second}, nullptr));
}

TEST_F(PropertyDialogs, ALineShowsItsWidthPresetAndStyle) {
    constexpr int32_t kMil = SchSheetBuilder::kMil;
    struct Case {
        int32_t width1, style1, width2, style2;
        uint32_t preset;   // 0: none checked
        uint32_t checked;  // 0: no style checked
    };
    // In the first row the styles 0 and 1 differ, so no style is checked while the common width
    // checks its preset. In the last row the widths 10 and 12 differ, so no width button is
    // checked, not even kWidthOther as for the common 12.
    const Case cases[] = {
        {30 * kMil, 0, 30 * kMil, 1, SchModifyLineDlg::kWidth30, 0},
        {10 * kMil, 1, 10 * kMil, 1, SchModifyLineDlg::kWidth10, SchModifyLineDlg::kStyleDashed},
        {12 * kMil, 2, 12 * kMil, 2, SchModifyLineDlg::kWidthOther, SchModifyLineDlg::kStyleDotted},
        {10 * kMil, 0, 12 * kMil, 0, 0, SchModifyLineDlg::kStyleSolid},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SchLine> line = MergedLines(c.width1, c.style1, c.width2, c.style2);
        ASSERT_NE(line, nullptr);
        // Kept for the comparison after the run, which shows that the dialog left the line's width
        // alone. In the last row this is -1.
        const int32_t width = line->GetWidth();
        SchModifyLineDlg dialog(line.get(), true, 500 * kMil, nullptr);
        Run(dialog, [&](plat::Dialog& d) {
            ExpectCloseOnly(d);
            EXPECT_EQ(d.Text(), LoadResString(SchModifyLineDlg::kSelectionCaption));
            for (const uint32_t id : {SchModifyLineDlg::kWidth30, SchModifyLineDlg::kWidth10,
                                      SchModifyLineDlg::kWidthOther}) {
                // A preset of 0 matches none of the ids, so such a row expects every button to be
                // clear.
                EXPECT_EQ(State(d, id), id == c.preset ? 1 : 0) << c.width1 << " " << id;
                EXPECT_FALSE(Enabled(d, id));
            }
            for (const uint32_t id : {SchModifyLineDlg::kStyleSolid, SchModifyLineDlg::kStyleDashed,
                                      SchModifyLineDlg::kStyleDotted}) {
                EXPECT_EQ(State(d, id), id == c.checked ? 1 : 0) << c.style1 << " " << id;
                EXPECT_FALSE(Enabled(d, id));
            }
            // Compares two truth values: the width field has to be empty exactly when the merged
            // width is -1, and filled otherwise.
            EXPECT_EQ(d.ItemText(SchModifyLineDlg::kWidth) == "", width == -1);
            EXPECT_EQ(d.ItemText(SchModifyLineDlg::kEndY),
                      UnitsToCString(400 * kMil, ConfiguredDisplayUnit(), true));
            EXPECT_EQ(d.ItemText(SchModifyLineDlg::kLength),
                      UnitsToCString(500 * kMil, ConfiguredDisplayUnit(), true));
            for (const uint32_t id : {SchModifyLineDlg::kWidth, SchModifyLineDlg::kStartX,
                                      SchModifyLineDlg::kEndY}) {
                EXPECT_TRUE(ReadOnly(d, id)) << id;
            }
        });
        EXPECT_EQ(line->GetWidth(), width);
    }
}

TEST_F(PropertyDialogs, TheLineForNewLinesShowsNoLengthNorPoints) {
    std::unique_ptr<SchLine> line(SchLine::MakeMatchAll());
    // The length of 0 goes with the form for new lines, where the field stays empty and does not
    // show a formatted zero.
    SchModifyLineDlg dialog(line.get(), false, 0, nullptr);
    Run(dialog, [](plat::Dialog& d) {
        EXPECT_EQ(d.Text(), LoadResString(SchModifyLineDlg::kDefaultsCaption));
        EXPECT_EQ(d.ItemText(SchModifyLineDlg::kLength), "");
        EXPECT_EQ(d.ItemText(SchModifyLineDlg::kStartX), "");
        EXPECT_FALSE(Enabled(d, SchModifyLineDlg::kStartX));
        EXPECT_FALSE(Enabled(d, SchModifyLineDlg::kLength));
    });
}

// The objects' property operations open the dialogs, which are never confirmed.
TEST_F(PropertyDialogs, ThePropertyOperationsOfLinesPinsAndBusesOpenTheirDialogs) {
    class Selection : public SchToolHooks {
    public:
        // EditProperties is called below with a null selection, so this hook is what supplies the
        // selected objects.
        void GetSelection(std::vector<DrawObj*>& out) override { out = objects; }
        std::vector<DrawObj*> objects;
    } tools;
    SchToolHooks* previous = SetSchToolHooks(&tools);
    SchLine line(25400, 0);
    line.SetPoints(SchSheetBuilder::Mil(0, 0), SchSheetBuilder::Mil(100, 0), 0);
    auto pin = MakePin(300 * SchSheetBuilder::kMil);
    std::unique_ptr<Wire> bus(Wire::WireFromPoints(ObjKind::kBus, SchSheetBuilder::Mil(0, 0),
                                                   SchSheetBuilder::Mil(1000, 0), 0, 0));
    bus->SetNetIndex(-1);
    struct Case {
        DrawObj* object;
        uint32_t templateId;
    };
    for (const Case& c : {Case{&line, SchModifyLineDlg::kTemplateId},
                          Case{pin.get(), ModifyPinDlg::kTemplateId},
                          Case{bus.get(), ModifyBusDlg::kTemplateId}}) {
        // Exactly one object is selected in each round, the same one whose property operation is
        // called.
        tools.objects = {c.object};
        // No script is registered in this test. What opened is read from the recorded runs: one
        // more than before, with the template id expected for the object.
        const size_t before = dialogs.Count();
        EXPECT_EQ(c.object->EditProperties(true, nullptr, 0), nullptr) << c.templateId;
        // This has to be an ASSERT, because the next line reads the last recorded run.
        ASSERT_EQ(dialogs.Count(), before + 1) << c.templateId;
        EXPECT_EQ(dialogs.Runs().back().templateId, c.templateId);
    }
    // The tools object is local to this test, so the earlier hooks are put back before it goes out
    // of scope.
    SetSchToolHooks(previous);
}

}  // namespace seldialogs
