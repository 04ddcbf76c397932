// The program's prompt bar: plain prompts, and busy prompts that put a prefix before the text
// and show the wait cursor until the busy spell ends, with an Esc poll that long operations
// call between their steps.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/shell/APromptBar.h"

class Prompt : public APromptBar {
public:
    // Modes of ShowPrompt and ShowText.
    static constexpr int32_t kPlain = 0;
    static constexpr int32_t kBusy = 1;
    static constexpr int32_t kBusyOther = 2;

    Prompt() = default;
    ~Prompt() override;

    // Each clears the aborted flag. Mode 0 shows the text at once; modes 1 and 2 show it after
    // their prefix and start the wait cursor.
    void ShowPrompt(uint32_t stringId, int32_t mode);
    void ShowText(const std::string& text, int32_t mode);
    // The prompt without painting it; the pane follows at the next idle update.
    void StoreText(const std::string& text);
    void Clear();
    // At most size - 1 characters of the prompt and a terminator; the count copied. A null
    // buffer or a size below 1 is an internal error.
    int32_t GetText(char* buffer, int32_t size) const;
    // Back to mode 0, and the wait cursor goes.
    void EndBusy();
    // Handles waiting messages; Esc or a quit request sets the aborted flag. The flag.
    bool CheckAbort();

    bool IsAborted() const { return aborted_ != 0; }
    int32_t GetMode() const { return mode_; }

private:
    uint8_t aborted_ = 0;
    int32_t mode_ = kPlain;
};

// The program's prompt bar, published by the main frame; null without one.
extern Prompt* CurrentPromptBar;
