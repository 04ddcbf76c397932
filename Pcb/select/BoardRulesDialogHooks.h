// What the rules, room and net class dialogs reach in the board viewer: the shared answers of
// the highlight and selection tools and the choosing dialogs, and the board's modify-net
// dialog.
#pragma once

#include "cmn/rulesdialogs/ToolRulesDialogHooks.h"

class BoardRulesDialogHooks : public ToolRulesDialogHooks {
public:
    void RunModifyNet(plat::Window* parent) override;
};
