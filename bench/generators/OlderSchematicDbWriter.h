// Generated designs of the older product line's binary schematic databases: one flavour-10
// database per sheet, the "design.cfg" that lists them and a ".FIL" cross-reference file, with
// what an import of them should give beside it (sheets, components with their symbols and
// parts, nets with their names and nodes).
//
// Every sheet holds rows of chains: resistors (a definition without part records, pins "1"
// and "2") and two-part gates (parts A and B of one package, each with an input and an output
// pin), each chain a run of symbols joined pin to pin by one horizontal wire per net, every
// wire named by a label of justification 1 above its middle. Symbols draw a body rectangle and
// one line from the body to each pin position on the selected symbol layer, so every pin comes
// from a line. A sheet also carries the title item, free annotations (one on a layer of the
// database's own, which the default layer map leaves out), a net attribute and a value
// attribute on each resistor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generators/OldDbWriter.h"

namespace schgen {

struct OlderSchDbComponent {
    std::string reference;             // "R3", "U2"
    std::string type;                  // the definition's name
    std::vector<std::string> symbols;  // the symbol names an import gives, in placing order
    std::vector<int32_t> parts;        // the part number of each symbol
};

struct OlderSchDbNet {
    std::string name;
    std::vector<std::string> nodes;  // "R3-2", "U2-1", sorted
    int32_t wires = 0;
    int32_t labels = 0;
};

struct OlderSchDbSheet {
    std::string name;  // the file's base name: the sheet's name after the import
    std::string file;  // the database's path
    std::string title;
    std::vector<OlderSchDbComponent> components;
    std::vector<OlderSchDbNet> nets;
    int32_t annotations = 0;         // free graphics on used layers
    int32_t ignoredAnnotations = 0;  // free graphics on the database's own layer
    int32_t objects = 0;             // rows and drawn items written
};

struct OlderSchDbShape {
    int32_t sheets = 2;
    int32_t chainsPerSheet = 2;
    int32_t symbolsPerChain = 4;  // symbols of a chain; every other one a gate's part
    bool metricSheet = false;     // the last sheet's unit record names millimetres
    // Symbols a drawing's size apart with room for their texts; off, small symbols close
    // together, as a sheet of 10^5 objects needs.
    bool roomy = true;
};

struct OlderSchDbDesign {
    std::string config;  // the "design.cfg"
    std::string xref;    // the ".FIL"
    std::vector<OlderSchDbSheet> sheets;

    // Components and nets over all sheets (the nets' names are unique to their sheet).
    int32_t ComponentCount() const;
    int32_t NetCount() const;
};

// The layer rows of every generated database: the texts of the predefined layers (ids 11491
// to 11508) in that order, then a layer of the database's own.
inline constexpr int32_t kOlderSchWireRow = 0;     // 11491
inline constexpr int32_t kOlderSchSymbolRow = 2;   // 11493, the selected symbol layer
inline constexpr int32_t kOlderSchOwnRow = 18;     // "NOTES"
inline constexpr int32_t kOlderSchLayerRows = 19;
const char* OlderSchLayerName(int32_t row);

// The keywords of a design configuration's lines.
inline constexpr const char* kOlderSchCfgXref = "XREF";
inline constexpr const char* kOlderSchCfgSheet = "SHEET";

// One sheet's database in memory: `chains` chains of `perChain` symbols; the sheet's number
// (from 1) names its components and nets apart from the other sheets'. `metric` writes the
// unit record for millimetres; `roomy` as the shape's field.
OldDbWriter OlderSchDbSheetWriter(int32_t sheet, int32_t chains, int32_t perChain, bool metric,
                                  bool roomy, OlderSchDbSheet& expected);
// About `objects` rows and items on one sheet, for the benches.
OldDbWriter OlderSchDbSheetOfSize(int32_t objects, OlderSchDbSheet& expected);

// Writes SHEETn.SCH for every sheet, "design.cfg" and "DESIGN.FIL" into the folder (which
// must exist); false when a file cannot be written.
bool WriteOlderSchDbDesign(const std::string& folder, const OlderSchDbShape& shape,
                           OlderSchDbDesign& design);

}  // namespace schgen
