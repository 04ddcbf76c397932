// Reading settings: a settings file of 1,000 keys (the print manager's layer keys) read once
// from disk, its 1,000 keys looked up in the parsed file, and the 1,000 keys read from a cold
// start, which should cost no more than the first two together; and what the 1,000 reads cost
// when each parsed the file again; then the viewers' settings managers, board and schematic side
// by side. Prints milliseconds and a digest of the values read.
#include <fcntl.h>
#include <sys/stat.h>


#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/ViewerSettingsBench.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr int32_t kKeys = 1000;
constexpr int32_t kRounds = 100;

std::string KeyName(int32_t i) {
    return "Layer" + std::to_string(i);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const std::string path = bench::ScratchPath("zentor-settings-bench.ini").string();
    std::string text = "[Print]\n";
    for (int32_t i = 0; i < kKeys; ++i) {
        text += KeyName(i) + "=" + std::to_string(i * 7) + ",1,0,\"layer " + std::to_string(i) +
                "\"\n";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        bench::Fail(path + " cannot be written");
        return bench::Finish(0);
    }
    std::fclose(file);
    // A file of an earlier run: its time stamp is old enough to be trusted.
    const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old, 0);

    std::vector<std::string> names;
    for (int32_t i = 0; i < kKeys; ++i) {
        names.push_back(KeyName(i));
    }
    bench::Digest digest;
    auto readAll = [&] {
        for (const std::string& name : names) {
            const auto value = plat::ProfileReadString(path, "Print", name);
            digest.Add(value ? static_cast<int64_t>(value->size()) : -1);
        }
    };
    // Each figure is the best of a few runs, so that a busy machine disturbs it less.
    auto best = [](auto&& work) {
        double fastest = 1e300;
        for (int run = 0; run < 5; ++run) {
            fastest = std::min(fastest, bench::Millis(work));
        }
        return fastest;
    };
    const double onceMs = best([&] {
        plat::ProfileDropCache();
        digest.Add(static_cast<int64_t>(plat::ProfileReadString(path, "Print", names[0])->size()));
    });
    const double thousandMs = best([&] {
        plat::ProfileDropCache();
        readAll();
    });
    const double lookupsMs = best([&] {
        for (int32_t round = 0; round < kRounds; ++round) {
            readAll();
        }
    }) / kRounds;
    const double reparseMs = best([&] {
        for (int32_t k = 0; k < 100; ++k) {
            plat::ProfileDropCache();
            plat::ProfileReadString(path, "Print", names[static_cast<size_t>(k)]);
        }
    }) * kKeys / 100;
    std::remove(path.c_str());
    std::printf("one read from disk (parses 1,000 keys): %.3f ms\n", onceMs);
    std::printf("1,000 lookups in the parsed file: %.3f ms (%.2f us each)\n", lookupsMs,
                lookupsMs);
    std::printf("1,000 reads of the file, one per key: %.3f ms\n", thousandMs);
    const double againstOne = thousandMs / (onceMs + lookupsMs);
    std::printf("  against one read plus the lookups: %.2f (goal: at most 1: %s)\n", againstOne,
                bench::Met(againstOne <= 1));
    std::printf("  when every read parsed the file again: %.1f ms\n", reparseMs);
    bench::Check(bench::RunViewerSettings(digest), "the viewers' settings");
    return bench::Finish(digest.Value());
}
