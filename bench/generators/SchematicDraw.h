// Draws one sheet of an in-memory schematic or of a schematic design at fit onto a raster, through a port over it, the
// way a view draws: every object of the sheet's index into the current port.
#pragma once

#include <cstdint>

namespace plat {
class RasterDc;
}

class SchDesign;

namespace schgen {

class SchematicModel;

// The objects drawn; -1 when the sheet is not there or the port does not open.
int64_t DrawSheetAtFit(SchematicModel& model, int16_t sheet, plat::RasterDc& raster);
// The same for a schematic design, which is current.
int64_t DrawSheetAtFit(SchDesign& design, int16_t sheet, plat::RasterDc& raster);

}  // namespace schgen
