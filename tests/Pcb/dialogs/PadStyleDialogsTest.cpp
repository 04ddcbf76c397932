// The pad and via style list and the two style dialogs, run with scripted dialogs: what they
// list and show, and that they only show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/dialogs/CurPad.h"
#include "Pcb/dialogs/PadViaStyleComplexDlg.h"
#include "Pcb/dialogs/PadViaStyleSimpleDlg.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// Runs the style list and the two style dialogs on a test board and compares the texts and states
// of their controls with the styles the test created. The free helpers read a control by its id
// and return a fallback when it is absent or of another kind, so a script can compare results
// without null checks. The fixture installs its own configuration for the length of a test.
// Scripts are registered with OnRun before the dialog opens, either directly through RunModal or
// through a style's EditSimple and EditComplex.
std::vector<std::string> Items(const plat::Dialog& d, uint32_t id) {
    std::vector<std::string> items;
    const auto* list = d.GetControlAs<plat::ItemControl>(id);
    // The null test is part of the loop condition, so an absent control gives an empty vector.
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
        items.push_back(list->ItemText(i));
    }
    return items;
}

// Gives -1 when there is no such button, which matches neither checked (1) nor unchecked (0).
int32_t Checked(const plat::Dialog& d, uint32_t id) {
    const auto* button = d.GetControlAs<plat::ButtonControl>(id);
    return button != nullptr ? button->Check() : -1;
}

// Absent and disabled both give false; a true result proves that the control exists.
bool Enabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

// True needs an edit control under this id, so a combo box or a missing control gives false.
bool ReadOnly(const plat::Dialog& d, uint32_t id) {
    const auto* edit = d.GetControlAs<plat::EditControl>(id);
    return edit != nullptr && edit->IsReadOnly();
}

// A dialog may either have no OK button or hide it; the null test comes first so that IsShown is
// called on an existing control.
void ExpectCloseOnly(const plat::Dialog& d) {
    const plat::Control* ok = d.GetControl(plat::kIdOk);
    EXPECT_TRUE(ok == nullptr || !ok->IsShown());
    EXPECT_EQ(d.ItemText(plat::kIdCancel), "Close");
}

class PadStyleDialogsTest : public dlgtest::DialogTest {
protected:
    PadStyleDialogsTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {
        config.m_nDisplayUnits = 0;
        // The former manager is remembered before it is replaced, and the destructor puts it back.
        // The destructor body runs before the members are destroyed, so the global pointer never
        // outlives config. With display units 0 the dialogs write lengths such as "50.0mil".
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
    }
    ~PadStyleDialogsTest() override { SetConfigMgr(previousConfig_); }

    // Makes a pad style without a hole, with a 50 by 30 mil rectangle. The two sides differ so
    // that swapped width and height would show up in the simple dialog.
    PadViaStyle* TopOnly(const char* name) {
        PadViaStyle* s = board.AddStyle(ObjKind::kPadStyle, name, 0);
        s->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(50), Mil(30), PadShape::kDirect);
        return s;
    }

    boardtest::Board board;
    ConfigMgr config;

private:
    ConfigMgr* previousConfig_;
};

TEST_F(PadStyleDialogsTest, TheListHeadsWithTheDefaultStyle) {
    TopOnly("A1");
    PadViaStyle* offset = board.AddStyle(ObjKind::kPadStyle, "B2", Mil(30));
    // The separate shape on one inner layer is what puts this style beyond the simple form.
    offset->SetLayerShape(board.kInner, PadShape::kRect, Mil(10), Mil(10), 0, false, nullptr);
    board.design.GetPadStyles().SetCurrentByIndex(0);
    OnRun<CurPadViaDlg>(PadViaDlg::kPadTemplate, [&](CurPadViaDlg& d) {
        // The current style is marked with "* " and the others are indented by two blanks, so the
        // names line up.
        EXPECT_EQ(Items(d, CurPadViaDlg::kStyles),
                  (std::vector<std::string>{"* (Default)", "  A1", "  B2"}));
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(CurPadViaDlg::kStyles)->CurSel(), 0);
        EXPECT_EQ(d.ItemText(CurPadViaDlg::kCurrentName), "(Default)");
        EXPECT_EQ(d.ItemText(CurPadViaDlg::kSimpleView), "&Simple...");
        EXPECT_TRUE(Enabled(d, CurPadViaDlg::kSimpleView));
        for (const uint32_t id : CurPadViaDlg::kHiddenButtons) {
            EXPECT_FALSE(d.GetControl(id)->IsShown()) << id;
        }
        // A style the simple form cannot show opens only in the full dialog.
        d.GetControlAs<plat::ListBox>(CurPadViaDlg::kStyles)->Click(2);
        // The name comes back without the two-character prefix of its row.
        EXPECT_EQ(d.GetSelectedName(), "B2");
        EXPECT_FALSE(Enabled(d, CurPadViaDlg::kSimpleView));
        EXPECT_TRUE(Enabled(d, CurPadViaDlg::kFullView));
        // Going back to A1 enables the button again: its state follows the selection in both
        // directions.
        d.GetControlAs<plat::ListBox>(CurPadViaDlg::kStyles)->Click(1);
        EXPECT_TRUE(Enabled(d, CurPadViaDlg::kSimpleView));
        d.Click(plat::kIdCancel);
    });
    CurPadViaDlg list(true, &main);
    EXPECT_EQ(list.RunModal(), 0);

    // Named after another style, that one is marked; the default still heads the list.
    OnRun<CurPadViaDlg>(PadViaDlg::kPadTemplate, [&](CurPadViaDlg& d) {
        EXPECT_EQ(Items(d, CurPadViaDlg::kStyles),
                  (std::vector<std::string>{"  (Default)", "  A1", "* B2"}));
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(CurPadViaDlg::kStyles)->CurSel(), 2);
        // The double click is the script's sole action, and it is enough to end the run.
        d.GetControlAs<plat::ListBox>(CurPadViaDlg::kStyles)->DoubleClick(2);
    });
    CurPadViaDlg named(true, "B2", &main);
    EXPECT_EQ(named.RunModal(), 0);
    EXPECT_EQ(scripts.Count(), 2u);
}

