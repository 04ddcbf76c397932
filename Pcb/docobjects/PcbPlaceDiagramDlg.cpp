// The board's diagram properties dialog.
#include "Pcb/docobjects/PcbPlaceDiagramDlg.h"

#include "cmn/shell/WinUtil.h"

namespace {
// Puts one named entry in the diagram list, selects it, and leaves the rest of the dialog to
// PlaceDiagramDlg.
constexpr uint32_t kStackUpName = 13276;
}  // namespace

PcbPlaceDiagramDlg::PcbPlaceDiagramDlg(Diagram* diagram, int32_t mode, plat::Window* parent)
    : PlaceDiagramDlg(diagram, mode, parent) {}

PcbPlaceDiagramDlg::~PcbPlaceDiagramDlg() = default;

bool PcbPlaceDiagramDlg::OnInitControls() {
    ListReset(kDiagramList);
    SetItemRedraw(kDiagramList, false);
    ListAddString(kDiagramList, LoadResString(kStackUpName).c_str(), nullptr);
    SetItemRedraw(kDiagramList, true);
    ListSetCurSel(kDiagramList, 0);
    // The base runs last, so it starts with the list filled and row 0 selected.
    return PlaceDiagramDlg::OnInitControls();
}
