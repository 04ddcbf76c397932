// What both viewers' main frames keep of their bars and windows: the saved bar state of a
// profile (taken only when every bar the frame keeps was saved), the orthogonal mode in the
// program's section, the find-errors window, and the floating bars hidden while a view copies
// its pixels under them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/framework/ControlBar.h"

namespace plat {
class MainFrame;
class ToolBar;
class Window;
struct Rect;
}  // namespace plat

// A toolbar of a main frame: its bar id, toolbar resource, caption (a string id, or the text
// when given), side, and whether it is created visible.
struct ToolBarSpec {
    uint32_t barId;
    uint32_t resourceId;
    uint32_t captionId;
    const char* caption;
    plat::DockSide side;
    bool visible;
};
using ToolBarMap = std::map<uint32_t, std::unique_ptr<plat::ToolBar>>;
// Creates the toolbars into the map by bar id; false when one cannot be made.
bool CreateToolBars(plat::MainFrame& frame, std::span<const ToolBarSpec> specs, ToolBarMap& bars);
// The bar keeps every button but those of the commands listed.
void RemoveButtons(plat::ToolBar& bar, std::span<const uint32_t> commandIds);

using FindBarFn = std::function<plat::ControlBar*(uint32_t barId)>;

// The bar ids the saved state of the profile lists ("<profile>-Summary" holds the count,
// "<profile>-Bar<n>" each bar's "BarID").
std::vector<uint32_t> SavedBarIds(const char* profile);
// True only when every one of the ids occurs in the saved state.
bool IsBarStateComplete(const char* profile, std::span<const uint32_t> barIds);
// Docks and shows the saved bars as they were saved when the state is complete; whether it was.
bool LoadBarState(const char* profile, std::span<const uint32_t> barIds, const FindBarFn& findBar);
// Saves the docking side and visibility of every bar of the list that exists.
void SaveBarState(const char* profile, std::span<const uint32_t> barIds, const FindBarFn& findBar);

// "CurrentOrthoMode" of the section: a value from 0 to 7 other than 5 and 6 replaces the mode.
void LoadOrthoMode(const char* section, int32_t& mode);
void SaveOrthoMode(const char* section, int32_t mode);

// Whether two rectangles overlap: each one's horizontal range meets the other's, and likewise
// vertically.
bool RectsOverlap(const plat::Rect& a, const plat::Rect& b);

// Windows hidden while a view scrolls by copying its pixels, shown again afterwards.
class WindowsOverView {
public:
    // Hides the window when it is visible (and, given a rectangle, overlaps it); whether it did.
    bool HideIfOver(plat::Window* window, const plat::Rect* over);
    void Restore();
    // Forgets what was hidden without showing it.
    void Clear() { hidden_.clear(); }
    bool IsEmpty() const { return hidden_.empty(); }

private:
    std::vector<plat::Window*> hidden_;
};
