// The sheet of the display options pages: the screen form is command 32846 of the main frame,
// the print form the print display options of the print output dialog.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}

// The display page, then the miscellaneous page, without an Apply button; caption 14278, or
// 2533 for the print form. The sheet's result.
int32_t RunSchOptionsSheet(bool printForm, plat::Window* parent);
// Command 32846: the screen form, after which the view takes the settings' scroll bars and is
// redrawn unless the scroll bars changed (which repaints it anyway).
void RunSchOptionsCommand(plat::Window* frame);
