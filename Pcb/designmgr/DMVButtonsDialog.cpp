// The design manager's button bar.
#define ZASSERT_SOURCE "Pcb/DMVButtonsDialog"

#include "Pcb/designmgr/DMVButtonsDialog.h"

#include "Pcb/designmgr/DMVBoardList.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/view/BrascaMgr.h"
#include "cmn/database/Design.h"
#include "cmn/designmgr/DimPercent.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/view/AView.h"
#include "cmn/view/KeyInfo.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/Message.h"
#include "platform/framework/ToolBar.h"

namespace {

constexpr int32_t kSelectToolKind = 1;

}  // namespace

DMVButtonsDialog::DMVButtonsDialog(DesignManagerView* owner)
    : plat::Dialog(kTemplateId), view(owner) {
    // Relies on the command ids from kNetsPage to kCrossSelect being consecutive and all belonging
    // to the bar. Each handler holds its own copy of the id.
    for (uint32_t id = kNetsPage; id <= kCrossSelect; ++id) {
        MapCommand(id, [this, id] { RunCommand(id); });
        MapUpdate(id, [this, id](plat::CommandUi& ui) {
            ZASSERT(view != nullptr);
            ui.Enable(IsButtonEnabled(id));
            ui.SetCheck(IsChecked(id) ? 1 : 0);
            // Keeps the state the button really has after the update, so that it can be asked for
            // without another look at the current tool.
            if (id == kCrossSelect) {
                crossSelectEnabled = ui.IsEnabled();
            }
        });
    }
    MapMessage(plat::kMsgSetMessageString, [this](const plat::Message& m) -> int64_t {
        ShowButtonPrompt(plat::CommandIdOf(m.first));
        return static_cast<int64_t>(plat::CommandIdOf(m.first));
    });
    MapMessage(plat::kMsgPopMessageString, [this](const plat::Message&) -> int64_t {
        // Read before RestorePrompt, which clears it; the result tells the sender whether there
        // was a prompt to take back.
        const bool shown = promptShown;
        RestorePrompt();
        return shown ? 1 : 0;
    });
    // With Alt held the main frame's menu keys work while the bar has the focus.
    for (const uint32_t id : {plat::kMsgSysKeyDown, plat::kMsgSysKeyUp}) {
        MapMessage(id, [id](const plat::Message& m) {
            if ((KeyInfo::ReadModifiers() & KeyInfo::kAlt) != 0 && TheMainFrame != nullptr) {
                TheMainFrame->Post(id, m.first, m.second);
            }
            return int64_t{0};
        });
    }
}

// The toolbar was created inside this dialog, so it is released before the dialog's own window
// goes.
DMVButtonsDialog::~DMVButtonsDialog() {
    toolBar.reset();
    DestroyUnmapped();
}

bool DMVButtonsDialog::CreateBar(plat::Window* parent, const plat::Rect& rect) {
    const bool created = parent != nullptr && CreateChild(*parent, rect, true);
    ZASSERT(created);
    return created;
}

bool DMVButtonsDialog::OnInitDialog() {
    ZASSERT(view != nullptr);
    toolBar = std::make_unique<plat::ToolBar>();
    if (toolBar->CreateToolBarInside(*this, kToolBarId)) {
        // The template's controls go below the toolbar.
        const int32_t room = toolBar->Thickness();
        // Moves each control down by the height of the toolbar: at a thickness of 30, a control
        // from 4 to 20 ends up from 34 to 50.
        for (const auto& control : Controls()) {
            plat::Rect r = control->GetRect();
            control->SetRect({r.left, r.top + room, r.right, r.bottom + room});
        }
    } else {
        ZASSERT_FAILED();
    }
    if (plat::EditControl* edit = GetPercentEdit()) {
        edit->SetLimit(kPercentLimit);
    }
    ShowStoredPercent();
    // ShowStoredPercent has already put the focus on the percentage edit, and false keeps the
    // dialog from setting a focus of its own.
    return false;
}

int64_t DMVButtonsDialog::HandleMessage(const plat::Message& message) {
    const int64_t result = plat::Dialog::HandleMessage(message);
    // Sizes can arrive before OnInitDialog has made the toolbar, hence the tests. The toolbar then
    // spans the full client width at its own thickness.
    if (message.id == plat::kMsgSize && toolBar != nullptr && toolBar->Exists()) {
        toolBar->SetRect({0, 0, ClientRect().right, toolBar->Thickness()});
    }
    return result;
}

plat::EditControl* DMVButtonsDialog::GetPercentEdit() const {
    return GetControlAs<plat::EditControl>(kPercentEdit);
}

