// What every benchmark prints with: the milliseconds a piece of work takes, and a digest of
// its results so that two runs can be compared for identical output.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace bench {

// FNV-1a over the bytes of each value added.
class Digest {
public:
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint8_t>(v >> (8 * i));
            hash_ *= 1099511628211ull;
        }
    }
    // The length, then each byte.
    void AddText(std::string_view text) {
        Add(static_cast<int64_t>(text.size()));
        for (const char c : text) {
            Add(static_cast<uint8_t>(c));
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

template <typename F>
double Millis(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The processor time of the process over the work, which other loads on the machine leave
// nearly unchanged.
template <typename F>
double CpuMillis(F&& f) {
    const std::clock_t start = std::clock();
    f();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The fastest of the runs of an open (a result with `ok`, `digest` and `ms`); a run that opens
// otherwise than the first is reported instead.
template <typename Open>
auto BestOpen(int32_t runs, Open open) -> decltype(open()) {
    auto best = open();
    for (int32_t run = 1; run < runs; ++run) {
        const auto next = open();
        if (next.ok != best.ok || next.digest != best.digest) {
            return next;
        }
        if (next.ms < best.ms) {
            best = next;
        }
    }
    return best;
}

// The open benches' two goals: at most three times reading the file and exploding its blocks,
// at most 300 heap bytes per object.
inline void PrintOpenGoals(double openMs, double readMs, double bytesPerObject) {
    std::printf("  goals: open at most 3 x read and explode: %s; at most 300 bytes/object: %s\n",
                openMs <= 3 * readMs ? "met" : "MISSED", bytesPerObject <= 300 ? "met" : "MISSED");
}

// A scratch file or folder of this run: the process id keeps benches that run side by side
// from writing over each other's files.
inline std::filesystem::path ScratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

}  // namespace bench
