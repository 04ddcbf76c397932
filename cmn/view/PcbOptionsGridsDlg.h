// The board viewer's grid options: the design's grids edited in a working copy (grids added
// and deleted, absolute or relative grid, via grid, origin or origin prompting, visibility,
// dots or lines, the grid option), checked on OK against what the current tool accepts and
// copied back into the design's grid manager.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/view/GridMngr.h"

class PcbOptionsGridsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 654;
    // Controls.
    static constexpr uint32_t kGridTextId = 1045;
    static constexpr uint32_t kGridListId = 1112;
    static constexpr uint32_t kAddId = 1164;
    static constexpr uint32_t kDeleteId = 1165;
    static constexpr uint32_t kAbsoluteId = 1242;
    static constexpr uint32_t kRelativeId = 1243;
    static constexpr uint32_t kPromptOriginId = 1430;
    static constexpr uint32_t kOriginXId = 1043;
    static constexpr uint32_t kOriginYId = 1044;
    static constexpr uint32_t kVisibleId = 1431;
    static constexpr uint32_t kDotsId = 1244;
    static constexpr uint32_t kLinesId = 1245;
    static constexpr uint32_t kOption0Id = 3582;
    static constexpr uint32_t kOption1Id = 3584;
    static constexpr uint32_t kOption2Id = 3583;
    static constexpr uint32_t kViaGridId = 3335;
    static constexpr int32_t kTextLimit = 128;

    // The design's grid manager (not owned, must not be null) and what the current tool accepts.
    PcbOptionsGridsDlg(GridMngr* designGrids, bool acceptsSeveralSteps, bool acceptsOddSteps,
                       uint32_t templateId = kTemplateId, plat::Window* parent = nullptr);
    ~PcbOptionsGridsDlg() override;

    const GridMngr& GetWorkingCopy() const { return working_; }
    bool IsChanged() const { return changed_ != 0; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    virtual void OnAddGrid();
    virtual void OnDeleteGrid();

private:
    void FillGridList();
    void FillViaCombo();
    // The grid selected for the mode the radio buttons show.
    void SelectModeGrid(int32_t index);
    void OnGridSelected();
    void ShowTypeButtons(bool visible);
    void EnableOriginFields(bool enable);
    // Writes what the controls show into the grids; true when a value differs from the
    // design's manager.
    bool ReadControls(GridMngr& grids) const;
    bool ReadTypedOrigin(AppPoint& origin) const;
    // What the current tool refuses of the grids as they would be applied: the error shown,
    // 0 when they pass.
    uint32_t RefusedBy(const GridMngr& grids) const;
    void OnOk();
    bool Apply();

    GridMngr* designGrids_;
    GridMngr working_;
    uint8_t changed_ = 0;
    uint8_t acceptsSeveralSteps_;
    uint8_t acceptsOddSteps_;
};
