// The nodes of schematic nets as arrays kept beside the nets: a report that reads the nodes
// of many nets reads each net's array instead of following its member list link by link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DrawObj;
class SchNet;

// One net's array and the member change count it was read at.
struct SchNetNodeArray {
    std::vector<DrawObj*> members;
    uint32_t changes = 0;
};

// Each net's node-kind members (pins and placeholders), in member order, read from its member
// list when first asked and read again once a member has joined or left the net since. Whether
// each is a node now (a pin's symbol may have lost its component) is still the member's to say.
class SchNetNodeIndex {
public:
    // Reads the lists of those nets whose arrays are missing or stale, several side by side.
    static void Refresh(const SchNet* const* nets, size_t count);
    // The net's array; refreshed first when stale.
    static const std::vector<DrawObj*>& NodeKindMembers(const SchNet& net);

private:
    static bool Current(const SchNet& net);
};
