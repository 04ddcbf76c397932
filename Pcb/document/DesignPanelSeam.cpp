// The seam through which a board shows its design manager panel.
#include "Pcb/document/DesignPanelSeam.h"

namespace {
DesignPanelShower gShower = nullptr;
}  // namespace

DesignPanelShower SetDesignPanelShower(DesignPanelShower shower) {
    const DesignPanelShower previous = gShower;
    gShower = shower;
    return previous;
}

void ShowDesignPanelOf(PcbDesign* design, bool show) {
    if (gShower != nullptr && design != nullptr) {
        gShower(design, show);
    }
}
