// The prompt bar.
#include "cmn/shell/APromptBar.h"

#include "cmn/shell/WinUtil.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessageQueue.h"

// Keeps two texts, the prompt last set and the text on display, so that a message from the frame
// can cover the prompt and the idle text can bring it back. Direct pane writes and the pane's
// update handler both use the displayed text, so an update does not undo a message.
APromptBar::APromptBar() {
    MapMessage(plat::kMsgSetText, [this](const plat::Message& m) { return OnSetText(m); });
    MapUpdate(kPaneId, [this](plat::CommandUi& ui) { ui.SetText(display_); });
}

APromptBar::~APromptBar() {
    DestroyUnmapped();
}

bool APromptBar::Create(plat::MainFrame& parent, uint32_t barId) {
    if (!CreateStatusBar(parent)) {
        return false;
    }
    barId_ = barId;
    SetPanes({Pane{kPaneId, -1, display_, true}});
    return true;
}

void APromptBar::SetPrompt(const std::string& text, bool show) {
    prompt_ = text;
    display_ = text;
    // Without show or a window the text is only stored, and the update handler supplies it later.
    if (show && Exists()) {
        SetPaneText(0, display_);
        plat::TheMessageQueue().DispatchPostedTo(Id());
    }
}

void APromptBar::SetPromptId(uint32_t stringId, bool show) {
    SetPrompt(LoadResString(stringId), show);
}

int64_t APromptBar::OnSetText(const plat::Message& message) {
    const std::string text = message.data != nullptr
                                 ? std::string(message.data->begin(), message.data->end())
                                 : std::string();
    display_ = text == plat::MainFrame::kIdleMessage ? prompt_ : text;
    return SetPaneText(0, display_) ? 0 : 1;
}