TEST_F(PadStyleDialogsTest, OpenUndoGroupsKeepTheStyleDialogsShut) {
    // nets is declared before the scope that installs it, so it is destroyed after it and stays
    // alive for as long as it is installed.
    boardtest::TestNets nets;
    boardtest::ScopedNets scoped(&nets);
    nets.undoOpen = true;
    OnRun<CurPadViaDlg>(PadViaDlg::kViaTemplate, [&](CurPadViaDlg& d) {
        EXPECT_FALSE(Enabled(d, CurPadViaDlg::kSimpleView));
        EXPECT_FALSE(Enabled(d, CurPadViaDlg::kFullView));
        d.Click(plat::kIdOk);
    });
    // Passing false asks for the list of via styles, hence the script on the via template.
    CurPadViaDlg list(false, &main);
    EXPECT_EQ(list.RunModal(), 0);
    EXPECT_EQ(scripts.Count(), 1u);
}

TEST_F(PadStyleDialogsTest, TheSimpleDialogShowsASurfacePadReadOnly) {
    PadViaStyle* smd = TopOnly("SMD");
    OnRun<PadViaStyleSimpleDlg>(PadViaStyleSimpleDlg::kPadTemplate, [&](PadViaStyleSimpleDlg& d) {
        EXPECT_EQ(Checked(d, PadViaStyleSimpleDlg::kTopOnly), 1);
        // TopOnly passes a direct plane connection, yet the dialog checks thermal for this surface
        // pad. The through style further down shows direct.
        EXPECT_EQ(Checked(d, PadViaStyleSimpleDlg::kThermal), 1);
        EXPECT_EQ(d.ItemText(PadViaStyleSimpleDlg::kName), "SMD");
        EXPECT_EQ(d.ItemText(PadViaStyleSimpleDlg::kWidth), "50.0mil");
        EXPECT_EQ(d.ItemText(PadViaStyleSimpleDlg::kHeight), "30.0mil");
        EXPECT_EQ(d.GetControlAs<plat::ComboBox>(PadViaStyleSimpleDlg::kShape)->Text(),
                  "Rectangle");
        EXPECT_EQ(Items(d, PadViaStyleSimpleDlg::kShape).size(), 6u);
        // Text fields are locked by being read-only, while buttons and combo boxes are disabled;
        // hence the two kinds of check.
        EXPECT_TRUE(ReadOnly(d, PadViaStyleSimpleDlg::kWidth));
        EXPECT_FALSE(Enabled(d, PadViaStyleSimpleDlg::kThrough));
        EXPECT_FALSE(Enabled(d, PadViaStyleSimpleDlg::kShape));
        EXPECT_EQ(d.Text(), "Pad Style");
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    });
    // Starts at -1 so that the 0 checked below must have been written by EditSimple. Its return
    // value is checked apart from the dialog's result.
    int32_t result = -1;
    ASSERT_TRUE(smd->EditSimple(&main, result));
    EXPECT_EQ(result, 0);

    // A through style with a direct plane connection.
    PadViaStyle* via = board.AddStyle(ObjKind::kViaStyle, "VD", Mil(12));
    // The arguments return as checked buttons: 0 as through, true as plated and kDirect as direct.
    via->SetSimpleShapes(0, PadShape::kEllipse, Mil(12), true, Mil(30), Mil(30), PadShape::kDirect);
    OnRun<PadViaStyleSimpleDlg>(PadViaStyleSimpleDlg::kViaTemplate, [&](PadViaStyleSimpleDlg& d) {
        EXPECT_EQ(Checked(d, PadViaStyleSimpleDlg::kThrough), 1);
        EXPECT_EQ(Checked(d, PadViaStyleSimpleDlg::kDirect), 1);
        EXPECT_EQ(Items(d, PadViaStyleSimpleDlg::kShape).size(), 4u);  // no target for vias
        EXPECT_EQ(Checked(d, PadViaStyleSimpleDlg::kPlated), 1);
        d.Click(plat::kIdCancel);
    });
    ASSERT_TRUE(via->EditSimple(&main, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(scripts.Count(), 2u);
}

TEST_F(PadStyleDialogsTest, TheFullDialogListsEveryEntry) {
    PadViaStyle* style = board.AddStyle(ObjKind::kPadStyle, "F", Mil(30));
    // The board has no layer 77, so the dialog falls back to the number and shows "(Layer77)" in
    // brackets. The plane entry below sits on a board layer and shows under that layer's name.
    style->SetLayerShape(77, PadShape::kRect, Mil(70), Mil(70), 0, false, nullptr);
    style->SetLayerShape(board.kPlane, PadShape::kDirect, 0, 0, 0, false, nullptr);
    OnRun<PadViaStyleComplexDlg>(
        PadViaStyleComplexDlg::kPadTemplate, [&](PadViaStyleComplexDlg& d) {
            // Five general entries head the list and the style's own two follow. The clicks below
            // count from 0: 3 is "Plane layers", 5 "(Layer77)" and 6 "Plane".
            EXPECT_EQ(Items(d, PadViaStyleComplexDlg::kEntries),
                      (std::vector<std::string>{"Top", "Bottom", "Signal layers", "Plane layers",
                                                "Non-signal layers", "(Layer77)", "Plane"}));
            const std::vector<std::string> layers = Items(d, PadViaStyleComplexDlg::kLayer);
            // The heads, the board's thirteen layers in stack order, the style's own layer.
            ASSERT_EQ(layers.size(), 4u + 13u + 1u);
            EXPECT_EQ(layers[0], "Top and bottom");
            EXPECT_EQ(layers[4], "Top Assy");
            EXPECT_EQ(layers[8], "Top");
            EXPECT_EQ(layers.back(), "(Layer77)");
            EXPECT_EQ(d.GetControlAs<plat::ComboBox>(PadViaStyleComplexDlg::kLayer)->Text(), "Top");
            EXPECT_EQ(Items(d, PadViaStyleComplexDlg::kShape).size(), 13u);
            EXPECT_EQ(d.ItemText(PadViaStyleComplexDlg::kWidthLabel), "Width:");

            auto* list = d.GetControlAs<plat::ListBox>(PadViaStyleComplexDlg::kEntries);
            // The order of the clicks matters. The thermal entry switches the labels to diameters,
            // the direct entry must leave them so, and the rectangle on layer 77 must bring
            // "Width:" back. With the direct entry first, there would be no changed label to keep.
            list->Click(3);  // the thermal of the plane entry
            EXPECT_EQ(d.ItemText(PadViaStyleComplexDlg::kWidthLabel), "Outer diameter:");
            EXPECT_EQ(d.ItemText(PadViaStyleComplexDlg::kHeightLabel), "Inner diameter:");
            EXPECT_EQ(d.ItemText(PadViaStyleComplexDlg::kSpokes), "15.0mil");
            list->Click(6);  // direct: the labels stay
            EXPECT_EQ(d.ItemText(PadViaStyleComplexDlg::kWidthLabel), "Outer diameter:");
            EXPECT_EQ(d.GetControlAs<plat::ComboBox>(PadViaStyleComplexDlg::kShape)->Text(),
                      "Direct Connection");
            list->Click(5);
            EXPECT_EQ(d.ItemText(PadViaStyleComplexDlg::kWidthLabel), "Width:");
            EXPECT_EQ(d.GetControlAs<plat::ComboBox>(PadViaStyleComplexDlg::kLayer)->Text(),
                      "(Layer77)");
            // Adding an entry is not offered, and the fields cannot be typed into.
            EXPECT_FALSE(d.GetControl(PadViaStyleComplexDlg::kAddButton)->IsShown());
            EXPECT_TRUE(ReadOnly(d, PadViaStyleComplexDlg::kOffsetX));
            ExpectCloseOnly(d);
            d.Click(plat::kIdCancel);
        });
    int32_t result = -1;
    ASSERT_TRUE(style->EditComplex(&main, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(scripts.Count(), 1u);
}

}  // namespace
