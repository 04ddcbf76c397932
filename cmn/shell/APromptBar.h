// The prompt bar: a one-pane status bar at the bottom of the main frame that shows the prompt
// of the current tool or command. The frame's own idle text never replaces the prompt, and a
// new prompt is painted at once even while the program is busy.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/StatusBar.h"

class APromptBar : public plat::StatusBar {
public:
    // The id of the one pane, whose update shows the text.
    static constexpr uint32_t kPaneId = 33001;

    APromptBar();
    ~APromptBar() override;

    // Along the frame's bottom edge, with one pane; the bar id is what the frame knows it by.
    bool Create(plat::MainFrame& parent, uint32_t barId);
    uint32_t GetBarId() const { return barId_; }

    // With show and a window, the pane shows the text at once and the bar's own waiting
    // messages are handled, so that it is painted while the program is busy.
    void SetPrompt(const std::string& text, bool show);
    // A missing string is an internal error and gives the empty prompt.
    void SetPromptId(uint32_t stringId, bool show);
    const std::string& GetPrompt() const { return prompt_; }
    // What the pane shows: the prompt, or the frame's last message other than its idle text.
    const std::string& GetDisplayText() const { return display_; }

private:
    // The frame's message for the bar: its idle text brings the prompt back.
    int64_t OnSetText(const plat::Message& message);

    std::string prompt_;
    std::string display_;
    uint32_t barId_ = 0;
};
