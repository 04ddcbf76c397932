// Key files: statements that bind keystrokes to the commands of the two command groups or to
// recorded macros, read with the macro language's scanner, e.g.
//     MENU "Ctrl+O", "FileOpen";   SHORTCUT "J", "Jump";   MACRO "F2", "Measure";
// A broken statement is reported and skipped up to its ';'.
#pragma once

#include <string>

class KeybdMgr;

// Reads the file into the keyboard manager's table (adding to what is bound). False when the
// file cannot be opened, or while the scanner is reading a macro file.
bool ReadKeyFile(KeybdMgr& keys, const std::string& path);
