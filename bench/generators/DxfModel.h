// Generated DXF drawings of any size for the benches and tests: a seeded model of layers, text
// styles (stroke ".shx" and TrueType ".ttf"), every entity kind and form the import converts,
// plain blocks inserted scaled and turned (one nesting another), pad blocks and pattern blocks
// of pad inserts. The model knows the board objects its drawing converts to, as descriptions
// and their digest, which a conversion's objects must match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generators/DxfWriter.h"

class DrawObj;
class PcbDxfInMgr;
class PcbLayerMgr;

namespace dxfgen {

struct ModelOptions {
    // Entities of the drawing's entity list, at least 10.
    int64_t entities = 1000;
    uint32_t seed = 1;
    DxfVersion version = DxfVersion::kR2000;
};

struct GeneratedDrawing {
    std::string bytes;
    int64_t entities = 0;
    // One line per board object the drawing converts to, in no particular order.
    std::vector<std::string> expected;
    std::vector<std::string> padBlocks;
    std::vector<std::string> patternBlocks;
    std::vector<std::string> layers;
    // Of the expected descriptions.
    uint64_t Digest() const;
};

GeneratedDrawing MakeDrawing(const ModelOptions& options);

// The descriptions of converted board objects, in the model's words: kind, layer and
// placement in database units, a pattern with its pads and graphics.
std::vector<std::string> Describe(const std::vector<DrawObj*>& objects);
// Of the descriptions in any order.
uint64_t DigestOf(std::vector<std::string> descriptions);

// Each DXF layer to the board layer of its name, else "Top Silk".
void MapLayersByName(PcbDxfInMgr& mgr, const std::vector<std::string>& dxfLayers,
                     PcbLayerMgr& boardLayers);

}  // namespace dxfgen
