// The state of one command as its update handler sets it: enabled, check mark, text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

class CommandUi {
public:
    explicit CommandUi(uint32_t commandId) : commandId_(commandId) {}

    uint32_t CommandId() const { return commandId_; }

    void Enable(bool enabled = true) {
        enabled_ = enabled;
        enableSet_ = true;
        touched_ = true;
    }
    // 0 clear, 1 checked, 2 indeterminate.
    void SetCheck(int32_t check = 1) {
        check_ = check;
        checkSet_ = true;
        touched_ = true;
    }
    void SetText(std::string text) {
        text_ = std::move(text);
        touched_ = true;
    }

    bool IsEnabled() const { return enabled_; }
    int32_t Check() const { return check_; }
    const std::optional<std::string>& Text() const { return text_; }
    // Whether some update handler set anything, and which parts.
    bool WasUpdated() const { return touched_; }
    bool EnableWasSet() const { return enableSet_; }
    bool CheckWasSet() const { return checkSet_; }

private:
    uint32_t commandId_;
    bool enabled_ = false;
    int32_t check_ = 0;
    std::optional<std::string> text_;
    bool touched_ = false;
    bool enableSet_ = false;
    bool checkSet_ = false;
};

// Takes a menu item's or a button's enabled state, and its check where the handler set one;
// true when either changed.
inline bool ApplyCommandState(const CommandUi& ui, bool& enabled, int32_t& check) {
    const int32_t newCheck = ui.CheckWasSet() ? ui.Check() : check;
    if (enabled == ui.IsEnabled() && check == newCheck) {
        return false;
    }
    enabled = ui.IsEnabled();
    check = newCheck;
    return true;
}

}  // namespace plat
