// The layers sheet's layers page, scripted on a board of five layers.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayersPropertyPage.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Opens the layers sheet on a board with a plane 12 and a non-signal layer 13 added, and drives
// its layers page from a script. The scripts select rows, pass commands and notifications straight
// to OnControlCommand, and read the list and controls while the sheet is open; what happened to
// the layers is checked on the manager after RunSheet returns. Bottom, layer 2, is the current
// layer throughout, and several tests depend on that, since the page treats the current layer
// differently when disabling.
class LayersPropertyPageTest : public testing::Test {
protected:
    LayersPropertyPageTest() {
        PcbLayerMgr& layers = *design_.GetPcbLayerMgr();
        for (const auto& [number, type, name] :
             {std::tuple{12, PcbLayer::kPlane, "Ground"}, {13, PcbLayer::kNonSignal, "Notes"}}) {
            auto layer = std::make_unique<PcbLayer>(type, true, number);
            EXPECT_TRUE(layer->Setup(layers.GetWorkspace(), name) && layers.AddLayer(layer.get()));
            // The manager owns a layer it has accepted, so the unique_ptr lets go here; otherwise
            // the layer would be deleted twice.
            layer.release();
        }
        // The same five numbers are read back by EnabledLayers, so a test that changes nothing
        // sees 1, 2, 3, 12, 13.
        for (int32_t number : {1, 2, 3, 12, 13}) {
            layers.GetPcbLayer(number)->SetEnabled(true);
        }
        layers.SetCurrentLayer(2);
        previous_ = CurrentDesign;
        CurrentDesign = &design_;
    }
    ~LayersPropertyPageTest() override {
        CurrentDesign = previous_;
        // RunSheet takes the page the sheet opens on without choosing a tab, so a page remembered
        // from an earlier test could make its cast fail.
        MorvelPropertySheet::ForgetRememberedPages();
    }
    // Runs the sheet with the script on its layers page.
    void RunSheet(const std::function<void(plat::Dialog&, LayersPropertyPage&)>& script) {
        // The handler refers to script by reference; it is valid because RunModal below returns
        // before RunSheet does.
        dialogs_.On(LayersPropertySheet::kTemplateId, [&script](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<LayersPropertySheet&>(dialog);
            auto* page = dynamic_cast<LayersPropertyPage*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            script(dialog, *page);
            dialog.Click(2);
        });
        LayersPropertySheet sheet;
        sheet.RunModal();
    }
    static plat::ListView& List(plat::Dialog& dialog) {
        return *dynamic_cast<plat::ListView*>(dialog.GetControl(LayersPropertyPage::kLayerList));
    }
    // Layers are visited in ascending number, so the result compares directly with a literal list.
    // Fixed layers outside the five are not looked at.
    std::vector<int32_t> EnabledLayers() {
        std::vector<int32_t> enabled;
        for (int32_t number : {1, 2, 3, 12, 13}) {
            if (design_.GetPcbLayerMgr()->GetPcbLayer(number)->IsEnabled()) {
                enabled.push_back(number);
            }
        }
        return enabled;
    }

    test::ScopedBuiltResourceModule module_{"Brasca"};
    test::ScriptedDialogs dialogs_;
    test::ScriptedMessageBoxes boxes_;
    PcbDesign design_;
    Design* previous_ = nullptr;
};

