// What a board opened from an older text board file holds, as sorted lines that the
// generator's model of the file predicts: user layers with their plane nets, objects per kind
// and layer, styles by name, nets with their members, library components with their pins in
// order and placed patterns with the pin number of each pad. Connection lines are the nets'
// own and left out.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PcbDesign;

namespace morvel2gen {

std::vector<std::string> TakeMorvel2Census(PcbDesign& design);
// The digest of census lines, in their order.
uint64_t CensusDigest(const std::vector<std::string>& lines);

// The lines of a census, as both the board and the generator's model make them. Lists are
// sorted here; counts are keyed "kind:layer".
std::string KindAt(int32_t kind, int32_t layer);
std::string LayerLine(int32_t number, int32_t type, const std::string& name,
                      const std::string& planeNet);
std::string ObjectsLine(const std::string& kindAt, int64_t count);
std::string NetLine(const std::string& name, std::vector<std::string> nodes,
                    const std::map<std::string, int32_t>& members, std::vector<std::string> planes);
std::string LibraryLine(const std::string& name, const std::string& pattern,
                        const std::vector<std::string>& pins);
std::string PatternLine(const std::string& refDes, const std::string& pattern,
                        const std::string& library, const std::string& type,
                        std::vector<std::string> pads, const std::map<std::string, int32_t>& items);

}  // namespace morvel2gen
