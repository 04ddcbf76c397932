// Key-definition files: statements that bind keystrokes to the commands of the two command
// groups or to recorded macros, read with the macro language's scanner, e.g.
//     MENU "Ctrl+O", "FileOpen";   SHORTCUT "J" "Jump"   MACRO "F2", "Measure";
// The comma and the ';' may be left out. A broken statement is reported and skipped up to the
// next ';'.
#pragma once

#include <string>

class KeybdMgr;

// Reads the file into the keyboard manager's table (adding to what is bound). False when the
// file cannot be opened. A macro file being read is set aside meanwhile and goes on after.
bool ReadKeyFile(KeybdMgr& keys, const std::string& path);
