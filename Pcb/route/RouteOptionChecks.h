// The grid rules of the obstacle modes: a route keeps its points on even coordinates, so
// walking around or pushing needs a single, even grid step and an even origin.
#pragma once

#include <cstdint>

class GridMngr;
class Tool;

// The box that refuses an obstacle mode on this grid (57557 several steps, 57559 an odd step,
// 57700 an odd origin); 0 when the grid suits every mode.
uint32_t ObstacleModeGridFault(const GridMngr& grid);
// Sets the obstacle mode from a command: mode 0 always, modes 1 to 3 only when the design's
// grid suits them (else the box shows and the mode stays). True when the mode was set.
bool SetObstacleMode(int32_t mode);
// After a choice from the route bar's obstacle list: when the current tool is active and
// its grid does not suit it, box 57702 shows and the mode falls back to 0.
void CheckObstacleListChoice();
