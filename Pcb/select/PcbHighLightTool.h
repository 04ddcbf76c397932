// The board's highlight tool: it also highlights, or clears, the nets of a placed component's
// pads.
#pragma once

#include "cmn/view/HighlightTool.h"

class PcbHighLightTool : public HighlightTool {
public:
    bool HighlightComponentNets(DrawObj* component) override;
    bool UnhighlightComponentNets(DrawObj* component) override;

private:
    bool SetComponentNets(DrawObj* component, bool on);
};
