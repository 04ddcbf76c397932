// The text style box of the attribute and field dialogs: the current design's text style
// names, and the button beside it that lets the user choose the current style.
#pragma once

#include <cstdint>

class DialogItemHelpers;

// Empties the box and lists the names of the current design's text styles (each cut to
// nameSize - 1 characters); false without a design.
bool FillTextStyleCombo(DialogItemHelpers& dialog, uint32_t comboId, int32_t nameSize);

// Makes the style the box names the design's current one and runs the current-text-style
// dialog; when the user confirmed, the box is filled again with the current style selected.
// With restore the style that was current before is current again afterwards. Answers the
// dialog's result.
int32_t ChooseTextStyleFromCombo(DialogItemHelpers& dialog, uint32_t comboId, int32_t nameSize,
                                 bool restore);
