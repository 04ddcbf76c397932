// The peer of the open benches: a design file read whole and every compressed block of it
// exploded, the least work any open of the file must do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cmn/files/DsgnFile.h"
#include "platform/compression/Implode.h"

namespace bench {

struct ExplodeSource {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

inline uint32_t ExplodeSourceRead(uint8_t* buffer, uint32_t size, void* context) {
    auto& s = *static_cast<ExplodeSource*>(context);
    const size_t n = std::min<size_t>(size, s.size - s.at);
    std::memcpy(buffer, s.data + s.at, n);
    s.at += n;
    return static_cast<uint32_t>(n);
}

struct ExplodeSink {
    ExplodeSource source;
    int64_t writes = 0;
};

inline uint32_t ExplodeSinkRead(uint8_t* buffer, uint32_t size, void* context) {
    return ExplodeSourceRead(buffer, size, &static_cast<ExplodeSink*>(context)->source);
}

inline bool ExplodeSinkWrite(const uint8_t*, uint32_t, void* context) {
    ++static_cast<ExplodeSink*>(context)->writes;
    return true;
}

// The file read whole and every block exploded; false when a block does not unpack.
inline bool ReadAndExplode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    static std::unique_ptr<std::max_align_t[]> work(
        new std::max_align_t[plat::kExplodeWorkSize / sizeof(std::max_align_t) + 1]);
    size_t at = 0;
    while (at + DesignFile::kCompressedHeaderSize <= file.size()) {
        const size_t packed = file[at + 6] | (file[at + 7] << 8);
        at += DesignFile::kCompressedHeaderSize;
        if (at + packed > file.size()) {
            return false;
        }
        ExplodeSink sink{{file.data() + at, packed}};
        if (plat::Explode(ExplodeSinkRead, ExplodeSinkWrite, work.get(), plat::kExplodeWorkSize, &sink) !=
            plat::kCompressionOk) {
            return false;
        }
        at += packed;
    }
    return true;
}

}  // namespace bench
