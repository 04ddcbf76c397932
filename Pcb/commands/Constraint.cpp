// Placement constraints: the kind from the name and the name's hash.
#include "Pcb/commands/Constraint.h"

#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

void Constraint::SetName(const char* text) {
    const std::string given = text != nullptr ? text : "";
    if (!given.empty()) {
        kind = 0;
        for (const uint32_t id : kKinds) {
            if (ResStrCompareNoCase(id, given.c_str()) == 0) {
                kind = static_cast<int32_t>(id);
                break;
            }
        }
        ZASSERT(kind != 0);
    }
    name = given;
    uint32_t h = 0;
    for (const char c : name) {
        // Unsigned arithmetic lets the hash wrap without overflow, and the signed char makes bytes
        // above 127 count as negative. "ab" gives 97 * 33 + 98 = 3299. Case changes the hash,
        // though not the kind.
        h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    nameHash = static_cast<int32_t>(h);
}
