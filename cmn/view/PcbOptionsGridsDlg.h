// The board viewer's grid options: the shared grid options with the via grid and the grid
// option, checked on OK against what the current tool accepts before they are copied back
// into the design's grid manager.
#pragma once

#include <cstdint>

#include "cmn/view/GridOptionsDlg.h"

class PcbOptionsGridsDlg : public GridOptionsDlg {
public:
    static constexpr uint32_t kTemplateId = 654;
    // The board's own controls.
    static constexpr uint32_t kOption0Id = 3582;
    static constexpr uint32_t kOption1Id = 3584;
    static constexpr uint32_t kOption2Id = 3583;
    static constexpr uint32_t kViaGridId = 3335;

    // The design's grid manager (not owned, must not be null) and what the current tool accepts.
    PcbOptionsGridsDlg(GridMngr* designGrids, bool acceptsSeveralSteps, bool acceptsOddSteps,
                       uint32_t templateId = kTemplateId, plat::Window* parent = nullptr);
    ~PcbOptionsGridsDlg() override = default;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnOk() override;
    void OnGridsChanged() override { FillViaCombo(); }
    bool ReadControls(GridMngr& grids) const override;

private:
    void FillViaCombo();
    // What the current tool refuses of the grids as they would be applied: the error shown,
    // 0 when they pass.
    uint32_t RefusedBy(const GridMngr& grids) const;

    uint8_t acceptsSeveralSteps_;
    uint8_t acceptsOddSteps_;
};
