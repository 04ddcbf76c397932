// The macro language's scanner over the stack of open macro files.
#pragma once

#include <cstdint>
#include <string>

union MacroValue;

// The longest token text; a longer one is refused as a whole.
inline constexpr size_t kMacroTokenBuffer = 100;

// The next token for the parser; 0 at the end of the outermost file. Texts come as heap
// strings in value->text.
int mmlex(MacroValue* value);
// Called at the end of a file: pops it; true when that was the outermost one.
bool mmwrap();
// Reports a parse error with the file's name and line.
void mmerror(const char* message);
// Runs the parser over the files pushed; 0 when it read to the end.
int mmparse();
// Sets the open files and the line aside, so that a file read now is read alone; resuming
// closes what is open then and gives back what was set aside.
void MacroSuspendInput();
void MacroResumeInput();
