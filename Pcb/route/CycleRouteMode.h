// Stepping the route corner mode (0 any angle, 1 45 degrees, 2 90 degrees) through the modes
// the configuration enables.
#pragma once

class PcbConfigMgr;

// Forward runs 0, 1, 2, 0; backward 0, 2, 1, 0. True when the mode changed; the current tool
// then gets a mouse move at the cursor position without buttons, so a route in progress
// redraws in the new mode.
bool CycleRouteMode(bool forward);
// The step alone, on the given configuration; true when the mode changed.
bool StepRouteMode(PcbConfigMgr& config, bool forward);
