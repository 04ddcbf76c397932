// The aperture report (kind 1). The Gerber settings have no automatic aperture assignment
// and no item list yet, so the report has nothing to list: its body stays empty.
#include "Pcb/reports/PcbCustomReports.h"

bool PcbCustomReportsDlg::WriteApertureReport(ReportDefinition&) {
    return true;
}
