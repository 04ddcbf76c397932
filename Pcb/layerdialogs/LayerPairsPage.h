// The layer pairs page of the layers sheet: each layer with its mirror partner, the layer that
// takes its place when a component goes to the other side, and pairing or unpairing two user
// layers of one type. Changes act on the layer manager at once.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class PcbLayer;
class PcbLayerMgr;

class LayerPairsPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 675;
    static constexpr uint32_t kPairList = 3699;
    static constexpr uint32_t kPair = 3700;
    static constexpr uint32_t kUnpair = 3701;

    // The layer manager must not be null.
    LayerPairsPage(PcbLayerMgr* layers, MorvelPropertySheet* sheet);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillList();
    void UpdateButtons();
    // The layers of the selected rows, in row order.
    std::vector<PcbLayer*> SelectedLayers() const;
    void Changed();

    PcbLayerMgr* layers_;
};
