// The net layer attributes dialog: the copper layers (and any other layer that has rules) with
// a mark where the owner has per-layer rules, and the rules the chosen layers share. It answers
// the chosen layer names; its callers open the attribute sheet on their common rules and run
// it again with the updated rules (RunEditLoop does all of this).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class LayerRulesMgr;

class EditNetLayerAttrsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 340;
    static constexpr uint32_t kOtherTemplateId = 355;
    static constexpr uint32_t kLayerList = 1957;
    static constexpr uint32_t kRulesList = 1975;
    static constexpr uint32_t kSelectByAttr = 1979;
    static constexpr uint32_t kTitle = 25104;
    static constexpr uint32_t kOkText = 25103;
    static constexpr uint32_t kSheetTitle = 8485;

    // Copies the owner's rules and the layer names; the owner's layers are preselected.
    EditNetLayerAttrsDlg(const LayerRulesMgr& rules, const std::vector<std::string>& layerNames,
                         std::string label, uint32_t templateId = kTemplateId,
                         plat::Window* parent = nullptr);
    ~EditNetLayerAttrsDlg() override;

    LayerRulesMgr& GetRules() { return *rules_; }
    void SetPreselectNames(std::vector<std::string> names) { preselect_ = std::move(names); }
    // After OK, the chosen layers in list order.
    const std::vector<std::string>& GetItemNames() const { return itemNames_; }

    // The callers' loop over the owner's per-layer rules: each run's chosen layers get the
    // attribute sheet on their common rules, and a confirmed sheet is applied to them. True
    // when a rule of the owner changed.
    static bool RunEditLoop(LayerRulesMgr& owner, const std::vector<std::string>& layerNames,
                            const std::string& label, uint32_t templateId = kTemplateId,
                            plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillLayerList();
    void Preselect();
    void ShowCommonRules();
    std::vector<std::string> SelectedNames() const;
    int32_t InsertLayer(const std::string& name, bool sorted);

    std::unique_ptr<LayerRulesMgr> rules_;
    std::vector<std::string> layerNames_;
    std::vector<std::string> preselect_;
    std::vector<std::string> itemNames_;
    std::string label_;
};
