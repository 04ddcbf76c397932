// Reads arbitrary bytes as a picture of the older Windows format, converts what is accepted and
// checks that the result reads back as an enhanced picture. Half of the inputs get a
// well-formed header in front, so that the records themselves are explored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/WinMetafile.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> WithHeader(const uint8_t* data, size_t size) {
    std::vector<uint8_t> b;
    const uint16_t objects = size > 0 ? data[0] : 4;
    for (uint16_t v : {uint16_t{1}, uint16_t{9}, uint16_t{0x300}}) {
        Put16(b, v);
    }
    const uint32_t words = static_cast<uint32_t>(9 + size / 2);
    Put16(b, static_cast<uint16_t>(words));
    Put16(b, static_cast<uint16_t>(words >> 16));
    Put16(b, objects);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    b.insert(b.end(), data, data + size);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<uint8_t> bytes = (data[0] & 1) ? WithHeader(data + 1, size - 1)
                                                     : std::vector<uint8_t>(data + 1, data + size);
    std::vector<uint8_t> enhanced;
    if (!plat::ConvertWinMetafile(bytes.data(), bytes.size(), enhanced)) {
        return 0;
    }
    plat::Metafile picture;
    if (!plat::Metafile::Parse(enhanced.data(), enhanced.size(), picture)) {
        std::abort();
    }
    return 0;
}