TEST_F(LayersPropertyPageTest, RowsShowNameStatusAndNumberInStackOrder) {
    RunSheet([](plat::Dialog& dialog, LayersPropertyPage&) {
        plat::ListView& list = List(dialog);
        // The twelve fixed layers but Multi, and the two user layers, top of the stack first.
        ASSERT_EQ(list.Count(), 13);
        EXPECT_EQ(list.ItemText(0, 0), "Top Assy");
        EXPECT_EQ(list.ItemText(4, 0), "Top");
        // The status is three characters: the type (S, P or N), E or D for enabled or disabled,
        // and for signal layers the bias, here A for automatic. Other types have a blank in the
        // third place.
        EXPECT_EQ(list.ItemText(4, 1), "SEA");
        EXPECT_EQ(list.ItemText(11, 0), "Board");
        EXPECT_EQ(list.ItemText(11, 1), "NE ");
        // Ground, a user plane, sits between Top in row 4 and Bottom in row 6.
        EXPECT_EQ(list.ItemText(5, 1), "PE ");
        EXPECT_EQ(list.ItemText(5, 2), "12");
        EXPECT_EQ(list.ItemText(12, 2), "13");
        // The current layer is selected; alone it cannot be disabled.
        EXPECT_EQ(list.SelectedItems(), (std::vector<int32_t>{6}));
        EXPECT_FALSE(dialog.GetControl(LayersPropertyPage::kDisable)->IsEnabled());
    });
}

