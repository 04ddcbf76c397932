// The schematic status line: the shared status line with the layer controls answered for
// sheets (the design's sheets in display order, stepping to the previous or next sheet, the
// sheets dialog from the sheet area) and two fixed entries in the width list. It changes
// nothing itself: every change goes to the main frame as one of its private messages.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/shell/StatusLine.h"

class SchStatusLine : public StatusLine {
public:
    static constexpr uint32_t kBarId = 32821;
    // Frame messages the sheet controls send or post.
    static constexpr uint32_t kMsgChooseSheet = 2267;  // sent; data: the sheet's name
    static constexpr uint32_t kMsgSheetsDialog = 2269;
    static constexpr uint32_t kMsgStepSheet = 2273;  // first: 0 next, 1 previous
    // The two fixed widths of the width list's first entries.
    static constexpr int32_t kThinWidth = 25400;
    static constexpr int32_t kWideWidth = 76200;

    SchStatusLine() = default;

    // The base's painting, then the sheet area in white.
    void Refresh() override;
    // The base's widths, then the two fixed entries first.
    void FillWidthList() override;
    void OnLayerBoxFocus(plat::ComboBox* box) override;
    void OnLayerBoxSelect(int32_t index, const std::string& text) override;
    void OnLayerSwatchClick() override;
    void OnLayerSpinUp() override;
    void OnLayerSpinDown() override;
    void UpdateLayerBox(plat::ComboBox* box) override;
    void UpdateLayerSwatch(plat::Control* square) override {}
    void ApplyWidthSelection() override;

    // The named sheets of the display order, the current one selected (none without one).
    void FillSheetList(plat::ComboBox* box);
    // The sheet field shows the current sheet's name again.
    void SyncSheetList(plat::ComboBox* box);
};
