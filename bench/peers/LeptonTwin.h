// The twin of a connected schematic's wiring in the gEDA/Lepton schematic format, for
// lepton-netlist to netlist beside ours: one file per sheet, each resistor a two-pin symbol
// of a library beside the files, each wire a net segment, each port and power symbol a
// netname on the stub wire that ends at it; junctions are where net ends meet.
#pragma once

#include <string>
#include <vector>

namespace schgen {

class ConnectedSchematic;

// Writes sheetN.sch, the symbol library and its gafrc into the folder; the sheet files in
// order, empty with the reason when one could not be written.
std::vector<std::string> WriteLeptonTwin(const ConnectedSchematic& schematic,
                                         const std::string& folder, std::string* error);

// The nets of lepton-netlist's "geda" netlist: the lines between START nets and END nets.
int64_t CountLeptonNets(const std::string& netlistPath);

}  // namespace schgen
