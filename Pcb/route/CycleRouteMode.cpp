// Stepping the corner mode through the enabled modes, and the redraw a route in progress
// needs afterwards.
#include "Pcb/route/CycleRouteMode.h"

#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/Tool.h"

bool StepRouteMode(PcbConfigMgr& config, bool forward) {
    const bool enabled[3] = {config.anyAngleEnabled != 0, config.diagonalEnabled != 0,
                             config.orthogonalEnabled != 0};
    // Forward 0, 1, 2, 0 and backward 0, 2, 1, 0 are the same ring walked both ways.
    const int32_t step = forward ? 1 : 2;
    int32_t mode = config.routeMode;
    if (mode < 0 || mode > 2) {
        mode = 0;
    }
    for (int32_t i = 1; i < 3; ++i) {
        mode = (mode + step) % 3;
        if (enabled[mode]) {
            if (mode == config.routeMode) {
                return false;
            }
            config.routeMode = mode;
            return true;
        }
    }
    return false;
}

bool CycleRouteMode(bool forward) {
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr || !StepRouteMode(*config, forward)) {
        return false;
    }
    if (CurrentDesign != nullptr) {
        if (Tool* tool = CurrentDesign->GetCurrentTool()) {
            tool->OnMouseMove(CurrentDesign->cursorPosition, false, 0);
        }
    }
    return true;
}