void DMVButtonsDialog::ShowStoredPercent() {
    PcbDisplayMgr* display = DMVBoardList::Display();
    plat::EditControl* edit = GetPercentEdit();
    if (display == nullptr || edit == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    edit->SetText(std::to_string(display->GetDimmingPercent()));
    FocusControl(kPercentEdit);
    // Selects the whole text, so that typing replaces the percentage.
    edit->SetSelection(0, -1);
}

// Stores the typed percentage in the display settings that all bars share, then brings the other
// bars and the board up to date. Input that gives no value changes no setting: the stored
// percentage is shown again, with the focus back in the edit.
bool DMVButtonsDialog::TakeOverPercent() {
    PcbDisplayMgr* display = DMVBoardList::Display();
    plat::EditControl* edit = GetPercentEdit();
    if (display == nullptr || edit == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string typed = edit->Text();
    const std::optional<int32_t> value = ReadDimPercent(typed, dmv::kBadPercentMessage);
    if (!value) {
        ShowStoredPercent();
        return false;
    }
    display->SetDimmingPercent(*value);
    for (DesignManagerView* other : DesignPanels::All()) {
        DMVButtonsDialog* bar = other->GetButtonsDialog();
        ZASSERT(bar != nullptr);
        if (bar != nullptr && bar->GetPercentEdit() != nullptr) {
            // Only the text is set; ShowStoredPercent would also pull the focus into each bar in
            // turn.
            bar->GetPercentEdit()->SetText(typed);
        }
    }
    // The percentage shows on the board only while dimming is on, so otherwise no update is asked
    // for.
    if (display->IsDimming()) {
        if (auto* views = dynamic_cast<BrascaMgr*>(TheViewMgr)) {
            views->OnDesignManagerSelection(true);
        }
    }
    return true;
}

void DMVButtonsDialog::OnOK() {
    // The edit loses the focus to the view, which takes the percentage over.
    if (CurrentView != nullptr) {
        plat::SetFocus(CurrentView);
    } else {
        // Without a view there is nothing to move the focus to, so no loss of focus would reach
        // OnCommand and the value is taken over directly.
        TakeOverPercent();
    }
}

// Takes over the percentage when its edit loses the focus and swallows the edit's other
// notifications. Button commands are run here and reported as handled; the rest goes to the base
// class.
int64_t DMVButtonsDialog::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kPercentEdit) {
        if (code == plat::kNotifyEditKillFocus) {
            TakeOverPercent();
        }
        return 0;
    }
    if (id >= kNetsPage && id <= kCrossSelect && code == plat::kNotifyMenu) {
        RunCommand(id);
        return 1;
    }
    return plat::Dialog::OnCommand(id, code, extra);
}

// The last three commands are toggles: each passes the opposite of the state in the display
// settings. If dimming is on, kDimUnselected calls SetDimUnselected(false). Without display
// settings even the page commands are refused.
bool DMVButtonsDialog::RunCommand(uint32_t command) {
    PcbDisplayMgr* display = DMVBoardList::Display();
    ZASSERT(view != nullptr);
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

// Reads the very state that RunCommand changes and keeps no copy, so a toggle made from another
// design's bar shows here at the next update.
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

// Cross-selection alone depends on the current tool, which is taken from the current design and
// not from the one this bar's view shows. With no design or no tool the button is disabled.
bool DMVButtonsDialog::IsButtonEnabled(uint32_t command) {
    if (command != kCrossSelect) {
        return true;
    }
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    ZASSERT(CurrentDesign != nullptr && tool != nullptr);
    return tool != nullptr && tool->GetKind() == kSelectToolKind;
}

// Refreshes the stored state at once, without waiting for the button's next update.
void DMVButtonsDialog::UpdateButtons() {
    crossSelectEnabled = IsButtonEnabled(kCrossSelect);
}

void DMVButtonsDialog::ShowButtonPrompt(uint32_t command) {
    if (command == 0 || CurrentPromptBar == nullptr) {
        return;
    }
    // Saved only for the first button. Going from one button to the next must not save the first
    // one's prompt: with "Ready" showing, two buttons in a row still bring "Ready" back.
    if (!promptShown) {
        savedPrompt = CurrentPromptBar->GetPrompt();
    }
    CurrentPromptBar->SetPrompt(plat::CommandPrompt(command), true);
    promptShown = true;
}

// The saved text and the mark are cleared even when the prompt bar has gone, so that the next
// button saves the prompt afresh. A call with no button prompt showing does nothing.
void DMVButtonsDialog::RestorePrompt() {
    if (!promptShown) {
        return;
    }
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->SetPrompt(savedPrompt, true);
    }
    savedPrompt.clear();
    promptShown = false;
}
