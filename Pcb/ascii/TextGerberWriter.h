// The Gerber settings block of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// "(GERBERSETTINGS": the unit, number format, automatic aperture size, output path and flags,
// then the apertures, the assignments and the CAM queue entries, each in index order. An
// aperture of a shape the format has no word for is left out.
bool WriteTextGerberSettings(PcbDesign& design, ReportWriter* writer);
