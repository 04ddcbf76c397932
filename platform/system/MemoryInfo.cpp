// Available memory from the kernel's counters.
#include "platform/system/MemoryInfo.h"

#include <sys/sysinfo.h>

namespace plat {

uint64_t AvailableMemoryBytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        return 0;
    }
    const uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
    return (static_cast<uint64_t>(info.freeram) + info.bufferram + info.freeswap) * unit;
}

}  // namespace plat
