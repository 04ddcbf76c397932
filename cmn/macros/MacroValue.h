// The values of the macro parser's stack: texts and argument lists, owned while on it.
#pragma once

#include <string>
#include <vector>

#include "cmn/macros/Macro.h"

union MacroValue {
    std::string* text;
    std::vector<MacroArg>* args;
    MacroArg* arg;
};
