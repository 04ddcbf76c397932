// The library engine's copy, one call at a time as an outside client makes them: 1000
// components, each with its pattern and symbols, copied from a generated library into a
// destination that already holds 9000, in a folder on disk (each call opens both libraries and
// journals its update as a real client's does). Figures: the mean time per copy, the means of
// the first and the last hundred copies and their ratio; the digest covers the codes and the
// destination's names afterwards; the processor time per copy is shown beside them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "Corvel/Corvel.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/LibraryGenerator.h"
#include "etc/LibFile.h"

namespace {

constexpr int32_t kHeld = 9000;
constexpr int32_t kCopies = 1000;
constexpr int32_t kWindow = 100;
constexpr double kGoalMs = 5.0;
constexpr double kFlatGoal = 1.3;

bool Generate(const std::string& path, int32_t count, uint32_t seed) {
    libgen::Options options;
    options.components = count;
    options.seed = seed;
    std::string error;
    if (!libgen::WriteLibrary(path, options, nullptr, &error)) {
        std::fprintf(stderr, "copy_bench: %s\n", error.c_str());
        return false;
    }
    return true;
}

void AddNames(const std::string& path, bench::Digest& digest) {
    LibFile library;
    if (!library.Open(path.c_str(), LibFile::kRead)) {
        digest.Add(-1);
        return;
    }
    char name[64];
    for (const int32_t kind : {LibFile::kComponent, LibFile::kPattern, LibFile::kSymbol}) {
        for (int32_t n = library.FirstRecordName(kind, name, sizeof name); n > 0;
             n = library.NextRecordName(kind, name, sizeof name)) {
            digest.AddText(name);
        }
    }
    library.Close();
}

double Mean(const std::vector<double>& ms, size_t from, size_t count) {
    return std::accumulate(ms.begin() + static_cast<std::ptrdiff_t>(from),
                           ms.begin() + static_cast<std::ptrdiff_t>(from + count), 0.0) /
           static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("copy_bench");
    if (resources == nullptr) {
        return 1;
    }
    // Durable figures need a folder on a disk; the system's temporary folder may be in memory.
    const std::filesystem::path folder = bench::DiskScratchPath("copy_bench");
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "source.lib").string();
    const std::string destination = (folder / "destination.lib").string();
    bench::Digest digest;
    if (bench::Check(Generate(source, kHeld + kCopies, 1) && Generate(destination, kHeld, 2),
                     "the libraries are generated")) {
        if (CorvelInit(resources.get()) == 0) {
            bench::Fail("the library engine did not start");
        } else {
            std::vector<double> ms;
            int32_t failed = 0;
            // The processor's share beside the waits for the disk.
            const double cpu = bench::CpuMillis([&] {
                for (int32_t i = kHeld; i < kHeld + kCopies; ++i) {
                    const AString name(libgen::ComponentName(i));
                    short code = 0;
                    ms.push_back(bench::Millis([&] {
                        code = CorvelCopyComponent(name, AString(source), AString(destination));
                    }));
                    digest.Add(code);
                    failed += code != 0 ? 1 : 0;
                }
            });
            AddNames(destination, digest);
            const double mean = Mean(ms, 0, ms.size());
            const double first = Mean(ms, 0, kWindow);
            const double last = Mean(ms, ms.size() - kWindow, kWindow);
            std::printf("copy_bench: %d copies into %d components, %d failed\n", kCopies, kHeld,
                        failed);
            std::printf("  per copy: %.3f ms (goal under %.1f ms: %s)\n", mean, kGoalMs,
                        bench::Met(mean < kGoalMs));
            std::printf("  processor time per copy: %.3f ms\n", cpu / kCopies);
            std::printf("  first %d: %.3f ms, last %d: %.3f ms, ratio %.2f (goal at most %.1f: %s)\n",
                        kWindow, first, kWindow, last, last / first, kFlatGoal,
                        bench::Met(last <= kFlatGoal * first));
            bench::Check(failed == 0, "every copy succeeds");
        }
        CorvelExit();
    }
    std::filesystem::remove_all(folder);
    return bench::Finish(digest.Value());
}
