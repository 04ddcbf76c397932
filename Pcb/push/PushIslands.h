// What a push does to the islands (connected groups of copper and pads) of the nets whose
// copper it moves. A push may never split a net or drop one of its islands. It may join the
// islands of its own route's net. Another net's islands it may join only where the push
// rerouted each island joined whole and on its own, so that nothing but their rerouted copies
// meet: displaced traces of one net laid side by side around the same obstacle. A copy run
// into copper the push left where it was (or moved with it as one trace afterwards) is a join
// the push must not make.
//
// The engine notes each net before it first changes the net's copper in an operation, and
// tells which new objects take the place of (or reconnect) which old ones; at the end of the
// operation the nets noted are read again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class DrawObj;

class PushIslands {
public:
    // Forgets every net and every new object: an operation starts.
    void Clear();
    // The added objects take the old ones' place (or hang off them, as a moved via's
    // reconnections do): they carry the old ones' islands. Called before the design changes,
    // so that a net met for the first time is read as the operation found it.
    void Replacing(const std::vector<DrawObj*>& oldObjects, const std::vector<DrawObj*>& added);
    // The nets noted whose islands the push changed against the rule, in net order.
    std::vector<int32_t> Broken(int32_t routeNet) const;

private:
    // A net as it was when first noted: the island of each member, the islands numbered from
    // 0. The members stay alive through the operation (those taken off the board wait in its
    // held undo history).
    struct NetBefore {
        std::unordered_map<const DrawObj*, int32_t> islandOf;
        int32_t islands = 0;
    };

    void Note(int32_t net);
    // The islands (of the object's net, as noted) the object stands for.
    const std::vector<int32_t>* OriginsOf(const DrawObj& object, std::vector<int32_t>& own) const;
    bool Kept(int32_t net, const NetBefore& before, bool routeNet) const;

    std::unordered_map<int32_t, NetBefore> nets_;
    // The islands each object added in the operation came from (by serial number).
    std::unordered_map<int32_t, std::vector<int32_t>> origins_;
};
