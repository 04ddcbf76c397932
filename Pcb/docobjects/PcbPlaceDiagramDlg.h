// The board's diagram properties dialog: the base dialog with the board's one diagram kind.
#pragma once

#include "cmn/docobjects/PlaceDiagramDlg.h"

class PcbPlaceDiagramDlg : public PlaceDiagramDlg {
public:
    PcbPlaceDiagramDlg(Diagram* diagram, int32_t mode, plat::Window* parent);
    ~PcbPlaceDiagramDlg() override;

protected:
    bool OnInitControls() override;
};
