// The schematic design manager's button bar.
#include "Sch/designmgr/DMVButtonsDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DesignManagerView.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/database/Design.h"
#include "cmn/designmgr/DimPercent.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/AView.h"
#include "cmn/view/KeyInfo.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/Message.h"
#include "platform/framework/ToolBar.h"

namespace {

// SetMessageString cuts a resource string to one less than this, 254 bytes, before it takes the
// prompt line out of it.
constexpr int32_t kStringBufferSize = 255;
constexpr size_t kTipLimit = 79;

// The line of a resource string: 0 the prompt, 1 the tip; empty when it has no such line.
std::string LineOf(const std::string& text, int32_t line) {
    size_t start = 0;
    for (int32_t i = 0; i < line; ++i) {
        const size_t feed = text.find('\n', start);
        if (feed == std::string::npos) {
            return std::string();
        }
        start = feed + 1;
    }
    const size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Trims blanks at both ends, as the typed percentage is read.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks has no first character to keep, so it trims to empty rather than
    // passing npos to substr.
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// Handlers are mapped before the window is created, because OnInitDialog ends up in UpdateButtons,
// which asks the buttons for their enabled and checked state. With a null panel the object exists
// but no window is created.
DMVButtonsDialog::DMVButtonsDialog(DesignManagerView* panel)
    : plat::Dialog(kTemplateId), panel_(panel) {
    ZASSERT(panel != nullptr);
    // Walks the ids from kCmdNetsPage to kCmdSelect, so the button commands must stay consecutive
    // and in that span. OnCommand tests the same range.
    for (uint32_t id = kCmdNetsPage; id <= kCmdSelect; ++id) {
        MapUpdate(id, [this, id](plat::CommandUi& ui) {
            ui.Enable(IsButtonEnabled(id));
            ui.SetCheck(IsChecked(id) ? 1 : 0);
        });
    }
    // The tool bar asks for a button's prompt while the pointer rests on it.
    MapMessage(plat::kMsgSetMessageString, [this](const plat::Message& m) -> int64_t {
        return SetMessageString(plat::CommandIdOf(m.first));
    });
    MapMessage(plat::kMsgPopMessageString,
               [this](const plat::Message&) -> int64_t { return PopMessageString(); });
    // With Alt held the main frame's menu keys work while the bar has the focus.
    for (const uint32_t id : {plat::kMsgSysKeyDown, plat::kMsgSysKeyUp}) {
        MapMessage(id, [id](const plat::Message& m) {
            if ((KeyInfo::ReadModifiers() & KeyInfo::kAlt) != 0 && TheMainFrame != nullptr) {
                TheMainFrame->Post(id, m.first, (m.second >> 16) & 0xFFFF);
            }
            return int64_t{0};
        });
    }
    if (panel == nullptr) {
        return;
    }
    created_ = CreateChild(*panel, panel->ClientRect(), true);
    ZASSERT(created_);
}

DMVButtonsDialog::~DMVButtonsDialog() {
    // The tool bar goes before the dialog's own window. Messages arriving during the destruction
    // then find a null toolBar_, and both UpdateButtons and PlaceToolBar return early.
    toolBar_.reset();
    DestroyUnmapped();
}

bool DMVButtonsDialog::OnInitDialog() {
    ZASSERT(panel_ != nullptr);
    toolBar_ = std::make_unique<plat::ToolBar>();
    if (toolBar_->CreateToolBarInside(*this, kToolBarId)) {
        PlaceToolBar();
    } else {
        // A tool bar that could not be created stays in toolBar_; PlaceToolBar therefore tests
        // Exists() as well as the pointer.
        ZASSERT_FAILED();
    }
    if (plat::EditControl* edit = GetDimEdit()) {
        edit->SetLimit(kDimEditLimit);
    }
    UpdateButtons();
    ShowDimPercent();
    // False says that the focus was already set here: ShowDimPercent gives it to the percentage
    // edit.
    return false;
}

plat::EditControl* DMVButtonsDialog::GetDimEdit() const {
    return GetControlAs<plat::EditControl>(kDimEdit);
}

// --- the dim percentage ---

void DMVButtonsDialog::ShowDimPercent() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    plat::EditControl* edit = GetDimEdit();
    if (display == nullptr || edit == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    edit->SetText(std::to_string(display->GetDimPercentage()));
    FocusControl(kDimEdit);
    // The range 0 to -1 selects the whole text, so typing replaces the old percentage.
    edit->SetSelection(0, -1);
}

// Parses the edit's text and stores it only when it is valid. On false neither the display
// settings nor any bar has changed, which lets OnDimEditKillFocus restore the old value.
bool DMVButtonsDialog::ApplyDimPercent() {
    SchDisplayMgr* display = CurrentSchDisplayMgr();
    plat::EditControl* edit = GetDimEdit();
    if (display == nullptr || edit == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string typed = Trimmed(edit->Text());
    const int32_t value = ParseDimPercent(typed);
    // A negative result marks text that is not an acceptable percentage.
    if (value < 0) {
        return false;
    }
    display->SetDimPercentage(value);
    display->SetModified();
    // The percentage is shared by the open panels, so every bar is given the same trimmed text,
    // this one included if its panel is listed: " 40 " typed here shows as "40" in each.
    for (SchDesignManagerView* panel : SchDesignPanels::All()) {
        DMVButtonsDialog* bar = panel != nullptr ? panel->GetButtonsDialog() : nullptr;
        ZASSERT(bar != nullptr);
        if (bar != nullptr && bar->GetDimEdit() != nullptr) {
            bar->GetDimEdit()->SetText(typed);
        }
    }
    return true;
}

void DMVButtonsDialog::OnDimEditKillFocus() {
    // With no panel listed there is nothing to apply to, and leaving the edit must not bring up
    // the error box.
    if (SchDesignPanels::All().empty()) {
        return;
    }
    if (ApplyDimPercent()) {
        const SchDisplayMgr* display = CurrentSchDisplayMgr();
        // The new percentage is stored either way, but a redraw is requested only while dimming is
        // on.
        if (display != nullptr && display->IsDimming() && TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
        return;
    }
    ::ErrorBox(kButtonsOk, dmvstr::kBadDimPercent);
    // Puts the stored percentage back in place of the rejected text and returns the focus to the
    // edit.
    ShowDimPercent();
}

void DMVButtonsDialog::OnOK() {
    // The edit loses the focus to the view, which applies what was typed.
    if (CurrentView != nullptr) {
        plat::SetFocus(CurrentView);
    } else {
        // Without a view to take the focus no focus change would trigger the apply, so it is
        // called directly.
        OnDimEditKillFocus();
    }
}

// --- the buttons ---

bool DMVButtonsDialog::RunCommand(uint32_t command) {
    // Mode buttons are toggles: each passes on the opposite of the state read from the display
    // settings. False means the command is unknown or the panel or settings are absent.
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    ZASSERT(panel_ != nullptr);
    if (panel_ == nullptr || display == nullptr) {
        return false;
    }
    switch (command) {
        case kCmdNetsPage:
            panel_->ShowPage(1);
            break;
        case kCmdPartsPage:
            panel_->ShowPage(0);
            break;
        case kCmdZoom:
            panel_->SetZoomMode(!display->PanelSwitchQuery());
            break;
        case kCmdHighlight:
            panel_->SetHighlightMode(!display->IsDimming());
            break;
        case kCmdSelect:
            // A disabled button sends nothing.
            if (!IsButtonEnabled(kCmdSelect)) {
                // True because the command is recognised, though nothing was changed.
                return true;
            }
            panel_->SetSelectMode(!display->GetThirdPanelSwitch());
            break;
        default:
            return false;
    }
    UpdateButtons();
    return true;
}

// The state is read afresh from the panel and the display settings, so a change made elsewhere
// shows at the next update. Page numbers must match those in RunCommand: 1 for nets, 0 for parts.
bool DMVButtonsDialog::IsChecked(uint32_t command) const {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    if (panel_ == nullptr || display == nullptr) {
        return false;
    }
    switch (command) {
        case kCmdNetsPage:
            return panel_->CurrentPage() == 1;
        case kCmdPartsPage:
            return panel_->CurrentPage() == 0;
        case kCmdZoom:
            return display->PanelSwitchQuery();
        case kCmdHighlight:
            return display->IsDimming();
        case kCmdSelect:
            return display->GetThirdPanelSwitch();
        default:
            return false;
    }
}

// Only the select button depends on the current tool; without a design or a tool it is disabled.
// The answer is also kept in selectEnabled_, hence no const.
bool DMVButtonsDialog::IsButtonEnabled(uint32_t command) {
    if (command != kCmdSelect) {
        return true;
    }
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    ZASSERT(tool != nullptr);
    selectEnabled_ = tool != nullptr && tool->GetKind() == DesignManagerView::kSelectToolKind;
    return selectEnabled_;
}

void DMVButtonsDialog::UpdateButtons() {
    if (toolBar_ != nullptr) {
        toolBar_->UpdateCommandUi();
    }
}

int64_t DMVButtonsDialog::HandleMessage(const plat::Message& message) {
    const int64_t result = plat::Dialog::HandleMessage(message);
    if (message.id == plat::kMsgSize) {
        // Refits the buttons after the base class has dealt with the new size.
        PlaceToolBar();
    }
    return result;
}

// The buttons take the top left of the bar, up to the template's controls beside them.
void DMVButtonsDialog::PlaceToolBar() {
    if (toolBar_ == nullptr || !toolBar_->Exists()) {
        return;
    }
    // Starts from the full client width and shrinks to the leftmost control: with a width of 300
    // and controls at 180 and 220, the bar gets 180. The floor of 1 keeps the width positive.
    int32_t right = ClientRect().right;
    for (const auto& control : Controls()) {
        right = std::min(right, control->GetRect().left);
    }
    toolBar_->SetRect({0, 0, std::max(right, 1), toolBar_->Thickness()});
}

int64_t DMVButtonsDialog::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kDimEdit) {
        if (code == plat::kNotifyEditKillFocus) {
            OnDimEditKillFocus();
        }
        // Other notifications from the edit, such as text changes, end here without effect; a
        // value is applied only on losing the focus.
        return 0;
    }
    // A tool bar button sends its command as a menu would.
    if (id >= kCmdNetsPage && id <= kCmdSelect && code == plat::kNotifyMenu) {
        RunCommand(id);
        return 1;
    }
    return plat::Dialog::OnCommand(id, code, extra);
}

// --- prompts and tips ---

uint32_t DMVButtonsDialog::SetMessageString(uint32_t command) {
    if (command == 0) {
        return 0;
    }
    // Saves the prompt only for the first button. Moving straight to another one would otherwise
    // save that button's prompt as the text to restore.
    if (!promptShown_) {
        char saved[kSavedPromptSize] = {};
        if (CurrentPromptBar != nullptr) {
            CurrentPromptBar->GetText(saved, kSavedPromptSize);
        }
        savedPrompt_ = saved;
    }
    std::string text = LoadResString(command);
    if (text.size() > kStringBufferSize - 1) {
        text.resize(kStringBufferSize - 1);
    }
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->ShowText(LineOf(text, 0), Prompt::kPlain);
    }
    promptShown_ = true;
    return command;
}

int32_t DMVButtonsDialog::PopMessageString() {
    // Without a prompt shown by SetMessageString there is no saved text, and restoring would blank
    // the prompt bar.
    if (!promptShown_) {
        return 0;
    }
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->ShowText(savedPrompt_, Prompt::kPlain);
    }
    savedPrompt_.clear();
    promptShown_ = false;
    return 1;
}

bool DMVButtonsDialog::ToolTipText(uint32_t command, std::string& tip) {
    tip.clear();
    if (command == 0) {
        return true;
    }
    const std::string text = LoadResString(command);
    // A missing string answers false, while a string without a second line answers true with an
    // empty tip.
    if (text.empty()) {
        return false;
    }
    tip = LineOf(text, 1);
    if (tip.size() > kTipLimit) {
        tip.resize(kTipLimit);
    }
    return true;
}

bool DMVButtonsDialog::OnToolTipText(const plat::Window& tool, std::string& text) {
    const auto* control = dynamic_cast<const plat::Control*>(&tool);
    // Only a control has an id to look up; for any other window the text is left untouched.
    return control != nullptr && ToolTipText(control->ControlId(), text);
}
