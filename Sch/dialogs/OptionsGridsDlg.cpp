// The schematic grid options dialog.
#define ZASSERT_SOURCE "cmn/GridOptn"

#include "Sch/dialogs/OptionsGridsDlg.h"

#include "cmn/shell/ConfigMgr.h"
#include "gen/Assert.h"

// Lets the shared grid dialog set up its controls, then takes those for deleting a grid, its mode
// and its origin away from the user. The freeOrigin_ flag plays no part in this; it is kept for
// IsOriginFree.
OptionsGridsDlg::OptionsGridsDlg(GridMngr* designGrids, plat::Window* parent, bool freeOrigin)
    : GridOptionsDlg(kTemplateId, designGrids, parent), freeOrigin_(freeOrigin) {}

bool OptionsGridsDlg::OnInitControls() {
    ZASSERT(GetConfigMgr() != nullptr);
    // The base class goes first, so that the states set below are the final ones; its failure is
    // passed on with no control touched.
    if (!GridOptionsDlg::OnInitControls()) {
        return false;
    }
    // The viewer changes no grid mode or origin and deletes no grid.
    EnableItem(kDeleteId, false);
    ShowItem(kDeleteId, false);
    for (const uint32_t id : {kOriginXId, kOriginYId}) {
        EditSetReadOnly(id, true);
        ShowItem(id, false);
    }
    EnableItem(kPromptOriginId, false);
    ShowItem(kPromptOriginId, false);
    // These are disabled but, unlike the other locked controls, not hidden.
    for (const uint32_t id : {kVisibleId, kDotsId, kLinesId}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kAbsoluteId, kRelativeId}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    for (const uint32_t id : kHiddenIds) {
        ShowItem(id, false);
    }
    return true;
}
