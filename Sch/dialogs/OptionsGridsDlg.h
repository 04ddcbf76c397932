// The schematic viewer's grid options: the design's grids edited in a working copy and copied
// back on OK. The viewer keeps the grid mode, the origin and deleting out of reach, so the
// user adds grids and chooses the active one.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/view/GridMngr.h"

class OptionsGridsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 252;

    // The design's grid manager (not owned, must not be null). With the free origin the origin
    // is not held to the workspace and the design is not marked modified.
    OptionsGridsDlg(GridMngr* designGrids, plat::Window* parent, bool freeOrigin);
    ~OptionsGridsDlg() override;

    const GridMngr& GetWorkingCopy() const;
    bool IsChanged() const;
};
