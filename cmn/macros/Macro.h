// The macro language: macro files show messages, print on the prompt line, send message
// boxes into a batch file and call further macro files. Commands run as the parser reads
// them. Writing macro files is provided for and never switched on in the viewers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Macro states.
inline constexpr int32_t kMacroIdle = 0;
inline constexpr int32_t kMacroWriting = 1;
inline constexpr int32_t kMacroRunning = 2;

int32_t GetMacroState();
// Back to idle, no files, no writer (tests).
void ResetMacroState();

// Runs a macro file to its end, or to an error no statement recovers from.
void RunMacroFile(const std::string& fileName);

// The scanner's input: at most 8 nested files.
inline constexpr int32_t kMaxMacroFiles = 8;
inline constexpr size_t kMaxMacroFileName = 260;
bool MacroPushFile(const std::string& name);
void MacroPopFile();
int32_t MacroLineNumber();
// Empty when no file is open.
std::string MacroFileName();

// One argument of a named macro function: its name (empty for none) and its value.
struct MacroArg {
    std::string name;
    std::string value;
};
inline constexpr size_t kMaxMacroArgs = 200;

// Argument kinds of MacroExecute.
inline constexpr int32_t kMacroArgText = 0;
// Carries out one built-in command; names compare without regard to case.
bool MacroExecute(const std::string& command, int32_t count, const int32_t* kinds,
                  const std::string* arguments);

// Named macro functions: a table of (name string id, function) ended by id 0.
using MacroFunction = void (*)(const std::string& name, int32_t count,
                               const std::vector<MacroArg>& args);
struct MacroFunctionEntry {
    uint32_t nameId;
    MacroFunction function;
};
// The table (not owned); null for none, as in the viewers.
void SetMacroFunctionTable(const MacroFunctionEntry* table);
MacroFunction FindMacroFunction(const std::string& name);

// Writing a macro file while the user works; nothing opens the stream in the viewers.
bool MacroWriteCommand(const std::string& text);
bool MacroWriteArgument(int32_t kind, const std::string& value);
void MacroEndLine();
// Starts writing into the stream (not owned; null stops).
void SetMacroWriteStream(std::FILE* stream);
