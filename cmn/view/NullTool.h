// The placeholder tool the main frame makes current for the moment of a tool switch.
#pragma once

#include "cmn/view/Tool.h"

class NullTool : public Tool {
public:
    NullTool() { kind = kNullKind; }
    ~NullTool() override = default;
};
