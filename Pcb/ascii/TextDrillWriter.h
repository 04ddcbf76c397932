// The drill symbol and NC drill settings blocks of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// "(DRILLSYMSETTINGS": one "(DRILLSYM" for each symbol that marks a hole size, then the
// display configurations by name.
bool WriteTextDrillSymbols(PcbDesign& design, ReportWriter* writer);
// "(NCDRILLSETTINGS": the formats, path and flags, the tools, the tool assignments and the
// CAM queue entries.
bool WriteTextNcDrillSettings(PcbDesign& design, ReportWriter* writer);
