// The pattern-graphics choice dialog: its button takes a list entry that differs from the
// chosen name, and graphics by orientation lock the list.
#include <gtest/gtest.h>

#include "Pcb/dialogs/UpdatePatternGraphicsDlg.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

using GraphicsDlg = UpdatePatternGraphicsDlg;

class UpdatePatternGraphicsDlgTest : public dlgtest::DialogTest {
protected:
    UpdatePatternGraphicsDlgTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {}

    static bool Enabled(const plat::Dialog& d, uint32_t id) {
        const plat::Control* control = d.GetControl(id);
        return control != nullptr && control->IsEnabled();
    }
};

TEST_F(UpdatePatternGraphicsDlgTest, TheButtonTakesADifferentEntryAndOrientationLocksTheList) {
    GraphicsDlg dlg({"Normal", "Wide"}, "normal", 0);
    OnRun<GraphicsDlg>(GraphicsDlg::kTemplateId, [](GraphicsDlg& d) {
        auto* list = d.GetControlAs<plat::ListBox>(GraphicsDlg::kGraphics);
        EXPECT_EQ(d.ItemText(GraphicsDlg::kChosen), "normal");
        EXPECT_TRUE(Enabled(d, GraphicsDlg::kGraphics));
        EXPECT_FALSE(Enabled(d, GraphicsDlg::kTake)) << "nothing selected";
        list->Click(0);
        EXPECT_FALSE(Enabled(d, GraphicsDlg::kTake)) << "the chosen name in other letters";
        list->Click(1);
        ASSERT_TRUE(Enabled(d, GraphicsDlg::kTake));
        d.Click(GraphicsDlg::kTake);
        EXPECT_EQ(d.ItemText(GraphicsDlg::kChosen), "Wide");
        EXPECT_FALSE(Enabled(d, GraphicsDlg::kTake));
        // Checked and indeterminate both lock the list and the button.
        for (int32_t state : {1, 2}) {
            d.Click(GraphicsDlg::kByOrientation);
            EXPECT_EQ(d.GetByOrientation(), state);
            EXPECT_FALSE(Enabled(d, GraphicsDlg::kGraphics));
            EXPECT_FALSE(Enabled(d, GraphicsDlg::kTake));
        }
        d.Click(GraphicsDlg::kByOrientation);
        EXPECT_EQ(d.GetByOrientation(), 0);
        list->Click(0);
        EXPECT_TRUE(Enabled(d, GraphicsDlg::kGraphics));
        EXPECT_TRUE(Enabled(d, GraphicsDlg::kTake));
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(dlg.RunModal(), 1);
    EXPECT_EQ(dlg.GetChosenName(), "Wide");
    EXPECT_EQ(dlg.GetByOrientation(), 0);
}

}  // namespace
