// Playing hostile pictures: the 60 KB picture of 2,500 huge ellipses (tests/data/pictures), as
// the picture fuzz target plays it (a recording device and a small raster) and onto a raster
// of a screen's size. Prints the milliseconds of each playing and a digest of the pixels.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/benches/BenchSupport.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RecordingDc.h"

namespace {

// The fixture's first byte is the fuzz target's choice of "no header added".
bool LoadPicture(const std::string& path, plat::Metafile& picture) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < 2) {
        return false;
    }
    return plat::Metafile::Parse(bytes.data() + 1, bytes.size() - 1, picture);
}

void AddPixels(bench::Digest& digest, const plat::RasterDc& raster) {
    for (int32_t y = 0; y < raster.Height(); ++y) {
        for (int32_t x = 0; x < raster.Width(); ++x) {
            digest.Add(raster.GetPixel(x, y));
        }
    }
}

// The fastest of three runs in milliseconds, and its processor time: a busy machine stretches
// the first more than the second.
template <typename Work>
double BestOfThree(double& cpuMs, Work&& work) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const std::clock_t start = std::clock();
        const double ms = bench::Millis(work);
        const double cpu = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
        if (ms < best) {
            best = ms;
            cpuMs = cpu;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    const std::string path = argc > 1 ? argv[1]
                                      : std::string(ZENTOR_SOURCE_DIR) +
                                            "/tests/data/pictures/huge-ellipse-x2500-slow-play.fuzz";
    plat::Metafile picture;
    if (!LoadPicture(path, picture)) {
        bench::Fail(path + " is not a picture that can be read");
        return bench::Finish(0);
    }
    std::printf("picture: %zu records\n", picture.Records().size());
    bench::Digest digest;
    auto small = plat::RasterDc::Create(48, 48);
    double cpuMs = 0;
    const double fuzzMs = BestOfThree(cpuMs, [&] {
        plat::RecordingDc recording;
        plat::PlayMetafile(picture, recording, plat::DevRect{0, 0, 64, 64});
        plat::PlayMetafile(picture, *small, plat::DevRect{-8, -8, 56, 40});
    });
    AddPixels(digest, *small);
    std::printf("as the fuzz target plays it (recording 64 x 64, raster 48 x 48): %.2f ms, "
                "%.2f ms of processor time (goal: under 50 ms: %s)\n",
                fuzzMs, cpuMs, bench::Met(cpuMs < 50));
    auto screen = plat::RasterDc::Create(1600, 1200);
    const double screenMs = BestOfThree(cpuMs, [&] {
        plat::PlayMetafile(picture, *screen, plat::DevRect{0, 0, 1600, 1200});
    });
    AddPixels(digest, *screen);
    std::printf("onto a 1600 x 1200 raster: %.2f ms, %.2f ms of processor time\n", screenMs,
                cpuMs);
    return bench::Finish(digest.Value());
}
