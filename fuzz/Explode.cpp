// Explodes arbitrary bytes with a bounded output, and round-trips them through implode.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/compression/Implode.h"

namespace {

struct Pipe {
    const uint8_t* in;
    size_t size;
    size_t pos;
    std::vector<uint8_t> out;
    size_t limit;
};

// Returns 0 once the input is used up; pos never passes size, so the subtraction cannot wrap.
uint32_t Read(uint8_t* buffer, uint32_t size, void* context) {
    auto& p = *static_cast<Pipe*>(context);
    const size_t n = std::min<size_t>(size, p.size - p.pos);
    std::memcpy(buffer, p.in + p.pos, n);
    p.pos += n;
    return static_cast<uint32_t>(n);
}

// A chunk that would pass the limit is refused whole, leaving out as it was.
bool Write(const uint8_t* data, uint32_t size, void* context) {
    auto& p = *static_cast<Pipe*>(context);
    if (p.out.size() + size > p.limit) {
        return false;
    }
    p.out.insert(p.out.end(), data, data + size);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const size_t workSize = std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize);
    // Elements of max_align_t align the area for any ordinary type, and the extra one makes up for
    // the division rounding down.
    static std::max_align_t* work = new std::max_align_t[workSize / sizeof(std::max_align_t) + 1];

    // Output stops at 1 MiB; the result is ignored, since arbitrary bytes need not be a valid
    // stream.
    Pipe raw{data, size, 0, {}, 1 << 20};
    plat::Explode(Read, Write, work, workSize, &raw);

    static const uint32_t kDictionaries[] = {1024, 2048, 4096};
    // The input's length picks the dictionary: 10 bytes give 10 % 3 = 1, so 2048.
    const uint32_t dictionary = kDictionaries[size % 3];
    Pipe packed{data, size, 0, {}, SIZE_MAX};
    if (plat::Implode(Read, Write, work, workSize, &packed, plat::kLiteralsBinary, dictionary) !=
        plat::kCompressionOk) {
        std::abort();
    }
    // Reads packed.out in place, so packed must stay unchanged until this finishes.
    Pipe back{packed.out.data(), packed.out.size(), 0, {}, SIZE_MAX};
    // Lengths are compared first, so memcmp never reads past back.out.
    if (plat::Explode(Read, Write, work, workSize, &back) != plat::kCompressionOk ||
        back.out.size() != size || (size > 0 && std::memcmp(back.out.data(), data, size) != 0)) {
        std::abort();
    }
    return 0;
}
