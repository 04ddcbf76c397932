// Reads arbitrary bytes as a picture and plays what is accepted onto a recording device and a
// small raster. Half of the inputs get a well-formed header in front, so that the records
// themselves are explored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RecordingDc.h"

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

std::vector<uint8_t> WithHeader(const uint8_t* data, size_t size) {
    std::vector<uint8_t> b;
    const uint32_t handles = size > 0 ? data[0] : 1;
    Put32(b, 1);
    Put32(b, 88);
    for (int32_t v : {0, 0, 63, 63, 0, 0, 1600, 1600}) {
        Put32(b, static_cast<uint32_t>(v));
    }
    Put32(b, 0x464D4520);
    Put32(b, 0x10000);
    Put32(b, static_cast<uint32_t>(88 + size));
    Put32(b, 0);
    b.push_back(static_cast<uint8_t>(handles));
    b.push_back(0);
    b.push_back(0);
    b.push_back(0);
    for (uint32_t v : {0u, 0u, 0u, 1600u, 1200u, 400u, 300u}) {
        Put32(b, v);
    }
    b.insert(b.end(), data, data + size);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> bytes = (data[0] & 1) ? WithHeader(data + 1, size - 1)
                                               : std::vector<uint8_t>(data + 1, data + size);
    plat::Metafile picture;
    std::string error;
    if (!plat::Metafile::Parse(bytes.data(), bytes.size(), picture, &error)) {
        return 0;
    }
    plat::RecordingDc recording;
    plat::PlayMetafile(picture, recording, plat::DevRect{0, 0, 64, 64});
    auto raster = plat::RasterDc::Create(48, 48);
    // Text needs the font machinery, which is not what this target explores.
    plat::PlayMetafile(picture, *raster, plat::DevRect{-8, -8, 56, 40},
                       [](plat::MetaRecord& r, plat::RecordPlayer&) {
                           return r.type == plat::emr::kTextOutA || r.type == plat::emr::kTextOutW
                                      ? plat::PlayAction::Skip
                                      : plat::PlayAction::Play;
                       });
    return 0;
}
