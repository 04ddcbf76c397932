// The selection tool's rule for a board polygon's net entry.
#include "Pcb/select/SelectToolObjectHooks.h"

#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/Design.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"

// Answers whether a polygon's net entry is enabled by first requiring a board selection tool, a
// selection and nets, and then leaving the decision to the tool's rule for that entry; unknown
// entries are disabled.
bool SelectToolObjectHooks::IsNetMenuEntryEnabled(uint32_t stringId) {
    Design* design = CurrentDesign;
    auto* tool = design != nullptr ? dynamic_cast<PcbSelectTool*>(design->selectTool) : nullptr;
    if (tool == nullptr || tool->GetSelection().IsEmpty() || !AMainFrame::HasNets()) {
        return false;
    }
    switch (stringId) {
        case kRemoveFromNetEntry:
            return tool->CanRemoveFromNet();
        case kAddToNetEntry:
            return tool->CanAddToNet();
        default:
            return false;
    }
}
