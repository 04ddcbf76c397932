// Where recorded points lie on the screen: design coordinates through the current view and
// port, window pixels relative to the main window that the recorder names.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}

// The main window of the recorder (not owned); null while there is none.
void SetEventMainWindow(const plat::Window* window);
const plat::Window* GetEventMainWindow();

bool ScreenToDesign(int32_t& x, int32_t& y);
bool DesignToScreen(int32_t& x, int32_t& y);
void ScreenToFrame(int32_t& x, int32_t& y);
void FrameToScreen(int32_t& x, int32_t& y);
// Inside the screen area of the current view's window, or of the main window.
bool IsInCurrentView(int32_t x, int32_t y);
bool IsInMainWindow(int32_t x, int32_t y);
