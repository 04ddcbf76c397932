// What a schematic holds, independent of the order its objects are held in: a digest over its
// text styles, its components, the objects of each sheet (kind, sheet, placement, pins with
// their texts and nets, graphics, attributes), its nets with their members and its bus nets,
// so that a schematic read back from its file, into the model or into a schematic design,
// gives the digest its generator gave; and the census the demo lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DrawObj;
class SchDesign;

namespace schgen {

class SchematicModel;

// Each part on its own, for a file whose reader changes one of them (an older layout's
// upgrades add styles, the continuity check adds ports).
struct SchematicDigestParts {
    uint64_t styles = 0;
    uint64_t components = 0;
    uint64_t sheets = 0;
    uint64_t nets = 0;
    uint64_t busNets = 0;
    // The title sheet's name and the objects of its title block.
    uint64_t titleSheet = 0;
    uint64_t Total() const;
};
SchematicDigestParts DigestSchematicParts(SchematicModel& model);
SchematicDigestParts DigestSchematicParts(SchDesign& design);
uint64_t SchematicDigest(SchematicModel& model);
// One drawing object's part of the sheets' digest.
uint64_t SchematicObjectDigest(const DrawObj& obj);
uint64_t SchematicDigest(SchDesign& design);
// The same without the pictures, which a text design file does not carry, and with each
// collection's members in its place, as the file holds them: a schematic and its text twin
// give one value.
uint64_t SchematicTextFormDigest(SchDesign& design);

struct SchematicCensus {
    // (sheet, kind) -> top-level objects.
    std::map<std::pair<int32_t, int32_t>, int64_t> objects;
    int64_t total = 0;
    int64_t pins = 0;
    // The symbols' attribute texts.
    int64_t attributes = 0;
    // The listed objects with the pins and body graphics of the symbols among them (not the
    // sheet connectors' cross-reference texts).
    int64_t drawingObjects = 0;
    // Component name -> the parts of it in use, by their symbols.
    std::map<std::string, std::vector<int32_t>> components;
};
SchematicCensus TakeSchematicCensus(SchematicModel& model);
SchematicCensus TakeSchematicCensus(SchDesign& design);

// The object kind's name for listings ("symbol", "line", ...); the number for others.
std::string SchematicKindName(int32_t kind);

}  // namespace schgen
