// The print settings block of a text design file.
#pragma once

class OutputItem;
class PcbDesign;
class ReportWriter;

// The output options that a print or CAM queue entry carries, in the format's order.
bool WriteTextOutputOptions(const OutputItem& item, ReportWriter* writer);
// "(PCBPRINTSETTINGS": one "(PRINTQUEUEENTRY" for each print item, in index order.
bool WriteTextPrintSettings(PcbDesign& design, ReportWriter* writer);
