// The grid options both viewers show: the design's grids edited in a working copy (grids added
// and deleted, absolute or relative grid, the relative grid's origin or picking it, visibility,
// dots or lines) and copied back into the design's grid manager on OK. Each viewer's dialog
// adds its own controls and checks.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/view/GridMngr.h"

class GridOptionsDlg : public ADialog {
public:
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
    static constexpr int32_t kTextLimit = 128;

    // The design's grid manager: not owned, must not be null.
    GridOptionsDlg(uint32_t templateId, GridMngr* designGrids, plat::Window* parent);
    ~GridOptionsDlg() override;

    const GridMngr& GetWorkingCopy() const { return working_; }
    bool IsChanged() const { return changed_ != 0; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    virtual void OnAddGrid();
    virtual void OnDeleteGrid();
    // OK: the settings applied and the dialog closed with 1.
    virtual void OnOk();
    // The list of grids was refilled after a grid came or went.
    virtual void OnGridsChanged() {}
    // Writes what the controls show into the grids; true when a value differs from the
    // design's manager.
    virtual bool ReadControls(GridMngr& grids) const;
    // A typed origin is taken outside the workspace too, and OK leaves the design unmarked.
    virtual bool IsOriginFree() const { return false; }

    // The working copy, read from the controls, back into the design's grid manager (and the
    // origin pick started when it is asked for); the copy's result.
    bool Apply();
    void FillGridList();
    // The grid selected for the mode the radio buttons show.
    void SelectModeGrid(int32_t index);

    GridMngr* designGrids_;
    GridMngr working_;
    uint8_t changed_ = 0;

private:
    void OnGridSelected();
    void ShowTypeButtons(bool visible);
    void EnableOriginFields(bool enable);
    bool ReadTypedOrigin(AppPoint& origin) const;
};
