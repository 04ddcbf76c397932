// Popup menus of the selection: the items' string ids go to the design's selection tool,
// except the highlight and unhighlight items, which run the main frame's commands.
#pragma once

#include <cstdint>
#include <memory>

class APopupMenu;

// The menu of the zero-terminated string ids; null when no menu can be made.
std::unique_ptr<APopupMenu> MakeSelectMenu(const uint32_t* stringIds);
// The menu of a selection that mixes kinds.
std::unique_ptr<APopupMenu> MakeDefaultSelectMenu();
