// The program's design manager panels, which a board shows as it becomes current and hides as
// another does. The board documents sit below the panels, so the program installs the shower.
#pragma once

class PcbDesign;

using DesignPanelShower = void (*)(PcbDesign* design, bool show);

// Installs the shower (null: none, the boards show nothing); answers the previous one.
DesignPanelShower SetDesignPanelShower(DesignPanelShower shower);
void ShowDesignPanelOf(PcbDesign* design, bool show);
