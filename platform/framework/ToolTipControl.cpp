// Tool tips.
#include "platform/framework/ToolTipControl.h"

#include "platform/framework/Window.h"

namespace plat {

void ToolTipControl::AddTool(const Window& tool, std::string text) {
    if (tool.Exists()) {
        tools_[tool.Id()] = std::move(text);
    }
}

void ToolTipControl::RemoveTool(const Window& tool) {
    tools_.erase(tool.Id());
}

bool ToolTipControl::HasTool(const Window& tool) const {
    return tool.Exists() && tools_.count(tool.Id()) != 0;
}

std::string ToolTipControl::Hover(const Window& tool) {
    shown_.clear();
    auto found = tools_.find(tool.Id());
    if (!active_ || !tool.Exists() || found == tools_.end()) {
        return shown_;
    }
    if (!found->second.empty()) {
        shown_ = found->second;
    } else if (request_) {
        std::string text;
        if (request_(tool, text)) {
            shown_ = std::move(text);
        }
    }
    return shown_;
}

}  // namespace plat
