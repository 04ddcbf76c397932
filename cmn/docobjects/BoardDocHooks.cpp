// The installed board hooks, or the defaults of a board without a board document.
#include "cmn/docobjects/BoardDocHooks.h"

#include "cmn/database/Layer.h"

namespace {
BoardDocHooks gDefaultHooks;
BoardDocHooks* gHooks = nullptr;
}  // namespace

bool BoardDocHooks::IsLayerVisible(const Layer* layer) {
    return layer != nullptr && layer->IsDisplayed();
}

BoardDocHooks* SetBoardDocHooks(BoardDocHooks* hooks) {
    BoardDocHooks* previous = gHooks;
    gHooks = hooks;
    return previous;
}

BoardDocHooks& GetBoardDocHooks() {
    return gHooks != nullptr ? *gHooks : gDefaultHooks;
}
