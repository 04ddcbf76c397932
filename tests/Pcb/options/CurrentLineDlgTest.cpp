// The current line width dialog over an environment with two widths: typed widths in any
// unit, the range check, adding, deleting and choosing by double click.
#include "Pcb/options/PcbCurrentLineDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/shell/Environment.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class CurrentLineDlgTest : public testing::Test {
protected:
    CurrentLineDlgTest() : previous_(TheEnvironment) {
        TheEnvironment = &environment;
        environment.SetLineWidthList({MilsToUnits(10), MilsToUnits(20)});
        environment.SetCurrentLineWidth(MilsToUnits(10));
    }
    ~CurrentLineDlgTest() override { TheEnvironment = previous_; }

    // Runs the dialog with the script; its result.
    int32_t Run(const std::function<void(PcbCurrentLineDlg&)>& script) {
        dialogs.On(PcbCurrentLineDlg::kTemplateId, [&script](plat::Dialog& dialog) {
            script(dynamic_cast<PcbCurrentLineDlg&>(dialog));
        });
        PcbCurrentLineDlg dialog;
        return dialog.RunModal();
    }
    static void Type(plat::Dialog& dialog, const std::string& text) {
        dialog.GetControl(PcbCurrentLineDlg::kWidthEdit)->SetText(text);
    }
    std::vector<int32_t> Widths() const {
        std::vector<int32_t> widths;
        environment.GetLineWidthList(widths);
        return widths;
    }

    test::ScopedBuiltResourceModule module{"Brasca"};
    Environment environment;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;

private:
    Environment* previous_;
};

TEST_F(CurrentLineDlgTest, TypedWidthsAreCheckedAndAnEqualOneIsChosenNotAdded) {
    struct Case {
        const char* typed;
        uint32_t message;  // 0: taken
        int32_t current;
        size_t count;
    };
    const Case cases[] = {
        {"0.508mm", 0, MilsToUnits(20), 2},
        {"15", 0, MilsToUnits(15), 3},
        // 1000 mm is the most; shown in mil it is 39370.1 mil, a little more.
        {"39370", 0, MilsToUnits(39370), 3},
        {"1000mm", PcbCurrentLineDlg::kMsgOutOfRange, 0, 2},
        {"0", PcbCurrentLineDlg::kMsgOutOfRange, 0, 2},
        {"-3", PcbCurrentLineDlg::kMsgOutOfRange, 0, 2},
        {"wide", PcbCurrentLineDlg::kMsgNoLength, 0, 2},
    };
    for (const Case& c : cases) {
        environment.SetLineWidthList({MilsToUnits(10), MilsToUnits(20)});
        environment.SetCurrentLineWidth(MilsToUnits(10));
        boxes.Clear();
        bool stayed = false;
        Run([&](PcbCurrentLineDlg& dialog) {
            Type(dialog, c.typed);
            dialog.Click(1);
            stayed = dialog.IsRunningModal();
            if (stayed) {
                dialog.Click(2);
            }
        });
        EXPECT_EQ(stayed, c.message != 0) << c.typed;
        EXPECT_EQ(boxes.Count(), c.message != 0 ? 1u : 0u) << c.typed;
        EXPECT_EQ(Widths().size(), c.count) << c.typed;
        EXPECT_EQ(environment.GetCurrentLineWidth(), c.message == 0 ? c.current : MilsToUnits(10))
            << c.typed;
    }
}

TEST_F(CurrentLineDlgTest, AddDeleteAndADoubleClick) {
    EXPECT_EQ(Run([](PcbCurrentLineDlg& dialog) {
                  Type(dialog, "5");
                  dialog.Click(PcbCurrentLineDlg::kAdd);
                  auto& list = *dynamic_cast<plat::ListBox*>(
                      dialog.GetControl(PcbCurrentLineDlg::kList));
                  EXPECT_EQ(list.Count(), 3);
                  // The list shows the widths in the display unit with its suffix.
                  EXPECT_EQ(list.ItemText(0), UnitsToCString(MilsToUnits(5), ConfiguredDisplayUnit(), true));
                  list.SetCaretIndex(2);
                  dialog.Click(PcbCurrentLineDlg::kDelete);
                  EXPECT_EQ(list.Count(), 2);
                  list.DoubleClick(1);
              }),
              1);
    EXPECT_EQ(Widths(), (std::vector<int32_t>{MilsToUnits(5), MilsToUnits(10)}));
    EXPECT_EQ(environment.GetCurrentLineWidth(), MilsToUnits(10));

    // With one width left Delete only beeps; Cancel keeps the environment as it was.
    environment.SetLineWidthList({MilsToUnits(8)});
    environment.SetCurrentLineWidth(MilsToUnits(8));
    EXPECT_EQ(Run([](PcbCurrentLineDlg& dialog) {
                  dialog.Click(PcbCurrentLineDlg::kDelete);
                  EXPECT_EQ(dialog.Widths().size(), 1u);
                  Type(dialog, "9");
                  dialog.Click(PcbCurrentLineDlg::kAdd);
                  dialog.Click(2);
              }),
              0);
    EXPECT_EQ(Widths(), (std::vector<int32_t>{MilsToUnits(8)}));
}

}  // namespace
