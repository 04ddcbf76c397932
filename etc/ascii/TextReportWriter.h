// The report settings block of a text design file.
#pragma once

class ReportMgr;
class ReportWriter;

// "(REPORTSETTINGS": the style, destination, point and report definitions; nothing for a
// design without a report manager.
bool WriteTextReportSettings(const ReportMgr* reports, ReportWriter* writer);
