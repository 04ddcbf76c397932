// The design-wide settings of a schematic text design: the header's point sizes, the global
// attributes, the grid and layer state of the program state, and the print settings (read
// and dropped until the schematic prints).
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

// "(SCHDESIGNHEADER": each size in 0..10 mm, else 6106 and false.
bool ApplySchHeaderSizes(const TextSchHeaderSizes& sizes);
// "(GLOBALATTRS" of the netlist or the design block: the design's attributes.
bool ApplySchGlobalAttrs(TextObjectList* attributes);
// "(GRIDSTATE": the grids made current by their texts (5268, 5269 when they cannot be), a via
// grid ignored (5271), the four flags set.
void ApplyGridState(std::string* absoluteGrid, std::string* relativeGrid, std::string* viaGrid,
                    int32_t absolute, int32_t dotted, int32_t visible, int32_t promptForRelative);
// "(LAYERSTATE": the current sheet (5275 and sheet 1 when it is not one); disabled layers
// ignored (5274).
void ApplySchLayerState(int32_t currentLayer, bool anyDisabled);
// "(SCHEMATICPRINTSETTINGS".
bool ApplySchPrintSettings(TextSchPrintValues& values);
