// What the viewers' command tables are made of: runs of command ids that one handler takes, and
// default keys named by the string of the command they give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A default key: virtual key, keyboard-manager modifier state, table (1 menu, 2 keys) and the
// name id of the command in that table.
struct DefaultKey {
    int32_t key;
    int32_t modifiers;
    int32_t table;
    uint32_t nameId;
};

// An inclusive run of command ids.
struct CommandIdRange {
    uint32_t first;
    uint32_t last;
};

bool InCommandRanges(std::span<const CommandIdRange> ranges, uint32_t commandId);
size_t CountCommandIds(std::span<const CommandIdRange> ranges);
// Enters the keys into the program's keyboard manager, when there is one.
void BindDefaultKeys(std::span<const DefaultKey> keys);
