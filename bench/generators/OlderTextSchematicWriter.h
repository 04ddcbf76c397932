// Generated older text schematics: a set of sheet files (BASE.S01, BASE.S02, ...) of named
// nets drawn as steps of three wires, some with a stub joined to a wire's middle at a junction
// record, one named bus with named wires tapped to it by a short line or a short wire drawn
// from their end to the bus, a wire drawn along the bus, lines, a box and a text per sheet; on
// request resistors between net ends, placed from the library written beside the set. The
// records follow the older text grammar alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/generators/SchConnectivityOracle.h"

namespace schgen {

struct OlderTextSchematicSet {
    std::vector<std::string> files;
    // Every net and bus the set names, with the wires or bus segments it should hold.
    std::map<std::string, int32_t> wiresOfNet;
    // The nets the set's drawing means, from the writer's own geometry: a named wire is a
    // carrier of its name, split where a stub meets it at a junction record.
    SchConnectivityOracle oracle;
    // The nets tapped to each sheet's bus (one bus entry each).
    std::vector<std::string> tappedNets;
    int32_t objects = 0;
    // With parts: the PART blocks written and the library file they come from.
    int32_t parts = 0;
    std::string library;
};

// About `objects` records over as many sheets as `perSheet` nets each need (at most 99);
// empty files on failure. With parts, every 25th net ends on a resistor's first pin and the
// library is written as BASE.lib. Roomy, each sheet is an A-size drawing with room between the
// nets for their names (at most 30 nets a sheet), as the bundled example is; otherwise the
// nets stand close together on sheets of 40 inches.
OlderTextSchematicSet WriteOlderTextSchematicSet(const std::string& base, int32_t objects,
                                                 int32_t perSheet, bool parts = false,
                                                 bool roomy = false);

}  // namespace schgen
