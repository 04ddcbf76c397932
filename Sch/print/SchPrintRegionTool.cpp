// The print region tool and the print command's region pick.
#define ZASSERT_SOURCE "Sch/SchPrintRegionTool"
#include "Sch/print/SchPrintRegionTool.h"

#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"
#include "platform/framework/Window.h"

namespace {

constexpr uint32_t kMsgShowSetupSheet = 2267;
constexpr size_t kMaxRegionCornerText = 20;

std::string RegionCornerText(int32_t value) {
    return UnitsToCString(value, ConfiguredDisplayUnit(), false).substr(0, kMaxRegionCornerText);
}

}  // namespace

SchPrintRegionTool::SchPrintRegionTool() {
    kind = kKind;
}

SchPrintRegionTool::~SchPrintRegionTool() = default;

GenRect SchPrintRegionTool::GetRect() const {
    GenRect r(GetX1(), GetY1(), GetX2(), GetY2());
    r.Normalize();
    return r;
}

void SchPrintRegionTool::SetStartRect() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    const Sheet* setup = mgr != nullptr ? mgr->setupSheet.get() : nullptr;
    if (setup == nullptr) {
        SetRect(0, 0, 0, 0);
        return;
    }
    SetRect(setup->printX1, setup->printY1, setup->printX2, setup->printY2);
}

bool SchPrintRegionTool::OnRButtonUp(const AppPoint& point, bool inWorkspace) {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    ZASSERT(mgr != nullptr && CurrentSchDisplayMgr() != nullptr);
    if (!DragRectTool::OnRButtonUp(point, inWorkspace)) {
        return false;
    }
    const GenRect r = GetRect();
    if (InfoBox(kButtonsOkCancel, kMsgConfirm, TheMainFrame, RegionCornerText(r.left), RegionCornerText(r.bottom),
                RegionCornerText(r.right), RegionCornerText(r.top)) == kAnswerOkYes) {
        if (mgr != nullptr && mgr->setupSheet != nullptr) {
            Sheet& setup = *mgr->setupSheet;
            setup.printX1 = r.left;
            setup.printY1 = r.bottom;
            setup.printX2 = r.right;
            setup.printY2 = r.top;
        }
        InfoBox(kButtonsOk, kMsgRegionSet, TheMainFrame);
    }
    active_ = 0;
    if (TheMainFrame != nullptr) {
        // Posted: the print command ends this tool, which must not happen inside its own call.
        TheMainFrame->Post(plat::kMsgCommand, plat::PackCommand(kCmdPrint));
    }
    return true;
}

bool EndPrintRegionPick() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    Design* design = CurrentDesign;
    if (mgr == nullptr || design == nullptr) {
        return false;
    }
    const Tool* tool = design->GetCurrentTool();
    const bool picked = tool != nullptr && tool->GetKind() == SchPrintRegionTool::kKind;
    if (picked && mgr->savedToolId > 0 && TheMainFrame != nullptr) {
        // Routed directly: while the pick is current the rule disables that command.
        TheMainFrame->ExecuteCommand(static_cast<uint32_t>(mgr->savedToolId));
    }
    mgr->regionPickRequested = 0;
    return picked;
}

bool BeginPrintRegionPick() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr == nullptr || mgr->regionPickRequested == 0 || TheMainFrame == nullptr) {
        return false;
    }
    mgr->savedToolId = TheMainFrame->GetCurrentToolCommand();
    auto* pick = new SchPrintRegionTool();
    pick->SetStartRect();
    TheMainFrame->SetTool(pick, static_cast<int32_t>(SchPrintRegionTool::kCmdPrint));
    std::string name;
    if (mgr->GetSetupSheetName(name)) {
        plat::SendText(*TheMainFrame, kMsgShowSetupSheet, name);
    }
    return true;
}
