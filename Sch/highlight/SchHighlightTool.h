// The schematic's highlight tool: the shared highlight tool, which also highlights the nets of
// a set of pins (the design manager's parts list and the select tool use it on the stack).
#pragma once

#include <vector>

#include "cmn/view/HighlightTool.h"

class DrawObj;

class SchHighlightTool : public HighlightTool {
public:
    // The net of each pin takes the display settings' highlight colour, and the highlight
    // topic hears of it. Pins without a net are skipped; an object that is no pin, a net id
    // without its net, or a missing design, netlist manager or topic answer false.
    bool HighlightPinNets(const std::vector<DrawObj*>& pins);
    // The same, removing the highlight.
    bool UnhighlightPinNets(const std::vector<DrawObj*>& pins);

private:
    bool SetPinNets(const std::vector<DrawObj*>& pins, bool on);
};
