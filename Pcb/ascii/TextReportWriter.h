// The report settings block of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// "(REPORTSETTINGS": the style, destination, point and report definitions.
bool WriteTextReportSettings(PcbDesign& design, ReportWriter* writer);
