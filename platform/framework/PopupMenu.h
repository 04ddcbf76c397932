// Popup menus tracked modally at a point. Who chooses is a policy: the Qt backend lets the
// user pick, tests script the choice, and headless runs choose nothing.
#pragma once

#include <cstdint>

#include "platform/framework/Menu.h"
#include "platform/framework/Window.h"

namespace plat {

class PopupMenuPolicy {
public:
    virtual ~PopupMenuPolicy() = default;
    // The command id chosen from the menu (its state already updated), 0 for none.
    virtual uint32_t Choose(const Menu& menu, Point screen, const Window& owner) = 0;
};

// Installs the policy (not owned); null goes back to the headless one. Returns the previous.
PopupMenuPolicy* SetPopupMenuPolicy(PopupMenuPolicy* policy);

// Applies the update handlers of the menu's commands (the owner's route first, then the main
// frame's; items without one keep their state), lets the policy choose, and answers the
// chosen command id; 0 when nothing or no enabled command of the menu was chosen.
// With sendCommand the choice is also sent to the owner as a command. Either way the main
// frame hears that the menu loop ended.
uint32_t TrackPopupMenu(Menu& menu, Point screen, Window& owner, bool sendCommand = true);

}  // namespace plat
