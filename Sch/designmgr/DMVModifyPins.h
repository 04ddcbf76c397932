// Editing several pins at once from the design manager's pins lists.
#pragma once

#include <vector>

class DrawObj;
class Pin;

// The template of the pins edited together; null, and no dialog, when the list holds anything
// but pins. The pin dialog is not part of this viewer yet, so even pins alone get null and
// nothing changes. The caller deletes what it gets.
Pin* DMVModifyPins(const std::vector<DrawObj*>& pins);
// Whether the pin editing commands (33053, 33070) can run: not until the pin dialog exists.
bool DMVCanModifyPins();
