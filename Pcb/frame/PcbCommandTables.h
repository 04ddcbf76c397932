// The board frame's command vocabulary as data: the two tables of bindable commands with the
// string ids of their names, the default shortcut keys, and the kinds of handler that the
// frame's command table gives each id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cmn/shell/CommandTables.h"

inline constexpr size_t kPcbMenuCommandCount = 220;
inline constexpr size_t kPcbKeyCommandCount = 50;

// Zero-terminated, in the keyboard manager's order.
extern const uint32_t kPcbMenuCommands[kPcbMenuCommandCount + 1];
extern const uint32_t kPcbMenuCommandNames[kPcbMenuCommandCount + 1];
extern const uint32_t kPcbKeyCommands[kPcbKeyCommandCount + 1];
extern const uint32_t kPcbKeyCommandNames[kPcbKeyCommandCount + 1];

using PcbDefaultKey = DefaultKey;
using PcbIdRange = CommandIdRange;

std::span<const PcbDefaultKey> PcbDefaultKeys();

// Editor commands the viewer keeps: handled by doing nothing.
std::span<const PcbIdRange> PcbEditorCommandRanges();
bool IsPcbEditorCommand(uint32_t commandId);
size_t CountPcbEditorCommands();
// Commands the frame passes on to the application.
std::span<const uint32_t> PcbPassedOnCommands();
// Bars the frame shows and hides by their own ids.
std::span<const uint32_t> PcbBarCommands();
