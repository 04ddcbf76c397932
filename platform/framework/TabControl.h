// Tab controls: tabs with titles that can be disabled, and the selected tab. The program
// selects without notifications; a tab the user chooses is announced before
// (kNotifyTabSelChanging) and after (kNotifyTabSelChanged) the change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Control.h"

namespace plat {

class TabControl : public Control {
public:
    TabControl(uint32_t id, uint64_t style) : Control(ControlKind::Tabs, id, style) {}
    ~TabControl() override { DestroyUnmapped(); }

    // -1 appends; answers the index.
    int32_t InsertTab(int32_t index, std::string title);
    int32_t AddTab(std::string title) { return InsertTab(-1, std::move(title)); }
    // Tabs from a text whose titles are separated by '|' (a template's text).
    void AddTabs(const std::string& titles);
    bool DeleteTab(int32_t index);
    int32_t Count() const { return static_cast<int32_t>(tabs_.size()); }
    std::string Title(int32_t index) const;
    bool SetTitle(int32_t index, std::string title);
    bool EnableTab(int32_t index, bool enabled);
    bool IsTabEnabled(int32_t index) const;

    int32_t Selected() const { return selected_; }  // -1 for none
    bool Select(int32_t index);
    // The user chose the tab: nothing for a disabled or the selected tab.
    bool Choose(int32_t index);

private:
    struct Tab {
        std::string title;
        bool enabled = true;
    };
    bool Valid(int32_t index) const { return index >= 0 && index < Count(); }

    std::vector<Tab> tabs_;
    int32_t selected_ = -1;
};

}  // namespace plat
