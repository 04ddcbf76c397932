// Bus-net records as a design file's bus-net section holds them: each group opened by record
// 68 is read by a bus net itself; other records are passed over. The input's first byte picks
// the block size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Sch/nets/BusNet.h"
#include "fuzz/BytesStream.h"
#include "gen/GenStr.h"

namespace {

void Silent(const char*, int32_t) {}

constexpr int16_t kBlockSizes[] = {64, 512, 4096};
constexpr int32_t kMaxGroups = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(Silent);
    if (size < 1) {
        return 0;
    }
    fuzz::BytesStream s(data + 1, size - 1);
    const int16_t block = kBlockSizes[data[0] % 3];
    s.SetBuffers(block, block);
    for (int32_t i = 0; i < kMaxGroups && s.ReadRecord(FileObj::kAnyType); ++i) {
        if (s.GetRecordType() != BusNet::kRecordType) {
            continue;
        }
        BusNet bus(0);
        if (!bus.Read(&s)) {
            continue;
        }
        // A name that read is one a bus net may carry.
        if (bus.GetNameString().size() > static_cast<size_t>(BusNet::kMaxName)) {
            std::abort();
        }
    }
    return 0;
}
