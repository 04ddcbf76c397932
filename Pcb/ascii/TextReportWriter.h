// The report settings block of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// "(REPORTSETTINGS": the style, destination and point; the definitions are not written yet.
bool WriteTextReportSettings(PcbDesign& design, ReportWriter* writer);
