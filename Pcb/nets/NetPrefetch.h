// Bringing the members of a few nets into the cache at once before they are rebuilt. A loaded
// board's members lie scattered over the heap, so the first walk of each member list waits on
// memory once per member; walking several lists side by side lets those waits overlap.
#pragma once

#include <cstddef>

class PcbNet;

// Only reads: the nets and their members are left exactly as they are. Null entries are
// passed by.
void PrefetchNetMembers(PcbNet* const* nets, size_t count);

// The parts of a net that a new member changes, fetched ahead of the join in two steps: first
// the net itself, then (once the net has arrived) its graph and its newest member. Neither
// waits for memory, and neither changes anything.
void PrefetchNet(const PcbNet* net);
void PrefetchNetEnds(const PcbNet* net);
