// How the add-on interface numbers object types and units: the object type of a drawing
// object's kind code (-1 for the kinds the interface does not expose) and the interface's
// code of an internal unit code.
#pragma once

#include <cstdint>

class DrawObj;

// -1 for a kind the interface does not expose; a kind that cannot be (10, negative, above 75)
// is an internal error and also -1.
int32_t KyxMapObjectType(int32_t kind);
// False exactly for the objects whose kind maps to -1.
bool KyxIsExposedType(const DrawObj* object);
// The interface numbers 1 mil, 2 mm, 3 cm, 4 inch; code 5 is the current display unit.
int32_t KyxMapUnitCode(int32_t code);
