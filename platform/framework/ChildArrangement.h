// The window commands of a main frame that arrange its child frames: cascaded from the top left
// of the child area, or tiled to share it (minimised and hidden children stay as they are;
// maximised ones are restored), and the minimised ones lined up along the bottom of the area.
// A new window is one more child frame on the active child's document.
#pragma once

#include <cstdint>

namespace plat {

class MainFrame;

// The framework's window commands.
inline constexpr uint32_t kCommandWindowNew = 57648;
inline constexpr uint32_t kCommandWindowArrange = 57649;
inline constexpr uint32_t kCommandWindowCascade = 57650;
inline constexpr uint32_t kCommandWindowTile = 57651;

void CascadeChildFrames(MainFrame& frame);
void TileChildFrames(MainFrame& frame);
// The minimised children side by side from the bottom left of the child area, row above row.
void ArrangeMinimisedChildFrames(MainFrame& frame);
// The size a minimised child takes in that row.
inline constexpr int32_t kMinimisedChildWidth = 160;

}  // namespace plat
