// The scanner of the text design format: turns the bytes of a file into the tokens of the
// grammar, counts lines for the diagnostics and polls the import's progress and cancel dialog
// at every line end and comment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "etc/ascii/TextValue.h"

// Opens the file for the scanner (line 1, nothing buffered); false when it cannot be read.
bool OpenTextInput(const char* path);
// The same over bytes in memory, which must outlive the scan.
void OpenTextInputFromMemory(const char* data, size_t size);
void CloseTextInput();

// The line the diagnostics print: that of the token being handled.
int32_t CurrentTextLine();
// The bytes of the input consumed so far, line ends counted as they stand in the file.
int64_t TextInputOffset();

// The next token (AsciiTokens.h). Strings carry a new text, numbers their value, hex numbers
// their 32-bit value; other tokens leave the value as it was.
int32_t LexTextToken(TextValue* value);

// Lets the progress dialog see its messages and shows the position. False, with the import's
// cancel flag set, when the user pressed Cancel; true without a dialog.
bool PollTextImportProgress();
