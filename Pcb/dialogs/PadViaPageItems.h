// What the free pad page and the via page share: the style list filled from a style set, the
// drill tool of the style chosen, and the style, location and fixed state taken back.
#pragma once

#include <cstdint>

class DialogItemHelpers;
class MorvelPropertyPage;
class MorvelPropertySheet;
class PadVia;
class PcbNetPropertyPage;
class StyleMgr;

namespace padviapage {

constexpr int32_t kUnchecked = 0;
constexpr int32_t kChecked = 1;
constexpr int32_t kIndeterminate = 2;
// A coordinate that cannot be read.
constexpr uint32_t kBadCoordinate = 5027;

// Every style of the set by name; the set's current style is selected.
void FillStyleList(DialogItemHelpers& page, uint32_t listId, StyleMgr* styles);
// The drill tool of the style selected in the list; nothing without one.
void ShowDrillTool(DialogItemHelpers& page, uint32_t listId, uint32_t toolId, StyleMgr* styles);
// The edits' ids of the location, rotation, flipped box and net name of a page.
struct PlacementItems {
    uint32_t x;
    uint32_t y;
    uint32_t rotation;
    uint32_t flipped;
    uint32_t netName;
};
// Location (empty where mixed), rotation, flipped state (the box disabled) and the net page's
// net name; an object on a net keeps its place, so its location edits are disabled.
void ShowPlacement(DialogItemHelpers& page, const PlacementItems& items, const PadVia& obj,
                   const PcbNetPropertyPage* netPage);
// The page's caption on its tab, from the resource string.
void ShowCaption(MorvelPropertyPage& page, int32_t tab, uint32_t stringId);
// The current pad or via style dialog on the style selected in the list; afterwards the list
// is filled again, that style selected again and its drill tool shown.
void RunStyleDialog(MorvelPropertyPage& page, uint32_t listId, uint32_t toolId, StyleMgr* styles,
                    bool isPad);
// The fixed state as a three-state box: indeterminate for mixed.
void ShowFixed(DialogItemHelpers& page, uint32_t boxId, const PadVia& obj);
// The style named in the list (none when empty); false after a beep for a name not in the set.
bool ApplyStyle(DialogItemHelpers& page, uint32_t listId, StyleMgr* styles, PadVia& obj);
// The modified, non-empty coordinates; false after message 5027 for one that is not a length.
bool ApplyLocation(DialogItemHelpers& page, uint32_t xId, uint32_t yId, MorvelPropertySheet* sheet,
                   PadVia& obj);
// Clear, set or mixed; false (an internal error) for any other state.
bool ApplyFixed(DialogItemHelpers& page, uint32_t boxId, PadVia& obj);

}  // namespace padviapage
