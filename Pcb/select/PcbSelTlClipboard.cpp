// The board selection tool on the clipboard: a copy writes the selection as a design fragment
// onto the program's clipboard, a paste reads the fragment's objects back for placing.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/select/PcbSelTl.h"
#include "gen/Assert.h"

bool PcbSelectTool::TransferSelection(int32_t transfer, int32_t kind) {
    if (transfer != 0) {
        // Block files and exports are the editors': the viewer writes none.
        return true;
    }
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || frame_ == nullptr || referencePoint_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return design->CopyToClipboard(*referencePoint_, frame_->GetBounds(), selection_.ToVector());
}

bool PcbSelectTool::ReadClipboardObjects(AppPoint& origin, AppRect& frame,
                                         std::vector<DrawObj*>& objects) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    PcbDesign::ObjectList read;
    if (!design->PasteFromClipboard(&origin, &frame, read)) {
        return false;
    }
    for (std::unique_ptr<DrawObj>& object : read) {
        objects.push_back(object.release());
    }
    return true;
}
