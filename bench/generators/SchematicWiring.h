// What the schematic generator draws between the placed symbols: wires that join the pins of
// each net on a sheet (some labelled, some left open, T-junctions with their dots), a bus per
// sheet with bus entries and the wires they feed, ports of every style that carry nets across
// sheets, and the power and spare-gate tables.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace schgen {

class SchematicModel;

// At most budget objects (a wire, a junction, a bus entry, a bus or a port counts one) over the
// sheets 1 to sheets; false, with the reason, when one is refused.
bool AddWiring(SchematicModel& model, int32_t budget, int16_t sheets, std::mt19937& rng,
               std::string* error);
// A power table and a spare-gate table on every sheet that they fit on.
bool AddTables(SchematicModel& model, int16_t sheets, std::string* error);

}  // namespace schgen
