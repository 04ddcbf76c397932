#include "Pcb/document/BoardReadSteps.h"

namespace {

BoardReadSteps gStandIn;
BoardReadSteps* gSteps = nullptr;

}  // namespace

BoardReadSteps* SetBoardReadSteps(BoardReadSteps* steps) {
    BoardReadSteps* previous = gSteps;
    gSteps = steps;
    return previous;
}

BoardReadSteps& GetBoardReadSteps() {
    return gSteps != nullptr ? *gSteps : gStandIn;
}
