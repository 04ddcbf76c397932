// The library contents report (kind 9): each open component library and its components, four
// names a line in text output.

#include "Pcb/reports/PcbCustomReports.h"
#include "etc/LibraryFiles.h"

namespace {

constexpr uint32_t kLibraryLabelId = 2698;
constexpr uint32_t kCountLabelId = 2705;

}  // namespace

std::vector<PcbCustomReportsDlg::LibraryContents> PcbCustomReportsDlg::OpenLibraries() const {
    return ListLibraryContents();
}

bool PcbCustomReportsDlg::GenerateLibraryReport(ReportDefinition& definition) {
    definition.columnWidth = 30;
    return WriteLibraryListing(definition, kLibraryLabelId, kCountLabelId, true);
}
