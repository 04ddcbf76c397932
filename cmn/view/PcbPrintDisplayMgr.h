// The board viewer's display manager for printing and print preview: black on white by
// default, its own settings-file keys, and never the override colour.
#pragma once

#include "cmn/view/PcbDisplayMgr.h"

class PcbPrintDisplayMgr : public PcbDisplayMgr {
public:
    PcbPrintDisplayMgr();

    bool UseOverrideColor() const override { return false; }
    void SetDefaults() override;
    // A per-layer value that is not five numbers ends the reading of the layer keys.
    void Load() override;
    // Every layer key is written, also at its defaults.
    void Save() override;
    std::array<plat::Colour, kStoredKinds> DefaultLayerColors(int32_t layer) const override;

private:
    static const std::vector<SingleKey>& PrintKeys();
};
