// The window commands of a main frame that arrange its child frames: cascaded from the top left
// of the child area, or tiled to share it (minimised and hidden children stay as they are;
// maximised ones are restored), minimised ones lined up, and another window on a document.
#pragma once

#include <cstdint>

namespace plat {

class ChildFrame;
class MainFrame;

// The framework's window commands.
inline constexpr uint32_t kCommandWindowNew = 57648;
inline constexpr uint32_t kCommandWindowArrange = 57649;
inline constexpr uint32_t kCommandWindowCascade = 57650;
inline constexpr uint32_t kCommandWindowTile = 57651;

void CascadeChildFrames(MainFrame& frame);
void TileChildFrames(MainFrame& frame);
// Minimised children line up along the bottom of the child area, left to right in creation
// order, further rows above.
void ArrangeIconicChildFrames(MainFrame& frame);
// Another child frame with a new view of the active child's document; null without one.
ChildFrame* OpenNewWindow(MainFrame& frame);

}  // namespace plat
