// The installed text hooks, or the defaults.
#include "cmn/TextHooks.h"

namespace {
TextHooks gDefaultTextHooks;
TextHooks* gTextHooks = nullptr;
}  // namespace

TextHooks* SetTextHooks(TextHooks* hooks) {
    TextHooks* previous = gTextHooks;
    gTextHooks = hooks;
    return previous;
}

TextHooks& GetTextHooks() {
    return gTextHooks != nullptr ? *gTextHooks : gDefaultTextHooks;
}
