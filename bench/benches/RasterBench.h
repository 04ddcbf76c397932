// What the benchmarks that draw through a port share: a window over a device context they own,
// and a digest of a raster picture so that two runs can be compared pixel for pixel.
#pragma once

#include <cstdint>

#include "bench/benches/BenchSupport.h"
#include "cmn/view/PortHooks.h"
#include "platform/graphics/RasterDc.h"

namespace bench {

// A port's window that hands out one device context and takes only that one back.
class DcWindow : public PortWindow {
public:
    explicit DcWindow(plat::Dc* d) : dc(d) {}
    plat::Dc* AcquireDc() override { return dc; }
    bool ReleaseDc(plat::Dc* d) override { return d == dc; }
    plat::Dc* dc;
};

inline uint64_t RasterDigest(const plat::RasterDc& dc) {
    Digest digest;
    for (int32_t y = 0; y < dc.Height(); ++y) {
        for (int32_t x = 0; x < dc.Width(); ++x) {
            digest.Add(dc.GetPixel(x, y));
        }
    }
    return digest.Value();
}

}  // namespace bench
