// The paged file buffer against a direct read: the input's head chooses the page set-up and a
// run of reads (offset, count); every read must deliver what the file holds at that place, and
// answer as reading the file directly would.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/files/FileBuff.h"
#include "gen/GenStr.h"

namespace {

void Silent(const char*, int32_t) {}

uint32_t Take(const uint8_t*& data, size_t& size, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes && size > 0; ++i, ++data, --size) {
        v |= uint32_t{*data} << (8 * i);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(Silent);
    static const std::string path = "/tmp/zentor-fuzz-filebuff-" + std::to_string(getpid()) + ".bin";
    const int32_t pageCount = static_cast<int32_t>(Take(data, size, 1) % 6) + 1;
    const int32_t pageSize = static_cast<int32_t>(Take(data, size, 2) % 700) + 1;
    const size_t readCount = Take(data, size, 1) % 24;
    std::vector<std::pair<int32_t, int32_t>> reads;
    for (size_t i = 0; i < readCount; ++i) {
        const auto offset = static_cast<int32_t>(Take(data, size, 2));
        const auto count = static_cast<int32_t>(Take(data, size, 2) % 2000);
        reads.emplace_back(offset, count);
    }
    const std::vector<uint8_t> file(data, data + size);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    } else {
        return 0;
    }
    FileBuffer buffer;
    if (!buffer.Open(path.c_str(), "rb", pageCount, pageSize)) {
        std::abort();
    }
    const auto fileSize = static_cast<int64_t>(file.size());
    for (const auto& [offset, count] : reads) {
        std::vector<uint8_t> got(static_cast<size_t>(count) + 1, 0xA5);
        const bool ok = buffer.ReadAt(got.data(), count, offset);
        // Directly: nothing at or past the end; else the bytes that exist, true when all did.
        const bool directOk = offset < fileSize && offset + int64_t{count} <= fileSize;
        const int64_t delivered =
            offset < fileSize ? std::min<int64_t>(count, fileSize - offset) : 0;
        if (ok != directOk ||
            (delivered > 0 && std::memcmp(got.data(), file.data() + offset,
                                          static_cast<size_t>(delivered)) != 0) ||
            got[static_cast<size_t>(count)] != 0xA5 ||
            (offset < fileSize && buffer.GetPosition() != offset + delivered)) {
            std::abort();
        }
    }
    buffer.Close();
    return 0;
}
