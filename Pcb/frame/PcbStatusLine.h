// The board status line: the shared status line with the layer controls answered for boards
// (the enabled layers in the layer list, stepping through them, the current layer's colour in
// the swatch). It changes nothing itself: it posts the frame's private messages.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/shell/StatusLine.h"

class PcbStatusLine : public StatusLine {
public:
    static constexpr uint32_t kBarId = 32830;
    static constexpr uint32_t kBoardWidthListId = 3426;
    // Frame messages the layer controls post.
    static constexpr uint32_t kMsgChooseLayer = 2266;  // data: the layer name
    static constexpr uint32_t kMsgLayersDialog = 2268;
    static constexpr uint32_t kMsgStepLayer = 2270;  // first: 0 next, 1 previous

    PcbStatusLine() = default;

    void OnLayerBoxFocus(plat::ComboBox* box) override;
    void OnLayerBoxSelect(int32_t index, const std::string& text) override;
    void OnLayerSwatchClick() override;
    void OnLayerSpinUp() override;
    void OnLayerSpinDown() override;
    void UpdateLayerBox(plat::ComboBox* box) override;
    void UpdateLayerSwatch(plat::Control* square) override;
    // The viewer's width lists stay hidden.
    void ApplyWidthSelection() override {}

    // Fills the list with the enabled layers and selects the current one (or the first).
    void FillLayerList(plat::ComboBox* box);
    uint32_t GetSwatchColour() const { return swatchColour_; }
    // How often the swatch was painted, for the idle updates that change nothing.
    int32_t GetSwatchPaints() const { return swatchPaints_; }

private:
    uint32_t swatchColour_ = 0;
    int32_t swatchPaints_ = 0;
};
