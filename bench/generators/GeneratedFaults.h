// Known design rule faults seeded on a generated board, each with the rule the board's checks
// must report it under: a short, a clearance shortfall, unnetted copper on a net, a trace too
// narrow, too many vias, a component on the wrong side, one too tall and one outside its room.
// They sit in the margin left of the board's square, clear of everything else; on request only,
// so that the bundled example keeps its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generators/GeneratedRouting.h"
#include "cmn/geometry/AppPoint.h"

class PcbDesign;

namespace boardgen {

struct SeededFault {
    const char* what;
    int32_t category;
    int32_t rule;
    // Where the fault lies.
    AppPoint at;
};

// The rule ids of the seeded faults.
inline constexpr int32_t kShortRule = 59;
inline constexpr int32_t kClearanceRule = 57;
inline constexpr int32_t kFreePadRule = 108;
inline constexpr int32_t kWidthRule = 84;
inline constexpr int32_t kViaCountRule = 66;
inline constexpr int32_t kSideRule = 85;
inline constexpr int32_t kHeightRule = 86;
inline constexpr int32_t kRoomRule = 87;

// Adds the faults and appends what each is; false, with the reason, when the board refuses one.
bool AddSeededFaults(PcbDesign& design, const BoardFrame& frame, std::vector<SeededFault>& faults,
                     std::string* error);

}  // namespace boardgen
