// Command id runs and default keys of the viewers' command tables.
#include "cmn/shell/CommandTables.h"

#include <algorithm>

#include "cmn/shell/KeybdMgr.h"

// A linear scan over the runs, which need not be sorted; with no runs the answer is false.
bool InCommandRanges(std::span<const CommandIdRange> ranges, uint32_t commandId) {
    return std::any_of(ranges.begin(), ranges.end(), [commandId](const CommandIdRange& r) {
        return commandId >= r.first && commandId <= r.last;
    });
}

size_t CountCommandIds(std::span<const CommandIdRange> ranges) {
    size_t count = 0;
    for (const CommandIdRange& r : ranges) {
        // The 1 is added because both ends belong to the run: 100 to 104 gives 5. Ids shared by
        // overlapping runs count twice.
        count += r.last - r.first + 1;
    }
    return count;
}

void BindDefaultKeys(std::span<const DefaultKey> keys) {
    // Without a manager the keys are dropped, not kept for later.
    if (TheKeybdMgr == nullptr) {
        return;
    }
    for (const DefaultKey& key : keys) {
        TheKeybdMgr->AssignById(key.key, key.modifiers, key.table, key.nameId);
    }
}
