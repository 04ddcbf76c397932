// What the key file parser calls: its scanner over the macro scanner, its error report and
// the binding of one statement.
#pragma once

#include <string>

#include "cmn/macros/MacroValue.h"

class KeybdMgr;

int mklex(MacroValue* value);
void mkerror(KeybdMgr& keys, const char* message);
// Group 1 or 2 for a command, 3 for a macro.
void KeyFileBind(KeybdMgr& keys, int group, const std::string& keyName, const std::string& name);
// Runs the parser over the file the scanner has open; 0 when it read to the end.
int mkparse(KeybdMgr& keys);
