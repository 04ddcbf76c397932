// What the key file parser calls: its scanner over the macro scanner, its error report and
// the binding of one statement.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/macros/MacroValue.h"

class KeybdMgr;

int mklex(MacroValue* value);
void mkerror(KeybdMgr& keys, const char* message);
// Kind 1 or 2 for a command, 3 for a macro text; the line is the key text's, for its message.
void KeyFileBind(KeybdMgr& keys, int kind, const std::string& keyText, const std::string& target,
                 int32_t line);
// The line of the latest token of the file being read.
int32_t KeyFileLine();
// Runs the parser over the file the scanner has open; 0 when it read to the end.
int mkparse(KeybdMgr& keys);
