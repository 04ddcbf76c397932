// The Gerber settings block of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// "(GERBERSETTINGS": the unit, number format, automatic aperture size, output path and flags;
// the apertures, assignments and CAM queue entries are not written yet.
bool WriteTextGerberSettings(PcbDesign& design, ReportWriter* writer);
