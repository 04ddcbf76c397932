// What a schematic drag carries besides the shared drag operations' arguments: the selection
// tool's drag mode, whether the netlist manager is told of the dragged nodes, and the symbol
// whose pins a dragged symbol's pins pair with. Process-wide, as the tool that drags is.
#pragma once

#include <cstdint>

class DrawObj;

struct SchDragContext {
    // Passed on unchanged to every dragged child and to the netlist manager's notes.
    int32_t mode = 0;
    // Non-zero: connected nodes tell the netlist manager of each step.
    int32_t notify = 0;
    // A symbol with as many pins and graphics as the dragged one; not owned.
    DrawObj* partner = nullptr;
};

SchDragContext& GetSchDrag();
// Back to no mode, no notes and no partner (tests, the end of a tool's drag).
void ResetSchDrag();
