// Parameter blocks from another program: what parses must serialize to a block that parses to
// the same parameters, and what does not parse leaves the block empty.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gen/ParameterBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParameterBlock block;
    if (!block.Parse(data, static_cast<int64_t>(size))) {
        if (block.Count() != 0) {
            std::abort();
        }
        return 0;
    }
    std::vector<uint8_t> wire(static_cast<size_t>(block.SerializedSize()));
    if (!block.Serialize(wire.data(), static_cast<int64_t>(wire.size()))) {
        std::abort();
    }
    ParameterBlock again;
    if (!again.Parse(wire.data(), static_cast<int64_t>(wire.size())) ||
        again.Count() != block.Count()) {
        std::abort();
    }
    for (int32_t position = 0; position < block.Count(); ++position) {
        const auto a = block.DataAt(position);
        const auto b = again.DataAt(position);
        if (block.IdAt(position) != again.IdAt(position) ||
            !std::equal(a.begin(), a.end(), b.begin(), b.end())) {
            std::abort();
        }
    }
    return 0;
}
