// The design manager's button bar.
#include "Pcb/designmgr/DMVButtonsDialog.h"

#include "Pcb/designmgr/DMVBoardList.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/view/BrascaMgr.h"
#include "cmn/database/Design.h"
#include "cmn/designmgr/DimPercent.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Message.h"

DMVButtonsDialog::DMVButtonsDialog(DesignManagerView* owner)
    : view(owner), percentEdit(std::make_unique<plat::EditControl>(kPercentEdit, 0)) {
    MapMessage(plat::kMsgCommand, [this](const plat::Message& m) -> int64_t {
        const uint32_t id = plat::CommandIdOf(m.first);
        if (id == kPercentEdit) {
            if (plat::NotifyCodeOf(m.first) == plat::kNotifyEditKillFocus) {
                TakeOverPercent();
            }
            return 0;
        }
        return RunCommand(id) ? 1 : DefaultMessage(m);
    });
}

DMVButtonsDialog::~DMVButtonsDialog() {
    percentEdit.reset();
    DestroyUnmapped();
}

bool DMVButtonsDialog::CreateBar(plat::Window* parent, const plat::Rect& rect) {
    if (!Create(parent, rect, true) || !percentEdit->Create(this, {120, 10, 150, 30}, true)) {
        return false;
    }
    ShowStoredPercent();
    return true;
}

void DMVButtonsDialog::ShowStoredPercent() {
    PcbDisplayMgr* display = DMVBoardList::Display();
    if (display == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    percentEdit->SetText(std::to_string(display->GetDimmingPercent()));
}

bool DMVButtonsDialog::TakeOverPercent() {
    PcbDisplayMgr* display = DMVBoardList::Display();
    if (display == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string typed = percentEdit->Text();
    const std::optional<int32_t> value = ReadDimPercent(typed, dmv::kBadPercentMessage);
    if (!value) {
        ShowStoredPercent();
        return false;
    }
    display->SetDimmingPercent(*value);
    for (DesignManagerView* other : DesignPanels::All()) {
        if (DMVButtonsDialog* bar = other->GetButtonsDialog()) {
            bar->GetPercentEdit()->SetText(typed);
        }
    }
    if (display->IsDimming()) {
        if (auto* views = dynamic_cast<BrascaMgr*>(TheViewMgr)) {
            views->OnDesignManagerSelection(true);
        }
    }
    return true;
}

bool DMVButtonsDialog::RunCommand(uint32_t command) {
    PcbDisplayMgr* display = DMVBoardList::Display();
    if (view == nullptr || display == nullptr) {
        return false;
    }
    switch (command) {
        case kNetsPage:
            view->ShowPage(1);
            return true;
        case kComponentsPage:
            view->ShowPage(0);
            return true;
        case kZoomToSelection:
            view->SetZoomToSelection(!display->IsPanelFlag1Active());
            return true;
        case kDimUnselected:
            view->SetDimUnselected(!display->IsDimming());
            return true;
        case kCrossSelect:
            view->SetCrossSelect(!display->GetPanelFlag2());
            return true;
        default:
            return false;
    }
}

bool DMVButtonsDialog::IsChecked(uint32_t command) const {
    const PcbDisplayMgr* display = DMVBoardList::Display();
    if (view == nullptr || display == nullptr) {
        return false;
    }
    switch (command) {
        case kNetsPage:
            return view->CurrentPage() == 1;
        case kComponentsPage:
            return view->CurrentPage() == 0;
        case kZoomToSelection:
            return display->IsPanelFlag1Active();
        case kDimUnselected:
            return display->IsDimming();
        case kCrossSelect:
            return display->GetPanelFlag2();
        default:
            return false;
    }
}

bool DMVButtonsDialog::IsButtonEnabled(uint32_t command) {
    if (command != kCrossSelect) {
        return true;
    }
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == 1;
}

void DMVButtonsDialog::UpdateButtons() {
    crossSelectEnabled = IsButtonEnabled(kCrossSelect);
}
