// Tool tips.
#include "platform/framework/ToolTipControl.h"

#include <algorithm>
#include <vector>

#include "platform/framework/ToolTips.h"
#include "platform/framework/Window.h"

namespace plat {
namespace {

// Kept past the end of static destruction: a control may outlive it.
std::vector<ToolTipControl*>& Living() {
    static auto* controls = new std::vector<ToolTipControl*>();
    return *controls;
}

}  // namespace

ToolTipControl::ToolTipControl() {
    Living().push_back(this);
}

ToolTipControl::~ToolTipControl() {
    ToolTipControlGone(*this);
    std::vector<ToolTipControl*>& living = Living();
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

void ToolTipControl::AddTool(const Window& tool, std::string text) {
    if (tool.Exists()) {
        tools_[tool.Id()] = std::move(text);
    }
}

void ToolTipControl::RemoveTool(const Window& tool) {
    if (tools_.erase(tool.Id()) != 0) {
        ToolTipToolRemoved(*this, tool.Id());
    }
}

bool ToolTipControl::HasTool(const Window& tool) const {
    return tool.Exists() && tools_.count(tool.Id()) != 0;
}

void ToolTipControl::Activate(bool active) {
    const bool was = active_;
    active_ = active;
    if (was && !active) {
        ToolTipControlGone(*this);
    } else if (!was && active) {
        ToolTipControlActivated(*this);
    }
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

ToolTipControl* ToolTipControl::Holding(const Window& window) {
    for (ToolTipControl* control : Living()) {
        if (control->HasTool(window)) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace plat
