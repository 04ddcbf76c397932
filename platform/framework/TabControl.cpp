// Tab controls.
#include "platform/framework/TabControl.h"

#include "platform/framework/ControlNotify.h"

namespace plat {

int32_t TabControl::InsertTab(int32_t index, std::string title) {
    if (index < 0 || index > Count()) {
        index = Count();
    }
    tabs_.insert(tabs_.begin() + index, Tab{std::move(title)});
    if (selected_ >= index) {
        ++selected_;
    } else if (selected_ < 0) {
        selected_ = 0;
    }
    NotifyChanged();
    return index;
}

void TabControl::AddTabs(const std::string& titles) {
    if (titles.empty()) {
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t bar = titles.find('|', start);
        AddTab(titles.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
}

bool TabControl::DeleteTab(int32_t index) {
    if (!Valid(index)) {
        return false;
    }
    tabs_.erase(tabs_.begin() + index);
    if (selected_ == index) {
        selected_ = Count() > 0 ? 0 : -1;
    } else if (selected_ > index) {
        --selected_;
    }
    NotifyChanged();
    return true;
}

std::string TabControl::Title(int32_t index) const {
    return Valid(index) ? tabs_[static_cast<size_t>(index)].title : std::string();
}

bool TabControl::SetTitle(int32_t index, std::string title) {
    if (!Valid(index)) {
        return false;
    }
    tabs_[static_cast<size_t>(index)].title = std::move(title);
    NotifyChanged();
    return true;
}

bool TabControl::EnableTab(int32_t index, bool enabled) {
    if (!Valid(index)) {
        return false;
    }
    tabs_[static_cast<size_t>(index)].enabled = enabled;
    NotifyChanged();
    return true;
}

bool TabControl::IsTabEnabled(int32_t index) const {
    return Valid(index) && tabs_[static_cast<size_t>(index)].enabled;
}

bool TabControl::Select(int32_t index) {
    if (!Valid(index)) {
        return false;
    }
    selected_ = index;
    NotifyChanged();
    return true;
}

bool TabControl::Choose(int32_t index) {
    if (!IsUsable() || !IsTabEnabled(index) || index == selected_) {
        return false;
    }
    const WindowId self = Id();
    Notify(kNotifyTabSelChanging);
    if (Window::FromId(self) != this || !Valid(index)) {
        return false;
    }
    Select(index);
    Notify(kNotifyTabSelChanged);
    return true;
}

}  // namespace plat
