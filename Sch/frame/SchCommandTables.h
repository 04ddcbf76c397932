// The schematic frame's command vocabulary as data: the two tables of bindable commands with the
// string ids of their names, the default shortcut keys, the editing commands the viewer takes and
// ignores, the commands passed on to the application and the bars shown and hidden by their ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cmn/shell/CommandTables.h"

inline constexpr size_t kSchMenuCommandCount = 48;
inline constexpr size_t kSchKeyCommandCount = 31;

// Zero-terminated, in the keyboard manager's order.
extern const uint32_t kSchMenuCommands[kSchMenuCommandCount + 1];
extern const uint32_t kSchMenuCommandNames[kSchMenuCommandCount + 1];
extern const uint32_t kSchKeyCommands[kSchKeyCommandCount + 1];
extern const uint32_t kSchKeyCommandNames[kSchKeyCommandCount + 1];

using SchDefaultKey = DefaultKey;
using SchIdRange = CommandIdRange;

std::span<const SchDefaultKey> SchDefaultKeys();

// Commands that would edit a design: handled by doing nothing.
std::span<const SchIdRange> SchEditorCommandRanges();
bool IsSchEditorCommand(uint32_t commandId);
size_t CountSchEditorCommands();
// Commands the frame leaves unhandled, so that they reach the application.
std::span<const uint32_t> SchPassedOnCommands();
// Bars the frame shows and hides by their own ids.
std::span<const uint32_t> SchBarCommands();
// Buttons of the standard toolbar that the viewer does without.
std::span<const uint32_t> SchHiddenStandardButtons();
