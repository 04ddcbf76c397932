// The installed design manager panel, or a design without one.
#include "Sch/view/DesignPanelHooks.h"

namespace {

DesignPanelHooks defaultHooks;
DesignPanelHooks* installed = nullptr;

}  // namespace

DesignPanelHooks* SetDesignPanelHooks(DesignPanelHooks* hooks) {
    DesignPanelHooks* previous = installed;
    installed = hooks;
    return previous;
}

DesignPanelHooks& GetDesignPanelHooks() {
    return installed != nullptr ? *installed : defaultHooks;
}
