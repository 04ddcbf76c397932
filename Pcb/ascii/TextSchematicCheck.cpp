// A schematic design in a board file.
#include "Pcb/ascii/TextSchematicCheck.h"

#include "etc/ascii/TextImportState.h"

void RefuseTextSchematicDesign() {
    TextImportError(kTextSchematicInBoard);
}
