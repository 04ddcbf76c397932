// The schematic's child window: the shell's child frame as it stands (show state, icon,
// activation, tool tips); one per schematic view.
#pragma once

#include "cmn/shell/AChildFrame.h"

class SchChildFrame : public AChildFrame {
public:
    SchChildFrame() = default;
};
