// What the properties dialogs of details, diagrams and design views share: the text style
// box, the mixed-value texts, the scale field and the viewers' lock-down of the dialog.
#pragma once

#include <cstdint>
#include <string>

class DialogItemHelpers;

// The string a field shows for a value that differs across the chosen objects.
inline constexpr uint32_t kMixedMarker = 25001;

// Fills the box (natural order) with the design's text styles (each cut to 20 characters) and
// selects the index's name by exact text: not found is an internal failure; an index whose
// name is empty selects nothing. With strictIndex, -1 selects nothing and any other index
// must have a name.
void FillDocStyleCombo(DialogItemHelpers& dialog, uint32_t id, int32_t styleIndex,
                       bool strictIndex);
// The text, or nothing when it is the mixed-value marker.
void ShowUnlessMixed(DialogItemHelpers& dialog, uint32_t id, const std::string& text);
// Three decimals of the scale truncated to thousandths; empty for the mixed scale 0.
std::string ScaleFieldText(double scale);
// The accept button hidden, the cancel button captioned "Close" and centred at the bottom.
void ShowOnlyClose(DialogItemHelpers& dialog, uint32_t acceptId, uint32_t cancelId);
