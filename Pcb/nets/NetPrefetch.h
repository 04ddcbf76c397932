// Bringing the members of a few nets into the cache at once before they are rebuilt. A loaded
// board's members lie scattered over the heap, so the first walk of each member list waits on
// memory once per member; walking several lists side by side lets those waits overlap.
#pragma once

#include <cstddef>

class PcbNet;

// Only reads: the nets and their members are left exactly as they are. Null entries are
// passed by.
void PrefetchNetMembers(PcbNet* const* nets, size_t count);
