// The program's prompt bar.
#include "cmn/shell/Prompt.h"

#include <algorithm>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

// Shows prompts through the base bar and tracks a mode and an aborted flag. ShowText resets both
// and starts the wait cursor for a busy mode; a long operation then calls CheckAbort between its
// steps and EndBusy at the end.
Prompt* CurrentPromptBar = nullptr;

namespace {

constexpr uint32_t kBusyPrefix = 3060;
constexpr uint32_t kBusyOtherPrefix = 3061;

}  // namespace

Prompt::~Prompt() {
    // Another bar may have been published since; its pointer must survive this one's end.
    if (CurrentPromptBar == this) {
        CurrentPromptBar = nullptr;
    }
}

void Prompt::ShowPrompt(uint32_t stringId, int32_t mode) {
    ShowText(LoadResString(stringId), mode);
}

void Prompt::ShowText(const std::string& text, int32_t mode) {
    mode_ = mode;
    aborted_ = 0;
    if (mode == kPlain) {
        SetPrompt(text, true);
        return;
    }
    const uint32_t prefix = mode == kBusy ? kBusyPrefix : kBusyOtherPrefix;
    // An unknown mode is reported but still runs as busy with the second prefix, so it needs
    // EndBusy too.
    if (mode != kBusy && mode != kBusyOther) {
        ZASSERT_FAILED();
    }
    SetPrompt(LoadResString(prefix) + text, true);
    BeginWaitCursor();
}

void Prompt::StoreText(const std::string& text) {
    SetPrompt(text, false);
}

void Prompt::Clear() {
    SetPrompt(std::string(), true);
}

int32_t Prompt::GetText(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const std::string& text = GetPrompt();
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

void Prompt::EndBusy() {
    mode_ = kPlain;
    EndWaitCursor();
}

bool Prompt::CheckAbort() {
    // The flag sticks: later calls keep answering true until ShowText clears it, and EndBusy
    // leaves it set.
    if (!PumpMessagesCheckEsc()) {
        aborted_ = 1;
    }
    return aborted_ != 0;
}
