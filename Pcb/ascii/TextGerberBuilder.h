// The Gerber settings of a text design file: the options of the photoplot output. The block's
// apertures, assignments and CAM queue entries are checked and not kept yet: the board keeps
// the ones it has.
#pragma once

#include <cstdint>
#include <string>

struct TextGerberOptions {
    int32_t unit = 1;
    int32_t numberFormat = 0;
    int32_t autoDrawApertureSize = 0;
    int32_t viewLog = 0;
    int32_t autoClear = 0;
    int32_t g54 = 0;
    int32_t useArcs = 0;
    int32_t embedApertures = 0;
    int32_t useApertureHoles = 0;
    int32_t drawRotated = 0;
    int32_t drawPolygons = 0;
};

// "(GERBERSETTINGS": metric unless the unit is IN, the number format, the automatic aperture
// size, the output path and the eight flags onto the design's Gerber manager. Takes the path.
void SetTextGerberSettings(const TextGerberOptions& options, std::string* outputPath);
