// The tip on show: over which tool of which tip control, with what text, where. A tip shows
// when the pointer rests on a tool: the Qt backend hears that from Qt; headless, the backend
// tells of each move and press, and the rest is timed on the queue's virtual clock with the
// control's initial delay, the tip going again after its automatic pop-down delay.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Message.h"
#include "platform/framework/Window.h"

namespace plat {

class ToolTipControl;

struct ShownToolTip {
    WindowId tool = 0;
    std::string text;
    // Where the pointer rested, in screen coordinates.
    Point screen;
};

// What puts a tip before the user (the Qt backend's tooltips); without one the tip is only the
// framework's state.
class ToolTipShower {
public:
    virtual ~ToolTipShower() = default;
    virtual void ShowToolTip(const ShownToolTip& tip, int32_t autoPopMs) = 0;
    virtual void HideToolTip() = 0;
};

// Installs the shower (not owned); null for none. Returns the previous one.
ToolTipShower* SetToolTipShower(ToolTipShower* shower);

// The pointer rests at the screen point over the window: the tip control that has the window,
// or its nearest ancestor, as a tool is asked for its text. True when a tip shows; otherwise
// any tip goes.
bool ShowToolTipAt(const Window& window, Point screen);
void HideToolTip();
// The tip on show; null for none.
const ShownToolTip* CurrentToolTip();

// The user's pointer, as the headless backend tells of it: a move waits for a rest over a tool
// whose tip is not on show; a button, the wheel or a key takes the tip away.
void NoteToolTipPointerMove(Point screen);
void NoteToolTipPress();

// From the tip controls: one that goes or is switched off takes its tip along; one switched
// on waits for a rest again; a removed tool takes its tip along.
void ToolTipControlGone(const ToolTipControl& control);
void ToolTipControlActivated(const ToolTipControl& control);
void ToolTipToolRemoved(const ToolTipControl& control, WindowId tool);

// No tip and no wait (tests).
void ResetToolTips();

}  // namespace plat
