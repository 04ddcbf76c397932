// The text style list of the text style dialogs: every style of the design, the current one
// marked, the first two default styles on top.
#pragma once

#include <cstdint>
#include <string>

class ADialog;

// Fills the dialog's list box 1108 and selects the current style's entry (the first entry when
// no style bears the name).
void FillTextStyleList(ADialog& dialog, const std::string& currentName);
