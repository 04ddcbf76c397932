// The board viewer's answers to the rules, room and net class dialogs.
#include "Pcb/select/BoardRulesDialogHooks.h"

#include "Pcb/select/SelectCommands.h"

void BoardRulesDialogHooks::RunModifyNet(plat::Window* parent) {
    RunModifyNets(parent);
}
