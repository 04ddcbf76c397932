// Editing several pins at once from the design manager's pins lists.
#pragma once

#include <vector>

class DrawObj;
class Pin;

// The pin dialog on a template of the pins; when it ends with OK every symbol holding one of
// them is replaced by a copy whose pins take the template's values, except a copy that would
// leave the workspace (message 5142 once). The template when the dialog ran with OK; null, and
// no dialog, when the list holds anything but pins, and null after any other ending. The
// caller deletes what it gets.
Pin* DMVModifyPins(const std::vector<DrawObj*>& pins);
// Whether the pin editing commands (33053, 33070) can run.
bool DMVCanModifyPins();
