// The board objects' answers that the selection tool gives: a board polygon's menu offers its
// net entry (2409 to take it off its net, 25101 to put it on one) when the selection tool holds
// a selection, the board has nets and the tool's rule allows it.
#pragma once

#include "Pcb/objects/BoardHooks.h"

class SelectToolObjectHooks : public BoardObjectHooks {
public:
    static constexpr uint32_t kRemoveFromNetEntry = 2409;
    static constexpr uint32_t kAddToNetEntry = 25101;

    bool IsNetMenuEntryEnabled(uint32_t stringId) override;
};
