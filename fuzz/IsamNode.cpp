// One node block from arbitrary bytes: expand it and walk its entries by the library files'
// key types, in both byte orders.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "etc/IsamFileInternal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t block[isam::kBlockSize] = {};
    std::memcpy(block, data, size < sizeof block ? size : sizeof block);
    IsamControlBlock cb;
    cb.header.keyTypes[20] = 2;
    for (bool big : {false, true}) {
        cb.header.bigEndian = big;
        isam::Node node;
        if (isam::ExpandNode(block, node, big) != 0) continue;
        std::vector<int32_t> offsets;
        if (!isam::EntryOffsets(&cb, node, offsets)) continue;
        isam::Entry previous, e;
        for (size_t i = 0; i < offsets.size(); ++i) {
            if (!isam::DecodeEntry(&cb, node, offsets[i], e)) __builtin_trap();
            if (i > 0) {
                isam::SearchKey k{previous.keyNumber, previous.key, previous.keyLength,
                                  previous.sequence, previous.chunk & 0x7F, false};
                bool same = false, comparable = true;
                isam::CompareEntry(&cb, e, k, same, comparable);
            }
            previous = e;
        }
        // What expands must pack again and expand to the same entries.
        uint8_t packed[isam::kBlockSize];
        isam::Node again;
        if (isam::PackNode(node, packed, big) == 0 &&
            (isam::ExpandNode(packed, again, big) != 0 ||
             std::memcmp(again.area, node.area, size_t(node.Used())) != 0))
            __builtin_trap();
    }
    return 0;
}
