// Report definitions and variants for generated boards: the board's default report definitions
// with the report settings changed and a customised copy of the bill of materials, and
// variants that leave components out and give others another value, all following the seed;
// the two board-file sections that carry them; and a description of both that a board read
// back must give again.
#pragma once

#include <cstdint>
#include <string>

class FileObj;
class PcbDesign;

namespace boardgen {

// Makes the board's report and variants managers when it has none, then fills them from the
// board's placed components. False, with the reason, when a manager refuses a step.
bool AddReportsAndVariants(PcbDesign& design, uint32_t seed, std::string* error);

// Sections 1900 (report definitions) and 1950 (variants); nothing for a manager the board
// lacks.
bool WriteReportSections(PcbDesign& design, FileObj& stream);

// Every report setting, definition, field and criterion, and every variant with its excluded
// components and overrides, one line each.
std::string DescribeReports(PcbDesign& design);

}  // namespace boardgen
