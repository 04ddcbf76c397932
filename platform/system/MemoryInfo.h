// How much memory the program may still take: free RAM and free swap together, the stand-in
// for the free page-file space that the memory check asks about.
#pragma once

#include <cstdint>

namespace plat {

uint64_t AvailableMemoryBytes();

}  // namespace plat
