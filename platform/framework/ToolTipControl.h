// Tool tips of a dialog, a bar or a view: tools are windows with a text, or with none, in which
// case the text is asked for when the pointer rests on the tool. Every living control is known,
// so that the tip over a window can be found (ToolTips.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/framework/Message.h"

namespace plat {

class Window;

class ToolTipControl {
public:
    // Answers the text for a tool that has none; false shows no tip.
    using TextRequest = std::function<bool(const Window& tool, std::string& text)>;

    ToolTipControl();
    ~ToolTipControl();
    ToolTipControl(const ToolTipControl&) = delete;
    ToolTipControl& operator=(const ToolTipControl&) = delete;

    void SetTextRequest(TextRequest request) { request_ = std::move(request); }
    // An empty text asks the request each time.
    void AddTool(const Window& tool, std::string text = {});
    void RemoveTool(const Window& tool);
    bool HasTool(const Window& tool) const;
    size_t ToolCount() const { return tools_.size(); }
    void SetDelays(int32_t initialMs, int32_t autoPopMs) {
        initialDelay_ = initialMs;
        autoPop_ = autoPopMs;
    }
    int32_t InitialDelay() const { return initialDelay_; }
    int32_t AutoPop() const { return autoPop_; }
    // Off takes a tip of this control away; on again waits for the pointer to rest anew, and
    // the text is asked for once more.
    void Activate(bool active);
    bool IsActive() const { return active_; }

    // The pointer rests on the tool: the tip that shows, empty for none.
    std::string Hover(const Window& tool);
    const std::string& Shown() const { return shown_; }

    // The living control that has the window as a tool; null for none.
    static ToolTipControl* Holding(const Window& window);

private:
    std::unordered_map<WindowId, std::string> tools_;
    TextRequest request_;
    std::string shown_;
    int32_t initialDelay_ = 500;
    int32_t autoPop_ = 5000;
    bool active_ = true;
};

}  // namespace plat
