// PNG signature and header chunk.
#include "platform/resources/PngHeader.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace plat {
namespace {
// Reads the first 24 bytes of a file, checks that they are a PNG signature followed by the header
// chunk, and takes the two big-endian sizes after it.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

std::optional<PngSize> ReadPngSize(const std::string& path) {
    struct stat info {};
    // Only regular files go on, so a folder or a pipe is refused before it is opened.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    unsigned char head[24];
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The count is tested first, since after a short read the rest of head is unset.
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        BigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const uint32_t width = BigEndian32(head + 16);
    const uint32_t height = BigEndian32(head + 20);
    // The upper bound keeps both casts to int32_t in range.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return PngSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

}  // namespace plat
