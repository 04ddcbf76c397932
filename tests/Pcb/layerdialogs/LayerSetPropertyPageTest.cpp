// The layer sets page over two sets, one without a current layer.
#include <gtest/gtest.h>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerSetPropertyPage.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ListBox.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Runs the layers sheet modally on a board with two layer sets, lets a script act on its sets
// page, and checks the design afterwards. The fixture makes its own design the current one and
// puts the former one back at the end. A script has to be registered for the sheet's template
// before RunModal, because it runs while the sheet is open, and it ends by clicking control 2 so
// that the modal run returns.
class LayerSetPropertyPageTest : public testing::Test {
protected:
    LayerSetPropertyPageTest() {
        PcbLayerMgr& layers = *design_.GetPcbLayerMgr();
        layers.GetPcbLayer(3)->SetEnabled(true);
        // Layer 3 starts enabled and current, so applying Signals has something to switch off and
        // a refused set has a current layer to leave alone.
        layers.SetCurrentLayer(3);
        // The text gives the name, the current layer, then the members: layer 1 is current, layers
        // 1 and 2 belong to the set.
        EXPECT_TRUE(layers.AddLayerSetFromText("Signals,1,1,2"));
        EXPECT_TRUE(layers.AddLayerSet("Empty"));
        signals_ = layers.IndexOfSet("Signals");
        empty_ = layers.IndexOfSet("Empty");
        layers.SetCurrentSet(signals_);
        previous_ = CurrentDesign;
        CurrentDesign = &design_;
    }
    ~LayerSetPropertyPageTest() override {
        // CurrentDesign points into this fixture, so it goes back before design_ is destroyed.
        CurrentDesign = previous_;
        MorvelPropertySheet::ForgetRememberedPages();
    }
    void OnSetsPage(const std::function<void(LayerSetPropertyPage&)>& script) {
        // The handler holds script by reference, so the modal run has to happen inside this call.
        dialogs_.On(LayersPropertySheet::kTemplateId, [&script](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<LayersPropertySheet&>(dialog);
            ASSERT_TRUE(sheet.SelectTab(1));
        sheet.ShowCurrentPage();
            auto* page = dynamic_cast<LayerSetPropertyPage*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            script(*page);
            dialog.Click(2);
        });
        LayersPropertySheet sheet;
        sheet.RunModal();
    }

    test::ScopedBuiltResourceModule module_{"Brasca"};
    test::ScriptedDialogs dialogs_;
    test::ScriptedMessageBoxes boxes_;
    PcbDesign design_;
    int32_t signals_ = -1;
    int32_t empty_ = -1;
    Design* previous_ = nullptr;
};

TEST_F(LayerSetPropertyPageTest, ApplyingASetEnablesItsMembersAndMakesItsLayerCurrent) {
    OnSetsPage([](LayerSetPropertyPage& page) { EXPECT_TRUE(page.ApplyCurrentSet()); });
    PcbLayerMgr& layers = *design_.GetPcbLayerMgr();
    EXPECT_TRUE(layers.GetPcbLayer(1)->IsEnabled());
    EXPECT_TRUE(layers.GetPcbLayer(2)->IsEnabled());
    EXPECT_FALSE(layers.GetPcbLayer(3)->IsEnabled());
    EXPECT_EQ(layers.GetCurrentLayerNumber(), 1);
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(LayerSetPropertyPageTest, ASetWithoutCurrentLayerIsNotAppliedAndSays5584) {
    OnSetsPage([this](LayerSetPropertyPage& page) {
        // The manager is switched behind the open page, so the refusal shows that ApplyCurrentSet
        // goes by the manager's current set.
        design_.GetPcbLayerMgr()->SetCurrentSet(empty_);
        EXPECT_FALSE(page.ApplyCurrentSet());
    });
    EXPECT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find("no current layer"), std::string::npos) << boxes_.Last().text;
    EXPECT_EQ(design_.GetPcbLayerMgr()->GetCurrentLayerNumber(), 3);
}

TEST_F(LayerSetPropertyPageTest, ChoosingASetTakesEffectEvenWhenTheSheetIsCancelled) {
    dialogs_.On(LayersPropertySheet::kTemplateId, [this](plat::Dialog& dialog) {
        auto& sheet = dynamic_cast<LayersPropertySheet&>(dialog);
        ASSERT_TRUE(sheet.SelectTab(1));
        sheet.ShowCurrentPage();
        auto* list = dynamic_cast<plat::ListBox*>(dialog.GetControl(LayerSetPropertyPage::kSetList));
        ASSERT_NE(list, nullptr);
        // List rows and set indexes are the same numbers here.
        list->Click(empty_);
        // The set has no current layer: the box of its layer shows none.
        auto* box = dynamic_cast<plat::ComboBox*>(
            dialog.GetControl(LayerSetPropertyPage::kSetCurrentLayer));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->CurSel(), -1);
        dialog.Click(2);
    });
    LayersPropertySheet sheet;
    sheet.RunModal();
    // The fixture started on signals_, so the click itself stored the new set and leaving by
    // control 2 did not take it back.
    EXPECT_EQ(design_.GetPcbLayerMgr()->GetCurrentSet(), empty_);
}

}  // namespace
