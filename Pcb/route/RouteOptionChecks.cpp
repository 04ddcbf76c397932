// The grid rules of the obstacle modes and the commands that set the mode.
#include "Pcb/route/RouteOptionChecks.h"

#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"

namespace {

constexpr uint32_t kMsgSeveralSteps = 57557;
constexpr uint32_t kMsgOddStep = 57559;
constexpr uint32_t kMsgOddOrigin = 57700;
constexpr uint32_t kMsgListRefused = 57702;
// The obstacle list's first entry, the text the refusal shows.
constexpr uint32_t kObstacleListFirst = 21663;

}  // namespace

// The first rule that fails names the fault, so a grid with several steps, some of them odd,
// reports 57557 and not 57559.
uint32_t ObstacleModeGridFault(const GridMngr& grid) {
    if (!grid.IsActiveGridUniform()) {
        return kMsgSeveralSteps;
    }
    if (!grid.AreActiveGridStepsEven()) {
        return kMsgOddStep;
    }
    if (!grid.IsOriginEven()) {
        return kMsgOddOrigin;
    }
    return 0;
}

bool SetObstacleMode(int32_t mode) {
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr || mode < 0 || mode > 3) {
        return false;
    }
    // Mode 0 skips the grid test, so it can be set on a grid that refuses the others. Without a
    // design or a grid manager there is nothing to test, and modes 1 to 3 pass too.
    if (mode != 0) {
        const GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
        const uint32_t fault = grid != nullptr ? ObstacleModeGridFault(*grid) : 0;
        if (fault != 0) {
            ErrorBox(kButtonsOk, fault);
            return false;
        }
    }
    config->obstacleMode = mode;
    return true;
}

void CheckObstacleListChoice() {
    PcbConfigMgr* config = GetPcbConfigMgr();
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    const GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    if (config == nullptr || tool == nullptr || grid == nullptr || !tool->IsActive()) {
        return;
    }
    // Each rule is waived by the tool's own tolerance: a tool that accepts an odd grid but not a
    // non-uniform one is judged on uniformity alone.
    bool suits = true;
    if (!tool->AcceptsNonUniformGrid()) {
        suits = grid->IsActiveGridUniform();
    }
    if (suits && !tool->AcceptsOddGrid()) {
        suits = grid->AreActiveGridStepsEven() && grid->IsOriginEven();
    }
    if (!suits) {
        ErrorBox(kButtonsOk, kMsgListRefused, nullptr, LoadResString(kObstacleListFirst).c_str());
        // SetObstacleMode leaves the earlier mode standing when it refuses; here the mode is
        // overwritten with 0, whatever it held.
        config->obstacleMode = 0;
    }
}
