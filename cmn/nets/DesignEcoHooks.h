// What the engineering-change manager and its events ask of a viewer: its main window, the undo
// steps of logged changes in the design's net manager, and copies of the design's nets.
#pragma once

#include "cmn/database/EcoMgr.h"

class DesignEcoHooks : public EcoHooks {
public:
    bool HasMainWindow() override;
    const plat::Window* GetMainWindow() override;
    // While the net manager's undo group is open, an undo step that takes the entry out of the
    // list again (kind 0) or puts it back (kind 1).
    bool RegisterEcoUndo(Design* design, int32_t kind, EcoEvent* entry) override;
    // The net's index, name and nodes (component and pin; pads of no component are not pins).
    bool CopyNet(Design* design, const char* name, EcoNetCopy* out) override;
};
