// The installed design manager emphasis, or the default.
#include "Pcb/view/EmphasisHooks.h"

namespace {

EmphasisHooks defaultHooks;
EmphasisHooks* installed = nullptr;

}  // namespace

EmphasisHooks* SetEmphasisHooks(EmphasisHooks* hooks) {
    EmphasisHooks* previous = installed;
    installed = hooks;
    return previous;
}

EmphasisHooks& GetEmphasisHooks() {
    return installed != nullptr ? *installed : defaultHooks;
}
