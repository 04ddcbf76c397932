// The layer sets page over two sets, one without a current layer.
#include <gtest/gtest.h>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerSetPropertyPage.h"
#include "Pcb/layerdialogs/LayerSetSource.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class TwoSets : public LayerSetSource {
public:
    int32_t GetSetCount() const override { return 2; }
    std::string GetSetName(int32_t row) const override { return row == 0 ? "Signals" : "Empty"; }
    int32_t GetCurrentSet() const override { return current; }
    void SetCurrentSet(int32_t row) override { current = row; }
    std::vector<int32_t> GetSetLayers(int32_t row) const override {
        return row == 0 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{3};
    }
    int32_t GetSetCurrentLayer(int32_t row) const override { return row == 0 ? layer0 : 0; }
    void SetSetCurrentLayer(int32_t row, int32_t layer) override { layer0 = layer; }
    int32_t current = 0;
    int32_t layer0 = 1;
};

class LayerSetPropertyPageTest : public testing::Test {
protected:
    LayerSetPropertyPageTest() {
        PcbLayerMgr& layers = *design_.GetPcbLayerMgr();
        layers.GetPcbLayer(3)->SetEnabled(true);
        layers.SetCurrentLayer(3);
        previous_ = CurrentDesign;
        CurrentDesign = &design_;
        previousSets_ = SetCurrentLayerSets(&sets_);
    }
    ~LayerSetPropertyPageTest() override {
        SetCurrentLayerSets(previousSets_);
        CurrentDesign = previous_;
        MorvelPropertySheet::ForgetRememberedPages();
    }
    void OnSetsPage(const std::function<void(LayerSetPropertyPage&)>& script) {
        dialogs_.On(LayersPropertySheet::kTemplateId, [&script](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<LayersPropertySheet&>(dialog);
            ASSERT_TRUE(sheet.SelectTab(1));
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
    TwoSets sets_;
    Design* previous_ = nullptr;
    LayerSetSource* previousSets_ = nullptr;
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
        sets_.current = 1;
        EXPECT_FALSE(page.ApplyCurrentSet());
    });
    EXPECT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find("no current layer"), std::string::npos) << boxes_.Last().text;
    EXPECT_EQ(design_.GetPcbLayerMgr()->GetCurrentLayerNumber(), 3);
}

}  // namespace
