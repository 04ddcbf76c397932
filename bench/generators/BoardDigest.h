// The board digest in parts, to say which part of two boards differs.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

class PcbDesign;

namespace boardgen {

// The digest's parts by name ("layers", "nets", "line objects", ...): one for each of the
// layers, the layers' title sheets, the three style sets, the nets, the net classes, the
// class-to-class rules, the design's attributes, and one for the objects of each kind on the
// board but the kinds left out.
std::map<std::string, uint64_t> DesignDigestParts(PcbDesign& design,
                                                  const std::set<int32_t>& leftOut = {});

}  // namespace boardgen
