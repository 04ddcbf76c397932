// The design-wide settings of a schematic text design.
#include "Sch/ascii/SchTextDesign.h"

bool ApplySchHeaderSizes(const TextSchHeaderSizes&) { return true; }

bool ApplySchGlobalAttrs(TextObjectList* attributes) {
    delete attributes;
    return true;
}

void ApplyGridState(std::string* absoluteGrid, std::string* relativeGrid, std::string* viaGrid,
                    int32_t, int32_t, int32_t, int32_t) {
    delete absoluteGrid;
    delete relativeGrid;
    delete viaGrid;
}

void ApplySchLayerState(int32_t, bool) {}

bool ApplySchPrintSettings(TextSchPrintValues&) { return true; }
