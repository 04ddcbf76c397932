// The report definitions of a text design file's report settings.
#pragma once

#include <cstdint>

class ReportMgr;
class ReportWriter;

// "(REPORTDEFINITIONS" with each definition the format can name: a definition of a kind
// without a word, or a field of a type without one, is left out, as the file could not be
// read back with it.
bool WriteTextReportDefinitions(const ReportMgr& reports, ReportWriter* writer);
// The format's word of a report field type; null for a type without one.
const char* TextReportFieldTypeWord(int32_t type);
