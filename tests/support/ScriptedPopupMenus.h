// Chooses from popup menus for the lifetime of the object: queued command ids in order (0
// chooses nothing), then nothing. Every menu shown is recorded with its point.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/framework/PopupMenu.h"

namespace test {

class ScriptedPopupMenus : public plat::PopupMenuPolicy {
public:
    struct Shown {
        std::vector<std::string> texts;  // the items, "-" for a separator
        std::vector<bool> enabled;
        plat::Point at;
    };

    explicit ScriptedPopupMenus(std::initializer_list<uint32_t> choices = {});
    ~ScriptedPopupMenus() override;
    ScriptedPopupMenus(const ScriptedPopupMenus&) = delete;
    ScriptedPopupMenus& operator=(const ScriptedPopupMenus&) = delete;

    void Queue(uint32_t commandId) { choices_.push_back(commandId); }
    const std::vector<Shown>& ShownMenus() const { return shown_; }

    uint32_t Choose(const plat::Menu& menu, plat::Point screen, const plat::Window& owner) override;

private:
    std::deque<uint32_t> choices_;
    std::vector<Shown> shown_;
    plat::PopupMenuPolicy* previous_;
};

}  // namespace test
