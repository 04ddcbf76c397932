// The sheet print setup dialog.
#define ZASSERT_SOURCE "Sch/SchPrint"
#include "Sch/print/SchPrintSetupDlg.h"

SchPrintSetupDlg::SchPrintSetupDlg(bool openOnSetupSheet, plat::Window* parent)
    : ADialog(kTemplateId, parent), openOnSetupSheet_(openOnSetupSheet), unitCode_(0) {}

SchPrintSetupDlg::~SchPrintSetupDlg() = default;

std::optional<int32_t> SchPrintSetupDlg::CheckedPageSizeCode() const {
    return std::nullopt;
}

bool SchPrintSetupDlg::OnInitControls() {
    return true;
}

bool SchPrintSetupDlg::OnControlCommand(uint32_t, int32_t, int64_t) {
    return false;
}

bool RunSchPrinterSetup(plat::Window*) {
    return false;
}
