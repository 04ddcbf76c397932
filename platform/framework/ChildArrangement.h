// The window commands of a main frame that arrange its child frames: cascaded from the top left
// of the child area, or tiled to share it. Minimised and hidden children stay as they are;
// maximised ones are restored.
#pragma once

#include <cstdint>

namespace plat {

class MainFrame;

// The framework's window commands.
inline constexpr uint32_t kCommandWindowCascade = 57650;
inline constexpr uint32_t kCommandWindowTile = 57651;

void CascadeChildFrames(MainFrame& frame);
void TileChildFrames(MainFrame& frame);

}  // namespace plat
