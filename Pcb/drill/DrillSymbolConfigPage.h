// The drill symbol page of the layers property sheet: gives the selected non-signal layers a
// drill symbol display configuration, or none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class PcbLayer;

class DrillSymbolConfigPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplate = 684;
    static constexpr uint32_t kLayers = 1601;
    static constexpr uint32_t kApply = 1602;
    static constexpr uint32_t kEditConfigs = 3743;
    static constexpr uint32_t kConfigs = 3744;

    explicit DrillSymbolConfigPage(MorvelPropertySheet* sheet);
    ~DrillSymbolConfigPage() override;

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    std::vector<PcbLayer*> SelectedLayers() const;
    // The configurations in name order after entry 0, which stands for none.
    void FillConfigs();
    void ShowSelection();
    void Apply();

    // The layer of each line of the layer list.
    std::vector<int32_t> layers_;
};
