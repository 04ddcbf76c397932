// The schematic custom reports dialog: component tables, types, titles, settings and the
// dispatch of the report bodies.
#include "Sch/reports/SchCustomReports.h"

void SchCustomReports::FillTable(ATable& table, const ReportDefinition& definition) {}

void SchCustomReports::FillTableForVariant(ATable& table, const ReportDefinition& definition) {}

AString SchCustomReports::ComponentTypeText(const AString& refDes) {
    return AString();
}

uint32_t SchCustomReports::GetReportTitleId(const ReportDefinition& definition) const {
    return 0;
}

void SchCustomReports::LoadSettings() {}

bool SchCustomReports::WriteReportBody(ReportDefinition& definition) {
    return true;
}

std::vector<DesignCustomReportsDlg::LibraryContents> SchCustomReports::OpenLibraries() const {
    return {};
}

bool SchCustomReports::SplitRefDes(const std::string& name, std::string& prefix,
                                   int32_t& number) {
    return false;
}
