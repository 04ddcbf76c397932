// The design manager views of the open boards, one per board, and what the board view manager
// asks of the panel (the emphasised objects), answered by the current board's view. The
// program lets a new or loaded board refresh its panel here and drops it with the board.
#pragma once

#include <vector>

class Design;
class DesignManagerView;
class ObserverMgr;
class PcbDesign;

namespace plat {
class Window;
}

namespace DesignPanels {

// The board's view, made under the parent on first use, with its lists refreshed.
DesignManagerView* Refresh(PcbDesign* design, plat::Window* parent);
DesignManagerView* Find(const Design* design);
// The view goes with its board.
void Drop(const Design* design);
// The view of the board whose observer manager this was (the board is going).
void DropByObservers(const ObserverMgr* observers);
// In the order the boards were opened.
std::vector<DesignManagerView*> All();
// The emphasis answers for the board view manager in, and the previous ones back.
void InstallEmphasis();
void RemoveEmphasis();

}  // namespace DesignPanels
