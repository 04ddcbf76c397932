// What the macro parser's actions call: the built-in commands and the named functions.
#pragma once

#include <string>
#include <vector>

#include "cmn/macros/Macro.h"

void MacroRunText(const char* command, const std::string& value);
void MacroRunPlain(const char* command);
// The arguments are the caller's (null for none).
void MacroRunFunction(const std::string& name, const std::vector<MacroArg>* args);
// The parser's message texts: "Syntax error", "Parser stack overflow", ...
const char* MacroParserMessage(const char* message);
