// The component instances of a text design file's netlist in a board.
#pragma once

#include <string>

#include "etc/ascii/TextBuildValues.h"

// "(COMPINST": joins the instance to its library component. Takes every argument.
bool AddTextComponentInstance(std::string* designator, std::string* definition,
                              std::string* originalName, std::string* value,
                              std::string* patternName, TextObjectList* attributes);
