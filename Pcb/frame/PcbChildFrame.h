// The board's child window: the shell's child frame as it stands (show state, icon,
// activation); one per board view.
#pragma once

#include "cmn/shell/AChildFrame.h"

class PcbChildFrame : public AChildFrame {
public:
    PcbChildFrame() = default;
};
