// The drill answers of the current board.
#include "Pcb/drill/DrillHooks.h"

#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/drill/HoleRnge.h"

// Answers drill questions by passing each one to a manager of the current board, looked up afresh
// on every call because the hooks object keeps no state of its own. With no board or no manager, a
// tool lookup fails and a symbol is not drawn.
bool DesignDrillHooks::FindToolAssignment(int32_t holeDiameter, bool plated, int16_t& tool) {
    PcbDesign* design = CurrentPcbDesign();
    NcDrillMgr* mgr = design != nullptr ? design->GetNcDrillMgr() : nullptr;
    ToolAssn found;
    if (mgr == nullptr || !mgr->FindToolAssignment(holeDiameter, plated ? 1 : 0, found)) {
        return false;
    }
    // Written only on success, so a caller's own default in tool survives a failed lookup.
    tool = found.toolNumber;
    return true;
}

void DesignDrillHooks::DrawDrillSymbol(int32_t holeDiameter, bool plated, const AppPoint& at,
                                       int32_t size, plat::Colour colour) {
    if (DrillSymMgr* mgr = CurrentDrillSymMgr()) {
        mgr->DrawSymbolForHole(holeDiameter, plated ? 1 : 0, size, at, colour);
    }
}

int32_t DesignDrillHooks::RunHoleRangeDialog(bool isPad, const char* styleName,
                                             BitArray& changed, plat::Window* parent) {
    HoleRangeDlg dialog(isPad, styleName, &changed, parent);
    return dialog.RunModal();
}

DesignDrillHooks& TheDesignDrillHooks() {
    // Built on the first call and shared by later callers, so the reference stays valid until the
    // program ends.
    static DesignDrillHooks hooks;
    return hooks;
}
