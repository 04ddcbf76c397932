// The board frame's placement commands.
#include "Pcb/placement/PlacementCommands.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"

namespace {

constexpr uint32_t kClearanceCommand = 33089;
constexpr uint32_t kNetLengthCommand = 33090;
constexpr uint32_t kRoomCommand = 33091;

// Returns the select tool only when it is both the design's current tool and in state 0; otherwise
// null. The null test on the tool comes first, so the design is not dereferenced here unless a
// tool was found.
SelectTool* IdleCurrentSelectTool() {
    PcbDesign* design = CurrentPcbDesign();
    SelectTool* tool = SelectToolOf(design);
    if (tool == nullptr || design->GetCurrentTool() != tool || tool->GetState() != 0) {
        return nullptr;
    }
    return tool;
}

}  // namespace

// Returns true once the id has been matched and its area toggled. Without a design, or for another
// id such as 33092, nothing changes and the result is false.
bool RunPlacementAreaCommand(uint32_t id) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return false;
    }
    VisualPlacementAreaManager* areas = design->GetPlacementAreaManager();
    switch (id) {
        case kClearanceCommand:
            areas->ToggleClearanceArea();
            return true;
        case kNetLengthCommand:
            areas->ToggleNetLengthArea();
            return true;
        case kRoomCommand:
            areas->ToggleRoomArea();
            return true;
        default:
            return false;
    }
}

bool IsPlacementAreaChecked(uint32_t id) {
    PcbDesign* design = CurrentPcbDesign();
    const VisualPlacementAreaManager* areas =
        design != nullptr ? design->PeekPlacementAreaManager() : nullptr;
    // A missing design and a missing manager both end here, so the command shows as unchecked.
    if (areas == nullptr) {
        return false;
    }
    switch (id) {
        case kClearanceCommand:
            return areas->IsClearanceAreaOn();
        case kNetLengthCommand:
            return areas->IsNetLengthAreaOn();
        case kRoomCommand:
            return areas->IsRoomAreaOn();
        default:
            return false;
    }
}

bool CanLocateComponents() {
    PcbDesign* design = CurrentPcbDesign();
    // The order matters: a non-null tool means the design was already dereferenced, so netMgr is
    // read only after that.
    return IdleCurrentSelectTool() != nullptr && design->netMgr != nullptr &&
           design->netMgr->GetComponentCount() > 0;
}

// Looks the tool up again instead of relying on CanLocateComponents, and does not test the
// component count.
bool RunLocateComponents() {
    SelectTool* tool = IdleCurrentSelectTool();
    if (tool == nullptr) {
        return false;
    }
    tool->ChooseLocateNames();
    return true;
}
