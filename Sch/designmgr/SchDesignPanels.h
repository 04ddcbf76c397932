// The design manager panels of the open schematics, one per design, kept here because the
// design is made below the panel. The program makes a new or loaded design's panel in the
// main frame's design manager bar and drops it as the design goes, while the design is whole.
#pragma once

#include <vector>

class SchDesign;
class SchDesignManagerView;

namespace plat {
class Window;
}

namespace SchDesignPanels {

// The design's panel, made under the parent on first use, with its lists refreshed.
SchDesignManagerView* Refresh(SchDesign* design, plat::Window* parent);
// Null when the design has none.
SchDesignManagerView* Find(const SchDesign* design);
// The panel goes with its design.
void Drop(const SchDesign* design);
// The design's panel fills the design manager bar it was made in; the bar's other panels
// hide. Nothing for a design without a panel, or one made without a bar.
void Show(const SchDesign* design);
// In the order the designs were opened.
std::vector<SchDesignManagerView*> All();
// The view manager's questions to the panel (whether a design has one, what its lists have
// selected, its list of emphasised objects), answered here.
void InstallViewHooks();
void RemoveViewHooks();

}  // namespace SchDesignPanels
