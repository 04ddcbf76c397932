// The environment's prototype of new objects of a kind, which the properties dialogs show when
// nothing is selected: made on first use and handed to the environment, which keeps it.
#pragma once

#include <cstdint>

class DrawObj;

// Null when the environment cannot keep one (the made one is deleted then).
DrawObj* EnvironmentPrototype(int32_t kind, DrawObj* (*make)());
