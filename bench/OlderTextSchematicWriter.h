// Generated older text schematics: a set of sheet files (BASE.S01, BASE.S02, ...) of named
// wires, some with a stub joined to their middle at a junction record, one named bus, lines, a
// box and a text per sheet. The records follow the older text grammar alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace schgen {

struct OlderTextSchematicSet {
    std::vector<std::string> files;
    // Every net and bus the set names, with the wires or bus segments it should hold.
    std::map<std::string, int32_t> wiresOfNet;
    int32_t objects = 0;
};

// About `objects` records over as many sheets as `perSheet` wires each need (at most 99);
// empty files on failure.
OlderTextSchematicSet WriteOlderTextSchematicSet(const std::string& base, int32_t objects,
                                                 int32_t perSheet);

}  // namespace schgen
