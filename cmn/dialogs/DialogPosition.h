// A window's position (and size) kept in the settings file under the section
// "DialogPosition", as "left,top,width,height" in screen pixels.
#pragma once

namespace plat {
class Window;
}

// Nothing for a missing window or an empty key.
void SaveDialogPosition(const char* key, const plat::Window* window);
// Moves the window to the saved position (with the saved size too when asked); a value that
// does not hold all its numbers, or a place that does not touch the window's owner, is not
// used.
void RestoreDialogPosition(const char* key, plat::Window* window, bool withSize);
