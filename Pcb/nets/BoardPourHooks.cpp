// The pour seam of the net manager and its stand-in.
#include "Pcb/nets/BoardPourHooks.h"

namespace {

BoardPourHooks& StandIn() {
    static BoardPourHooks standIn;
    return standIn;
}

BoardPourHooks* installed = nullptr;

}  // namespace

BoardPourHooks* SetBoardPourHooks(BoardPourHooks* hooks) {
    BoardPourHooks* previous = installed;
    installed = hooks;
    return previous;
}

BoardPourHooks& GetBoardPourHooks() {
    return installed != nullptr ? *installed : StandIn();
}
