// The values of the macro parsers' stacks: texts and argument lists, owned while on them,
// and small numbers.
#pragma once

#include <string>
#include <vector>

#include "cmn/macros/Macro.h"

union MacroValue {
    std::string* text;
    std::vector<MacroArg>* args;
    MacroArg* arg;
    int integer;
};
