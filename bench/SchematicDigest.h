// What a schematic holds, independent of the order its objects are held in: a digest over its
// components and over the objects of each sheet (kind, sheet, placement, pins with their texts
// and nets, graphics, attributes), so that a schematic read back from its file gives the
// digest its generator gave; and the census the demo lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace schgen {

class SchematicDocument;
class SchematicModel;

uint64_t SchematicDigest(SchematicModel& model);
// The same over a schematic document: its manager's components, nets and bus nets, and the
// objects of its sheets.
uint64_t SchematicDigest(SchematicDocument& document);

struct SchematicCensus {
    // (sheet, kind) -> top-level objects.
    std::map<std::pair<int32_t, int32_t>, int64_t> objects;
    int64_t total = 0;
    int64_t pins = 0;
    // The listed objects with the pins and body graphics of the symbols among them.
    int64_t drawingObjects = 0;
    // Component name -> the parts of it in use, by their symbols.
    std::map<std::string, std::vector<int32_t>> components;
};
SchematicCensus TakeSchematicCensus(SchematicModel& model);

// The object kind's name for listings ("symbol", "line", ...); the number for others.
std::string SchematicKindName(int32_t kind);

}  // namespace schgen
