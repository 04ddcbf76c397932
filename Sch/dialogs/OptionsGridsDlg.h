// The schematic viewer's grid options: the shared grid options with the grid mode, the origin
// and deleting kept out of reach, so that the user adds grids and chooses the active one.
#pragma once

#include <cstdint>

#include "cmn/view/GridOptionsDlg.h"

class OptionsGridsDlg : public GridOptionsDlg {
public:
    static constexpr uint32_t kTemplateId = 252;
    // Controls the viewer hides.
    static constexpr uint32_t kHiddenIds[] = {4730, 4731, 4733, 4732};

    // The design's grid manager (not owned, must not be null). With the free origin the origin
    // is not held to the workspace and the design is not marked modified.
    OptionsGridsDlg(GridMngr* designGrids, plat::Window* parent, bool freeOrigin);
    ~OptionsGridsDlg() override = default;

protected:
    bool OnInitControls() override;
    bool IsOriginFree() const override { return freeOrigin_; }

private:
    bool freeOrigin_;
};