TEST_F(LayersPropertyPageTest, DisableAllLeavesOnlyTheCurrentLayerEnabled) {
    RunSheet([](plat::Dialog& dialog, LayersPropertyPage& page) {
        page.OnControlCommand(LayersPropertyPage::kDisableAll, 0, 0);
        // Only the middle letter of Top turns to D; the current layer in row 6 keeps its E, and no
        // message is shown for leaving it on.
        EXPECT_EQ(List(dialog).ItemText(4, 1), "SDA");
        EXPECT_EQ(List(dialog).ItemText(6, 1), "SEA");
    });
    EXPECT_EQ(EnabledLayers(), (std::vector<int32_t>{2}));
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(LayersPropertyPageTest, DisablingTheCurrentLayerWithAnotherDisablesOnlyTheOther) {
    RunSheet([](plat::Dialog& dialog, LayersPropertyPage& page) {
        // Row 12 is Notes, layer 13. Row 6 stays selected from the start, so the selection is now
        // the current layer and one other.
        List(dialog).SetSelected(12, true);
        // The page is told of the change by hand, so that it brings its buttons up to date with
        // the new selection.
        page.OnControlCommand(LayersPropertyPage::kLayerList, plat::kNotifyListViewItemChanged, 12);
        EXPECT_TRUE(dialog.GetControl(LayersPropertyPage::kDisable)->IsEnabled());
        // A signal and a non-signal layer share no type: no radio, no bias.
        EXPECT_FALSE(dialog.GetControl(LayersPropertyPage::kBiasAuto)->IsEnabled());
        page.OnControlCommand(LayersPropertyPage::kDisable, 0, 0);
    });
    // Layer 13 is gone and layer 2 stays, without a message: the current layer is passed over when
    // something else in the selection can be disabled.
    EXPECT_EQ(EnabledLayers(), (std::vector<int32_t>{1, 2, 3, 12}));
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(LayersPropertyPageTest, DisablingTheCurrentLayerAloneSays5507) {
    RunSheet([](plat::Dialog&, LayersPropertyPage& page) {
        // The command reaches the page directly although its button is disabled for this
        // selection, so the page's own refusal is tested: one message, no layer changed.
        page.OnControlCommand(LayersPropertyPage::kDisable, 0, 0);
    });
    EXPECT_EQ(EnabledLayers(), (std::vector<int32_t>{1, 2, 3, 12, 13}));
    EXPECT_EQ(boxes_.Count(), 1u);
}

TEST_F(LayersPropertyPageTest, RoutingBiasAndThePlaneNetShowForTheSelection) {
    PcbLayerMgr& layers = *design_.GetPcbLayerMgr();
    auto power = std::make_unique<PcbLayer>(PcbLayer::kPlane, true, 14);
    ASSERT_TRUE(power->Setup(layers.GetWorkspace(), "Power") && layers.AddLayer(power.get()));
    // The layer has been accepted by now; release gives up ownership and returns the pointer that
    // is still needed to enable it.
    power.release()->SetEnabled(true);
    ASSERT_TRUE(design_.CreateNetMgr());
    // Nets 3 and 5 are the numbers that SetPlaneNet gets below; the label shows the name found for
    // such a number.
    for (const auto& [index, name] : {std::pair{3, "GND"}, {5, "VCC"}}) {
        Net* net = design_.GetPcbNetMgr()->NewNet(static_cast<int16_t>(index));
        ASSERT_TRUE(net->SetName(name) && design_.GetPcbNetMgr()->Add(net));
    }
    layers.GetPcbLayer(12)->SetPlaneNet(3);
    layers.GetPcbLayer(14)->SetPlaneNet(5);
    // Bias 1 shows as H and 2 as V in the status column.
    layers.GetPcbLayer(1)->SetBias(1);
    layers.GetPcbLayer(2)->SetBias(2);
    RunSheet([](plat::Dialog& dialog, LayersPropertyPage& page) {
        plat::ListView& list = List(dialog);
        // Rows are looked up by name because the additional plane moves Bottom away from the row
        // it has in the other tests.
        const auto rowOf = [&list](const std::string& name) {
            return list.FindItem(-1, name, true);
        };
        EXPECT_EQ(list.ItemText(rowOf("Top"), 1), "SEH");
        EXPECT_EQ(list.ItemText(rowOf("Bottom"), 1), "SEV");
        // Clears every row first, since the current layer's row is selected when the sheet opens,
        // and notifies the page once at the end so that it sees only the finished selection.
        const auto select = [&](std::initializer_list<const char*> names) {
            for (int32_t row = 0; row < list.Count(); ++row) {
                list.SetSelected(row, false);
            }
            for (const char* name : names) {
                list.SetSelected(rowOf(name), true);
            }
            page.OnControlCommand(LayersPropertyPage::kLayerList, plat::kNotifyListViewItemChanged,
                                  0);
        };
        select({"Ground"});
        EXPECT_EQ(dialog.GetControl(LayersPropertyPage::kPlaneNetLabel)->Text(),
                  "Plane Net Name: GND");
        // Two planes of different nets are planes, but show no net.
        select({"Ground", "Power"});
        // The type is shared, so its radio is checked, while the nets 3 and 5 differ and leave the
        // label empty.
        EXPECT_EQ(page.IsButtonChecked(LayersPropertyPage::kPlaneRadio), 1);
        EXPECT_EQ(dialog.GetControl(LayersPropertyPage::kPlaneNetLabel)->Text(), "");
        // A plane with a signal layer: no type, no bias, no net.
        select({"Ground", "Top"});
        EXPECT_EQ(page.IsButtonChecked(LayersPropertyPage::kPlaneRadio), 0);
        EXPECT_EQ(page.IsButtonChecked(LayersPropertyPage::kSignalRadio), 0);
        EXPECT_FALSE(dialog.GetControl(LayersPropertyPage::kBiasHorizontal)->IsEnabled());
        EXPECT_EQ(dialog.GetControl(LayersPropertyPage::kPlaneNetLabel)->Text(), "");
        // Signal layers of one bias check it; of different biases none.
        select({"Top"});
        // Top alone has bias 1, so the horizontal radio is checked.
        EXPECT_EQ(page.IsButtonChecked(LayersPropertyPage::kBiasHorizontal), 1);
        EXPECT_TRUE(dialog.GetControl(LayersPropertyPage::kBiasHorizontal)->IsEnabled());
        select({"Top", "Bottom"});
        // Top has bias 1 and Bottom 2, so not even the automatic radio may be checked as a
        // fallback.
        for (uint32_t radio : {LayersPropertyPage::kBiasAuto, LayersPropertyPage::kBiasHorizontal,
                               LayersPropertyPage::kBiasVertical}) {
            EXPECT_EQ(page.IsButtonChecked(radio), 0) << radio;
        }
    });
}

}  // namespace
