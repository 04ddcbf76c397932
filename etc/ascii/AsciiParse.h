// The parser of the text design format: reads the scanner's tokens against the board grammar
// and runs each construct's action as the construct is recognised.
#pragma once

#include <cstdint>
#include <string>

// 0 when the whole input is a valid design, 1 when the parse stopped (a syntax error, a token
// that overflowed, the stack limit, an action that gave up, the user's cancel).
int32_t ParseTextDesign();

// The parser's error line ("Syntax error", "Parser stack overflow"): one error line with the
// current line number; counts an error and answers the count.
int32_t TextParseError(const char* text);

// Every shift and reduction of the parses to come, with the values of the symbols, appended to
// the text; null ends the trace.
void SetTextParseTrace(std::string* sink);
