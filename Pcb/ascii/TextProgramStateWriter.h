// The "(PROGRAMSTATE" block of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// The enabled and current layers, the grid modes, change logging, the online checks and the
// current styles.
bool WriteTextProgramState(PcbDesign& design, ReportWriter* writer);
