// The print region tool.
#define ZASSERT_SOURCE "Pcb/PcbPrintRegionTool"
#include "Pcb/print/PcbPrintRegionTool.h"

#include <string>

#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Lets the user drag the print region and hands it to the print manager. The band starts from the
// stored region; on the right release GetRect gives the corners in order, and only a Yes stores
// them. Either answer ends the tool and posts the print command.
std::string Length(int32_t value) {
    return UnitsToCString(value, ConfiguredDisplayUnit(), false);
}

}  // namespace

PcbPrintRegionTool::PcbPrintRegionTool() {
    kind = kKind;
}

PcbPrintRegionTool::~PcbPrintRegionTool() = default;

// A drag from (5000, 4000) to (1000, 2000) gives left 1000, bottom 2000, right 5000, top 4000.
GenRect PcbPrintRegionTool::GetRect() const {
    GenRect r(GetX1(), GetY1(), GetX2(), GetY2());
    r.Normalize();
    return r;
}

void PcbPrintRegionTool::StartFromWorkItem() {
    AppRect region;
    if (PcbPrintMgr* mgr = CurrentPrintMgr()) {
        mgr->GetRegion(region);
    }
    SetRect(region.left, region.bottom, region.right, region.top);
}

bool PcbPrintRegionTool::OnRButtonUp(const AppPoint& point, bool inWorkspace) {
    // The base tool decides first; if it declines the release, the tool stays active.
    if (!DragRectTool::OnRButtonUp(point, inWorkspace)) {
        return false;
    }
    const GenRect r = GetRect();
    const std::string left = Length(r.left);
    const std::string bottom = Length(r.bottom);
    const std::string right = Length(r.right);
    const std::string top = Length(r.top);
    if (InfoBox(kButtonsYesNo, kMsgConfirm, TheMainFrame, left, bottom, right, top) ==
        kAnswerOkYes) {
        if (PcbPrintMgr* mgr = CurrentPrintMgr()) {
            mgr->SetRegion(r.left, r.bottom, r.right, r.top);
        }
        WarningBox(kButtonsOk, kMsgRegionSet, TheMainFrame);
    }
    // Cleared before the post, so IsActive is already false when the command arrives.
    active_ = 0;
    if (TheMainFrame != nullptr) {
        // Posted: the print command ends this tool, which must not happen inside its own call.
        TheMainFrame->Post(plat::kMsgCommand, plat::PackCommand(kCmdPrint));
    }
    return true;
}
