// The board frame's placement commands: the three placement area switches (33089 clearance,
// 33090 net length, 33091 rooms) and the locate walk over components chosen by name.
#pragma once

#include <cstdint>

// The switch of the command is toggled on the current board; false without one.
bool RunPlacementAreaCommand(uint32_t id);
// Whether the command's area is switched on for the current board; false without one.
bool IsPlacementAreaChecked(uint32_t id);
// The command that starts the locate walk.
constexpr uint32_t kLocateComponentsCommand = 33093;
// While the board selection tool is current and idle on a board with components.
bool CanLocateComponents();
// The names are chosen and the first named component is handed over for placing.
bool RunLocateComponents();
