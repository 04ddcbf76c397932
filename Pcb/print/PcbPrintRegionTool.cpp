// The print region tool.
#define ZASSERT_SOURCE "Pcb/PcbPrintRegionTool"
#include "Pcb/print/PcbPrintRegionTool.h"

#include <algorithm>

#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

constexpr plat::Colour kBandColour = 0xFFFFFF;
constexpr int32_t kBandStyle = 2;

std::string Length(int32_t value) {
    return UnitsToCString(value, ConfiguredDisplayUnit(), false);
}

}  // namespace

PcbPrintRegionTool::PcbPrintRegionTool() {
    kind = kKind;
    state = kRestState;
}

PcbPrintRegionTool::~PcbPrintRegionTool() = default;

void PcbPrintRegionTool::SetRect(const AppPoint& anchor, const AppPoint& corner) {
    anchor_ = anchor;
    corner_ = corner;
    band_ = GetShellHooks().CreateDragRect(anchor, kBandColour, kBandStyle);
    if (band_ != nullptr) {
        band_->MoveCorner(corner);
    }
    SetPromptId(kPrompt);
}

GenRect PcbPrintRegionTool::GetRect() const {
    GenRect r(anchor_.x, anchor_.y, corner_.x, corner_.y);
    r.Normalize();
    return r;
}

void PcbPrintRegionTool::StartFromWorkItem() {
    AppRect region;
    if (PcbPrintMgr* mgr = CurrentPrintMgr()) {
        mgr->GetRegion(region);
    }
    SetRect(AppPoint(region.left, region.bottom), AppPoint(region.right, region.top));
}

bool PcbPrintRegionTool::OnLButtonDown(const AppPoint& point, bool inWorkspace) {
    if (!inWorkspace) {
        return true;
    }
    SetRect(point, point);
    state = kDragState;
    return true;
}

bool PcbPrintRegionTool::OnMouseMove(const AppPoint& point, bool buttonDown, int32_t extra) {
    if (!buttonDown || state != kDragState) {
        return false;
    }
    corner_ = point;
    if (band_ != nullptr) {
        band_->MoveCorner(point);
    }
    return true;
}

bool PcbPrintRegionTool::OnLButtonUp(const AppPoint& point, bool inWorkspace) {
    if (!inWorkspace) {
        state = kRestState;
        return false;
    }
    if (state == kDragState) {
        corner_ = point;
        if (band_ != nullptr) {
            band_->MoveCorner(point);
        }
    }
    state = kRestState;
    return true;
}

bool PcbPrintRegionTool::OnRButtonUp(const AppPoint& point, bool inWorkspace) {
    if (!inWorkspace) {
        return false;
    }
    state = kRestState;
    const GenRect r = GetRect();
    anchor_ = AppPoint(r.left, r.bottom);
    corner_ = AppPoint(r.right, r.top);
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
    active_ = false;
    if (TheMainFrame != nullptr) {
        // Posted: the print command ends this tool, which must not happen inside its own call.
        TheMainFrame->Post(plat::kMsgCommand, plat::PackCommand(kCmdPrint));
    }
    return true;
}
